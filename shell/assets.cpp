// The asset catalogue: the fixed pictures, samples and the TrueType font,
// loaded in one fixed order and released in another.  A file that fails to
// load leaves its global at nullptr; the game then never draws or plays it.
#include "shell/assets.h"

#include <vector>

#include "level/level_list.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "shell/notices.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/paths.h"
#include "shell/round.h"
#include "shell/sound.h"

BITMAP *bear1 = nullptr, *bear2 = nullptr, *bear3 = nullptr, *bear4 = nullptr;
BITMAP *bear_duck = nullptr, *bear = nullptr;
BITMAP *bear_climb1 = nullptr, *bear_climb2 = nullptr, *bear_in_air = nullptr;
BITMAP *bad_bear_pic1 = nullptr, *bad_bear_pic2 = nullptr;
BITMAP *bad_bear2_pic1 = nullptr, *bad_bear2_pic2 = nullptr;
BITMAP *power_up_key = nullptr, *power_up_heart = nullptr, *poof = nullptr;
BITMAP *time_bground = nullptr, *life_icon = nullptr, *stat_hearts = nullptr;
BITMAP *stat_bground = nullptr, *stat_bground_hearts = nullptr;
BITMAP *clock_icon = nullptr, *clock_dial = nullptr;
BITMAP *clock_face_overlay_r = nullptr, *clock_face_overlay_g = nullptr, *clock_face_overlay_y = nullptr;
BITMAP *ready_banner = nullptr, *go_banner = nullptr, *paused_banner = nullptr;
BITMAP *one_up = nullptr, *no_bears = nullptr;
BITMAP *medal_gold = nullptr, *medal_silver = nullptr, *medal_bronze = nullptr;
BITMAP *title_graphic = nullptr, *title_options = nullptr, *title_new_game = nullptr;
BITMAP *title_load_game = nullptr, *title_exit = nullptr;
BITMAP *congradulations = nullptr, *time_up = nullptr;

SAMPLE *menu_move = nullptr, *menu_select = nullptr, *menu_select2 = nullptr;
SAMPLE *pause_sample = nullptr, *unpause_sample = nullptr;
SAMPLE *one_up_sample = nullptr, *pickup_key_sample = nullptr;
SAMPLE *door_open_sample = nullptr, *door_close_sample = nullptr, *door_locked_sample = nullptr;
SAMPLE *cha_ching = nullptr, *power_up_sample_heart = nullptr, *jump_sample = nullptr;

ALFONT_FONT* new_font = nullptr;

namespace {

// The catalogue's settings as the game starts with them; reset_asset_settings puts them back.
struct asset_settings_struct {
    bool blood_censored = false;
};

asset_settings_struct asset_settings;

}  // namespace

bool& blood_censored = asset_settings.blood_censored;

void reset_asset_settings() { asset_settings = asset_settings_struct(); }

// ---- releasing -------------------------------------------------------------

static void release(BITMAP*& b)
{
    if (b) destroy_bitmap(b);
    b = nullptr;
}

static void release(SAMPLE*& s)
{
    if (s) destroy_sample(s);
    s = nullptr;
}

// The catalogue's pictures in the order they are released; `bear` is not
// among them, it is always one of the walk pictures.
static BITMAP** const pictures_in_release_order[] = {
    &bear1, &bear2, &bear3, &bear4, &bear_duck, &bear_climb1, &bear_climb2, &bear_in_air,
    &one_up, &bad_bear_pic1, &bad_bear_pic2, &bad_bear2_pic1, &bad_bear2_pic2,
    &congradulations, &paused_banner, &time_up, &power_up_heart, &power_up_key, &poof,
    &time_bground, &life_icon, &stat_hearts, &stat_bground, &stat_bground_hearts,
    &clock_icon, &clock_dial, &clock_face_overlay_r, &clock_face_overlay_g, &clock_face_overlay_y,
    &no_bears, &ready_banner, &go_banner, &medal_gold, &medal_silver, &medal_bronze,
    &title_graphic, &title_options, &title_new_game, &title_load_game, &title_exit,
};

