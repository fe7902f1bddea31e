// The datafile's structure is checked before the library reads it: a cut or
// garbled datafile ends start-up with a message naming it, never a crash.
#include "shell/datafile_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

namespace {

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DatafileCheckTest : public HeadlessTest {
protected:
    std::string root, exe, dat_path, built;
    const char* saved_arg = nullptr;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        char pattern[] = "/tmp/kelvoran_datafile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directory(root + "/dat");
        exe = root + "/kelvoran";
        dat_path = root + "/dat/data_001.dat";
        built = file_bytes(build_dir() + "/dat/data_001.dat");
        ASSERT_GT(built.size(), 100u);
        saved_arg = arg_string;
        arg_string = exe.c_str();
    }
    void TearDown() override
    {
        unload_data();
        arg_string = saved_arg;
        std::filesystem::remove_all(root);
        HeadlessTest::TearDown();
    }
    void write(const std::string& bytes) const
    {
        std::ofstream(dat_path, std::ios::binary) << bytes;
    }
    // The built datafile packed whole by the library's packfile writer.
    std::string packed() const
    {
        std::string tmp = root + "/packed.dat";
        PACKFILE* f = pack_fopen(tmp.c_str(), F_WRITE_PACKED);
        EXPECT_NE(f, nullptr);
        if (!f) return std::string();
        pack_fwrite(built.data() + 4, (long)built.size() - 4, f);
        pack_fclose(f);
        return file_bytes(tmp);
    }
    // A black screen holding the text in the built-in font, cut into lines.
    bool screen_shows(const std::string& text) const
    {
        BITMAP* want = create_bitmap(screen->w, screen->h);
        clear_to_color(want, makecol(0, 0, 0));
        std::vector<std::string> lines = datafile_failure_lines(text);
        for (size_t row = 0; row < lines.size(); row++)
            textout_ex(want, font, lines[row].c_str(), 5, SCREEN_H / 2 - 20 + 10 * (int)row,
                       makecol(255, 255, 255), -1);
        bool same = true;
        for (int y = 0; y < want->h && same; y++)
            for (int x = 0; x < want->w && same; x++) same = getpixel(want, x, y) == getpixel(screen, x, y);
        destroy_bitmap(want);
        return same;
    }
    // load_data on these bytes fails, naming the file as damaged, after one key.
    void expect_refused(const std::string& bytes, const std::string& what)
    {
        write(bytes);
        EXPECT_EQ(check_datafile(dat_path), datafile_state::damaged) << what;
        int waits = key_waits_so_far();
        EXPECT_EQ(load_data(), 1) << what;
        EXPECT_EQ(dat, nullptr) << what;
        EXPECT_EQ(key_waits_so_far(), waits + 1) << what;
    }
};

TEST_F(DatafileCheckTest, TheBuiltDatafileAndItsPackedFormAreSound)
{
    write(built);
    EXPECT_EQ(check_datafile(dat_path), datafile_state::sound);
    std::string whole = packed();
    ASSERT_EQ(whole.compare(0, 4, "slh!"), 0);
    write(whole);
    EXPECT_EQ(check_datafile(dat_path), datafile_state::sound);
    ASSERT_EQ(load_data(), 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_NE(font_small, nullptr);
}

// Cut at any byte the datafile is refused: every cut is checked, one in a
// hundred, packed or not, is also handed to start-up as a file.
TEST_F(DatafileCheckTest, EveryCutIsRefused)
{
    const unsigned char* after_magic = (const unsigned char*)built.data() + 4;
    for (size_t n = 0; n < built.size() - 4; n++)
        ASSERT_EQ(check_unpacked_datafile(after_magic, n), datafile_state::damaged) << "cut at " << n + 4;
    EXPECT_EQ(check_unpacked_datafile(after_magic, built.size() - 4), datafile_state::sound);
    std::string whole = packed();
    for (const std::string* file : {&built, &whole})
        for (size_t n = 0; n < file->size(); n += 100)
            expect_refused(file->substr(0, n), (file == &whole ? "packed, cut at " : "cut at ") + std::to_string(n));
    EXPECT_TRUE(screen_shows(dat_path + ": Damaged Datafile"));
}

TEST_F(DatafileCheckTest, GarbageAfterTheMagicIsRefused)
{
    std::mt19937 random(19);
    auto garbage = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; i++) s += (char)(random() & 255);
        return s;
    };
    expect_refused("slh.ALL.\x7f\xff\xff\xff" + garbage(200), "a count of 2147483647");
    expect_refused("slh.ALL." + std::string("\0\0\0\x08", 4) + garbage(4000), "eight objects of garbage");
    for (int k = 0; k < 20; k++) {
        expect_refused("slh.ALL." + garbage(10 + 300 * k), "garbage " + std::to_string(k));
        expect_refused("slh!" + garbage(10 + 300 * k), "packed garbage " + std::to_string(k));
    }
    expect_refused("slh.all." + built.substr(8), "the old format's magic");
    expect_refused(built + "x", "a byte after the last object");
    expect_refused("GIF89a" + garbage(100), "no datafile at all");
}

