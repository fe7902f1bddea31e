// Sounds through the library's own software mixer, as on a machine with a
// sound card: its ALSA driver on ALSA's null device, so that valgrind, which
// ctest runs these cases under, sees every read the mixer makes of a sample.
// With no device the library settles on its silent driver, which mixes
// nothing.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/sound.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "tests/support/wav_bytes.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace fs = std::filesystem;

// An environment variable set for a while and put back after.
class env_setting_class {
public:
    env_setting_class(const char* name, const char* value) : name_(name)
    {
        const char* old = getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~env_setting_class()
    {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    env_setting_class(const env_setting_class&) = delete;
    env_setting_class& operator=(const env_setting_class&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

static _DRIVER_INFO* unix_digi_drivers() { return _unix_digi_driver_list; }

// The library loads its sound modules (its ALSA driver among them) in its X
// and console system drivers, which need a display or a console; the
// headless start has neither.  This lends the headless system driver what
// those drivers give sound: the module lists, the background thread that
// mixes, mutexes.
static void lend_the_unix_sound_parts()
{
    _unix_driver_lists_init();
    _unix_load_modules(SYSTEM_NONE);
    _unix_bg_man = &_bg_man_pthreads;
    EXPECT_EQ(_unix_bg_man->init(), 0);
    system_driver->digi_drivers = unix_digi_drivers;
    system_driver->create_mutex = _unix_create_mutex;
    system_driver->destroy_mutex = _unix_destroy_mutex;
    system_driver->lock_mutex = _unix_lock_mutex;
    system_driver->unlock_mutex = _unix_unlock_mutex;
}

// ALSA keeps the configuration it read until told to let it go.
static void free_alsa_configuration()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    auto free_global = (int (*)())dlsym(alsa, "snd_config_update_free_global");
    if (free_global) free_global();
    dlclose(alsa);
}

// Once sound is removed: ALSA's configuration freed, then the thread
// stopped and the modules unloaded, as the system drivers end.
static void take_back_the_unix_sound_parts()
{
    free_alsa_configuration();
    _unix_bg_man->exit();
    _unix_unload_modules();
    _unix_driver_lists_shutdown();
}

// The library's ALSA driver never frees two things it takes as sound is
// installed, its poll descriptors and its ALSA output handle: the leak
// checker of the sanitizer build is told to let them be (valgrind's
// suppressions are in alsa_driver.supp).
static int install_sound_leaving_the_drivers_leaks()
{
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler the_drivers_own;
#endif
    return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
}

// Sound installed by the library's autodetection over the lent parts.  HOME
// is a folder whose .asoundrc makes ALSA's default device its null device,
// which takes whatever is mixed, card or none.  ALSA says on stderr that it
// finds no card for the volume control the driver opens too; the sound
// plays without one.
class mixing_sound_class {
public:
    explicit mixing_sound_class(const std::string& home)
        : home_("HOME", home.c_str()), xdg_("XDG_CONFIG_HOME", nullptr)
    {
        std::ofstream(home + "/.asoundrc") << "pcm.!default { type null }\n";
        saved_driver_ = *system_driver;
        saved_bg_man_ = _unix_bg_man;
        remove_sound();  // the session's silent driver
        lend_the_unix_sound_parts();
        EXPECT_EQ(install_sound_leaving_the_drivers_leaks(), 0) << allegro_error;
        silence_ = create_sample(16, FALSE, 22050, 2048);
        std::fill_n((unsigned short*)silence_->data, 2048, 0x8000);  // unsigned: 0x8000 is silence
    }
    ~mixing_sound_class()
    {
        destroy_sample(silence_);
        remove_sound();
        take_back_the_unix_sound_parts();
        *system_driver = saved_driver_;
        _unix_bg_man = saved_bg_man_;
    }
    mixing_sound_class(const mixing_sound_class&) = delete;
    mixing_sound_class& operator=(const mixing_sound_class&) = delete;

    // Waits until the mixer has played out every voice.  A short silence is
    // started last: it ends only after the mixer has mixed every voice started
    // before it, an empty sample too, whose voice counts as finished before
    // it was ever mixed.
    void mix_out() const
    {
        play_sample(silence_, 255, 128, 1000, 0);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (voices_playing() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(voices_playing(), 0) << "the mixer did not play the voices out";
    }

    // Plays the samples at the game's normal pitch, as many at a time as the
    // driver mixes (less one, for the silence), each batch played out.
    void play_out(const std::vector<SAMPLE*>& samples) const
    {
        size_t batch = (size_t)std::max(1, digi_driver->voices - 1);
        for (size_t first = 0; first < samples.size(); first += batch) {
            for (size_t i = first; i < std::min(samples.size(), first + batch); i++)
                play_sample(samples[i], 255, 128, 1000, 0);
            mix_out();
        }
    }

private:
    static int voices_playing()
    {
        int playing = 0;
        for (int v = 0; v < VIRTUAL_VOICES; v++) playing += voice_check(v) != nullptr;
        return playing;
    }

    env_setting_class home_, xdg_;
    SYSTEM_DRIVER saved_driver_;
    struct bg_manager* saved_bg_man_ = nullptr;
    SAMPLE* silence_ = nullptr;
};

class SoundMixerTest : public ::testing::Test {
protected:
    game_session_class session;  // headless, arg_string on session.folder
    mixing_sound_class mixing{session.folder.root};

    void SetUp() override
    {
        ASSERT_NE(digi_driver, nullptr);
        ASSERT_EQ(digi_driver->id, DIGI_ALSA) << "the mixer would not run";
    }
};

TEST_F(SoundMixerTest, EveryShippedSoundIsMixed)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(build_dir() + "/sounds"))
        if (e.path().extension() == ".wav") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_EQ(add_splat_sound_to_list(("sounds/" + name).c_str()), 0) << name;
    std::vector<SAMPLE*> samples;
    for (const splat_sound_struct& s : splat) samples.push_back(s.sample);
    EXPECT_EQ(samples.size(), names.size());
    mixing.play_out(samples);
}

// Files whose data chunk holds no whole sample frame.
struct damaged_wav_struct {
    const char* what;
    wav_bytes_struct wav;
};

static const damaged_wav_struct damaged_wavs[] = {
    {"no data, 16-bit mono", {1, 16, 0, false}},
    {"no data, 8-bit mono", {1, 8, 0, false}},
    {"1 byte, 16-bit mono", {1, 16, 1, false}},
    {"1 byte, 16-bit stereo", {2, 16, 1, false}},
    {"2 bytes, 16-bit stereo", {2, 16, 2, false}},
    {"3 bytes, 16-bit stereo", {2, 16, 3, false}},
    {"cut after the data chunk's id", {1, 16, 0, true}},
};

// A kill sound of each is told missing and never reaches the mixer.
TEST_F(SoundMixerTest, DamagedKillSoundsAreNeverMixed)
{
    fs::create_directory(session.folder.root + "/damaged");
    for (const damaged_wav_struct& d : damaged_wavs) {
        SCOPED_TRACE(d.what);
        d.wav.write(session.folder.root + "/damaged/splat.wav");
        EXPECT_EQ(add_splat_sound_to_list("damaged/splat.wav"), -1);
        EXPECT_TRUE(splat.empty());
        play_random_splat_sound();  // what the game does at a kill
        mixing.mix_out();
        empty_the_splat_vector();
    }
}

// The catalogue's menu move sound with no data, moved to by Down on the title.
TEST_F(SoundMixerTest, TitleMenuMoveWithAnEmptyPopIsSilent)
{
    std::string sounds = session.folder.root + "/sounds";
    fs::remove(sounds);  // a link to the build's folder: a folder of links of its own instead
    fs::create_directory(sounds);
    for (const fs::directory_entry& e : fs::directory_iterator(build_dir() + "/sounds"))
        fs::create_symlink(e.path(), sounds + "/" + e.path().filename().string());
    fs::remove(sounds + "/pop.wav");
    wav_bytes_struct().write(sounds + "/pop.wav");  // 44 bytes: a format chunk and an empty data chunk
    session.start();
    ASSERT_EQ(game_state, title_screen_state);
    EXPECT_EQ(menu_move, nullptr);
    session.run("1; 1 down");
    EXPECT_EQ(menu_focus, 2);
    mixing.mix_out();
}
