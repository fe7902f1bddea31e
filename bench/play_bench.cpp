// One logic tick and one composed frame of a crowded level in play: 200
// enemies and 300 live effects (puffs, blood drops, pickup pictures and
// floating numbers) on the current map, all in view of the camera.
#include <benchmark/benchmark.h>

#include "bench/recording_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "level/level.h"
#include "render/frame.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"

const int enemy_count = 200;
const int puff_count = 75, drop_count = 150, pickup_count = 40, number_count = 35;  // 300 effects

static game_session_class* session = nullptr;

// A 40 x 15 map with a floor; the enemies stand on it across the first
// screen, both kinds in turn.
static std::string crowded_level()
{
    fixture_level_struct level;
    level.spawn_x = 150;
    std::ostringstream enemies;
    enemies << "[enemies]\n";
    for (int k = 0; k < enemy_count; k++) {
        bool red = k % 2;
        enemies << "1 " << (red ? "red bear" : "yellow bear") << " (" << 10 + (k * 293) % 290 << ","
                << (red ? 167 : 163) << ")\n";
    }
    level.level_sections = enemies.str();
    return level.text();
}

// Every effect alive again, at places in view, so each tick moves them all
// and each frame draws them all.
static void renew_the_effects()
{
    poofs.resize(puff_count);
    for (int k = 0; k < puff_count; k++) poofs[k].set_coordinates(20 + 4 * k, 120);
    blood_drops.resize(drop_count);
    for (int k = 0; k < drop_count; k++) {
        blood_drop_class& d = blood_drops[k];
        d.set_coordinate(10 + 2 * k, 100 + k % 60);
        d.set_velocity((float)(k % 5) - 2.0f, -(float)(k % 4));
    }
    picked_up_item.resize(pickup_count);
    for (int k = 0; k < pickup_count; k++) picked_up_item[k] = {(float)(7 * k), 90.0f, 40, 1 + k % 2};
    bears_left_notif.resize(number_count);
    for (int k = 0; k < number_count; k++) {
        bears_left_notif[k] = num_of_bears_left_class();
        bears_left_notif[k].place_here(9 * k, 110);
        bears_left_notif[k].number = k;
    }
}

// The enemies back on the first screen, alive, and the bear never dying.
static void keep_the_crowd()
{
    for (int k = 0; k < enemy_count; k++) {
        enemy_class& e = current_level.enemies[k].enemy;
        e.energy = 1;
        e.x = (float)(10 + (k * 293) % 290);
        e.y = (float)(12 * 16 - e.height - 1);
    }
    player.energy = (float)player.max_energy;
    num_of_enemies_left = enemy_count;
}

static void BM_logic_tick(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        if (n++ % 20 == 0) {
            renew_the_effects();
            keep_the_crowd();
        }
        session->tick();
    }
}

static void BM_frame(benchmark::State& state)
{
    renew_the_effects();
    keep_the_crowd();
    for (auto _ : state) draw_to_buffer();
}
BENCHMARK(BM_logic_tick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    game_session_class the_session;
    session = &the_session;
    the_session.write_level("crowded.lv2", crowded_level());
    the_session.start();
    the_session.start_level("crowded.lv2");
    auto in_play = [] {
        player.energy = (float)player.max_energy;  // the crowd hurts the bear, which must not die
        return game_state == playing_state;
    };
    if (the_session.run_until(in_play, 300) < 0) {
        std::printf("the crowded level never came to play (state %d, countdown %d)\n", game_state, pre_game_counter);
        return 1;
    }
    renew_the_effects();
    keep_the_crowd();
    std::printf("%d enemies on the map, %zu effects\n", (int)current_level.enemies.size(),
                poofs.size() + blood_drops.size() + picked_up_item.size() + bears_left_notif.size());

    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    double tick_us = reporter.ns_per_iteration["BM_logic_tick"] / 1e3;
    double frame_us = reporter.ns_per_iteration["BM_frame"] / 1e3;
    double period_100_us = 1e6 / 100, period_72_us = 1e6 / 72;
    int result = 0;
    if (tick_us > 0 && frame_us > 0) {
        std::printf("\n%d enemies and %d effects in view (CPU microseconds)\n", enemy_count,
                    puff_count + drop_count + pickup_count + number_count);
        std::printf("  logic tick %8.1f   %5.2f%% of a 100/s tick, %5.2f%% of a 72/s tick (needs < 5%%)\n",
                    tick_us, 100 * tick_us / period_100_us, 100 * tick_us / period_72_us);
        std::printf("  frame      %8.1f   %5.2f%% of a 100/s tick, %5.2f%% of a 72/s tick\n", frame_us,
                    100 * frame_us / period_100_us, 100 * frame_us / period_72_us);
        if (tick_us >= 0.05 * period_100_us) {
            std::printf("  TOO SLOW\n");
            result = 1;
        }
    }
    session = nullptr;
    return result;
}
