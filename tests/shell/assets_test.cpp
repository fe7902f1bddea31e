// The asset catalogue: what load_game loads from the built tree, what a second
// run and the censored game change, and what a broken installation shows.
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/round.h"

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/i_keywait.h"
#include "level/level_list.h"
#include "level/map.h"
#include "render/map_view.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/paths.h"
#include "shell/sound.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/boxes.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "tests/support/wav_bytes.h"

namespace fs = std::filesystem;

// Every file of the catalogue with the global it fills, in loading order.
struct catalogue_file_struct {
    const char* file;
    BITMAP** picture;
    SAMPLE** sample;
};

static const catalogue_file_struct catalogue_files[] = {
    {"images/bears/bear6-2.bmp", &bear1, nullptr},
    {"images/bears/bear6.bmp", &bear2, nullptr},
    {"images/bears/bear6-2.bmp", &bear3, nullptr},
    {"images/bears/bear6-3.bmp", &bear4, nullptr},
    {"images/bears/bear6-duck.bmp", &bear_duck, nullptr},
    {"images/bears/bear_climb1.bmp", &bear_climb1, nullptr},
    {"images/bears/bear_climb2.bmp", &bear_climb2, nullptr},
    {"images/bears/bear6-in_air.bmp", &bear_in_air, nullptr},
    {"images/bears/bad_bear1-1.bmp", &bad_bear_pic1, nullptr},
    {"images/bears/bad_bear1-2.bmp", &bad_bear_pic2, nullptr},
    {"images/bears/bad_bear2-1.bmp", &bad_bear2_pic1, nullptr},
    {"images/bears/bad_bear2-2.bmp", &bad_bear2_pic2, nullptr},
    {"images/key2.bmp", &power_up_key, nullptr},
    {"images/icon_heart.bmp", &power_up_heart, nullptr},
    {"images/bloody_bear.bmp", &poof, nullptr},
    {"images/ops/time_bground.bmp", &time_bground, nullptr},
    {"images/ops/life_icon.bmp", &life_icon, nullptr},
    {"images/ops/stat_hearts.bmp", &stat_hearts, nullptr},
    {"images/ops/stat_bground.bmp", &stat_bground, nullptr},
    {"images/ops/stat_bground_hearts.bmp", &stat_bground_hearts, nullptr},
    {"images/ops/clock.bmp", &clock_icon, nullptr},
    {"images/ops/dial.bmp", &clock_dial, nullptr},
    {"images/ops/clock_face_red.bmp", &clock_face_overlay_r, nullptr},
    {"images/ops/clock_face_green.bmp", &clock_face_overlay_g, nullptr},
    {"images/ops/clock_face_yellow.bmp", &clock_face_overlay_y, nullptr},
    {"images/ops/ready_banner.bmp", &ready_banner, nullptr},
    {"images/ops/go_banner.bmp", &go_banner, nullptr},
    {"images/ops/paused_banner.bmp", &paused_banner, nullptr},
    {"images/one_up.bmp", &one_up, nullptr},
    {"images/ops/no_bears3.bmp", &no_bears, nullptr},
    {"images/ops/medal_gold.bmp", &medal_gold, nullptr},
    {"images/ops/medal_silver.bmp", &medal_silver, nullptr},
    {"images/ops/medal_bronze.bmp", &medal_bronze, nullptr},
    {"images/ops/title.bmp", &title_graphic, nullptr},
    {"images/ops/options.bmp", &title_options, nullptr},
    {"images/ops/new_game.bmp", &title_new_game, nullptr},
    {"images/ops/load_a_saved_game.bmp", &title_load_game, nullptr},
    {"images/ops/exit.bmp", &title_exit, nullptr},
    {"sounds/pop.wav", nullptr, &menu_move},
    {"sounds/pause.wav", nullptr, &menu_select},
    {"sounds/start_game.wav", nullptr, &menu_select2},
    {"sounds/pause.wav", nullptr, &pause_sample},
    {"sounds/unpause.wav", nullptr, &unpause_sample},
    {"images/ops/congradulations.bmp", &congradulations, nullptr},
    {"images/ops/time_up.bmp", &time_up, nullptr},
    {"sounds/1-up.wav", nullptr, &one_up_sample},
    {"sounds/pickup_key.wav", nullptr, &pickup_key_sample},
    {"sounds/door_open.wav", nullptr, &door_open_sample},
    {"sounds/door_close.wav", nullptr, &door_close_sample},
    {"sounds/door_locked.wav", nullptr, &door_locked_sample},
    {"sounds/ching.wav", nullptr, &cha_ching},
    {"sounds/crappy_heart_sound.wav", nullptr, &power_up_sample_heart},
    {"sounds/jump.wav", nullptr, &jump_sample},
};

