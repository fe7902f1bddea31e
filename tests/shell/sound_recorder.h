// Records which samples the game starts: the silent sound driver with a few
// voices that note every sample they are told to play.  Make it after the
// session (which installs the silent driver) and let it go before.
#ifndef KELVORAN_TESTS_SHELL_SOUND_RECORDER_H
#define KELVORAN_TESTS_SHELL_SOUND_RECORDER_H

#include <allegro.h>

#include <algorithm>
#include <vector>

class sound_recorder_class {
public:
    sound_recorder_class()
    {
        silent = digi_driver;
        recorder = *silent;
        recorder.voices = 8;
        recorder.init_voice = init_voice;
        recorder.release_voice = nothing;
        recorder.start_voice = start_voice;
        recorder.stop_voice = nothing;
        digi_driver = &recorder;
        played().clear();
    }
    ~sound_recorder_class() { digi_driver = silent; }
    sound_recorder_class(const sound_recorder_class&) = delete;
    sound_recorder_class& operator=(const sound_recorder_class&) = delete;

    // samples started since the recorder was made or last cleared, in order
    static std::vector<const SAMPLE*>& played()
    {
        static std::vector<const SAMPLE*> list;
        return list;
    }
    // how often this sample was started (a null sample: never)
    static int count(const SAMPLE* s)
    {
        if (!s) return 0;
        return (int)std::count(played().begin(), played().end(), s);
    }
    static void clear() { played().clear(); }

private:
    DIGI_DRIVER* silent = nullptr;
    DIGI_DRIVER recorder;

    static const SAMPLE*& pending()
    {
        static const SAMPLE* s = nullptr;
        return s;
    }
    static void init_voice(int, const SAMPLE* s) { pending() = s; }
    static void start_voice(int) { played().push_back(pending()); }
    static void nothing(int) {}
};

#endif
