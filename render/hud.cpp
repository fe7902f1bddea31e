// The HUD.  Plates are drawn translucently as the library's multiply
// blender at alpha 127 draws them, so they darken the picture under them;
// icons and bars are masked; texts are outlined.  Every part takes a
// horizontal shift, which is how the three moving plates slide in during the
// first countdown.
#include "render/hud.h"

#include <string>

#include "level/level.h"
#include "platform/i_blend.h"
#include "render/text.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "world/player.h"
#include "world/score.h"

namespace {

// The plates' slide-in values as the game starts with them; reset_hud_state puts them back.
struct hud_state_struct {
    float smooth_stats_counter = 0.0f;
    float smooth_stats_counter2 = 0.0f;
    float smooth_stats_counter3 = 0.0f;
    float smooth_stats_counter_helper = 0.0f;
    float smooth_stats_counter_helper2 = 0.0f;
    float smooth_stats_counter_helper3 = 0.0f;
    int smooth_stats_counter2_delay = 0;
    int smooth_stats_counter3_delay = 0;
    float this_dum_float = 0.155f;
};

hud_state_struct hud;

}  // namespace

float& smooth_stats_counter = hud.smooth_stats_counter;
float& smooth_stats_counter2 = hud.smooth_stats_counter2;
float& smooth_stats_counter3 = hud.smooth_stats_counter3;
float& smooth_stats_counter_helper = hud.smooth_stats_counter_helper;
float& smooth_stats_counter_helper2 = hud.smooth_stats_counter_helper2;
float& smooth_stats_counter_helper3 = hud.smooth_stats_counter_helper3;
int& smooth_stats_counter2_delay = hud.smooth_stats_counter2_delay;
int& smooth_stats_counter3_delay = hud.smooth_stats_counter3_delay;
float& this_dum_float = hud.this_dum_float;

void reset_hud_state() { hud = hud_state_struct(); }

