// The header checks in front of the library's BMP and TGA readers.
#include "shell/picture_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

#include "shell/paths.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/headless.h"
#include "tests/support/library_use.h"

namespace {

using namespace std::string_literals;  // run-length codes hold NUL bytes

// Each test of this fixture writes its pictures under the fixture's dir and reads them back from
// there.
class PictureCheckTest : public TempFolderTest {};

// One row of the BMP table: a label printed on failure, the file's description, and whether both
// the header check and the checked loader must accept it.
struct picture_case_struct {
    const char* what;
    bmp_bytes_struct bmp;
    bool loads;
};

// Only the size and bit depth are set; every other field keeps the struct's default. Sides are
// int64_t so rows can pass values outside int, such as 65536 x 65536, or negative heights such as
// INT_MIN.
bmp_bytes_struct sized(int64_t w, int64_t h, int depth = 24)
{
    bmp_bytes_struct b;
    b.width = w;
    b.height = h;
    b.depth = depth;
    return b;
}

// Overwrites compression and palette size as well as the pixel byte count, so a caller that wraps
// masked() must pass compression 3 again, as the 4097-wide and palette-after-masks rows do.
bmp_bytes_struct with(bmp_bytes_struct b, int64_t pixel_bytes, uint32_t compression = 0,
                      uint32_t colours = 0)
{
    b.pixel_bytes = pixel_bytes;
    b.compression = compression;
    b.palette_colours = colours;
    return b;
}

// The same size and depth under an OS/2 header, with an optional palette. Rows such as os2(3, -2)
// check that the OS/2 form is refused for negative heights just as the Windows one is.
bmp_bytes_struct os2(int64_t w, int64_t h, int depth = 24, uint32_t colours = 0)
{
    bmp_bytes_struct b = sized(w, h, depth);
    b.os2 = true;
    b.palette_colours = colours;
    return b;
}

// A Windows info header that says it is of this size.
bmp_bytes_struct header_of(uint32_t info_size)
{
    // A 3 x 2, 24-bit picture whose only oddity is the size written into the info header field, so
    // a refusal in those rows can come only from that field.
    bmp_bytes_struct b = sized(3, 2);
    b.info_size = info_size;
    return b;
}

// Pixels said to lie at this offset (bfOffBits).
bmp_bytes_struct pixels_at(bmp_bytes_struct b, int64_t at)
{
    // Moves only the pixel offset; the bytes of the file stay as built. Offsets inside the 54
    // header bytes (40) or past the file's end (1000) are refused.
    b.pixels_at = at;
    return b;
}

// Pixels by colour masks: red, green and blue.
bmp_bytes_struct masked(int depth, uint32_t red, uint32_t green, uint32_t blue, int64_t w = 3, int64_t h = 2)
{
    // Compression 3 puts the three masks in front of the pixels; the 3 x 2 default keeps the files
    // small.
    bmp_bytes_struct b = sized(w, h, depth);
    b.compression = 3;
    b.masks = {red, green, blue};
    return b;
}

// The usual 16-bit masks: 5-5-5 leaves the top bit unused, 5-6-5 gives green six bits, and both
// share the low five bits for blue.
const uint32_t red_555 = 0x7c00, green_555 = 0x03e0, red_565 = 0xf800, green_565 = 0x07e0, blue_5 = 0x001f;
// 8 bits a channel: the masks a 32-bit picture uses. At 16 or 24 bits the table expects them to be
// refused.
const uint32_t red_888 = 0xff0000, green_888 = 0x00ff00, blue_888 = 0x0000ff;

// A w x h picture (4 x 2 unless told) of run-length codes (compression 1
// for 8 bits, 2 for 4) with a full palette.
bmp_bytes_struct coded(int depth, uint32_t compression, const std::string& codes, int64_t h = 2, int64_t w = 4)
{
    // The argument order puts h before w. The palette is full for the depth, 16 or 256, so a
    // refusal in the coded rows comes from the codes and not from an index past the palette.
    bmp_bytes_struct b = sized(w, h, depth);
    b.compression = compression;
    b.palette_colours = depth == 4 ? 16 : 256;
    b.pixels = codes;
    return b;
}


// Some sizes in the table, worked out: a 5 x 3, 24-bit row is 15 bytes padded to 16, so 48 pixel
// bytes, written 5*3*3+3; one fewer is refused. A 9-wide 1-bit row is 2 bytes padded to 4, so 3
// rows are 12. A 3-wide 16-bit row is 6 padded to 8. The 8-bit offset 14+40+8+4 is the file
// header, info header, two 4-byte palette entries and a 4-byte gap. Three masks end at 54+12=66,
// so 70 is 4 bytes past them and 54 is inside them.
TEST_F(PictureCheckTest, OnlyHeadersThatTellTheTruthReachTheLibrary)
{
    // Masked 3 x 2 at 32 bits holds 24 pixel bytes, so 23 is one short. A 4097 x 1 picture at 16
    // bits is 8194 bytes padded to 8196, so it is refused for its width alone.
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
        // info headers: the library reads those of OS/2 and of Windows 3
        {"an info header of 56 bytes", header_of(56), false},
        {"an info header of 108 bytes", header_of(108), false},
        {"an info header of 124 bytes", header_of(124), false},
        {"an info header of 41 bytes", header_of(41), false},
        {"an info header of 13 bytes", header_of(13), false},
        {"an OS/2 header of 1 bit", os2(9, 2, 1, 2), true},
        {"an OS/2 header of 8 bits with its palette", os2(5, 3, 8, 256), true},
        {"an OS/2 header 65535 wide", with(os2(65535, 1), 64), false},
        // uncompressed pixels by their bit count
        {"1 bit with its palette", with(sized(9, 3, 1), -1, 0, 2), true},
        {"1 bit, 33 wide (two words a row)", with(sized(33, 2, 1), -1, 0, 2), true},
        {"4 bits with its palette", with(sized(9, 3, 4), -1, 0, 16), true},
        {"8 bits without a palette (its colours black)", sized(5, 3, 8), true},
        {"1 x 1 of 16 bits", sized(1, 1, 16), true},
        {"1 bit, its last row's padding cut", with(sized(9, 3, 1), 3 * 4 - 1, 0, 2), false},
        {"16 bits, its last row's padding cut", with(sized(3, 2, 16), 2 * 8 - 1), false},
        {"0 bits", sized(4, 4, 0), false},
        {"2 bits", with(sized(4, 4, 2), -1, 0, 4), false},
        {"15 bits", sized(4, 4, 15), false},
        {"64 bits", sized(4, 4, 64), false},
        {"16 bits uncompressed after masks (the masks read as a palette)",
         [] { bmp_bytes_struct b = sized(3, 2, 16); b.masks = {red_565, green_565, blue_5}; return b; }(), true},
        // sizes
        {"minus one row", sized(4, -1), false},
        {"INT_MIN rows", with(sized(1, INT_MIN), 64), false},
        {"INT_MAX wide", with(sized(INT_MAX, 1), 64), false},
        {"32767 wide", with(sized(32767, 1), 64), false},
        {"the largest height", sized(1, 4096), true},
        // where the pixels are
        {"pixels inside the headers", pixels_at(sized(3, 2), 40), false},
        {"pixels past the file's end", pixels_at(sized(3, 2), 1000), false},
        {"8 bits, pixels 4 bytes past their palette", pixels_at(with(sized(4, 1, 8), 8, 0, 2), 14 + 40 + 8 + 4), true},
        // colour masks: the library goes by the red and blue masks
        {"masks of 5-5-5 at 16 bits", masked(16, red_555, green_555, blue_5), true},
        {"masks of 5-6-5 at 16 bits", masked(16, red_565, green_565, blue_5), true},
        {"masks of 8-8-8 at 32 bits", masked(32, red_888, green_888, blue_888), true},
        {"masks of 5-6-5, 4097 wide", with(masked(16, red_565, green_565, blue_5, 4097, 1), 8196, 3), false},
        {"masks of 8-8-8 at 16 bits (read at 4 bytes a pixel; a fuzz find)",
         masked(16, red_888, green_888, blue_888, 8, 8), false},
        {"masks of 8-8-8 at 24 bits", masked(24, red_888, green_888, blue_888), false},
        {"masks of 5-6-5 at 32 bits (read at 2 bytes a pixel)", masked(32, red_565, green_565, blue_5), false},
        {"masks of 5-5-5 at 15 bits", masked(15, red_555, green_555, blue_5), false},
        {"masks of 5-6-5 at 8 bits", masked(8, red_565, green_565, blue_5), false},
        {"masks of 5-6-5 with the green of 5-5-5", masked(16, red_565, green_555, blue_5), false},
        {"masks of 8-8-8 without green", masked(32, red_888, 0, blue_888), false},
        {"masks of none", masked(16, 0, 0, 0), false},
        {"masks of 5-6-5, blue and red swapped", masked(16, blue_5, green_565, red_565), false},
        {"masks of 5-6-5, pixels 4 bytes past them", pixels_at(masked(16, red_565, green_565, blue_5), 70), false},
        {"masks of 5-6-5, pixels said to start inside them", pixels_at(masked(16, red_565, green_565, blue_5), 54),
         false},
        {"masks of 5-6-5, a palette after them", with(masked(16, red_565, green_565, blue_5), -1, 3, 4), false},
        {"masks cut after two", [] { bmp_bytes_struct b = masked(16, red_565, green_565, 0); b.masks.pop_back(); b.pixel_bytes = 0; return b; }(), false},
        {"masks of 8-8-8, one byte short of their pixels", with(masked(32, red_888, green_888, blue_888), 23, 3), false},
        {"masks of 5-5-5, rows top to bottom", masked(16, red_555, green_555, blue_5, 3, -2), false},
        // run-length codes of 8 bits: runs, absolute stretches, moves, the ends
        {"8-bit codes, each row ended", coded(8, 1, "\x04\x05\x00\x00\x02\x06\x02\x07\x00\x00"s), true},
        {"8-bit codes, the picture ended", coded(8, 1, "\x04\x05\x00\x00\x04\x06\x00\x01"s), true},
        {"8-bit codes ended after one row (the rest colour 0)", coded(8, 1, "\x04\x05\x00\x01"s), true},
        {"8-bit codes, absolute stretches with their pad",
         coded(8, 1, "\x00\x03\x01\x02\x03\x00\x01\x04\x00\x00\x00\x04\x01\x02\x03\x04\x00\x01"s), true},
        {"8-bit codes, a move right and up", coded(8, 1, "\x00\x02\x02\x01\x02\x09\x00\x01"s), true},
        {"8-bit codes, a move to the row's end", coded(8, 1, "\x00\x02\x04\x00\x00\x00\x00\x01"s), true},
        {"8-bit codes, a run past its row", coded(8, 1, "\x05\x05\x00\x01"s), false},
        {"8-bit codes, two runs past their row", coded(8, 1, "\x03\x05\x02\x05\x00\x01"s), false},
        {"8-bit codes, an absolute stretch past its row",
         coded(8, 1, "\x00\x05\x01\x02\x03\x04\x05\x00\x00\x01"s), false},
        {"8-bit codes, a move past the right edge", coded(8, 1, "\x00\x02\x05\x00\x00\x01"s), false},
        {"8-bit codes, a move above the top", coded(8, 1, "\x00\x02\x00\x02\x00\x01"s), false},
        {"8-bit codes without their end", coded(8, 1, "\x04\x05\x00\x00\x04\x05"s), false},
        {"8-bit codes, an absolute stretch cut short", coded(8, 1, "\x00\x04\x01\x02"s), false},
        {"8-bit codes, an absolute stretch without its pad", coded(8, 1, "\x00\x03\x01\x02\x03"s), false},
        {"8-bit codes, a move cut short", coded(8, 1, "\x00\x02\x01"s), false},
        // the pad byte read as a code would make a run of 1 that fits; read
        // as the pad, what follows is a run of 255 past its row
        {"8-bit codes, an absolute stretch whose pad hides a run past its row",
         coded(8, 1, "\x00\x03\xaa\xbb\xcc\x01\xff\x00\x00\x00\x00\x01"s), false},
        {"8-bit codes at 4 bits", coded(4, 1, "\x04\x05\x00\x01"s), false},
        {"8-bit codes at 24 bits", coded(24, 1, "\x04\x05\x00\x01"s), false},
        {"8-bit codes, rows top to bottom", coded(8, 1, "\x04\x05\x00\x01"s, -2), false},
        {"8-bit codes, pixels past the file's end", pixels_at(coded(8, 1, "\x04\x05\x00\x01"s), 5000), false},
        // run-length codes of 4 bits
        {"4-bit codes, a run and an absolute stretch",
         coded(4, 2, "\x04\x12\x00\x00\x00\x04\x12\x34\x00\x01"s), true},
        {"4-bit codes, an absolute stretch of 3 in one word",
         coded(4, 2, "\x00\x03\x12\x30\x01\x05\x00\x01"s), true},
        {"4-bit codes, an absolute stretch of 4 cut to 1 byte", coded(4, 2, "\x00\x04\x12"s), false},
        {"4-bit codes, a run past its row", coded(4, 2, "\x05\x12\x00\x01"s), false},
        {"4-bit codes, an absolute stretch of 5 whose second word hides a run past its row",
         coded(4, 2, "\x00\x05\x12\x34\x50\x01\xff\x00\x00\x00\x00\x01"s, 2, 8), false},
        {"4-bit codes at 8 bits", coded(8, 2, "\x04\x12\x00\x01"s), false},
    };
    // Every row is written to the same p.bmp, each one replacing the file of the row before it.
    for (const picture_case_struct& c : cases) {
        std::string path = dir + "/p.bmp";
        c.bmp.write(path);
        // The plain check and the loader are held to the same answer, so neither can pass a file
        // the other refuses.
        EXPECT_EQ(bmp_file_is_intact(path), c.loads) << c.what;
        BITMAP* b = load_checked_picture(path);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        if (b) {
            // Only accepted files reach this point, and every accepted row has a positive height,
            // so the loaded size must equal the declared one.
            EXPECT_EQ(b->w, c.bmp.width) << c.what;
            EXPECT_EQ(b->h, c.bmp.height) << c.what;
            // The bitmap is handed to use_loaded_picture before it is freed, so each accepted
            // picture goes through it.
            use_loaded_picture(b);
            destroy_bitmap(b);
        }
    }
}