// Damage inside one object, its sizes intact.
TEST_F(DatafileCheckTest, DamagedObjectsAreRefused)
{
    size_t bmp = built.find("BMP ");
    size_t font = built.find("FONT", bmp);
    ASSERT_NE(bmp, std::string::npos);
    ASSERT_NE(font, std::string::npos);
    struct { const char* what; size_t at; std::string bytes; } cases[] = {
        {"a bitmap of depth 7", bmp + 12, std::string("\0\x07", 2)},
        {"a bitmap 60000 wide", bmp + 14, "\xea\x60"},
        {"an object packed one by one", bmp + 8, "\xff\xff\xfc\xfa"},
        {"sizes that differ", bmp + 8, std::string("\0\0\x03\x05", 4)},
        {"an unknown kind of object", bmp, "SAMP"},
        {"a font in an old format", font + 12, std::string("\0\x08", 2)},
        {"a colour font range", font + 16, "\x08"},
        {"a glyph 65535 wide", font + 25, "\xff\xff"},
        {"a range that ends before it starts", font + 21, std::string("\0\0\0\x10", 4)},
    };
    for (auto& c : cases) {
        std::string bytes = built;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        expect_refused(bytes, c.what);
    }
}

// A long path is broken after a '/' or a blank, so that it fits the screen.
TEST_F(DatafileCheckTest, FailureTextsAreBrokenToFitTheScreen)
{
    typedef std::vector<std::string> lines;
    EXPECT_EQ(datafile_failure_lines(": Datafile not found"), lines{": Datafile not found"});
    EXPECT_EQ(datafile_failure_lines("/tmp/paths_game/dat/data_001.dat: Damaged Datafile"),
              (lines{"/tmp/paths_game/dat/data_001.dat: ", "Damaged Datafile"}));
    EXPECT_EQ(datafile_failure_lines("/home/a_player_with_a_long_name/games/kelvoran/dat/data_001.dat: Datafile not found"),
              (lines{"/home/a_player_with_a_long_name/games/", "kelvoran/dat/data_001.dat: Datafile ", "not found"}));
    std::string unbroken(100, 'x');
    EXPECT_EQ(datafile_failure_lines(unbroken),
              (lines{unbroken.substr(0, 38), unbroken.substr(38, 38), unbroken.substr(76)}));
    for (const std::string& line : datafile_failure_lines(std::string(300, 'a') + "/b c/"))
        EXPECT_LE(line.size(), 38u);
}

TEST_F(DatafileCheckTest, AMissingDatafileNamesItsPath)
{
    int waits = key_waits_so_far();
    EXPECT_EQ(check_datafile(dat_path), datafile_state::missing);
    EXPECT_EQ(load_data(), 1);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_TRUE(screen_shows(dat_path + ": Datafile not found"));
}

}  // namespace
