// The synthesised sound effects: the files the build made, and the recipes behind them.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/headless.h"
#include "tools/sounds/recipes.h"
#include "tools/sounds/synth.h"
#include "tools/sounds/wav.h"

// Every sample the game loads.
static const char* const game_sounds[] = {
    "pop.wav", "pause.wav", "start_game.wav", "unpause.wav", "splat1.wav", "splat2.wav",
    "splat3.wav", "splat5.wav", "splat8.wav", "destroy.wav", "1-up.wav", "pickup_key.wav",
    "door_open.wav", "door_close.wav", "door_locked.wav", "ching.wav", "crappy_heart_sound.wav",
    "jump.wav"};

// The samples of a loaded 16-bit mono file, signed (the library stores them offset by 0x8000).
static std::vector<int> signed_samples(SAMPLE* s)
{
    // The vector gets one int per frame of s->len, and the loop reads the data as 16-bit words, so
    // it fits only the 16-bit mono samples the first test checks for.
    std::vector<int> out(s->len);
    const uint16_t* data = (const uint16_t*)s->data;
    // Subtracting 0x8000 maps a stored 0x8000 to 0 and a stored 0 to -32768, so silence reads as
    // zero.
    for (unsigned long i = 0; i < s->len; i++) out[i] = (int)data[i] - 0x8000;
    return out;
}

class BuiltSoundsTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    }
    SAMPLE* load(const char* name)
    {
        // Samples are read from the sounds folder of the build directory, so these tests check the
        // files the build wrote, not the recipes.
        std::string path = build_dir() + "/sounds/" + name;
        return load_sample(path.c_str());
    }
};

TEST_F(BuiltSoundsTest, EverySampleLoadsShortAndBelowFullScale)
{
    for (const char* name : game_sounds) {
        SCOPED_TRACE(name);
        SAMPLE* s = load(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo, 0);
        EXPECT_EQ(s->freq, 22050);
        // For example, 11025 frames at 22050 Hz give 0.5 seconds, which falls inside the 0.05 to
        // 1.5 second window.
        double seconds = (double)s->len / s->freq;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.5);
        std::vector<int> pcm = signed_samples(s);
        int peak = 0;
        for (int v : pcm) peak = std::max(peak, std::abs(v));
        // The peak must stay below 32767 but above 0.85 of it (27852), so only a loud sample that
        // never reaches full scale passes.
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 32767 * 0.85);  // about -1 dBFS: loud, never clipped
        // Envelopes start and end in silence: no click at either end.
        EXPECT_LT(std::abs(pcm.front()), 300);
        EXPECT_LT(std::abs(pcm.back()), 300);
        destroy_sample(s);
    }
}

// Two takes sound different when their overlap differs by more than a tenth of full scale (RMS).
static bool sound_different(const std::vector<int>& a, const std::vector<int>& b)
{
    // Only the overlap is compared, and the tail of the longer take is ignored. If either take is
    // empty, n is 0, the result is NaN and the comparison is false.
    size_t n = std::min(a.size(), b.size());
    double sum = 0;
    for (size_t i = 0; i < n; i++) sum += (double)(a[i] - b[i]) * (a[i] - b[i]);
    // 3276.7 is a tenth of 32767. Takes that differ by a steady 4000 give an RMS of 4000 and count
    // as different.
    return std::sqrt(sum / n) > 3276.7;
}

TEST_F(BuiltSoundsTest, TheFiveSplatsDiffer)
{
    const char* names[] = {"splat1.wav", "splat2.wav", "splat3.wav", "splat5.wav", "splat8.wav"};
    std::vector<std::vector<int>> takes;
    for (const char* name : names) {
        SAMPLE* s = load(name);
        ASSERT_NE(s, nullptr) << name;
        takes.push_back(signed_samples(s));
        destroy_sample(s);
    }
    // Each unordered pair is compared once, so five takes give ten checks.
    for (size_t i = 0; i < takes.size(); i++)
        for (size_t j = i + 1; j < takes.size(); j++)
            EXPECT_TRUE(sound_different(takes[i], takes[j])) << names[i] << " vs " << names[j];
}

TEST(SoundRecipes, CoverEveryGameSampleOnce)
{
    std::vector<std::string> files;
    for (const sound_recipe_struct& r : sound_recipes()) files.push_back(r.file);
    std::vector<std::string> wanted(std::begin(game_sounds), std::end(game_sounds));
    // Sorting both lists makes order irrelevant but keeps duplicates, so a recipe listed twice or
    // a sample with no recipe makes the lists unequal.
    std::sort(files.begin(), files.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(files, wanted);
}

TEST(SoundRecipes, RenderTheSameEveryTime)
{
    // Each recipe is rendered twice and both 16-bit results are compared, so any output that
    // changes between calls fails.
    for (const sound_recipe_struct& r : sound_recipes())
        EXPECT_EQ(normalise_to_pcm16(render_recipe(r)), normalise_to_pcm16(render_recipe(r))) << r.file;
}

TEST(SoundRecipes, ResonantSweepsStayFinite)
{
    // The loudest, most resonant noise the recipes could ask for, swept over the whole range.
    std::vector<float> track(sound_rate / 2, 0.0f);
    // Every mixed value must be finite and at least one must be above zero, so a sweep that blows
    // up or comes out silent fails.
    mix_layer(track, noise(0, 0.5, 20000, 20, 1.0, 0.001, 1.0, 0.95, 9));
    for (float v : track) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(*std::max_element(track.begin(), track.end()), 0.0f);
}

TEST(SoundNormaliser, PutsThePeakAtMinusOneDecibel)
{
    // The -2.0 has the largest magnitude and sets the scale, mapping to -29204. The 0.25 is an
    // eighth of that magnitude, so it maps to 29204 / 8 = 3650 in integer division.
    std::vector<int16_t> pcm = normalise_to_pcm16({0.0f, 0.25f, -2.0f, 1.0f});
    EXPECT_EQ(pcm[0], 0);
    EXPECT_EQ(pcm[2], -29204);  // 32767 * 10^(-1/20)
    EXPECT_EQ(pcm[1], -pcm[2] / 8);
    EXPECT_EQ(normalise_to_pcm16({0.0f, 0.0f}), (std::vector<int16_t>{0, 0}));  // silence stays silent
}

TEST(WavFile, HeaderDescribes16BitMono)
{
    // Three samples take 6 data bytes after the 44-byte header.
    std::vector<uint8_t> b = wav_bytes({1, -2, 3}, 22050);
    ASSERT_EQ(b.size(), 44u + 6u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus 6 data bytes
    // make 42, read little-endian from two bytes.
    EXPECT_EQ(b[4] | b[5] << 8, 36 + 6);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(b[22], 1);                              // mono
    EXPECT_EQ(b[24] | b[25] << 8, 22050);
    EXPECT_EQ(b[34], 16);                             // bits a sample
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(b[44] | b[45] << 8, 1);
    // The data is little-endian, so -2 is stored as bytes FE FF and only reads back as -2 once it
    // is cast to int16_t.
    EXPECT_EQ((int16_t)(b[46] | b[47] << 8), -2);
}
