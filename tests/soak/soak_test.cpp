// Long sessions over the real tick, composing frames: every shipped level
// played for twenty thousand ticks with seeded random buttons (a frame every
// second tick), and the title demo for as many with the level chooser opened,
// left and opened again (a frame every tick).  Nothing the game keeps may
// grow without bound: the effect lists stay within what the level's enemies
// and power-ups can leave at once, the tile pictures match the map's tile
// index, the chooser lists each level once, and the heap in use comes back to
// the same size at the same point of every cycle.
//
// Each session is cut into shards, one test case each, that ctest runs side
// by side: a level's twenty thousand ticks into level_shards slices of
// consecutive ticks, the title's eight chooser cycles into title_shards runs
// of consecutive cycles.  A shard plays its session from the start up to the
// end of its own part, checking everything as the whole session did, but
// composes frames only on its own ticks: the ticks before them are a replay
// of the logic alone (a tenth of their time or less under the sanitizers, a
// quarter in the bear pit), which reaches the very state the whole session
// had there: the same buttons from the same seeds, the same draws of the
// game's rand().  Together the shards compose every frame of every session,
// and the last shard of each checks its whole session.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "level/level.h"
#include "level/level_list.h"
#include "level/map.h"
#include "render/map_view.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "tests/support/shards.h"
#include "world/effects.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count of the bytes the program holds (its allocator
// replaces the one mallinfo2 reports on).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const int ticks_per_level = 20000;
// The levels' runs compose a frame every second tick (each state is drawn
// within two ticks of reaching it), which halves their time under the sanitizers.
const int level_ticks_per_frame = 2;
const int title_demo_ticks = 20000;
const int chooser_cycles = 8;
// A level's shard composes the frames of 5000 ticks, a title shard those of
// two cycles: some 1 to 3 s each under the sanitizers, where the whole
// sessions took up to 17.
const int level_shards = 4;
const int title_shards = 4;

// The level files the build ships, the title level (the demo's) excepted, by name.
std::vector<std::string> shipped_levels()
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(build_dir() + "/levels and maps", ignored)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() == ".lv2" && name != title_screen_level) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The most each effect list may hold at once in a level: a kill leaves one
// puff and at most eight drops, and a restart empties both; the enemies-left
// numbers of a run stay until the next kill after a restart; pickup pictures
// rise for a moment, but several runs' pickups may overlap.
struct list_bounds_struct {
    size_t poofs, blood_drops, bears_left_notif, picked_up_item, draw_one_ups;
};

list_bounds_struct bounds_of_the_level()
{
    size_t enemies = current_level.enemies.size(), power_ups = current_level.power_ups.size();
    return {enemies, 8 * enemies, 2 * enemies, 4 * power_ups + 4, power_ups};
}

// The largest size each list reached, recorded with the test's results.
list_bounds_struct peaks = {0, 0, 0, 0, 0};

void record_peaks()
{
    ::testing::Test::RecordProperty("peak_poofs", (int)peaks.poofs);
    ::testing::Test::RecordProperty("peak_blood_drops", (int)peaks.blood_drops);
    ::testing::Test::RecordProperty("peak_bears_left_notif", (int)peaks.bears_left_notif);
    ::testing::Test::RecordProperty("peak_picked_up_item", (int)peaks.picked_up_item);
    ::testing::Test::RecordProperty("peak_draw_one_ups", (int)peaks.draw_one_ups);
}

// Checks every bound once a tick; returns false at the first list over its bound.
bool lists_within(const list_bounds_struct& b, int tick)
{
    peaks.poofs = std::max(peaks.poofs, poofs.size());
    peaks.blood_drops = std::max(peaks.blood_drops, blood_drops.size());
    peaks.bears_left_notif = std::max(peaks.bears_left_notif, bears_left_notif.size());
    peaks.picked_up_item = std::max(peaks.picked_up_item, picked_up_item.size());
    peaks.draw_one_ups = std::max(peaks.draw_one_ups, draw_one_ups.size());
    struct row_struct { const char* name; size_t size, bound; };
    const row_struct rows[] = {
        {"poofs", poofs.size(), b.poofs},
        {"blood_drops", blood_drops.size(), b.blood_drops},
        {"bears_left_notif", bears_left_notif.size(), b.bears_left_notif},
        {"picked_up_item", picked_up_item.size(), b.picked_up_item},
        {"draw_one_ups", draw_one_ups.size(), b.draw_one_ups},
    };
    bool within = true;
    for (const row_struct& r : rows) {
        EXPECT_LE(r.size, r.bound) << r.name << " at tick " << tick;
        within = within && r.size <= r.bound;
    }
    EXPECT_EQ(map_graphics.size(), current_map.tile_index.size()) << "tile pictures at tick " << tick;
    return within && map_graphics.size() == current_map.tile_index.size();
}

