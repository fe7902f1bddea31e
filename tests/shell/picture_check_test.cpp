// The header check in front of the library's BMP reader.
#include "shell/picture_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/paths.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/headless.h"

namespace {

class PictureCheckTest : public HeadlessTest {
protected:
    std::string dir;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        char pattern[] = "/tmp/kelvoran_pictures_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        HeadlessTest::TearDown();
    }
};

struct picture_case_struct {
    const char* what;
    bmp_bytes_struct bmp;
    bool loads;
};

bmp_bytes_struct sized(int64_t w, int64_t h, int depth = 24)
{
    bmp_bytes_struct b;
    b.width = w;
    b.height = h;
    b.depth = depth;
    return b;
}

bmp_bytes_struct with(bmp_bytes_struct b, int64_t pixel_bytes, uint32_t compression = 0,
                      uint32_t colours = 0)
{
    b.pixel_bytes = pixel_bytes;
    b.compression = compression;
    b.palette_colours = colours;
    return b;
}

bmp_bytes_struct os2(int64_t w, int64_t h)
{
    bmp_bytes_struct b = sized(w, h);
    b.os2 = true;
    return b;
}

TEST_F(PictureCheckTest, OnlyHeadersThatTellTheTruthReachTheLibrary)
{
    const picture_case_struct cases[] = {
        {"a plain 24-bit picture", sized(5, 3), true},
        {"the largest side", sized(4096, 1), true},
        {"8 bits with its palette", with(sized(5, 3, 8), -1, 0, 256), true},
        {"16 bits", sized(3, 3, 16), true},
        {"32 bits", sized(3, 3, 32), true},
        {"an OS/2 header", os2(3, 2), true},
        {"65536 x 65536 (its pixels never written)", with(sized(65536, 65536), 64), false},
        {"349526 x 12288", with(sized(349526, 12288), 64), false},
        {"one pixel too wide", sized(4097, 1), false},
        {"zero wide", sized(0, 4), false},
        {"rows top to bottom", sized(4, -4), false},
        {"an OS/2 header of minus two rows", os2(3, -2), false},
        {"one byte short of its pixels", with(sized(5, 3), 5 * 3 * 3 + 3 - 1), false},
        {"no pixels at all", with(sized(5, 3), 0), false},
        {"run-length codes, 8 bits", with(sized(4, 4, 8), 6, 1, 256), false},
        {"run-length codes, 4 bits", with(sized(4, 4, 4), 6, 2, 16), false},
        {"a palette of 2000 colours", with(sized(2, 2, 8), -1, 0, 2000), false},
        {"an unknown depth", sized(4, 4, 7), false},
        {"an unknown compression", with(sized(4, 4), -1, 9), false},
    };
    for (const picture_case_struct& c : cases) {
        std::string path = dir + "/p.bmp";
        c.bmp.write(path);
        EXPECT_EQ(bmp_file_is_sound(path), c.loads) << c.what;
        BITMAP* b = load_checked_picture(path);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        if (b) {
            EXPECT_EQ(b->w, c.bmp.width) << c.what;
            destroy_bitmap(b);
        }
    }
}

TEST_F(PictureCheckTest, ShortAndForeignFilesAreNotPictures)
{
    std::string whole = sized(4, 4).bytes();
    const std::string cut_cases[] = {"", "BM", whole.substr(0, 20), whole.substr(0, 53),
                                     "XM" + whole.substr(2)};
    for (const std::string& bytes : cut_cases) {
        std::ofstream(dir + "/c.bmp", std::ios::binary) << bytes;
        EXPECT_FALSE(bmp_file_is_sound(dir + "/c.bmp")) << bytes.size();
        EXPECT_EQ(load_checked_picture(dir + "/c.bmp"), nullptr) << bytes.size();
    }
    EXPECT_EQ(load_checked_picture(dir + "/none.bmp"), nullptr);
}

// Every picture the game loads by name goes through the check, whatever the
// case of its extension; other kinds are left to the library as they were.
TEST_F(PictureCheckTest, NamedPicturesAreChecked)
{
    std::string exe = dir + "/kelvoran";
    const char* saved = arg_string;
    arg_string = exe.c_str();
    std::filesystem::create_directories(dir + "/images/tiles");
    with(sized(65536, 65536), 64).write(dir + "/images/tiles/lie.BMP");
    sized(2, 2).write(dir + "/images/tiles/ok.Bmp");
    EXPECT_EQ(_load_bitmap("images/tiles/lie.BMP"), nullptr);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "lie.BMP"), nullptr);
    BITMAP* ok = load_bitmap_in_folder("images/tiles", "ok.Bmp");
    ASSERT_NE(ok, nullptr);
    destroy_bitmap(ok);
    EXPECT_EQ(_load_bitmap("images/tiles/none.pcx"), nullptr);
    arg_string = saved;
}

}  // namespace
