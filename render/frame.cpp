// The frame: one whole picture of the game drawn from scratch into buffer,
// in a fixed order (later steps draw over earlier ones), every element by
// its own drawing operation.  The title picture and the level chooser's
// overlay are drawn here.
#include "render/frame.h"

#include <allegro.h>

#include "editor/overlays.h"
#include "level/level_list.h"
#include "level/map.h"
#include "platform/i_blend.h"
#include "platform/i_ttf.h"
#include "render/awards.h"
#include "render/backgrounds.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "render/screens.h"
#include "render/sprites.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

// The frame's settings as the game starts with them; reset_frame_settings puts them back.
struct frame_settings_struct {
    bool hide_hud = false;
    bool no_kills_left = false;
};

frame_settings_struct frame_settings;

}  // namespace

bool& hide_hud = frame_settings.hide_hud;
bool& no_kills_left = frame_settings.no_kills_left;

void reset_frame_settings() { frame_settings = frame_settings_struct(); }

chooser_overlay_layout_struct chooser_overlay_layout(int screen_w, int screen_h, int banner_w,
                                                     int snapshot_w)
{
    chooser_overlay_layout_struct l;
    l.shade_x = 80;
    l.shade_y = 40;
    l.shade_w = screen_w - 160;
    l.shade_h = screen_h - 80;
    l.banner_x = screen_w / 2 - banner_w / 2;
    l.banner_y = 20;
    l.name_x = screen_w / 2;
    l.name_y = screen_w / 3 - 45;  // a third of the width, not of the height: 61 on 320 pixels
    l.snapshot_x = screen_w / 2 - snapshot_w / 2;
    l.snapshot_y = 80;
    return l;
}

// The tile layers, actors and effects: everything of the world but the front
// layer, over the map's colour in every pixel (the frame's callers clear nothing).
static void draw_the_world()
{
    clear_to_color(buffer, current_map.bg_color);
    if (F_draw_backgrounds) draw_map_backgrounds();
    draw_map();
    draw_enemy_bears();
    draw_poofs(buffer);
    if (!blood_censored) draw_blood_drops(buffer);
    draw_power_ups();
    draw_picked_up_items();
    draw_player_bear();
}

// The HUD (with or without the timer group), award texts, banners and the
// floating numbers; none of them in the debug view or the map maker.
static void draw_the_hud_and_awards()
{
    if (F_map_maker_mode || F_debug_mode) return;
    if (!no_time_limits)
        draw_player_stats_aa_fblend();
    else if (!hide_hud)
        draw_player_stats_aa_fblend_no_timers();
    if (!no_chain_awards) draw_rewards_aa_no_flash();
    draw_banners();
    if (!no_kills_left) draw_kills_left_and_one_ups();
}

static void draw_the_play_overlays()
{
    if (F_debug_mode) player.draw_bounding_box(buffer);
    draw_map_front_layer();
    draw_the_hud_and_awards();
    draw_map_maker_and_debug_stuff();
}

static void draw_the_title()
{
    draw_map_front_layer();
    if (title_graphic)
        masked_blit(title_graphic, buffer, 0, 0, SCREEN_W / 2 - title_graphic->w / 2, 2,
                    title_graphic->w, title_graphic->h);
    draw_menus();
}

// The focused level's name and snapshot over a dark square under the
// chooser's banner.  With no level found the name's place says so; a missing
// banner or snapshot leaves its place empty.
static void draw_the_chooser_overlay()
{
    const level_list_item_class* focused = nullptr;
    if (menu_focus >= 1 && menu_focus <= (int)level_list.size()) focused = &level_list[menu_focus - 1];
    BITMAP* snapshot = focused ? focused->snapshot : nullptr;
    chooser_overlay_layout_struct l = chooser_overlay_layout(
        SCREEN_W, SCREEN_H, choose_a_level ? choose_a_level->w : 0, snapshot ? snapshot->w : 0);

    fblend_rect_trans(buffer, l.shade_x, l.shade_y, l.shade_w, l.shade_h, makecol(0, 0, 0), 128);
    if (choose_a_level)
        masked_blit(choose_a_level, buffer, 0, 0, l.banner_x, l.banner_y, choose_a_level->w,
                    choose_a_level->h);
    if (new_font) {
        alfont_set_font_size(new_font, chooser_name_size);
        const char* name = focused ? focused->level_name.c_str() : (level_list.empty() ? "No levels found" : "");
        // Shown as it stands: a "%" in a level's name is no format.
        alfont_textprintf_centre_aa(buffer, new_font, l.name_x, l.name_y, makecol(255, 255, 255), "%s", name);
    }
    if (snapshot)
        masked_blit(snapshot, buffer, 0, 0, l.snapshot_x, l.snapshot_y, snapshot->w, snapshot->h);
}

void draw_to_buffer()
{
    draw_the_world();
    if (game_state != title_screen_state) draw_the_play_overlays();
    if (game_state == title_screen_state) draw_the_title();
    draw_help_message();
    if (game_state == paused_state) draw_pause_menu();
    if (game_state == choose_level_state) draw_the_chooser_overlay();
    draw_finished_round_scores();
}
