/*
 * Checks the shell's sound layer: the rule that picks a kill (splat) sound, and what each effect
 * asks of the sound driver. The pick tests call pick_splat_sound directly after resetting its
 * three shared history variables. The driver tests install the silent driver and swap in a copy
 * whose voice callbacks record each started voice. They also load a tiny sample into each effect's
 * global, then read the shared started list, clearing it before each play.
 */
#include "shell/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "shell/assets.h"
#include "tests/support/headless.h"

// Zeroes the pick history, so the next pick avoids entry 0 as both of the last two played; every
// SplatPick test calls this first because the history is global and survives from test to test.
static void reset_splat_rule()
{
    last_played = second_to_last_played = current_played = 0;
}

TEST(SplatPick, NeverRepeatsEitherOfTheLastTwo)
{
    for (unsigned seed = 1; seed <= 20; seed++) {
        srand(seed);
        reset_splat_rule();
        // Both start at 0 to match the reset history, so the first pick is also checked against
        // entry 0.
        int before1 = 0, before2 = 0;
        for (int i = 0; i < 200; i++) {
            int n = pick_splat_sound(5);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 5);
            ASSERT_NE(n, before1);
            ASSERT_NE(n, before2);
            before2 = before1;
            before1 = n;
        }
    }
}

TEST(SplatPick, FirstKillNeverPlaysEntryZero)
{
    for (unsigned seed = 1; seed <= 50; seed++) {
        srand(seed);
        reset_splat_rule();
        EXPECT_NE(pick_splat_sound(5), 0);
    }
}

TEST(SplatPick, ThreeEntriesFormAFixedRotation)
{
    srand(7);
    reset_splat_rule();
    int first = pick_splat_sound(3);
    int second = pick_splat_sound(3);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    // With three entries and two excluded, only one choice is left on each pick: after picks 1
    // then 2, the next come 0, 1, 2, 0 and so on, whatever rand returns.
    int cycle[3] = {0, first, second};
    for (int i = 0; i < 9; i++) EXPECT_EQ(pick_splat_sound(3), cycle[i % 3]);
}

TEST(SplatPick, FewerEntriesNeverHang)
{
    reset_splat_rule();
    // Two entries cannot avoid both of the last two, so only the last one played is avoided; with
    // one entry, 0 comes back every time instead of a search for another.
    int a = pick_splat_sound(2), b = pick_splat_sound(2), c = pick_splat_sound(2);
    EXPECT_NE(a, 0);  // avoids the last one played
    EXPECT_NE(b, a);
    EXPECT_NE(c, b);
    reset_splat_rule();
    for (int i = 0; i < 5; i++) EXPECT_EQ(pick_splat_sound(1), 0);
}

// ---- what each effect asks the sound driver for --------------------------

// One voice started by play_sample, as the driver saw it.
struct started_voice_struct {
    const SAMPLE* sample;
    int volume, pan, frequency, playmode;
};

static std::vector<started_voice_struct> started;
// Holds one voice's settings between init_voice and start_voice; -1 marks a setting the driver was
// never told.
static started_voice_struct pending;

static void driver_init_voice(int, const SAMPLE* s) { pending = {s, -1, -1, -1, -1}; }
static void driver_nothing(int) {}
static void driver_start_voice(int) { started.push_back(pending); }
static void driver_loop_voice(int, int mode) { pending.playmode = mode; }
static void driver_set_volume(int, int v) { pending.volume = v; }
static void driver_set_frequency(int, int f) { pending.frequency = f; }
static void driver_set_pan(int, int p) { pending.pan = p; }

// The silent driver with a few voices that record what they are told.
class SoundDriverTest : public HeadlessTest {
protected:
    DIGI_DRIVER* silent = nullptr;
    DIGI_DRIVER recorder;
    std::vector<SAMPLE*> samples;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        ASSERT_EQ(install_sound(DIGI_NONE, MIDI_NONE, nullptr), 0);
        silent = digi_driver;
        // The copy keeps the silent driver's other entries; only the voice callbacks are replaced
        // and eight voices offered.
        recorder = *silent;
        recorder.voices = 8;
        recorder.init_voice = driver_init_voice;
        recorder.release_voice = driver_nothing;
        recorder.start_voice = driver_start_voice;
        recorder.stop_voice = driver_nothing;
        recorder.loop_voice = driver_loop_voice;
        recorder.set_volume = driver_set_volume;
        recorder.set_frequency = driver_set_frequency;
        recorder.set_pan = driver_set_pan;
        digi_driver = &recorder;
        started.clear();
    }
    void TearDown() override
    {
        // The silent driver is put back before remove_sound, so the driver that was installed is
        // the one removed; the globals are cleared before their samples are destroyed so none is
        // left pointing at a freed sample.
        digi_driver = silent;
        remove_sound();
        splat.clear();
        for (SAMPLE** g : globals()) *g = nullptr;
        for (SAMPLE* s : samples) destroy_sample(s);
        HeadlessTest::TearDown();
    }
    static std::vector<SAMPLE**> globals()
    {
        return {&menu_move, &menu_select, &menu_select2, &pause_sample, &unpause_sample,
                &power_up_sample_heart, &one_up_sample, &pickup_key_sample, &door_locked_sample,
                &door_open_sample, &door_close_sample, &cha_ching, &jump_sample};
    }
    // A sample of its own at 1000 Hz, so the driver's frequency is the pitch in thousandths.
    SAMPLE* new_sample()
    {
        samples.push_back(create_sample(8, FALSE, 1000, 16));
        return samples.back();
    }
};

