// The header checks in front of the library's BMP and TGA readers.
#include "shell/picture_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        EXPECT_EQ(bmp_file_is_intact(path), c.loads) << c.what;
        BITMAP* b = load_checked_picture(path);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        if (b) {
            EXPECT_EQ(b->w, c.bmp.width) << c.what;
            destroy_bitmap(b);
        }
    }
}

// A TGA file's 18-byte header, then the rest as given.
std::string tga(int kind, int w, int h, int depth, const std::string& rest, int map_size = 0, int map_bits = 0)
{
    std::string s(18, '\0');
    s[1] = map_size ? 1 : 0;
    s[2] = (char)kind;
    s[5] = (char)(map_size & 255);
    s[6] = (char)(map_size >> 8);
    s[7] = (char)map_bits;
    s[12] = (char)(w & 255);
    s[13] = (char)(w >> 8);
    s[14] = (char)(h & 255);
    s[15] = (char)(h >> 8);
    s[16] = (char)depth;
    return s + rest;
}

// Run-length TGAs are decoded by the library a row at a time, wherever their
// packets say: a packet must end within its row and every pixel be there.
TEST_F(PictureCheckTest, TgaFilesAreCheckedToTheirLastPacket)
{
    const unsigned char overflowing_runs[] = {  // a fuzz find: 2 x 1 with runs of 128 pixels
        0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x01, 0x00, 0x18, 0x00, 0xff, 0x01, 0x02, 0x03, 0xff, 0x01,
        0x02, 0x03, 0xff, 0x01, 0x02, 0x03, 0xff, 0x01, 0x02, 0x03};
    const std::string pixels_24(12, '\x30');
    struct { const char* what; std::string bytes; bool loads; } cases[] = {
        {"runs of 128 pixels in a 2 x 1 picture", std::string((const char*)overflowing_runs, sizeof overflowing_runs),
         false},
        {"24 bits, 2 x 2", tga(2, 2, 2, 24, pixels_24), true},
        {"16 bits", tga(2, 2, 2, 16, std::string(8, '\x11')), true},
        {"grey", tga(3, 2, 2, 8, "abcd"), true},
        {"colour-mapped", tga(1, 2, 2, 8, std::string(9, '\x20') + std::string("\0\1\2\1", 4), 3, 24), true},
        {"run-length rows", tga(10, 2, 2, 24, "\x81\x01\x02\x03\x01" + std::string(6, '\x40')), true},
        {"run-length grey", tga(11, 2, 2, 8, "\x81\x07\x81\x08"), true},
        {"a run across two rows", tga(10, 2, 2, 24, "\x82\x01\x02\x03\x80\x09\x09\x09"), false},
        {"a raw packet past its row", tga(11, 2, 2, 8, "\x02\x01\x02\x03\x80\x04"), false},
        {"runs one pixel short", tga(11, 2, 2, 8, "\x81\x07\x80\x08"), false},
        {"pixels one byte short", tga(2, 2, 2, 24, pixels_24.substr(1)), false},
        {"65535 x 65535", tga(2, 65535, 65535, 24, pixels_24), false},
        {"zero wide", tga(2, 0, 2, 24, pixels_24), false},
        {"a colour map of 300", tga(1, 2, 2, 8, std::string(900, '\x20') + "abcd", 300, 24), false},
        {"colour-mapped without a map", tga(1, 2, 2, 8, "abcd"), false},
        {"true colour of 8 bits", tga(2, 2, 2, 8, "abcd"), false},
        {"an unknown kind", tga(4, 2, 2, 24, pixels_24), false},
        {"a cut header", tga(2, 2, 2, 24, "").substr(0, 17), false},
    };
    for (auto& c : cases) {
        std::string path = dir + "/p.tga";
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(tga_file_is_intact(path), c.loads) << c.what;
        BITMAP* b = load_checked_picture(path);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        if (b) destroy_bitmap(b);
    }
}

TEST_F(PictureCheckTest, ShortAndForeignFilesAreNotPictures)
{
    std::string whole = sized(4, 4).bytes();
    const std::string cut_cases[] = {"", "BM", whole.substr(0, 20), whole.substr(0, 53),
                                     "XM" + whole.substr(2)};
    for (const std::string& bytes : cut_cases) {
        std::ofstream(dir + "/c.bmp", std::ios::binary) << bytes;
        EXPECT_FALSE(bmp_file_is_intact(dir + "/c.bmp")) << bytes.size();
        EXPECT_EQ(load_checked_picture(dir + "/c.bmp"), nullptr) << bytes.size();
    }
    EXPECT_EQ(load_checked_picture(dir + "/none.bmp"), nullptr);
}

// Every picture the game loads by name goes through the check, whatever the
// case of its ending; the library's own TGA is read, a PCX (which the library
// reads as well) or a picture of any other ending is not.
TEST_F(PictureCheckTest, NamedPicturesAreChecked)
{
    std::string exe = dir + "/kelvoran";
    const char* saved = arg_string;
    arg_string = exe.c_str();
    std::filesystem::create_directories(dir + "/images/tiles");
    with(sized(65536, 65536), 64).write(dir + "/images/tiles/lie.BMP");
    sized(2, 2).write(dir + "/images/tiles/ok.Bmp");
    BITMAP* drawn = create_bitmap(3, 2);
    clear_to_color(drawn, makecol(200, 0, 0));
    ASSERT_EQ(save_tga((dir + "/images/tiles/ok.TGA").c_str(), drawn, nullptr), 0);
    ASSERT_EQ(save_pcx((dir + "/images/tiles/ok.pcx").c_str(), drawn, nullptr), 0);
    std::filesystem::copy_file(dir + "/images/tiles/ok.Bmp", dir + "/images/tiles/ok.lbm");
    destroy_bitmap(drawn);
    EXPECT_EQ(_load_bitmap("images/tiles/lie.BMP"), nullptr);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "lie.BMP"), nullptr);
    for (const char* name : {"ok.Bmp", "ok.TGA"}) {
        BITMAP* ok = load_bitmap_in_folder("images/tiles", name);
        ASSERT_NE(ok, nullptr) << name;
        destroy_bitmap(ok);
    }
    BITMAP* by_library = load_bitmap((dir + "/images/tiles/ok.pcx").c_str(), nullptr);
    ASSERT_NE(by_library, nullptr);
    destroy_bitmap(by_library);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "ok.pcx"), nullptr);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "ok.lbm"), nullptr);
    EXPECT_EQ(_load_bitmap("images/tiles/none.pcx"), nullptr);
    arg_string = saved;
}

}  // namespace
