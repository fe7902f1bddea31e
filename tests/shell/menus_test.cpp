// The title menu, the level chooser and the pause menu over the real tick:
// focus, wrap and press edges, what each confirm does, the highlight's
// pulse and the title demo's bear.
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/level_list.h"
#include "platform/i_rest.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/shell/sound_recorder.h"
#include "tests/support/session.h"
#include "world/player.h"

namespace {

class MenusTest : public ::testing::Test {
protected:
    game_session_class session;
    sound_recorder_class sounds;
    std::vector<std::string> names;   // the chooser's file names, in its order
    std::vector<std::string> titles;  // and the levels' titles
    std::string title_level_title;    // the title level's, as start-up read it

    void SetUp() override
    {
        for (const char* name : {"a.lv2", "b.lv2", "c.lv2"}) {
            fixture_level_struct level;
            level.title = std::string("Level ") + name;
            session.write_level(name, level.text());
        }
        session.start();
        title_level_title = current_level.title;
        sounds.clear();
        ASSERT_NE(menu_move, nullptr);
        ASSERT_NE(menu_select, nullptr);
        ASSERT_NE(menu_select2, nullptr);
        ASSERT_NE(unpause_sample, nullptr);
    }
    void TearDown() override
    {
        if (choose_a_level) destroy_bitmap(choose_a_level);
        choose_a_level = nullptr;
        abort_game = false;
    }

    // From the title menu with item 1 focused: the chooser.
    void open_chooser()
    {
        ASSERT_EQ(game_state, title_screen_state);
        ASSERT_EQ(menu_focus, 1);
        session.run("1; 1 a; 1");
        ASSERT_EQ(game_state, choose_level_state);
        names.clear();
        titles.clear();
        for (const level_list_item_class& item : level_list) {
            names.push_back(item.file_name);
            titles.push_back(item.level_name);
        }
        sounds.clear();
    }
    // A level started and played to the start of play, then paused with the
    // round clock at clock_at_pause.
    void play_and_pause(const char* name, int clock_at_pause = 0)
    {
        session.start_level(name);
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        ten_mili_seconds = clock_at_pause;
        session.run("1 x");
        ASSERT_EQ(game_state, paused_state);
        sounds.clear();
    }
    void remove_every_level_but_the_title()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& e : fs::directory_iterator(session.folder.root + "/levels and maps"))
            if (e.path().filename() != title_screen_level) session.folder.remove_level(e.path().filename());
    }
};

// Each step runs from where the one before left the menu.
struct menu_step_struct {
    const char* script;
    int focus;       // menu_focus after it
    int move_sounds;  // move sounds it played
};

void run_steps(game_session_class& session, const std::vector<menu_step_struct>& steps)
{
    for (const menu_step_struct& s : steps) {
        sound_recorder_class::clear();
        session.run(s.script);
        EXPECT_EQ(menu_focus, s.focus) << s.script;
        EXPECT_EQ(sound_recorder_class::count(menu_move), s.move_sounds) << s.script;
    }
}

TEST_F(MenusTest, TitleFocusMovesOncePerPressAndWraps)
{
    EXPECT_EQ(menu_number, title_menu_id);
    run_steps(session, {
        {"1; 1 down", 2, 1},  // the menus' flags start clear: a tick with nothing held first
        {"20 down", 2, 0},  // still the same press
        {"1; 1 down", 3, 1},
        {"1; 1 down", 4, 1},
        {"1; 1 down", 1, 1},  // 5 wraps to 1
        {"1; 1 up", 4, 1},    // 0 wraps to 4
        {"10 up", 4, 0},
        {"1; 1 up down", 4, 2},  // both at once: one each way
    });
    EXPECT_EQ(game_state, title_screen_state);
}

TEST_F(MenusTest, TitleItemsTwoAndThreeUseThePressAndDoNothing)
{
    for (const char* confirm : {"a", "b"}) {
        for (int item : {2, 3}) {
            menu_focus = item;
            sounds.clear();
            session.run(std::string("1; 1 ") + confirm);
            EXPECT_EQ(game_state, title_screen_state) << item;
            EXPECT_TRUE(sounds.played().empty()) << item;
        }
        // Moving to "new game" with the button still held confirms nothing.
        std::string held = std::string(" ") + confirm;
        session.run("1 up" + held + "; 1" + held + "; 1 up" + held);
        EXPECT_EQ(menu_focus, 1);
        EXPECT_EQ(game_state, title_screen_state) << confirm;
        session.run("1");
    }
    session.run("1; 1 b");
    EXPECT_EQ(game_state, choose_level_state);  // B confirms as A does
}

TEST_F(MenusTest, TitleExitEndsTheGame)
{
    session.run("1; 1 up");
    ASSERT_EQ(menu_focus, 4);
    EXPECT_FALSE(abort_game);
    session.run("1; 1 a");
    EXPECT_TRUE(abort_game);
}