TEST_F(SoundDriverTest, EachEffectPlaysItsSampleOnceAtItsVolumePanAndPitch)
{
    for (SAMPLE** g : globals()) *g = new_sample();
    struct { const char* what; void (*play)(); SAMPLE** sample; int volume, low, high; } cases[] = {
        {"menu move", play_menu_move_sound, &menu_move, 200, 900, 1100},
        {"menu select", play_menu_select_sound, &menu_select, 200, 1000, 1000},
        {"start game", play_start_game_sound, &menu_select2, 200, 1000, 1000},
        {"pause", play_pause_sound, &pause_sample, 200, 1000, 1000},
        {"unpause", play_unpause_sound, &unpause_sample, 200, 1000, 1000},
        {"heart", play_heart_sound, &power_up_sample_heart, 64, 1000, 1000},
        {"one-up", play_one_up_sound, &one_up_sample, 64, 1000, 1000},
        {"key", play_key_sound, &pickup_key_sample, 64, 1000, 1000},
        {"locked door", play_locked_door_sound, &door_locked_sample, 64, 1000, 1000},
        {"open door", play_open_door_sound, &door_open_sample, 64, 1000, 1000},
    };
    for (auto& c : cases) {
        // The bounds start inverted so the first in-range frequency sets both; a fixed pitch needs
        // one round, a varying one 100 so that a spread can show.
        int lowest = c.high, highest = c.low;
        for (int round = 0; round < (c.low == c.high ? 1 : 100); round++) {
            started.clear();
            c.play();
            ASSERT_EQ(started.size(), 1u) << c.what;
            EXPECT_EQ(started[0].sample, *c.sample) << c.what;
            EXPECT_EQ(started[0].volume, c.volume) << c.what;
            // 128 is the centre of the 0 to 255 pan range.
            EXPECT_EQ(started[0].pan, 128) << c.what;
            EXPECT_GE(started[0].frequency, c.low) << c.what;
            EXPECT_LE(started[0].frequency, c.high) << c.what;
            EXPECT_EQ(started[0].playmode, PLAYMODE_PLAY) << c.what;
            lowest = std::min(lowest, started[0].frequency);
            highest = std::max(highest, started[0].frequency);
        }
        if (c.low != c.high) EXPECT_LT(lowest, highest) << c.what << ": the pitch varies";
        SAMPLE* loaded = *c.sample;
        *c.sample = nullptr;  // a file that failed to load is never played
        started.clear();
        c.play();
        EXPECT_TRUE(started.empty()) << c.what;
        *c.sample = loaded;
    }
    started.clear();
    // Closing a door starts no voice, even with every sample loaded.
    play_close_door_sound();
    EXPECT_TRUE(started.empty());
}

TEST_F(SoundDriverTest, KillSoundsPlayThePickedEntryAtFullVolume)
{
    reset_splat_rule();
    srand(11);
    for (int i = 0; i < 5; i++) splat.push_back(splat_sound_struct{new_sample()});
    for (int kill = 0; kill < 20; kill++) {
        started.clear();
        play_random_splat_sound();
        ASSERT_EQ(started.size(), 1u);
        // current_played holds the index just picked, so the started sample must be that splat
        // entry; a frequency of 1000 means the sample plays at its own pitch.
        EXPECT_EQ(started[0].sample, splat[current_played].sample);
        EXPECT_EQ(started[0].volume, 255);
        EXPECT_EQ(started[0].pan, 128);
        EXPECT_EQ(started[0].frequency, 1000);
        EXPECT_EQ(started[0].playmode, PLAYMODE_PLAY);
    }
    splat.clear();
    started.clear();
    // With no entries in splat, no kill sound is started.
    play_random_splat_sound();
    EXPECT_TRUE(started.empty());
}