static const char* const splat_files[] = {"sounds/splat1.wav", "sounds/splat2.wav", "sounds/splat3.wav",
                                          "sounds/splat5.wav", "sounds/splat8.wav"};
static const char* const font_file = "fonts/arialbd.ttf";

static bool loaded(const catalogue_file_struct& row)
{
    return row.picture ? *row.picture != nullptr : *row.sample != nullptr;
}

// What the library's message box was asked to show.
static std::vector<std::string> library_messages;
static void record_library_message(const char* text) { library_messages.push_back(text); }

// The catalogue ends by starting the title level: the tests play over a
// folder of the built tree that has one (a fixture while the tree has none).
class AssetsTest : public HeadlessTest {
protected:
    game_folder_class folder;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        arg_string = folder.exe_path.c_str();
        if (!folder.has_level(title_screen_level)) folder.write_level(title_screen_level, fixture_level_struct().text());
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
        alfont_init();
        saved_message = system_driver->message;
        system_driver->message = record_library_message;
        library_messages.clear();
        blood_censored = false;
        waits_before = key_waits_so_far();
    }
    void TearDown() override
    {
        destroy_game();
        current_map.clear();  // the title level's background pictures, as the shutdown does
        alfont_exit();
        blood_censored = false;
        system_driver->message = saved_message;
        HeadlessTest::TearDown();
    }
    int waits() const { return key_waits_so_far() - waits_before; }

    void (*saved_message)(const char*) = nullptr;
    int waits_before = 0;
};

// The error boxes expected on the screen, drawn in order onto a black bitmap.
static bool screen_shows_boxes(const std::vector<std::string>& texts)
{
    BITMAP* expected = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(expected, 0);
    for (const std::string& t : texts) draw_error_box(expected, t.c_str());
    bool same = true;
    for (int y = 0; y < SCREEN_H && same; y++)
        for (int x = 0; x < SCREEN_W && same; x++) same = getpixel(expected, x, y) == getpixel(screen, x, y);
    destroy_bitmap(expected);
    return same;
}

// The sample data of two handles is the same sound.
static bool same_sound(SAMPLE* a, SAMPLE* b)
{
    return a && b && a->len == b->len && a->bits == b->bits &&
           memcmp(a->data, b->data, a->len * (a->bits / 8)) == 0;
}

// The picture is pixel for pixel the file of the built tree.
static bool same_picture(BITMAP* p, const char* file)
{
    BITMAP* expected = load_bitmap((build_dir() + "/" + file).c_str(), nullptr);
    bool same = p && expected && p->w == expected->w && p->h == expected->h;
    for (int y = 0; same && y < p->h; y++)
        for (int x = 0; same && x < p->w; x++) same = getpixel(p, x, y) == getpixel(expected, x, y);
    if (expected) destroy_bitmap(expected);
    return same;
}

// The sample is the file of the built tree.
static bool same_sound(SAMPLE* s, const char* file)
{
    SAMPLE* expected = load_sample((build_dir() + "/" + file).c_str());
    bool same = same_sound(s, expected);
    if (expected) destroy_sample(expected);
    return same;
}

// Every loaded handle belongs to one global only.
static bool handles_all_distinct()
{
    std::vector<const void*> seen;
    for (const catalogue_file_struct& row : catalogue_files) {
        const void* h = row.picture ? (const void*)*row.picture : (const void*)*row.sample;
        if (std::find(seen.begin(), seen.end(), h) != seen.end()) return false;
        seen.push_back(h);
    }
    for (const splat_sound_struct& s : splat) {
        if (std::find(seen.begin(), seen.end(), s.sample) != seen.end()) return false;
        seen.push_back(s.sample);
    }
    return true;
}