// The menu samples come before the kill sounds, the rest after them.
static SAMPLE** const menu_samples_in_release_order[] = {
    &menu_move, &menu_select, &menu_select2, &pause_sample, &unpause_sample,
};
static SAMPLE** const game_samples_in_release_order[] = {
    &one_up_sample, &pickup_key_sample, &door_open_sample, &door_close_sample,
    &door_locked_sample, &cha_ching, &power_up_sample_heart, &jump_sample,
};

static void release_catalogue_pictures()
{
    for (BITMAP** p : pictures_in_release_order) release(*p);
    bear = nullptr;
}

// A quit while the level chooser is open leaves its list built: its
// snapshots, the shared placeholder and the chooser's banner are released
// with it, each once.
static void release_level_list()
{
    if (!level_list.empty() || empty_level_img) destroy_level_list();
    release_chooser_banner();
}

static void release_catalogue_sounds_and_font()
{
    for (SAMPLE** s : menu_samples_in_release_order) release(*s);
    empty_the_splat_vector();
    for (SAMPLE** s : game_samples_in_release_order) release(*s);
    alfont_destroy_font(new_font);
    new_font = nullptr;
}

// ---- loading ---------------------------------------------------------------

enum class row_kind { picture, sample, step };

// One row of the catalogue: a picture or a sample read into its global, or a
// step of its own between the files.
struct catalogue_row_struct {
    row_kind kind;
    BITMAP** picture;
    SAMPLE** sample;
    const char* file;
    void (*step)();
};

static catalogue_row_struct picture_row(BITMAP** global, const char* file)
{
    return {row_kind::picture, global, nullptr, file, nullptr};
}

static catalogue_row_struct sample_row(SAMPLE** global, const char* file)
{
    return {row_kind::sample, nullptr, global, file, nullptr};
}

static catalogue_row_struct step_row(void (*step)())
{
    return {row_kind::step, nullptr, nullptr, nullptr, step};
}

// The standing picture is the one file whose absence a message box reports (with no text).
static void check_the_standing_picture()
{
    if (!bear1) show_message("%s", "");
}

// The player's current picture starts as the standing one.
static void stand_the_player_up() { bear = bear1; }

// Five wet splats, or three poofs when the game is censored; the list reports a missing file.
static void load_splat_list()
{
    const char* const bloody[] = {"sounds/splat1.wav", "sounds/splat2.wav", "sounds/splat3.wav",
                                  "sounds/splat5.wav", "sounds/splat8.wav"};
    if (blood_censored) {
        for (int i = 0; i < 3; i++) add_splat_sound_to_list("sounds/destroy.wav");
        return;
    }
    for (const char* name : bloody) add_splat_sound_to_list(name);
}

static void load_true_type_font()
{
    new_font = alfont_load_font(full_filename(new_font_file).c_str());
    if (!new_font) {
        my_error_message2("Cannot load the font");
        return;
    }
    alfont_set_font_size(new_font, 18);
}

