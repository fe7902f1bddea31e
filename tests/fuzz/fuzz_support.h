// What the level-file fuzz targets share: the library started without a
// display, key waits answered at once, and a throw-away game folder the
// input is written into as a level file.
#ifndef KELVORAN_TESTS_FUZZ_FUZZ_SUPPORT_H
#define KELVORAN_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/i_system.h"
#include "platform/i_keywait.h"
#include "shell/loop.h"
#include "shell/paths.h"

inline int fuzz_answer_key() { return KEY_ESC << 8; }

// The folder standing in for the executable's; made once per process.
inline const std::string& fuzz_game_folder()
{
    static std::string root;
    static std::string exe;
    if (root.empty()) {
        char name[] = "/tmp/kelvoran-fuzz-XXXXXX";
        root = mkdtemp(name);
        mkdir((root + "/levels and maps").c_str(), 0755);
        mkdir((root + "/images").c_str(), 0755);
        exe = root + "/kelvoran";
        arg_string = exe.c_str();
        start_allegro(SYSTEM_NONE);
        set_color_depth(16);
        set_key_wait_answer(fuzz_answer_key);
        buffer = nullptr;  // boxes skip their drawing; the waits still happen
    }
    return root;
}

// Writes the input as "levels and maps/<name>"; returns its full path.
inline std::string fuzz_write_level(const char* name, const uint8_t* data, size_t size)
{
    std::string path = fuzz_game_folder() + "/levels and maps/" + name;
    FILE* out = fopen(path.c_str(), "wb");
    if (out) {
        fwrite(data, 1, size, out);
        fclose(out);
    }
    return path;
}

#endif