// Random buttons held for a random while, as a restless player would: mostly
// on the move to the right, jumping and running often; X (the pause) never.
class restless_player_class {
public:
    explicit restless_player_class(unsigned seed) : random(seed) {}

    held_struct next()
    {
        if (left_ticks <= 0) {
            held = held_struct();
            held.right = chance(0.6);
            held.left = !held.right && chance(0.6);
            held.b = chance(0.4);
            held.y = chance(0.5);
            held.a = chance(0.2);
            held.up = chance(0.2);
            held.down = chance(0.15);
            left_ticks = std::uniform_int_distribution<int>(1, 30)(random);
        }
        left_ticks--;
        return held;
    }

private:
    std::mt19937 random;
    held_struct held;
    int left_ticks = 0;

    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
};

class SoakTest : public ::testing::Test {
protected:
    game_session_class session;
    // Whether the whole session composes a frame after the next ticks (the
    // level's loop sets it every tick, the title's leaves it on).
    bool frames_on = true;
    // Whether the next ticks are the replay before the shard's own.
    bool replaying = false;

    void SetUp() override
    {
        peaks = list_bounds_struct{0, 0, 0, 0, 0};  // each case records its own
        session.start();
    }

    // A replayed tick composes its frame only when drawing it draws from the
    // game's rand(): the multi-kill award's text shakes by it while a kill
    // of three or more is told (from the tick that made it until a restart).
    // Every other drawing leaves the game as it was.
    void after_a_tick()
    {
        if (replaying && frames_on && simultanious_kill >= 3) session.compose_frame();
    }

    // As session.tick, run and run_until, with frames as the whole session
    // composed them on the shard's own ticks.
    void tick(const held_struct& held)
    {
        session.compose_frames = frames_on && !replaying;
        session.tick(held);
        after_a_tick();
    }

    void play(const std::string& script)
    {
        session.compose_frames = frames_on && !replaying;
        session.run(script, [this] { after_a_tick(); });
    }

    int play_until(const std::function<bool()>& done, int limit)
    {
        session.compose_frames = frames_on && !replaying;
        return session.run_until([&] {
            after_a_tick();
            return done();
        }, limit);
    }

    // Up presses until the title menu's first item ("new game") has the focus.
    void focus_new_game()
    {
        for (int i = 0; i < 8 && menu_focus != 1; i++) play("1 up; 1");
        ASSERT_EQ(menu_focus, 1);
    }

    // From the round's end or from play: the pause menu's item (1 back,
    // 2 restart, 3 exit to the title) chosen with X, down presses and A.
    void choose_in_the_pause_menu(int item)
    {
        play("1 x; 1");
        ASSERT_EQ(game_state, paused_state);
        for (int i = 1; i < item; i++) play("1 down; 1");
        ASSERT_EQ(menu_focus, item);
        play("1 a; 1");
    }
};

// A level and the number of its shard.
class LevelSoakTest : public SoakTest, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

// The shard's slice of the level's twenty thousand ticks, after the ticks
// before it replayed.
TEST_P(LevelSoakTest, TwentyThousandTicksOfRandomButtons)
{
    const std::string level = std::get<0>(GetParam());
    const shard_part_struct ticks = part_of_shard(std::get<1>(GetParam()), level_shards, ticks_per_level);
    session.start_level(level);
    list_bounds_struct bounds = bounds_of_the_level();
    restless_player_class restless(12345);
    int restarts = 0;
    for (int t = 0; t < ticks.end; t++) {
        replaying = t < ticks.first;
        if (game_state == finished_round_state && finished_round_counter == 0) {
            // The score reveal is over: the pause menu starts the level again.
            choose_in_the_pause_menu(2);
            ASSERT_EQ(game_state, pre_game_state);
            restarts++;
        }
        frames_on = t % level_ticks_per_frame == 0;
        tick(restless.next());
        ten_mili_seconds = ten_mili_seconds + 1;  // the round clock, as the timer runs it at 100 ticks a second
        ASSERT_TRUE(lists_within(bounds, t)) << level;
        ASSERT_NE(game_state, title_screen_state) << level << " left for the title at tick " << t;
    }
    RecordProperty("restarts_at_the_exit", restarts);
    RecordProperty("lives_left", player_lives);
    record_peaks();
}