TEST_F(AssetsTest, LoadsEveryRowOfTheBuiltTree)
{
    load_game();
    // Each global holds the picture or sound of its own file.
    for (const catalogue_file_struct& row : catalogue_files) {
        ASSERT_TRUE(loaded(row)) << row.file;
        if (row.picture) EXPECT_TRUE(same_picture(*row.picture, row.file)) << row.file;
        if (row.sample) EXPECT_TRUE(same_sound(*row.sample, row.file)) << row.file;
    }
    ASSERT_EQ(splat.size(), 5u);
    for (size_t i = 0; i < splat.size(); i++) EXPECT_TRUE(same_sound(splat[i].sample, splat_files[i])) << i;
    EXPECT_TRUE(handles_all_distinct());
    EXPECT_NE(bear, nullptr);
    EXPECT_EQ(bear, bear1);
    EXPECT_TRUE(library_messages.empty());
    ASSERT_NE(new_font, nullptr);
    // Size 18, the size every user starts from: the line height of a fresh copy at 18, not at 16.
    ALFONT_FONT* probe = alfont_load_font((build_dir() + "/" + font_file).c_str());
    ASSERT_NE(probe, nullptr);
    alfont_set_font_size(probe, 16);
    int height_16 = alfont_text_height(probe);
    alfont_set_font_size(probe, 18);
    EXPECT_EQ(alfont_text_height(new_font), alfont_text_height(probe));
    EXPECT_NE(alfont_text_height(new_font), height_16);
    alfont_destroy_font(probe);
    EXPECT_EQ(waits(), 0);
}

TEST_F(AssetsTest, PicturesHaveTheSizesTheGameReliesOn)
{
    load_game();
    // A level read takes its pickup boxes and enemy sizes from these.
    for (BITMAP* p : {power_up_key, power_up_heart, one_up, bad_bear_pic1, bad_bear2_pic1, bear1}) {
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->w, 0);
        EXPECT_GT(p->h, 0);
    }
    // Four walk handles; the first and third are two loads of the same picture.
    for (BITMAP* p : {bear2, bear3, bear4}) {
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p, bear1);
    }
    EXPECT_NE(bear2, bear4);
    ASSERT_EQ(bear1->w, bear3->w);
    ASSERT_EQ(bear1->h, bear3->h);
    for (int y = 0; y < bear1->h; y++)
        for (int x = 0; x < bear1->w; x++) ASSERT_EQ(getpixel(bear1, x, y), getpixel(bear3, x, y));
    // The menu confirm and the pause are two loads of the same sound.
    ASSERT_NE(menu_select, nullptr);
    EXPECT_NE(menu_select, pause_sample);
    EXPECT_TRUE(same_sound(menu_select, pause_sample));
}

TEST_F(AssetsTest, SecondRunLeavesOneHandlePerGlobal)
{
    load_game();
    level_to_start = "Level_1.lv2";
    game_state = playing_state;
    load_game();  // the return to the title: the first run's handles are released (LSan checks)
    EXPECT_EQ(level_to_start, "title_screen_level.lv2");
    EXPECT_EQ(game_state, title_screen_state);
    for (const catalogue_file_struct& row : catalogue_files) EXPECT_TRUE(loaded(row)) << row.file;
    EXPECT_EQ(splat.size(), 5u);
    EXPECT_TRUE(handles_all_distinct());
    EXPECT_EQ(bear, bear1);
}

TEST_F(AssetsTest, CensoredGamePoofsInsteadOfSplats)
{
    load_game();
    blood_censored = true;
    load_game();
    ASSERT_EQ(splat.size(), 3u);
    SAMPLE* poof_sound = load_sample((build_dir() + "/sounds/destroy.wav").c_str());
    ASSERT_NE(poof_sound, nullptr);
    for (const splat_sound_struct& s : splat) {
        EXPECT_TRUE(same_sound(s.sample, poof_sound));
        EXPECT_NE(s.sample, poof_sound);
    }
    EXPECT_NE(splat[0].sample, splat[1].sample);
    destroy_sample(poof_sound);

    EXPECT_TRUE(same_picture(poof, "images/censored_poof.bmp"));
    EXPECT_FALSE(same_picture(poof, "images/bloody_bear.bmp"));
}

