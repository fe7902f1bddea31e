// Awards and banners: every drawing is decided by the counters and flags the
// round flow counts down; nothing here changes the game.
#include "render/awards.h"

#include <cstdlib>
#include <string>

#include "level/level.h"
#include "render/text.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "world/camera.h"
#include "world/effects.h"

namespace {

// The award jitter as the game starts with it; reset_award_state puts it back.
struct award_jitter_struct {
    int this_rand_num1 = 0;
    int this_rand_num2 = 0;
    int this_rand_num3 = 0;
    int this_rand_num4 = 0;
};

// A single instance behind the exported references; replacing it resets all four at once.
award_jitter_struct jitter;

}  // namespace

// The header's names are references into jitter, so draw_fers and any outside reader share one
// copy.
int& this_rand_num1 = jitter.this_rand_num1;
int& this_rand_num2 = jitter.this_rand_num2;
int& this_rand_num3 = jitter.this_rand_num3;
int& this_rand_num4 = jitter.this_rand_num4;

// Assigning a fresh default struct zeroes all four through the references.
void reset_award_state() { jitter = award_jitter_struct(); }

namespace {

void draw_masked(BITMAP* picture, int x, int y)
{
    // A missing picture or back buffer draws nothing.
    if (picture && buffer) draw_sprite(buffer, picture, x, y);
}

// 0 for a missing picture keeps the banners' centring arithmetic valid.
int width_of(BITMAP* b) { return b ? b->w : 0; }
int height_of(BITMAP* b) { return b ? b->h : 0; }

void award_text(const std::string& text, int x, int y, int colour)
{
    // A background of -1 leaves the pixels behind the text untouched.
    if (buffer) textout_ex(buffer, font_or_builtin(font_med), text.c_str(), x, y, colour, -1);
}

// The medal a kill-all time earns: 0 gold, 1 silver, 2 bronze, 3 none,
// compared as unsigned numbers like the level's times.
int medal_of(int t)
{
    // Compared unsigned, a negative t counts as a very large time; the thresholds are tried from
    // gold down, so t equal to gold_time earns gold.
    unsigned time = (unsigned)t;
    if (time <= current_level.gold_time) return 0;
    if (time <= current_level.silver_time) return 1;
    if (time <= current_level.bronze_time) return 2;
    return 3;
}

// The chain text of the older compositions, flashing yellow and orange.
int flashing_chain_colour()
{
    // Ten-tick cycle: remainders 0 to 5 give yellow, 6 to 9 orange.
    return ten_mili_seconds % 10 <= 5 ? makecol(255, 255, 0) : makecol(255, 128, 0);
}

void draw_chain_text_aa(int colour)
{
    write_outline_alfont_aa(20, 85, new_font, 14, colour, "Chain of %d", chain_award);
}

// Picture centred across the screen at top y.
void draw_centred_across(BITMAP* picture, int y) { draw_masked(picture, SCREEN_W / 2 - width_of(picture) / 2, y); }

}  // namespace

void draw_fers()
{
    // Fewer than three kills at once draws nothing.
    if (simultanious_kill < 3) return;
    // The jitter is drawn afresh on six of every ten ticks and held on the other four, so the
    // copies shake, then pause.
    if (ten_mili_seconds % 10 <= 5) {
        this_rand_num1 = std::rand() % 3;
        this_rand_num2 = std::rand() % 3;
        this_rand_num3 = std::rand() % 4;
        this_rand_num4 = std::rand() % 4;
    }
    const int r1 = this_rand_num1, r2 = this_rand_num2, r3 = this_rand_num3, r4 = this_rand_num4;
    const int y = SCREEN_H / 3 - 30;
    const std::string text = std::to_string(simultanious_kill) + "-fer!";
    const int dark = makecol(210, 0, 0), red = makecol(255, 0, 0);
    // The face colour flashes on a 15-tick cycle: 8 ticks yellow, 7 orange.
    const int face = ten_mili_seconds % 15 <= 7 ? makecol(255, 255, 0) : makecol(255, 128, 0);
    // Drawn in order, so the jittered dark copies lie at the back, the fixed red ring over them,
    // and the two face copies on top.
    struct { int x, y, colour; } copies[12] = {
        {20 - r1, y + r2, dark}, {21 + r2, y - r1, makecol(120, 0, 0)}, {20 + r3, y - r4, dark},
        {21 - r4, y + r3, dark}, {20, y + 1, red}, {20, y - 1, red}, {22, y, red}, {22, y - 1, red},
        {19, y + 1, red}, {19, y, red}, {20, y, face}, {21, y, face},
    };
    for (const auto& c : copies) award_text(text, c.x, c.y, c.colour);
}