namespace {

const float timer_deceleration = 0.156f;

int white() { return makecol(255, 255, 255); }
int black() { return makecol(0, 0, 0); }

// The plates' mix: half of the picture under them darkened by them.
const int plate_alpha = 127;

int width_of(BITMAP* b) { return b ? b->w : 0; }

void draw_masked(BITMAP* picture, int x, int y)
{
    if (picture && buffer) draw_sprite(buffer, picture, x, y);
}

void draw_plate(BITMAP* picture, int x, int y)
{
    if (picture && buffer) fblend_library_multiply_sprite(picture, buffer, x, y, plate_alpha);
}

// The library's rotate_sprite, with the positions made fixed-point by
// multiplying: its inline version shifts them, which is undefined for the
// negative positions of a plate still sliding in from the left.
void draw_rotated(BITMAP* picture, int x, int y, fixed angle)
{
    fixed half_w = picture->w * 0x8000, half_h = picture->h * 0x8000;
    buffer->vtable->pivot_scaled_sprite_flip(buffer, picture, x * 0x10000 + half_w, y * 0x10000 + half_h,
                                             half_w, half_h, angle, 0x10000, FALSE);
}

void draw_faded(BITMAP* picture, int x, int y, int alpha)
{
    if (!picture || !buffer) return;
    fblend_library_trans_sprite(picture, buffer, x, y, alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
}

// The time the timer group shows: the running clock while playing, the
// whole limit once it has run out, else the finishing time (0 before the exit).
int time_shown(bool suspended_while_paused)
{
    if (game_state == playing_state) return ten_mili_seconds;
    if (game_state == time_up_state) return (int)current_level.time_limit;
    if (suspended_while_paused && game_state == paused_state) return clock_time_suspended_at;
    return time_when_completed;
}

std::string count_text(int n) { return "x" + std::to_string(n); }

// One plate of the slide-in: it waits out its delay, then decelerates.
void slide_one_tick(float& offset, float& speed, float deceleration)
{
    speed = speed - deceleration;
    if (speed < 0.0f) speed = 0.0f;
    offset = offset - speed;
    if (offset < 0.0f) offset = 0.0f;
}

void slide_after_delay(float& offset, float& speed, int& delay)
{
    delay = delay - 1;
    if (delay >= 0) return;
    delay = 0;
    slide_one_tick(offset, speed, this_dum_float);
}

// The lives plate and icon of every lives part; returns the x the count is centred on.
int draw_lives_plate_and_icon(int s)
{
    draw_plate(stat_bground, s + 12, 10);
    draw_masked(life_icon, player_lives >= 10 ? s + 16 : s + 20, 7);
    return s + width_of(life_icon) + 30;
}

// The score of the HUD variants, right-aligned near the right edge.
void draw_score(bool truetype)
{
    std::string text = std::to_string(player_score);
    if (truetype)
        write_outline_alfont_text(SCREEN_W - 20, 12, new_font, 14, white(), text, align_right, makecol(32, 32, 32),
                                  true);
    else
        write_outline_text(SCREEN_W - 20, 12, font, white(), text, align_right, makecol(32, 32, 32));
}

// The live TrueType timer group and its all-antialiased variant.
void draw_ttf_timer_group(float shift, void (*write_time_fn)(int, int, int, int))
{
    int s = (int)shift;
    if (new_font) alfont_set_font_size(new_font, 18);
    int left = s + SCREEN_W / 2 - width_of(time_bground) / 2;
    draw_plate(time_bground, left + 28, 6);
    write_time_fn(left + 45, 13, time_shown(false), white());
    draw_clock(s + SCREEN_W / 2 - width_of(clock_icon) - 4, 2, time_left_in_round, (int)current_level.time_limit);
}

}  // namespace

void reset_stats_for_scroll_on()
{
    smooth_stats_counter = smooth_stats_counter2 = smooth_stats_counter3 = (float)SCREEN_W;
    smooth_stats_counter_helper = smooth_stats_counter_helper2 = smooth_stats_counter_helper3 = 10.0f;
    smooth_stats_counter2_delay = 12;
    smooth_stats_counter3_delay = (int)(1.8f * (float)smooth_stats_counter2_delay);
}

void update_stat_scroll_on()
{
    slide_one_tick(smooth_stats_counter, smooth_stats_counter_helper, timer_deceleration);
    slide_after_delay(smooth_stats_counter2, smooth_stats_counter_helper2, smooth_stats_counter2_delay);
    slide_after_delay(smooth_stats_counter3, smooth_stats_counter_helper3, smooth_stats_counter3_delay);
}

void draw_player_stats_energy_hearts(float shift)
{
    int h = (int)shift;
    draw_plate(stat_bground_hearts, h + 70, 9);
    if (!stat_hearts || !buffer || player.max_energy <= 0) return;
    int width = (int)((float)stat_hearts->w * player.energy / (float)player.max_energy);
    if (width > stat_hearts->w) width = stat_hearts->w;
    if (width > 0) masked_blit(stat_hearts, buffer, 0, 0, h + 73, 9, width, stat_hearts->h);
}

void draw_player_stats_aa_fblend()
{
    draw_player_stats_energy_hearts(-smooth_stats_counter2);
    draw_player_stats_timer__half_aa(-smooth_stats_counter);
    draw_player_stats_lives__half_aa(-smooth_stats_counter3);
    draw_player_stats_keys__half_aa(0.0f);
}

void draw_player_stats_aa_fblend_no_timers()
{
    draw_player_stats_energy_hearts(-smooth_stats_counter2);
    draw_player_stats_lives__half_aa(-smooth_stats_counter3);
    draw_player_stats_keys__half_aa(0.0f);
}

void draw_player_stats_timer__half_aa(float shift) { draw_ttf_timer_group(shift, write_time_outline__half_aa); }

void draw_player_stats_lives__half_aa(float shift)
{
    int s = (int)shift;
    if (new_font) alfont_set_font_size(new_font, 14);
    int count_x = draw_lives_plate_and_icon(s);
    write_outline_alfont_text(count_x, 9, new_font, 0, white(), count_text(player_lives), align_centre, black(), false);
}

void draw_player_stats_keys__half_aa(float shift)
{
    int keys = player.get_keys();
    if (keys <= 0) return;
    int s = (int)shift;
    draw_plate(stat_bground, s + 256, 10);
    draw_masked(power_up_key, keys >= 10 ? s + 260 : s + 264, 7);
    write_outline_alfont_text(s + width_of(power_up_key) + 274, 9, new_font, 0, white(), count_text(keys),
                              align_centre, black(), false);
}

int dial_angle(int time_left, int limit)
{
    // A level without a time limit has nothing to divide by: its hand shows
    // the clock run out, as at a time left of 0.
    if (limit <= 0) return 0;
    return (int)((long long)time_left * 256 / limit);
}

int countdown_face_alpha(int p)
{
    if (p > 160) return -1;
    int a = p <= 80 ? p * 255 / 80 : (p * 255 - 20400) / 80;
    return a < 0 ? 0 : a;
}

int go_face_alpha(int g) { return g > 30 ? 255 : g * 255 / 30; }

bool red_face_shown(int t)
{
    if (t > 1000) return false;
    if (t > 500) return t % 100 > 74;
    if (t > 250) return t % 50 > 24;
    if (t > 0) return t % 25 > 11;
    return true;
}

void draw_clock(int x, int y, int time_left, int limit)
{
    int angle = dial_angle(time_left, limit);
    draw_masked(clock_icon, x, y);
    if (game_state == pre_game_state) {
        int a = countdown_face_alpha(pre_game_counter);
        if (a >= 0) draw_faded(clock_face_overlay_y, x, y, a);
    } else if (go_banner_counter > 0) {
        if (go_banner_counter > 30)
            draw_masked(clock_face_overlay_g, x, y);
        else
            draw_faded(clock_face_overlay_g, x, y, go_face_alpha(go_banner_counter));
    } else if (red_face_shown(time_left_in_round)) {
        draw_masked(clock_face_overlay_r, x, y);
    }
    // A turn is 256 units, so the angle is taken modulo a turn before the
    // fixed-point conversion, which would overflow far past the limit.
    if (clock_dial && buffer) draw_rotated(clock_dial, x + 5, y + 5, itofix(angle & 255));
}

// Variants.

void draw_player_stats_energy(float shift)
{
    int s = (int)shift;
    draw_plate(stat_bground, s + 70, 10);
    if (!buffer || player.max_energy <= 0) return;
    int p = (int)(player.energy / (float)player.max_energy * 100.0f);
    int level_colour = p >= 100 ? white()
                       : p >= 60 ? makecol(0, 255, 255)
                       : p >= 30 ? makecol(0, 255, 0)
                                 : makecol(255, 0, 0);
    int lit = (int)(player.energy / 5.0f);
    for (int i = 0; i < player.max_energy / 5; i++)
        rectfill(buffer, s + 76 + 7 * i, 13, s + 79 + 7 * i, 17, i < lit ? level_colour : makecol(96, 0, 0));
}

void draw_player_stats_timer(float shift)
{
    int s = (int)shift;
    int left = s + SCREEN_W / 2 - width_of(time_bground) / 2;
    draw_plate(time_bground, left + 25, 6);
    write_time_outline(left + 52, 13, time_shown(true), white());
    draw_clock(s + SCREEN_W / 2 - width_of(clock_icon) - 2, 2, time_left_in_round, (int)current_level.time_limit);
}

void draw_player_stats_timer_aa(float shift)
{
    draw_ttf_timer_group(shift, write_time_outline_aa);
    if (num_of_enemies_left == 0) draw_masked(no_bears, 260, 3);
}

void draw_player_stats_lives_aa(float shift)
{
    int s = (int)shift;
    if (new_font) alfont_set_font_size(new_font, 14);
    int count_x = draw_lives_plate_and_icon(s);
    write_outline_alfont_text(count_x, 9, new_font, 0, white(), count_text(player_lives), align_centre, black(), true);
}

void draw_player_stats_lives(float shift)
{
    int count_x = draw_lives_plate_and_icon((int)shift);
    write_outline_text(count_x, 12, font, white(), count_text(player_lives), align_centre, black());
}

void draw_player_stats_aa()
{
    draw_player_stats_energy_hearts(-smooth_stats_counter2);
    draw_player_stats_timer_aa(-smooth_stats_counter);
    draw_player_stats_lives_aa(-smooth_stats_counter3);
    draw_score(true);
}

void draw_player_stats()
{
    draw_player_stats_energy(-smooth_stats_counter2);
    draw_player_stats_lives(-smooth_stats_counter3);
    draw_player_stats_timer(-smooth_stats_counter);
    draw_score(false);
}