TEST_F(MenusTest, NewGameOpensTheChooserAndItsPressDoesNotStartALevel)
{
    session.run("1; 1 a");
    EXPECT_EQ(game_state, choose_level_state);
    EXPECT_EQ(menu_number, choose_level_menu_id);
    EXPECT_EQ(menu_focus, 1);
    EXPECT_NE(choose_a_level, nullptr);
    EXPECT_EQ(sounds.count(menu_select), 1);
    EXPECT_GE(level_list.size(), 3u);
    for (const level_list_item_class& item : level_list) EXPECT_NE(item.file_name, title_screen_level);
    std::string first = level_list[0].file_name;
    session.run("60 a");  // the same press, held on
    EXPECT_EQ(game_state, choose_level_state);
    EXPECT_EQ(sounds.count(menu_select2), 0);
    session.run("1; 1 a");
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(level_to_start, first);
}

TEST_F(MenusTest, ChooserWrapsBothWays)
{
    open_chooser();
    int n = (int)names.size();
    ASSERT_GE(n, 3);
    std::vector<menu_step_struct> steps = {{"1 up", n, 1}, {"1; 1 down", 1, 1}};
    for (int k = 2; k <= n; k++) steps.push_back({"1; 1 down", k, 1});
    steps.push_back({"1; 1 down", 1, 1});
    run_steps(session, steps);
    EXPECT_EQ(game_state, choose_level_state);
}

TEST_F(MenusTest, ChooserConfirmStartsTheFocusedLevel)
{
    open_chooser();
    session.run("1 down; 1");
    ASSERT_EQ(menu_focus, 2);
    long rested = rested_ms_so_far();
    session.run("1 b");
    EXPECT_EQ(level_to_start, names[1]);
    EXPECT_EQ(current_level.title, titles[1]);
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 258);  // the level start's tick and the rest of this one
    EXPECT_EQ(rested_ms_so_far() - rested, 1000);
    EXPECT_EQ(sounds.count(menu_select2), 1);
    EXPECT_TRUE(level_list.empty());
    EXPECT_EQ(choose_a_level, nullptr);
    EXPECT_EQ(session.key_waits(), 0);
}

TEST_F(MenusTest, AnEmptyChooserStartsNothing)
{
    remove_every_level_but_the_title();
    open_chooser();
    ASSERT_TRUE(names.empty());
    session.run("1 up; 1; 1 down; 1; 1 a; 1; 1 b");
    EXPECT_EQ(game_state, choose_level_state);
    EXPECT_EQ(menu_focus, 1);
    EXPECT_EQ(level_to_start, title_screen_level);
    EXPECT_EQ(sounds.count(menu_select2), 0);
}

TEST_F(MenusTest, PauseFocusWrapsAndBackToTheGameReleasesTheClock)
{
    play_and_pause("a.lv2", 500);
    EXPECT_EQ(menu_number, pause_menu_id);
    EXPECT_EQ(menu_focus, 1);
    run_steps(session, {{"1 up", 3, 1}, {"1; 1 down", 1, 1}, {"1; 1 down", 2, 1}, {"1; 1 up", 1, 1}});
    ten_mili_seconds = 900;  // time passes while paused
    session.run("1; 1 a");
    EXPECT_EQ(game_state, playing_state);
    EXPECT_EQ(ten_mili_seconds, 500);
    EXPECT_EQ(sounds.count(unpause_sample), 1);
}

TEST_F(MenusTest, PauseRestartStartsTheLevelAgain)
{
    play_and_pause("a.lv2");
    session.run("1; 1 x; 100 right; 1 x");  // resume, walk, pause again
    ASSERT_EQ(game_state, paused_state);
    ASSERT_GT(player.x, 100);
    sounds.clear();
    session.run("1 down; 1; 1 a");
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 259);  // the pause menu's step comes after the world update
    EXPECT_EQ(level_to_start, "a.lv2");
    EXPECT_NEAR(player.x, fixture_level_struct().spawn_x, 0.5);
    EXPECT_EQ(sounds.count(unpause_sample), 1);
}

TEST_F(MenusTest, PauseExitGoesToTheTitleAndItsPressDoesNotOpenTheChooser)
{
    play_and_pause("b.lv2");
    const SAMPLE* unpause_before = unpause_sample;  // the catalogue's reload replaces it
    session.run("1 up; 1 a");
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(menu_number, title_menu_id);
    EXPECT_EQ(menu_focus, 1);
    EXPECT_EQ(level_to_start, title_screen_level);
    EXPECT_EQ(current_level.title, title_level_title);
    EXPECT_NE(title_graphic, nullptr);  // the catalogue was loaded again
    EXPECT_EQ(sounds.count(unpause_before), 1);
    session.run("30 a");
    EXPECT_EQ(game_state, title_screen_state);
    session.run("1; 1 a");
    EXPECT_EQ(game_state, choose_level_state);
    EXPECT_GE(level_list.size(), 3u);  // built anew
}