void draw_killed_em_all()
{
    const int y = SCREEN_H / 3;
    const std::string text = "killed 'em all!";
    const int black = makecol(0, 0, 0);
    // Six black copies around (20, y - 15) form the outline under the two purple copies.
    const int outline[6][2] = {{19, y - 15}, {22, y - 15}, {20, y - 14}, {21, y - 14}, {20, y - 16}, {21, y - 16}};
    for (const auto& p : outline) award_text(text, p[0], p[1], black);
    award_text(text, 20, y - 15, makecol(140, 20, 195));
    award_text(text, 21, y - 15, makecol(200, 80, 255));

    const int t = time_to_kill_all_the_bears;
    // Gold and silver times have their own writers; bronze and no medal differ only in outline
    // colour.
    switch (medal_of(t)) {
    case 0: write_time_gold(25, y - 2, t); break;
    case 1: write_time_silver(25, y - 2, t); break;
    case 2: write_time_outline(25, y - 2, t, makecol(172, 133, 28)); break;
    default: write_time_outline(25, y - 2, t, makecol(255, 255, 255)); break;
    }
}

void draw_medals()
{
    switch (medal_of(time_to_kill_all_the_bears)) {
    case 0: draw_masked(medal_gold, 260, 0); break;
    case 1: draw_masked(medal_silver, 260, 0); break;
    case 2: draw_masked(medal_bronze, 260, 0); break;
    // No medal shows the no_bears picture, 3 pixels lower than the medals.
    default: draw_masked(no_bears, 260, 3); break;
    }
}

void draw_rewards_aa_no_flash()
{
    if (award_counter != 0) draw_fers();
    if (time_to_kill_all_the_bears >= 0) {
        // no_killed_em_all hides both the text and the medal in this composition.
        if (killed_em_all_counter > 0 && !no_killed_em_all) draw_killed_em_all();
        if (!no_killed_em_all) draw_medals();
    }
    // Here the chain text appears only from a chain of 5 and keeps one steady gold.
    if (chain_award_counter != 0 && chain_award >= 5) draw_chain_text_aa(makecol(255, 217, 0));
}

void draw_rewards()
{
    if (award_counter != 0) draw_fers();
    if (time_to_kill_all_the_bears >= 0) {
        // This composition ignores no_killed_em_all.
        if (killed_em_all_counter > 0) draw_killed_em_all();
        draw_medals();
    }
    if (chain_award_counter != 0)
        write_outline(20, 85, font_or_builtin(font_med), flashing_chain_colour(), "Chain of %d", chain_award);
}

void draw_rewards_aa()
{
    if (award_counter != 0) draw_fers();
    if (time_to_kill_all_the_bears >= 0) {
        if (killed_em_all_counter > 0 && !no_killed_em_all) draw_killed_em_all();
        // Here the setting hides only the text; the medal is drawn regardless.
        draw_medals();
    }
    if (chain_award_counter != 0) draw_chain_text_aa(flashing_chain_colour());
}

void draw_kills_left_and_one_ups()
{
    // Lists are walked from the back, so earlier entries are drawn last and end on top; entries
    // whose counter is 0 are skipped.
    if (one_up)
        for (auto it = draw_one_ups.rbegin(); it != draw_one_ups.rend(); ++it) {
            if (it->counter == 0) continue;
            // World position minus camera; the picture is centred on x with its bottom edge at y.
            int x = (int)(it->x - camera.x - (float)(one_up->w / 2));
            int y = (int)(it->y - camera.y - (float)one_up->h);
            draw_masked(one_up, x, y);
        }
    for (auto it = bears_left_notif.rbegin(); it != bears_left_notif.rend(); ++it) {
        if (it->counter == 0) continue;
        write_outline_center_alfont_aa((int)(it->x - camera.x), (int)(it->y - camera.y), new_font, 16,
                                       makecol(255, 255, 255), "%d", it->number);
    }
}

void draw_banners()
{
    // The ready banner shows for counter values 1 to 159, but not while the level chooser is up.
    if (pre_game_counter >= 1 && pre_game_counter <= 159 && game_state != choose_level_state)
        draw_centred_across(ready_banner, SCREEN_H / 2 - height_of(ready_banner) / 2);
    // Congratulations flashes, shown on 31 of every 40 ticks.
    if (F_show_congrats_banner && ten_mili_seconds % 40 <= 30)
        draw_centred_across(congradulations, SCREEN_H / 3 - height_of(congradulations));
    // Time-up has its top at a third of the screen height, where congratulations ends its bottom.
    if (game_state == time_up_state) draw_centred_across(time_up, SCREEN_H / 3);
    if (go_banner_counter > 0) draw_centred_across(go_banner, SCREEN_H / 2 - height_of(go_banner) / 2);
}