TEST_F(AssetsTest, DestroyReleasesTheTilePicturesToo)
{
    load_game();
    map_graphics.push_back(bitmap_struct{create_bitmap(16, 16), 1, true});  // LSan checks its release
    destroy_game();
    EXPECT_TRUE(map_graphics.empty());
}

TEST_F(AssetsTest, QuitFromTheChooserReleasesItsPicturesOnce)
{
    load_game();
    empty_level_img = create_bitmap(8, 8);
    level_list_item_class own, shared;
    own.snapshot = create_bitmap(8, 8);
    shared.snapshot = empty_level_img;
    level_list = {own, shared, shared};
    destroy_game();  // LSan checks each picture is released, ASan that none is released twice
    EXPECT_EQ(empty_level_img, nullptr);
    EXPECT_TRUE(level_list.empty());
}

TEST_F(AssetsTest, DestroyIsSafeBeforeLoadingAndTwice)
{
    destroy_game();
    load_game();
    destroy_game();
    destroy_game();
    for (const catalogue_file_struct& row : catalogue_files) EXPECT_FALSE(loaded(row)) << row.file;
    EXPECT_EQ(bear, nullptr);
    EXPECT_EQ(new_font, nullptr);
    EXPECT_TRUE(splat.empty());
}

// Paths are joined whole, however long: a cut path could not be opened, or
// could name another file.
TEST(FullFilename, LongPathsAreJoinedWhole)
{
    const char* saved = arg_string;
    arg_string = "/games/kelvoran/kelvoran";
    std::string name = "levels and maps/" + std::string(300, 'a') + ".lv2";
    EXPECT_EQ(full_filename(name.c_str()), "/games/kelvoran/" + name);
    EXPECT_EQ(full_filename("sounds/pop.wav"), "/games/kelvoran/sounds/pop.wav");
    arg_string = "kelvoran";  // started from its own folder
    EXPECT_EQ(full_filename("sounds/pop.wav"), "sounds/pop.wav");
    arg_string = saved;
}

// ---- a broken installation: one file missing at a time -----------------------

struct missing_case_struct {
    const char* file;
    bool censored;
    bool empty = false;  // there, but a sound with no sample in it: missing all the same
};

static void PrintTo(const missing_case_struct& c, std::ostream* os)
{
    *os << c.file << (c.censored ? " (censored)" : "") << (c.empty ? " (empty)" : "");
}

static std::vector<missing_case_struct> missing_cases()
{
    std::vector<missing_case_struct> cases;
    for (const catalogue_file_struct& row : catalogue_files) {
        bool seen = false;
        for (const missing_case_struct& c : cases) seen = seen || strcmp(c.file, row.file) == 0;
        if (!seen) cases.push_back({row.file, false});
    }
    for (const char* f : splat_files) cases.push_back({f, false});
    cases.push_back({font_file, false});
    cases.push_back({"images/censored_poof.bmp", true});
    cases.push_back({"sounds/destroy.wav", true});
    cases.push_back({"sounds/pop.wav", false, true});
    cases.push_back({"sounds/splat3.wav", false, true});
    return cases;
}

class MissingFileTest : public AssetsTest, public ::testing::WithParamInterface<missing_case_struct> {
protected:
    void SetUp() override
    {
        AssetsTest::SetUp();
        char pattern[] = "/tmp/kelvoran_assets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Only the folders the catalogue reads (tiles, backgrounds and levels are not its files).
        fs::create_directory(root + "/images");
        for (const fs::directory_entry& e : fs::directory_iterator(build_dir() + "/images"))
            if (e.is_regular_file()) fs::copy(e.path(), root + "/images/" + e.path().filename().string());
        for (const char* sub : {"images/bears", "images/ops", "sounds", "fonts"})
            fs::copy(build_dir() + "/" + sub, root + "/" + sub, fs::copy_options::recursive);
        // A title level of plain cells, which needs no tile or background picture.
        fs::create_directory(root + "/levels and maps");
        std::ofstream(root + "/levels and maps/" + title_screen_level) << fixture_level_struct().text();
        exe = root + "/kelvoran";
        arg_string = exe.c_str();
    }
    void TearDown() override
    {
        AssetsTest::TearDown();
        fs::remove_all(root);
    }
    std::string root, exe;
};

