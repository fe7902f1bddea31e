// A small world for the play tests: pictures of known colours for the bears,
// the power-ups and the puff, an empty level on map 1, the round counters at
// their start, and a sound driver that records every sample started.
#ifndef KELVORAN_TESTS_WORLD_PLAY_WORLD_H
#define KELVORAN_TESTS_WORLD_PLAY_WORLD_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "level/tiles.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "tests/support/headless.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

// The samples the recording driver was asked to start, in order.
inline std::vector<const SAMPLE*>& started_samples()
{
    static std::vector<const SAMPLE*> started;
    return started;
}

// Stands in for the silent sound driver (installed already) with voices
// that note the sample they are given; stop() puts the silent one back.
class sound_recorder_class {
public:
    void start()
    {
        silent = digi_driver;
        recorder = *silent;
        recorder.voices = 8;
        recorder.init_voice = [](int, const SAMPLE* s) { started_samples().push_back(s); };
        recorder.release_voice = [](int) {};
        recorder.start_voice = [](int) {};
        recorder.stop_voice = [](int) {};
        recorder.loop_voice = [](int, int) {};
        recorder.set_volume = [](int, int) {};
        recorder.set_frequency = [](int, int) {};
        recorder.set_pan = [](int, int) {};
        digi_driver = &recorder;
        started_samples().clear();
    }
    void stop()
    {
        if (silent) digi_driver = silent;
        silent = nullptr;
    }

private:
    DIGI_DRIVER* silent = nullptr;
    DIGI_DRIVER recorder;
};

class PlayWorld : public HeadlessTest {
protected:
    std::vector<BITMAP*> pictures;
    std::vector<SAMPLE*> samples;
    sound_recorder_class recorder;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        make_pictures();
        start_recording_sound();
        current_map.clear();
        current_map.width = 100;
        current_map.height = 40;
        current_level.clear();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        reset_lists();
        player.init();
        bear = bear1;
        camera = camera_class();
        camera_x = camera_y = 0;
        game_state = playing_state;
        player_score = 0;
        player_lives = 3;
        num_of_enemies_left = 0;
        current_chain = simultanious_kill = award_counter = total_points_in_the_fer = 0;
        time_to_kill_all_the_bears = -1;
        killed_em_all_counter = 0;
        ellapsed_time = 0;
        blood_censored = false;
        F_debug_mode = false;
    }
    void TearDown() override
    {
        reset_lists();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        stop_recording_sound();
        for (BITMAP** g : picture_globals()) *g = nullptr;
        bear = nullptr;
        for (BITMAP* b : pictures) destroy_bitmap(b);
        HeadlessTest::TearDown();
    }

    static void reset_lists()
    {
        poofs.clear();
        blood_drops.clear();
        picked_up_item.clear();
        bears_left_notif.clear();
        draw_one_ups.clear();
    }

    // Every picture a w x h block of its own colour, with a mask-coloured
    // left column so a mirrored copy is told apart from a plain one.
    static std::vector<BITMAP**> picture_globals()
    {
        return {&bear1, &bear2, &bear3, &bear4, &bear_duck, &bear_in_air, &bear_climb1, &bear_climb2,
                &bad_bear_pic1, &bad_bear_pic2, &bad_bear2_pic1, &bad_bear2_pic2,
                &power_up_heart, &power_up_key, &one_up, &poof};
    }
    // The colour of the n-th picture of picture_globals.
    static int picture_colour(int n) { return makecol(20 + 10 * n, 200 - 10 * n, 60 + 5 * n); }
    void make_pictures()
    {
        int n = 0;
        for (BITMAP** g : picture_globals()) {
            BITMAP* b = create_bitmap(16, 16);
            clear_to_color(b, picture_colour(n));
            vline(b, 0, 0, 15, bitmap_mask_color(b));
            pictures.push_back(b);
            *g = b;
            n++;
        }
    }

    // Sound: the silent driver, recording, with samples of our own.
    void start_recording_sound()
    {
        ASSERT_EQ(install_sound(DIGI_NONE, MIDI_NONE, nullptr), 0);
        recorder.start();
        for (SAMPLE** g : {&power_up_sample_heart, &pickup_key_sample, &one_up_sample}) *g = new_sample();
        for (int i = 0; i < 3; i++) splat.push_back(splat_sound_struct{new_sample()});
    }
    void stop_recording_sound()
    {
        recorder.stop();
        remove_sound();
        splat.clear();
        power_up_sample_heart = pickup_key_sample = one_up_sample = nullptr;
        for (SAMPLE* s : samples) destroy_sample(s);
        samples.clear();
    }
    SAMPLE* new_sample()
    {
        samples.push_back(create_sample(8, FALSE, 1000, 16));
        return samples.back();
    }
    static bool is_splat(const SAMPLE* s)
    {
        for (const splat_sound_struct& e : splat)
            if (e.sample == s) return true;
        return false;
    }
    static int splats_started()
    {
        int n = 0;
        for (const SAMPLE* s : started_samples()) n += is_splat(s);
        return n;
    }

    // The i-th enemy of the level (a reference add_enemy gave lasts only
    // until the next add_enemy).
    static enemy_class& enemy_no(size_t i) { return current_level.enemies.at(i).enemy; }
    // An enemy of the kind on a map with its box's top-left at (x, y); the
    // level's count of enemies left counts it.
    enemy_class& add_enemy(int type, float x, float y, int map_number = 1, bool facing_right = false)
    {
        current_level.add_enemy(map_number, type, (int)x, (int)y, facing_right);
        enemy_class& e = current_level.enemies.back().enemy;
        e.x = x;
        e.y = y;
        num_of_enemies_left++;
        return e;
    }
    power_up_struct& add_power_up(int type, float x, float y, int map_number = 1)
    {
        current_level.add_power_up(map_number, x, y, type);
        power_up_struct& p = current_level.power_ups.back();
        p.type = type;  // the reader turns unknown types into one-ups; a test may want one
        return p;
    }
    // The bear's box with its top-left at (x, y), moving with the given speeds.
    static void place_player(float x, float y, float vx = 0, float vy = 0)
    {
        player.x = x;
        player.y = y;
        player.x_velocity = vx;
        player.y_velocity = vy;
    }
};

#endif
