// Allegro without a system driver: memory bitmaps, a 320x240 screen and key
// waits answered at once, so logic and drawing test without a display.
#ifndef KELVORAN_TESTS_HEADLESS_H
#define KELVORAN_TESTS_HEADLESS_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

// Starts the library headless with a screen and buffer of 320x240 at depth
// (both black), no key or mouse button held, and the game's globals back to
// their start-up values (reset_game_globals), so no case sees what an
// earlier one left.
void headless_start(int depth = 16);
// Releases what headless_start made and shuts the library down.
void headless_stop();
// The folder the test executables (and the game's asset folders) are in.
std::string build_dir();
// The full path of a file in the source tree, given from its top (as
// "tests/fuzz/corpus/picture/p.tga"): seeds and fixtures the tests read.
std::string source_file(const std::string& name);
// The bytes of the file at this full path (none when it cannot be read).
std::string file_bytes(const std::string& path);
// Writes bytes to the file at this full path, made anew; returns false when
// they are not all written (the folder is full or cannot be written to).
bool write_file_bytes(const std::string& path, const std::string& bytes);

// Packs a colour and reads one back, for pixel checks.
struct rgb_value { int r, g, b; };
rgb_value pixel_rgb(BITMAP* bmp, int x, int y);

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { headless_start(); }
    void TearDown() override { headless_stop(); }
};

// A headless test with a folder of its own (dir), in memory under /dev/shm
// where there is one, else under /tmp, made anew for each case and removed
// with all it holds after it.
class TempFolderTest : public HeadlessTest {
protected:
    std::string dir;
    void SetUp() override;
    void TearDown() override;
};

#endif