static bool is_splat_file(const char* f)
{
    for (const char* s : splat_files)
        if (strcmp(s, f) == 0) return true;
    return false;
}

// A bear picture whose header claims 65536 x 65536 pixels is a missing
// picture: the standing picture's empty box (in the game's box, as a mode is
// set), and the game runs on.
TEST_F(MissingFileTest, StandingPictureWithALyingHeaderIsMissing)
{
    bmp_bytes_struct lying;
    lying.width = lying.height = 65536;
    lying.pixel_bytes = 64;
    lying.write(root + "/images/bears/bear6-2.bmp");
    load_game();
    EXPECT_EQ(bear1, nullptr);
    EXPECT_EQ(bear3, nullptr);
    EXPECT_NE(bear2, nullptr);
    EXPECT_TRUE(library_messages.empty());
    EXPECT_EQ(waits(), 1);
    EXPECT_TRUE(shows_error_box(screen, ""));
    EXPECT_EQ(game_state, title_screen_state);
}

TEST_P(MissingFileTest, OnlyThatGlobalIsAbsentAndTheGameRunsOn)
{
    const missing_case_struct c = GetParam();
    fs::remove(root + "/" + c.file);
    if (c.empty) wav_bytes_struct().write(root + "/" + c.file);
    blood_censored = c.censored;
    load_game();

    // Every other row loaded as far as the tree has it.
    for (const catalogue_file_struct& row : catalogue_files) {
        bool is_poof = row.picture == &poof;
        const char* file = is_poof && c.censored ? "images/censored_poof.bmp" : row.file;
        EXPECT_EQ(loaded(row), strcmp(file, c.file) != 0) << file;
    }
    EXPECT_EQ(bear, bear1);

    // The boxes shown: an empty one for the standing picture (in the game's
    // box, as a mode is set), one "No Sample" box per missing kill sound, the font box.
    bool bear_missing = strcmp(c.file, "images/bears/bear6-2.bmp") == 0;
    EXPECT_TRUE(library_messages.empty());
    std::vector<std::string> boxes;
    if (is_splat_file(c.file) && !c.censored) boxes.push_back(gimme_a_string("No Sample: %s", c.file));
    if (c.censored && strcmp(c.file, "sounds/destroy.wav") == 0)
        for (int i = 0; i < 3; i++) boxes.push_back("No Sample: sounds/destroy.wav");
    bool font_missing = strcmp(c.file, font_file) == 0;
    if (font_missing) boxes.push_back("Cannot load the font");
    // The empty box comes through the back buffer, whatever that held; the others straight on the screen.
    EXPECT_EQ(waits(), (int)boxes.size() + (bear_missing ? 1 : 0));
    if (bear_missing) EXPECT_TRUE(shows_error_box(screen, ""));
    else EXPECT_TRUE(screen_shows_boxes(boxes));

    size_t splats = c.censored ? 3 : 5;
    if (is_splat_file(c.file) && !c.censored) splats = 4;
    if (c.censored && strcmp(c.file, "sounds/destroy.wav") == 0) splats = 0;
    EXPECT_EQ(splat.size(), splats);
    EXPECT_EQ(new_font == nullptr, font_missing);

    // The game plays on: frames, ticks and every sound, then shuts down cleanly.
    for (int i = 0; i < 5; i++) {
        process = 1;
        game_loop_pass();
    }
    for (void (*play)() : {play_menu_move_sound, play_menu_select_sound, play_start_game_sound,
                           play_pause_sound, play_unpause_sound, play_heart_sound, play_one_up_sound,
                           play_key_sound, play_locked_door_sound, play_open_door_sound,
                           play_close_door_sound, play_random_splat_sound, play_random_splat_sound})
        play();
    destroy_game();
    for (const catalogue_file_struct& row : catalogue_files) EXPECT_FALSE(loaded(row)) << row.file;
    EXPECT_TRUE(splat.empty());
}

static std::string case_name(const ::testing::TestParamInfo<missing_case_struct>& info)
{
    std::string name = info.param.censored ? "censored_" : info.param.empty ? "empty_" : "";
    for (const char* p = info.param.file; *p; p++) name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingFileTest, ::testing::ValuesIn(missing_cases()), case_name);