TEST_F(MenusTest, HighlightPulsesWithAPeriodOf61Ticks)
{
    ASSERT_EQ(hilight_transparency, 64);
    std::vector<int> seen;
    session.run("122", [&] { seen.push_back(hilight_transparency); });
    std::vector<int> rising_start = {67, 70, 73, 76, 79, 82, 86, 90};
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 8), rising_start);
    EXPECT_EQ(std::vector<int>(seen.begin() + 28, seen.begin() + 34), (std::vector<int>{234, 245, 255, 243, 231, 220}));
    EXPECT_EQ(std::vector<int>(seen.begin() + 58, seen.begin() + 61), (std::vector<int>{68, 65, 64}));
    for (int i = 1; i < 31; i++) EXPECT_GT(seen[i], seen[i - 1]) << i;  // 31 ticks up
    for (int i = 31; i < 61; i++) EXPECT_LT(seen[i], seen[i - 1]) << i;  // 30 down
    for (int i = 0; i < 61; i++) EXPECT_EQ(seen[i + 61], seen[i]) << i;
}

TEST_F(MenusTest, HighlightPulsesInTheChooserAndRestsInPlay)
{
    open_chooser();
    int before = hilight_transparency;
    session.run("1");
    EXPECT_NE(hilight_transparency, before);
    play_and_pause("a.lv2");
    session.run("1; 1 x");
    before = hilight_transparency;
    session.run("20");
    EXPECT_EQ(hilight_transparency, before);
}

TEST_F(MenusTest, DemoBearWaitsForTheCountdownAt40AndRunsOnceItEnds)
{
    ASSERT_EQ(pre_game_counter, 259);
    float start_x = player.x;
    int first_step_tick = -1, hops = 0, tick = 0;
    bool held_still = true;
    session.run("259", [&] {
        tick++;
        if (first_step_tick < 0 && stupid_play_counter != 100) first_step_tick = tick;
        if (pre_game_counter > 0 && player.x != start_x) held_still = false;
        if (player.y_velocity < 0) hops++;
    });
    EXPECT_EQ(pre_game_counter, 0);
    EXPECT_EQ(first_step_tick, 220);  // the tick that began with the countdown at 40
    EXPECT_TRUE(held_still);          // it may hop in place, never walk
    EXPECT_GT(player.x, start_x);     // and steps off on the tick the countdown ends
    EXPECT_GT(hops, 0);
    EXPECT_EQ(game_state, title_screen_state);
    session.run("60");
    EXPECT_GT(player.x, start_x + 20);
}

TEST_F(MenusTest, DemoBearNeverDiesBehindTheTitleAndTheChooser)
{
    player.energy = 1;
    session.run("1");
    EXPECT_FLOAT_EQ(player.energy, (float)player.max_energy);
    open_chooser();
    player.energy = 0.5f;
    session.run("1");
    EXPECT_FLOAT_EQ(player.energy, (float)player.max_energy);
}

}  // namespace

namespace {

// The earlier two-level chooser is not in the tick: it is called by hand here.
TEST_F(MenusTest, OldChooserWrapsOverTwoItemsAndStartsItsFixedLevel)
{
    open_chooser();
    struct { bool up, down; int focus; } presses[] = {{true, false, 2}, {false, true, 1}, {false, true, 2}, {false, true, 1}};
    for (auto p : presses) {
        button_up = button_down = false;
        old_figure_out_choose_level_screen_user_input();  // released
        button_up = p.up;
        button_down = p.down;
        old_figure_out_choose_level_screen_user_input();
        EXPECT_EQ(menu_focus, p.focus);
    }
    button_up = button_down = false;
    menu_focus = 2;
    old_figure_out_choose_level_screen_user_input();
    button_a = true;
    old_figure_out_choose_level_screen_user_input();  // the file is missing: its box, then the level start goes on
    EXPECT_EQ(level_to_start, "Level_2.lv2");
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_TRUE(level_list.empty());
}

TEST(CharPtr, GivesACopyTheCallerFrees)
{
    const char* text = "a level";
    char* copy = char_ptr(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    free(copy);
}

}  // namespace

namespace {

// A quit from the open chooser releases its banner with the level list.
TEST_F(MenusTest, ShutdownFromTheChooserReleasesItsBanner)
{
    open_chooser();
    ASSERT_NE(choose_a_level, nullptr);
    destroy_game();
    EXPECT_EQ(choose_a_level, nullptr);
    EXPECT_TRUE(level_list.empty());
}

}  // namespace