// The level's file name without its extension, then the shard's ticks:
// "01_first_steps_ticks_5000_to_9999".
std::string level_case_name(const ::testing::TestParamInfo<std::tuple<std::string, int>>& info)
{
    const std::string& file = std::get<0>(info.param);
    std::string name;
    for (char c : file.substr(0, file.rfind('.')))
        name += isalnum((unsigned char)c) ? c : '_';
    const shard_part_struct ticks = part_of_shard(std::get<1>(info.param), level_shards, ticks_per_level);
    return name + "_ticks_" + std::to_string(ticks.first) + "_to_" + std::to_string(ticks.end - 1);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, LevelSoakTest,
                         ::testing::Combine(::testing::ValuesIn(shipped_levels()), ::testing::Range(0, level_shards)),
                         level_case_name);

// The number of the shard.
class TitleSoakTest : public SoakTest, public ::testing::WithParamInterface<int> {};

// The title demo with up and down pressed now and then; every cycle opens the
// chooser, plays its first level a little and goes back to the title through
// the pause menu, which loads the whole game again.  The shard's cycles,
// after the cycles before them replayed.
TEST_P(TitleSoakTest, TitleDemoAndTheChooserOpenedAgainAndAgain)
{
    const shard_part_struct cycles = part_of_shard(GetParam(), title_shards, chooser_cycles);
    const size_t levels = shipped_levels().size();
    ASSERT_GT(levels, 0u);
    list_bounds_struct bounds = bounds_of_the_level();
    std::mt19937 random(777);
    std::vector<size_t> heap_after_cycle;
    const int demo_ticks_per_cycle = title_demo_ticks / chooser_cycles;
    for (int cycle = 0; cycle < cycles.end; cycle++) {
        replaying = cycle < cycles.first;
        ASSERT_EQ(game_state, title_screen_state);
        for (int t = 0; t < demo_ticks_per_cycle; t++) {
            held_struct held;
            int roll = std::uniform_int_distribution<int>(0, 99)(random);
            held.up = roll == 0;
            held.down = roll == 1;
            tick(held);
            ASSERT_TRUE(lists_within(bounds, t));
            ASSERT_EQ(game_state, title_screen_state) << "cycle " << cycle << " tick " << t;
        }
        focus_new_game();
        play("1 a; 1");
        ASSERT_EQ(game_state, choose_level_state);
        EXPECT_EQ(level_list.size(), levels) << "cycle " << cycle;
        // The demo runs on behind the chooser while its focus moves.
        play("1 down; 30; 1 down; 30; 1 up; 30; 1 up; 30");
        EXPECT_EQ(level_list.size(), levels) << "cycle " << cycle;
        EXPECT_EQ(menu_focus, 1);
        play("1 a; 1");
        ASSERT_NE(game_state, choose_level_state);
        EXPECT_TRUE(level_list.empty()) << "the list is released once a level starts";
        ASSERT_GT(play_until([] { return game_state == playing_state; }, 400), 0);
        play("60 right; 1 right b; 40 right");
        choose_in_the_pause_menu(3);
        ASSERT_EQ(game_state, title_screen_state);
        bounds = bounds_of_the_level();
        heap_after_cycle.push_back(heap_in_use());
    }
    // The first cycles may still fill caches; from then on every cycle ends
    // with the heap it began with, give or take a little (after a cycle with
    // frames some 60 bytes more than after a replayed one: drawing keeps them).
    record_peaks();
    for (size_t k = 0; k < heap_after_cycle.size(); k++)
        RecordProperty("heap_after_cycle_" + std::to_string(k), std::to_string(heap_after_cycle[k]));
    const size_t slack = 64 * 1024;
    for (size_t k = 2; k < heap_after_cycle.size(); k++)
        EXPECT_LE(heap_after_cycle[k], heap_after_cycle[1] + slack)
            << "cycle " << k << ": " << heap_after_cycle[k] << " bytes in use against " << heap_after_cycle[1];
}

INSTANTIATE_TEST_SUITE_P(Shards, TitleSoakTest, ::testing::Range(0, title_shards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const shard_part_struct cycles = part_of_shard(info.param, title_shards, chooser_cycles);
                             return "cycles_" + std::to_string(cycles.first) + "_to_" + std::to_string(cycles.end - 1);
                         });

}  // namespace
