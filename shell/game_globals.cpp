// Each module puts its own values back; this only names them all.
#include "shell/game_globals.h"

#include "editor/map_maker.h"
#include "editor/overlays.h"
#include "level/level.h"
#include "level/map.h"
#include "render/awards.h"
#include "render/fades.h"
#include "render/frame.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/title_demo.h"
#include "shell/triggers.h"
#include "world/camera.h"
#include "world/camera_zones.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

// Puts the shell modules back as a fresh start has them, among them the tick state (title screen,
// three lives) and the loop counters; the pages, the buffer and page_flipping_on are not touched
// by any of these calls.
static void reset_shell_state()
{
    reset_tick_state();
    reset_round_state();
    reset_menu_state();
    reset_input_state();
    reset_loop_state();
    reset_notice_state();
    reset_sound_state();
    reset_title_demo_state();
    reset_trigger_state();
    reset_asset_settings();
}

static void reset_render_and_editor_state()
{
    reset_hud_state();
    reset_frame_settings();
    reset_award_state();
    reset_fade_settings();
    reset_map_view_settings();
    reset_map_maker_state();
    reset_overlay_settings();
}

// player.init() restores the bear, and current_map.clear() leaves the map empty rather than
// loading one, so nothing is in the map until a level is loaded again.
static void reset_world_and_level_state()
{
    player.init();
    reset_camera_state();
    forget_reported_camera_zones();
    reset_effect_lists();
    reset_score_state();
    // A default-constructed level_class replaces the current level whole, dropping whatever the
    // previous case loaded.
    current_level = level_class();
    current_map.clear();
}

void reset_game_globals()
{
    reset_shell_state();
    reset_render_and_editor_state();
    reset_world_and_level_state();
}
