#include "tests/support/headless.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/i_keywait.h"
#include "platform/i_nullscreen.h"
#include "platform/i_system.h"
#include "shell/game_globals.h"
#include "shell/loop.h"
#include "shell/paths.h"

static std::string exe_in_build_dir;

static int answer_escape() { return KEY_ESC << 8; }

std::string build_dir() { return KELVORAN_BUILD_DIR; }

std::string source_file(const std::string& name) { return std::string(KELVORAN_SOURCE_DIR) + "/" + name; }

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file_bytes(const std::string& path, const std::string& bytes)
{
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return fclose(out) == 0 && written;  // a full folder may fail only as the file is closed
}

void headless_start(int depth)
{
    // As on a player's desktop: the library takes its file-name encoding
    // from the locale when it starts, and a player's locale is UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    start_allegro(SYSTEM_NONE);
    set_color_depth(depth);
    null_screen_start(320, 240);  // the tests' 320x240 screen, without a display
    buffer = create_bitmap(320, 240);
    clear_bitmap(buffer);  // black, as a new screen is: never what an earlier case drew
    page_flipping_on = false;
    set_key_wait_answer(answer_escape);
    exe_in_build_dir = build_dir() + "/kelvoran";
    arg_string = exe_in_build_dir.c_str();
    // Nothing held: the library's key and mouse state are written by tests too.
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    mouse_x = mouse_y = mouse_z = mouse_b = 0;
    reset_game_globals();  // every case starts from the game's start-up values
}

void headless_stop()
{
    if (buffer && buffer != screen) destroy_bitmap(buffer);
    buffer = nullptr;
    null_screen_stop();
    set_key_wait_answer(nullptr);
    allegro_exit();
}

rgb_value pixel_rgb(BITMAP* bmp, int x, int y)
{
    int c = getpixel(bmp, x, y);
    int d = bitmap_color_depth(bmp);
    return rgb_value{getr_depth(d, c), getg_depth(d, c), getb_depth(d, c)};
}

void TempFolderTest::SetUp()
{
    HeadlessTest::SetUp();
    // In memory where the machine has a folder for it: the generator tests
    // write files by the thousand, and each rewrite of a file on a disk
    // frees and allocates its blocks anew.
    std::string pattern = std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                              ? "/dev/shm/kelvoran_test_XXXXXX"
                              : "/tmp/kelvoran_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
}

void TempFolderTest::TearDown()
{
    if (!dir.empty()) std::filesystem::remove_all(dir);
    HeadlessTest::TearDown();
}