// Every row in loading order.  Built on each load: the kill puff depends on blood_censored.
static std::vector<catalogue_row_struct> catalogue_rows()
{
    return {
        picture_row(&bear1, "images/bears/bear6-2.bmp"),
        step_row(check_the_standing_picture),
        picture_row(&bear2, "images/bears/bear6.bmp"),
        picture_row(&bear3, "images/bears/bear6-2.bmp"),  // a second copy of the standing picture
        picture_row(&bear4, "images/bears/bear6-3.bmp"),
        picture_row(&bear_duck, "images/bears/bear6-duck.bmp"),
        step_row(stand_the_player_up),
        picture_row(&bear_climb1, "images/bears/bear_climb1.bmp"),
        picture_row(&bear_climb2, "images/bears/bear_climb2.bmp"),
        picture_row(&bear_in_air, "images/bears/bear6-in_air.bmp"),
        picture_row(&bad_bear_pic1, "images/bears/bad_bear1-1.bmp"),
        picture_row(&bad_bear_pic2, "images/bears/bad_bear1-2.bmp"),
        picture_row(&bad_bear2_pic1, "images/bears/bad_bear2-1.bmp"),
        picture_row(&bad_bear2_pic2, "images/bears/bad_bear2-2.bmp"),
        picture_row(&power_up_key, "images/key2.bmp"),
        picture_row(&power_up_heart, "images/icon_heart.bmp"),
        picture_row(&poof, blood_censored ? "images/censored_poof.bmp" : "images/bloody_bear.bmp"),
        picture_row(&time_bground, "images/ops/time_bground.bmp"),
        picture_row(&life_icon, "images/ops/life_icon.bmp"),
        picture_row(&stat_hearts, "images/ops/stat_hearts.bmp"),
        picture_row(&stat_bground, "images/ops/stat_bground.bmp"),
        picture_row(&stat_bground_hearts, "images/ops/stat_bground_hearts.bmp"),
        picture_row(&clock_icon, "images/ops/clock.bmp"),
        picture_row(&clock_dial, "images/ops/dial.bmp"),
        picture_row(&clock_face_overlay_r, "images/ops/clock_face_red.bmp"),
        picture_row(&clock_face_overlay_g, "images/ops/clock_face_green.bmp"),
        picture_row(&clock_face_overlay_y, "images/ops/clock_face_yellow.bmp"),
        picture_row(&ready_banner, "images/ops/ready_banner.bmp"),
        picture_row(&go_banner, "images/ops/go_banner.bmp"),
        picture_row(&paused_banner, "images/ops/paused_banner.bmp"),
        picture_row(&one_up, "images/one_up.bmp"),
        picture_row(&no_bears, "images/ops/no_bears3.bmp"),
        step_row(reset_stats_for_scroll_on),  // the HUD's plates off screen, their slide-in armed
        picture_row(&medal_gold, "images/ops/medal_gold.bmp"),
        picture_row(&medal_silver, "images/ops/medal_silver.bmp"),
        picture_row(&medal_bronze, "images/ops/medal_bronze.bmp"),
        picture_row(&title_graphic, "images/ops/title.bmp"),
        picture_row(&title_options, "images/ops/options.bmp"),
        picture_row(&title_new_game, "images/ops/new_game.bmp"),
        picture_row(&title_load_game, "images/ops/load_a_saved_game.bmp"),
        picture_row(&title_exit, "images/ops/exit.bmp"),
        sample_row(&menu_move, "sounds/pop.wav"),
        sample_row(&menu_select, "sounds/pause.wav"),
        sample_row(&menu_select2, "sounds/start_game.wav"),
        sample_row(&pause_sample, "sounds/pause.wav"),  // a second copy of the menu confirm
        sample_row(&unpause_sample, "sounds/unpause.wav"),
        picture_row(&congradulations, "images/ops/congradulations.bmp"),
        picture_row(&time_up, "images/ops/time_up.bmp"),
        step_row(load_splat_list),
        sample_row(&one_up_sample, "sounds/1-up.wav"),
        sample_row(&pickup_key_sample, "sounds/pickup_key.wav"),
        sample_row(&door_open_sample, "sounds/door_open.wav"),
        sample_row(&door_close_sample, "sounds/door_close.wav"),
        sample_row(&door_locked_sample, "sounds/door_locked.wav"),
        sample_row(&cha_ching, "sounds/ching.wav"),
        sample_row(&power_up_sample_heart, "sounds/crappy_heart_sound.wav"),
        sample_row(&jump_sample, "sounds/jump.wav"),
        step_row(load_true_type_font),
    };
}

static void load_row(const catalogue_row_struct& row)
{
    switch (row.kind) {
    case row_kind::picture: *row.picture = _load_bitmap(row.file); break;
    case row_kind::sample: *row.sample = load_game_sample(row.file); break;
    case row_kind::step: row.step(); break;
    }
}

void load_game()
{
    // A return to the title loads everything anew: the previous run's handles go first.
    release_catalogue_pictures();
    release_catalogue_sounds_and_font();
    for (const catalogue_row_struct& row : catalogue_rows()) load_row(row);
    // Every asset is in before a level is read (its pickups and enemies take
    // their pictures' sizes): the title level behind the menu, last.
    level_to_start = title_screen_level;
    load_level(title_screen_level.c_str());
    game_state = title_screen_state;
    open_menu(title_menu_id);
}

void destroy_game()
{
    destroy_map_graphics();  // the current map's tile pictures (never the placeholder)
    release_catalogue_pictures();
    release_level_list();
    release_catalogue_sounds_and_font();
}