// A TGA file's 18-byte header, then the rest as given.
std::string tga(int kind, int w, int h, int depth, const std::string& rest, int map_size = 0, int map_bits = 0)
{
    // The header starts as 18 zero bytes, so the id length, the first map entry, the origin and
    // the descriptor are 0 unless set_byte changes them; a descriptor of 0 means rows stored
    // bottom to top.
    std::string s(18, '\0');
    // The colour map type is 1 only when map entries are given; "colour-mapped without a map"
    // clears it afterwards.
    s[1] = map_size ? 1 : 0;
    s[2] = (char)kind;
    // Map length, width and height are stored little-endian in two bytes each; a width of 300 is
    // written as 44, then 1.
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

// The same bytes with one header byte set: 0 the id's size, 1 the map's type,
// 3 the map's first entry, 17 the descriptor (origin and alpha bits).
std::string set_byte(std::string s, size_t at, int value)
{
    // The string is taken by value, so the caller's bytes stay unchanged. It is applied after
    // tga() or mapped() has built the whole file.
    s[at] = (char)value;
    return s;
}

// A 2 x 2 colour-mapped picture of a map of n entries, each of bits, naming
// the entries given, raw (kind 1) or as two runs (kind 9).
std::string mapped(int n, int bits, const std::string& entries = std::string("\0\1\0\1", 4), int kind = 1)
{
    // Each entry is (bits + 7) / 8 bytes filled with 0x20: 3 bytes at 24 bits, 2 at 15 or 16, none
    // at 0. With 3 entries of 24 bits the map is 9 bytes.
    std::string map((size_t)n * ((bits + 7) / 8), '\x20');
    // Kind 1 stores one index a pixel, so the four bytes of entries fill the 2 x 2 picture.
    if (kind == 1) return tga(1, 2, 2, 8, map + entries, n, bits);
    // 0x81 is a run packet, with the high bit set and a count of 1 + 1 = 2 pixels. Two such
    // packets fill the two rows, using the first and second bytes of entries; "\1\3" makes the
    // second run name entry 3 of a 3-entry map.
    return tga(kind, 2, 2, 8, map + "\x81" + entries.substr(0, 1) + "\x81" + entries.substr(1, 1), n, bits);
}

// What the library's TGA reader reads whole and as the file means it, case
// by case: its kinds and their depths, the colour maps it reads (entries of
// 16, 24 and 32 bits, at most 256 of them, from entry 0), the origins it
// knows, and run-length packets within their rows.  Everything else is
// refused before it reads a byte.
TEST_F(PictureCheckTest, TgaFilesAreWhatTheLibraryReads)
{
    // 12 bytes are 2 x 2 pixels of 3 bytes each. true_24 is the file that set_byte varies for the
    // id and origin rows.
    const std::string pixels_24(12, '\x30');
    const std::string true_24 = tga(2, 2, 2, 24, pixels_24);
    // Apart from the fuzz seed, each row is built in memory, so the table shows every byte a case
    // depends on.
    struct { const char* what; std::string bytes; bool loads; } cases[] = {
        // kinds and depths
        {"24 bits, 2 x 2", true_24, true},
        {"15 bits", tga(2, 2, 2, 15, std::string(8, '\x11')), true},
        {"16 bits", tga(2, 2, 2, 16, std::string(8, '\x11')), true},
        {"32 bits", tga(2, 2, 2, 32, std::string(16, '\x11')), true},
        {"grey", tga(3, 2, 2, 8, "abcd"), true},
        {"true colour of 8 bits", tga(2, 2, 2, 8, "abcd"), false},
        {"true colour of 31 bits", tga(2, 2, 2, 31, std::string(16, '\x11')), false},
        {"true colour of 0 bits", tga(2, 2, 2, 0, ""), false},
        {"grey of 16 bits", tga(3, 2, 2, 16, std::string(8, '\x11')), false},
        {"no picture (kind 0)", tga(0, 2, 2, 24, pixels_24), false},
        {"an unknown kind (4)", tga(4, 2, 2, 24, pixels_24), false},
        {"an unknown kind (7)", tga(7, 2, 2, 24, pixels_24), false},
        {"run-length, no picture (kind 8)", tga(8, 2, 2, 24, pixels_24), false},
        {"true colour with a bit past the run-length flag (kind 34)", tga(34, 2, 2, 24, pixels_24), false},
        {"colour-mapped with a bit past the run-length flag (kind 33)", set_byte(mapped(2, 24), 2, 33), false},
        // colour maps
        {"colour-mapped, 24-bit entries", mapped(3, 24), true},
        {"colour-mapped, 16-bit entries", mapped(3, 16), true},
        {"colour-mapped, 32-bit entries", mapped(3, 32), true},
        {"colour-mapped, one entry", mapped(1, 24, std::string(4, '\0')), true},
        {"colour-mapped, 256 entries", mapped(256, 24, std::string("\xff\x01\x80\x00", 4)), true},
        {"colour-mapped, 15-bit entries (the library reads none)", mapped(256, 15), false},
        {"colour-mapped, 8-bit entries", mapped(256, 8), false},
        {"colour-mapped, 0-bit entries", mapped(256, 0, std::string(4, '\0')), false},
        {"a colour map of 257", mapped(257, 24), false},
        {"a colour map of 300", mapped(300, 24), false},
        {"a colour map of none", set_byte(mapped(0, 24, std::string(4, '\0')), 1, 1), false},
        {"a colour map from entry 1", set_byte(mapped(3, 24), 3, 1), false},
        {"a pixel past the colour map", mapped(3, 24, std::string("\0\1\3\1", 4)), false},
        {"colour-mapped without a map", set_byte(mapped(3, 24), 1, 0), false},
        {"a colour map of type 2", set_byte(mapped(3, 24), 1, 2), false},
        {"colour-mapped of 16 bits", tga(1, 2, 2, 16, std::string(9, '\x20') + std::string(8, '\0'), 3, 24), false},
        {"true colour with a colour map", tga(2, 2, 2, 24, std::string(9, '\x20') + pixels_24, 3, 24), false},
        {"true colour with a colour map of 300", tga(2, 2, 2, 24, std::string(900, '\x20') + pixels_24, 300, 24), false},
        {"grey with a colour map", tga(3, 2, 2, 8, std::string(9, '\x20') + "abcd", 3, 24), false},
        {"run-length colour-mapped", mapped(3, 24, "\2\1", 9), true},
        {"run-length colour-mapped, 15-bit entries", mapped(256, 15, std::string("\0\1", 2), 9), false},
        {"a run past the colour map", mapped(3, 24, "\1\3", 9), false},
        // the picture's id and origin
        {"an id of 255 bytes", set_byte(tga(2, 2, 2, 24, std::string(255, 'i') + pixels_24), 0, 255), true},
        {"an id longer than the file", set_byte(true_24, 0, 255), false},
        {"rows top to bottom", set_byte(true_24, 17, 0x20), true},
        {"32 bits with 8 bits of alpha", set_byte(tga(2, 2, 2, 32, std::string(16, '\x11')), 17, 0x28), true},
        {"16 bits with a bit of alpha", set_byte(tga(2, 2, 2, 16, std::string(8, '\x11')), 17, 0x01), true},
        {"rows right to left", set_byte(true_24, 17, 0x10), false},
        {"rows interleaved two ways", set_byte(true_24, 17, 0x40), false},
        {"rows interleaved four ways", set_byte(true_24, 17, 0x80), false},
        // sizes and run-length packets
        {"runs of 128 pixels in a 2 x 1 picture (a fuzz find)",
         file_bytes(source_file("tests/fuzz/corpus/picture/run_length_overflow.tga")), false},
        {"run-length rows", tga(10, 2, 2, 24, "\x81\x01\x02\x03\x01" + std::string(6, '\x40')), true},
        {"run-length rows top to bottom",
         set_byte(tga(10, 2, 2, 24, "\x81\x01\x02\x03\x01" + std::string(6, '\x40')), 17, 0x20), true},
        {"run-length 16 bits", tga(10, 2, 2, 16, "\x81\x01\x02\x81\x03\x04"), true},
        {"run-length 32 bits", tga(10, 2, 2, 32, "\x81\x01\x02\x03\x04\x01" + std::string(8, '\x40')), true},
        {"run-length grey", tga(11, 2, 2, 8, "\x81\x07\x81\x08"), true},
        {"a run across two rows", tga(10, 2, 2, 24, "\x82\x01\x02\x03\x80\x09\x09\x09"), false},
        {"a raw packet past its row", tga(11, 2, 2, 8, "\x02\x01\x02\x03\x80\x04"), false},
        {"runs one pixel short", tga(11, 2, 2, 8, "\x81\x07\x80\x08"), false},
        {"a run's colour cut short", tga(10, 2, 2, 32, "\x81\x01\x02\x03\x04\x81\x01\x02\x03"), false},
        {"pixels one byte short", tga(2, 2, 2, 24, pixels_24.substr(1)), false},
        {"colour-mapped pixels one byte short", mapped(3, 24, std::string("\0\1\0", 3)), false},
        {"65535 x 65535", tga(2, 65535, 65535, 24, pixels_24), false},
        {"zero wide", tga(2, 0, 2, 24, pixels_24), false},
        {"a cut header", true_24.substr(0, 17), false},
    };
    for (auto& c : cases) {
        std::string path = dir + "/p.tga";
        // The stream is a temporary, so it is closed, and the file complete, before the check
        // reads it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // As with BMP, the check and the checked loader must agree on every row.
        EXPECT_EQ(tga_file_is_intact(path), c.loads) << c.what;
        BITMAP* b = load_checked_picture(path);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        if (b) {
            use_loaded_picture(b);
            destroy_bitmap(b);
        }
    }
}

// Every seed of the picture fuzz target goes through the check and, when the
// check passes it, through the library's reader, named as the fuzz target
// names it; under valgrind (ctest's "valgrind" label) this shows the
// library's reads and writes sound.  The faults the fuzz target found stay
// refused.
TEST_F(PictureCheckTest, EverySeedTheCheckPassesIsReadByTheLibrary)
{
    // Seeds named here must give the answer listed. Corpus files not named are still loaded when
    // the check passes, but their answer is not compared.
    const std::map<std::string, bool> known = {
        {"colour_mapped.tga", true},        {"eight_bit.bmp", true},    {"three_by_two.bmp", true},
        {"run_length_rows.tga", true},      {"run_length_overflow.tga", false},
        {"map15_raw.tga", false},           {"map15_runs.tga", false},
        {"bitfields_16_masks_888.bmp", false}, {"masks_565.bmp", true},     {"run_length_8.bmp", true},
    };
    // Counts the named seeds found in the folder; the check after the loop fails if any of them is
    // missing.
    size_t seen = 0;
    for (const auto& seed : std::filesystem::directory_iterator(source_file("tests/fuzz/corpus/picture"))) {
        std::string bytes = file_bytes(seed.path().string()), name = seed.path().filename().string();
        // The ending is chosen from the bytes, "BM" for BMP and TGA otherwise, so the path names
        // each seed's real kind.
        std::string path = dir + (bytes.compare(0, 2, "BM") == 0 ? "/p.bmp" : "/p.tga");
        std::ofstream(path, std::ios::binary) << bytes;
        BITMAP* b = load_checked_picture(path);
        auto expected = known.find(name);
        if (expected != known.end()) {
            EXPECT_EQ(b != nullptr, expected->second) << name;
            seen++;
        }
        if (b) {
            use_loaded_picture(b);
            destroy_bitmap(b);
        }
        // Removing the file keeps the folder holding only the seed being read.
        std::filesystem::remove(path);
    }
    EXPECT_EQ(seen, known.size());
}

TEST_F(PictureCheckTest, ShortAndForeignFilesAreNotPictures)
{
    // A whole, valid 4 x 4 file gives the bytes that the cut and foreign cases below are made
    // from.
    std::string whole = sized(4, 4).bytes();
    // Empty, only the signature, cut within the info header (20 bytes), one byte short of the 54
    // header bytes, and a wrong signature with a whole body.
    const std::string cut_cases[] = {"", "BM", whole.substr(0, 20), whole.substr(0, 53),
                                     "XM" + whole.substr(2)};
    for (const std::string& bytes : cut_cases) {
        std::ofstream(dir + "/c.bmp", std::ios::binary) << bytes;
        EXPECT_FALSE(bmp_file_is_intact(dir + "/c.bmp")) << bytes.size();
        EXPECT_EQ(load_checked_picture(dir + "/c.bmp"), nullptr) << bytes.size();
    }
    // A file that does not exist gives nullptr like a refused one.
    EXPECT_EQ(load_checked_picture(dir + "/none.bmp"), nullptr);
}

// Every picture the game loads by name goes through the check, whatever the
// case of its ending; the library's own TGA is read, a PCX (which the library
// reads as well) or a picture of any other ending is not.
TEST_F(PictureCheckTest, NamedPicturesAreChecked)
{
    // Relative names are joined to the folder of the program path, so pointing arg_string into dir
    // makes images/tiles resolve under dir. The value is restored at the end of the test.
    std::string exe = dir + "/kelvoran";
    const char* saved = arg_string;
    arg_string = exe.c_str();
    std::filesystem::create_directories(dir + "/images/tiles");
    // The same lying 65536 x 65536 header refused in the table, here under an upper-case ending,
    // shows the ending's case does not skip the check.
    with(sized(65536, 65536), 64).write(dir + "/images/tiles/lie.BMP");
    sized(2, 2).write(dir + "/images/tiles/ok.Bmp");
    BITMAP* drawn = create_bitmap(3, 2);
    clear_to_color(drawn, makecol(200, 0, 0));
    // Both files hold a 3 x 2 picture of one colour written by the library itself, so their bytes
    // are not in question.
    ASSERT_EQ(save_tga((dir + "/images/tiles/ok.TGA").c_str(), drawn, nullptr), 0);
    ASSERT_EQ(save_pcx((dir + "/images/tiles/ok.pcx").c_str(), drawn, nullptr), 0);
    // The bytes of a valid BMP under the .lbm ending: a refusal of this file can come only from
    // its name.
    std::filesystem::copy_file(dir + "/images/tiles/ok.Bmp", dir + "/images/tiles/ok.lbm");
    destroy_bitmap(drawn);
    // Both the plain loader and the folder loader must refuse the lying file.
    EXPECT_EQ(_load_bitmap("images/tiles/lie.BMP"), nullptr);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "lie.BMP"), nullptr);
    // A mixed-case .Bmp and an upper-case .TGA must both load.
    for (const char* name : {"ok.Bmp", "ok.TGA"}) {
        BITMAP* ok = load_bitmap_in_folder("images/tiles", name);
        ASSERT_NE(ok, nullptr) << name;
        use_loaded_picture(ok);
        destroy_bitmap(ok);
    }
    // The library reads the PCX itself, which shows that the refusal below comes from the ending
    // and not from the file.
    BITMAP* by_library = load_bitmap((dir + "/images/tiles/ok.pcx").c_str(), nullptr);
    ASSERT_NE(by_library, nullptr);
    destroy_bitmap(by_library);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "ok.pcx"), nullptr);
    EXPECT_EQ(load_bitmap_in_folder("images/tiles", "ok.lbm"), nullptr);
    // A missing file under a refused ending also gives nullptr.
    EXPECT_EQ(_load_bitmap("images/tiles/none.pcx"), nullptr);
    arg_string = saved;
}

}  // namespace
