// Seeded generators of BMP and TGA files with their fields at their edges:
// each file goes through the picture check, and each the check accepts is
// loaded, drawn and freed.  Under valgrind (ctest's "valgrind" label) this
// shows the library's readers and drawers sound on all of them; run alone,
// it shows that the library reads each accepted file whole (as many pixels
// as the file holds, nothing past its end) and that it reads every file the
// check accepts.
#include "shell/picture_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/shell/generator_shards.h"
#include "tests/support/library_use.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/headless.h"

namespace {

class GeneratedPictureTest : public TempFolderTest, public ::testing::WithParamInterface<int> {};

// The seeded choices of one generated file: file n of the generator of this
// seed.
struct dice_struct {
    std::mt19937 rng;
    dice_struct(uint32_t seed, int n) : rng(file_stream(seed, n)) {}
    int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    template <typename T> T pick(const std::vector<T>& v) { return v[(size_t)between(0, (int64_t)v.size() - 1)]; }
    std::string bytes(int64_t n)
    {
        std::string s((size_t)n, '\0');
        for (char& c : s) c = (char)between(0, 255);
        return s;
    }
};

// A side: mostly small, else at the edges of the fields that hold it.
int64_t side(dice_struct& d, bool may_be_negative)
{
    if (d.chance(0.8)) return d.between(1, 9);
    std::vector<int64_t> edges = {0, 1, 31, 32, 33, largest_picture_side, largest_picture_side + 1, 32767, 32768,
                                  65535, 65536, INT_MAX};
    if (may_be_negative) edges.insert(edges.end(), {-1, -2, -5, INT_MIN, -largest_picture_side});
    return d.pick(edges);
}

// Keeps a generated file small: a picture larger than 64 KiB of pixels is
// written with fewer (and must be refused).
const int64_t most_pixel_bytes = 64 << 10;

struct mask_set_struct {
    uint32_t red, green, blue;
};

const std::vector<mask_set_struct> mask_sets = {
    {0x7c00, 0x03e0, 0x001f},   {0xf800, 0x07e0, 0x001f}, {0xff0000, 0x00ff00, 0x0000ff},
    {0, 0, 0},                  {0x001f, 0x07e0, 0xf800}, {0xf800, 0x03e0, 0x001f},
    {0xff0000, 0, 0x0000ff},    {0x7c00, 0x07e0, 0x001f}, {0xffffffff, 0xffffffff, 0xffffffff},
    {0xff000000, 0x00ff0000, 0x0000ff00},
};

// Run-length codes for a picture of w x h: rows of runs, absolute stretches
// and moves, each row ended, the picture ended or not; now and then a code
// that leaves the picture, a cut or a byte of any value.
std::string run_length_codes(dice_struct& d, int64_t w, int64_t h, bool nibbles)
{
    std::string s;
    int64_t line = h - 1;
    while (line >= 0 && s.size() < 4096) {
        int64_t x = 0;
        while (x < w && d.chance(0.9)) {
            int64_t left = w - x, count = d.between(1, std::min<int64_t>(left, 255));
            if (d.chance(0.04)) count = std::min<int64_t>(left + d.between(1, 3), 255);  // past the row
            int kind = (int)d.between(0, 5);
            if (kind <= 2) {  // a run
                s += (char)count;
                s += (char)d.between(0, 255);
            } else if (kind <= 4 && count >= 3) {  // pixels as they are
                s += '\0';
                s += (char)count;
                int64_t bytes = nibbles ? (count + 3) / 4 * 2 : count + (count & 1);
                s += d.bytes(bytes);
            } else {  // a move right, now and then up
                int64_t up = d.chance(0.2) ? d.between(0, 2) : 0;
                s += std::string("\0\2", 2);
                s += (char)std::min<int64_t>(count, 255);
                s += (char)up;
                line -= up;
            }
            x += count;
        }
        if (d.chance(0.03)) s += d.bytes(d.between(1, 4));
        if (line == 0 && d.chance(0.5)) {
            s += std::string("\0\1", 2);  // end of picture
            break;
        }
        if (d.chance(0.03)) {
            s += std::string("\0\1", 2);  // ended early
            break;
        }
        s += std::string("\0\0", 2);  // end of line
        line--;
    }
    return s;
}

// A BMP's fields: each as a plausible picture would have it, or now and
// then at an edge of the field.
bmp_bytes_struct random_bmp(dice_struct& d)
{
    bmp_bytes_struct b;
    b.info_size = d.chance(0.85) ? 0 : (uint32_t)d.pick<int64_t>({12, 40, 56, 108, 124, 13, 39, 41, 64, 0xffffffff});
    b.os2 = b.info_size == 12 || (b.info_size == 0 && d.chance(0.15));
    // an OS/2 header holds no compression: its pixels are never compressed
    b.compression = b.os2 ? 0
                    : d.chance(0.85) ? (uint32_t)d.between(0, 3)
                                     : (uint32_t)d.pick<int64_t>({4, 5, 6, 7, 255, 0x7fffffff, 0xffffffff});
    const std::vector<int64_t> matching[] = {{1, 4, 8, 16, 24, 32}, {8}, {4}, {16, 32}};
    const std::vector<int64_t> any_depth = {0, 1, 2, 4, 8, 15, 16, 24, 32, 64, 7, 65535};
    b.depth = (int)(b.compression <= 3 && d.chance(0.6) ? d.pick(matching[b.compression]) : d.pick(any_depth));
    b.width = side(d, true);
    b.height = side(d, true);
    if (d.chance(0.2)) b.height = -d.between(1, 9);  // rows top to bottom
    if ((b.compression == 3 || d.chance(0.05)) && !b.os2) {
        // mostly the three the library knows
        mask_set_struct m = d.chance(0.5) ? mask_sets[(size_t)d.between(0, 2)] : d.pick(mask_sets);
        if (d.chance(0.05)) m.green = (uint32_t)d.between(0, 0xffffffff);
        b.masks = {m.red, m.green, m.blue};
        if (d.chance(0.05)) b.masks.resize((size_t)d.between(0, 2));
    }
    bool indexed = b.depth <= 8 && b.compression != 3;
    b.palette_colours = (uint32_t)(indexed && d.chance(0.8) ? int64_t(1) << b.depth
                                   : d.chance(0.8) ? 0
                                                   : d.pick<int64_t>({1, 2, 3, 15, 17, 255, 256, 257, 2000}));
    if (b.palette_colours > 256 && b.depth > 8) b.palette_colours = 257;
    if (d.chance(0.1)) b.pixels_at = d.pick<int64_t>({0, 1, 14, 26, 40, 53, 54, 55, 66, 70, 1078, 0xffffffff});
    int64_t row = (std::min<int64_t>(std::llabs(b.width), INT_MAX) * b.depth + 31) / 32 * 4;
    int64_t n = row * std::min<int64_t>(std::llabs(b.height), INT_MAX);
    if (n > most_pixel_bytes || n < 0) n = d.between(0, 64);
    if (d.chance(0.15)) n = std::max<int64_t>(0, n + d.pick<int64_t>({-1, -2, -4, 1, 4, -n, -n / 2}));
    bool coded = b.compression == 1 || b.compression == 2;
    if (coded && b.width >= 1 && b.width <= 300 && b.height >= -9 && b.height <= 300)
        b.pixels = run_length_codes(d, b.width, std::llabs(b.height), b.compression == 2);
    else
        b.pixels = d.bytes(n);
    b.pixel_bytes = (int64_t)b.pixels.size();
    return b;
}

// A file's bytes cut now and then at an edge of what it holds: in its
// headers, in its masks or palette, in its pixels.
std::string cut(dice_struct& d, std::string s)
{
    if (!d.chance(0.2)) return s;
    std::vector<int64_t> edges = {0, 1, 2, 13, 14, 17, 18, 25, 26, 29, 53, 54, 65, 66};
    int64_t n = (int64_t)s.size();
    edges.insert(edges.end(), {n - 1, n - 2, n - 3, n - 4, n / 2});
    int64_t at = d.pick(edges);
    return at >= 0 && at < n ? s.substr(0, (size_t)at) : s;
}

// A TGA's fields, as a plausible picture would have them or at an edge.
std::string random_tga(dice_struct& d)
{
    int kind = d.chance(0.85) ? (int)d.pick<int64_t>({1, 2, 3, 9, 10, 11}) : (int)d.pick<int64_t>({0, 4, 7, 8, 33, 34, 255});
    bool mapped = (kind & 7) == 1;
    int map_type = d.chance(0.9) ? (mapped ? 1 : 0) : (int)d.pick<int64_t>({0, 1, 2, 255});
    int64_t map_first = d.chance(0.9) ? 0 : d.pick<int64_t>({1, 255, 65535});
    int64_t map_size = map_type == 1 && d.chance(0.9) ? d.between(1, 256) : d.pick<int64_t>({0, 1, 255, 256, 257, 300, 65535});
    int map_bits = d.chance(0.85) ? (int)d.pick<int64_t>({16, 24, 32}) : (int)d.pick<int64_t>({0, 8, 15, 31, 255});
    int depth = (kind & 7) == 2 && d.chance(0.8) ? (int)d.pick<int64_t>({15, 16, 24, 32})
                : (kind & 7) != 2 && d.chance(0.8) ? 8
                                                    : (int)d.pick<int64_t>({0, 8, 15, 16, 24, 31, 32, 255});
    int64_t w = std::max<int64_t>(0, std::min<int64_t>(side(d, false), 65535));
    int64_t h = std::max<int64_t>(0, std::min<int64_t>(side(d, false), 65535));
    int descriptor = d.chance(0.7) ? (int)d.pick<int64_t>({0, 0x20, 0x08, 0x28, 0x01})
                                   : (int)d.pick<int64_t>({0x10, 0x30, 0x40, 0x80, 0xc0, 0xff});
    int id = d.chance(0.8) ? 0 : (int)d.pick<int64_t>({1, 7, 255});
    std::string s(18, '\0');
    const int64_t fields[][2] = {{0, id}, {1, map_type}, {2, kind}, {7, map_bits}, {16, depth}, {17, descriptor}};
    for (const auto& f : fields) s[(size_t)f[0]] = (char)f[1];
    const int64_t words[][2] = {{3, map_first}, {5, map_size}, {12, w}, {14, h}};
    for (const auto& f : words) {
        s[(size_t)f[0]] = (char)(f[1] & 255);
        s[(size_t)f[0] + 1] = (char)((f[1] >> 8) & 255);
    }
    s += d.bytes(id);
    if (map_type == 1) s += d.bytes(map_size * ((map_bits + 7) / 8));
    int bytes = depth == 15 ? 2 : (depth + 7) / 8;
    // pixels naming map entries: now and then one past the map
    auto value = [&](std::string& out) {
        if (mapped && depth == 8) out += (char)(d.chance(0.01) ? std::min<int64_t>(map_size, 255) : d.between(0, std::max<int64_t>(0, map_size - 1)));
        else out += d.bytes(bytes);
    };
    std::string pixels;
    int64_t count = w * h;
    if (count > most_pixel_bytes) count = d.between(0, 64);
    if (kind & 8) {
        for (int64_t y = 0; y < h && (int64_t)pixels.size() < most_pixel_bytes; y++) {
            for (int64_t x = 0; x < w;) {
                int64_t n = d.between(1, std::min<int64_t>(w - x, 128));
                if (d.chance(0.03)) n = std::min<int64_t>(w - x + d.between(1, 3), 128);  // past the row
                bool run = d.chance(0.5);
                pixels += (char)((run ? 0x80 : 0) | (n - 1));
                for (int64_t k = 0; k < (run ? 1 : n); k++) value(pixels);
                x += n;
            }
        }
    } else {
        for (int64_t k = 0; k < count; k++) value(pixels);
    }
    return s + pixels;
}

// True when the two pictures have the same size and pixels.
bool same_pixels(BITMAP* a, BITMAP* b)
{
    if (a->w != b->w || a->h != b->h || bitmap_color_depth(a) != bitmap_color_depth(b)) return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// A picture the check accepted is read by the library whole: it loads, and
// loads the same with bytes of all zeros or all ones after its end (the
// library reads no byte past it).  Each is drawn and freed.
void expect_read_whole(const std::string& path, const std::string& bytes, const std::string& what)
{
    BITMAP* loaded = load_checked_picture(path);
    ASSERT_NE(loaded, nullptr) << what << ": accepted, but the library does not read it";
    use_loaded_picture(loaded);
    for (char tail : {'\0', '\xff'}) {
        ASSERT_TRUE(write_file_bytes(path, bytes + std::string(64, tail))) << path << ": not written whole";
        BITMAP* longer = load_checked_picture(path);
        ASSERT_NE(longer, nullptr) << what << ": not read with bytes after its end";
        EXPECT_TRUE(same_pixels(loaded, longer)) << what << ": read differently with bytes after its end";
        use_loaded_picture(longer);
        destroy_bitmap(longer);
    }
    destroy_bitmap(loaded);
}

std::string bmp_what(const bmp_bytes_struct& b, size_t size)
{
    char s[200];
    snprintf(s, sizeof s, "BMP info %u %s %lld x %lld, %d bits, compression %u, %zu masks, %u colours, %zu bytes",
             b.info_size, b.os2 ? "OS/2" : "Windows", (long long)b.width, (long long)b.height, b.depth,
             b.compression, b.masks.size(), b.palette_colours, size);
    return s;
}

// The layout of an accepted BMP, for the counts of what was accepted.
std::string bmp_kind(const bmp_bytes_struct& b)
{
    const char* names[] = {"uncompressed", "8-bit codes", "4-bit codes", "colour masks"};
    return std::string(b.compression <= 3 ? names[b.compression] : "other") + " at " + std::to_string(b.depth) +
           (b.os2 ? " (OS/2)" : "");
}

// The generators' seeds and their files.
const uint32_t bmp_seed = 20240611, tga_seed = 19700101;
const int bmp_files = 5000, tga_files = 2500;

// File n of the BMP generator: its fields and its bytes.
struct generated_bmp_struct {
    bmp_bytes_struct fields;
    std::string bytes;
};

generated_bmp_struct generated_bmp(int n)
{
    dice_struct d(bmp_seed, n);
    bmp_bytes_struct b = random_bmp(d);
    std::string bytes = cut(d, b.bytes());
    return {b, bytes};
}

// File n of the TGA generator.
std::string generated_tga(int n)
{
    dice_struct d(tga_seed, n);
    return cut(d, random_tga(d));
}

// A shard of the 5000 BMPs and of the 2500 TGAs in each case (what the
// check accepts of them all is counted below).
TEST_P(GeneratedPictureTest, EveryBmpTheCheckAcceptsIsReadWholeAndDrawn)
{
    const shard_part_struct files = part_of_shard(GetParam(), picture_shards, bmp_files);
    const std::string path = dir + "/g.bmp";
    int accepted = 0;
    for (int i = files.first; i < files.end; i++) {
        generated_bmp_struct g = generated_bmp(i);
        ASSERT_TRUE(write_file_bytes(path, g.bytes)) << path << ": not written whole";
        if (!bmp_file_is_intact(path)) continue;
        accepted++;
        expect_read_whole(path, g.bytes, bmp_what(g.fields, g.bytes.size()));
    }
    EXPECT_GE(accepted, 40);  // of 625 a shard, some 70 to 110 are accepted
}

TEST_P(GeneratedPictureTest, EveryTgaTheCheckAcceptsIsReadWholeAndDrawn)
{
    const shard_part_struct files = part_of_shard(GetParam(), picture_shards, tga_files);
    const std::string path = dir + "/g.tga";
    int accepted = 0;
    for (int i = files.first; i < files.end; i++) {
        std::string bytes = generated_tga(i);
        ASSERT_TRUE(write_file_bytes(path, bytes)) << path << ": not written whole";
        char what[80];
        snprintf(what, sizeof what, "TGA %d, kind %u, %zu bytes", i, bytes.size() > 2 ? (unsigned char)bytes[2] : 0u,
                 bytes.size());
        if (!tga_file_is_intact(path)) continue;
        accepted++;
        expect_read_whole(path, bytes, what);
    }
    EXPECT_GE(accepted, 40);  // of 312 or 313 a shard, some 50 to 90 are accepted
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedPictureTest, ::testing::Range(0, picture_shards));

// What the check accepts of all the generators' files, counted without the
// library (the shards above read and draw them): it reaches every layout,
// kind and size the library reads whole.  The bounds hold for other seeds
// of the generators as well.
class GeneratedPictureCountTest : public TempFolderTest {};

// Sizes at the edge of the generator's usual sides (1 to 9).
struct size_group_struct {
    const char* what;
    bool (*holds)(int64_t w, int64_t h);
};

const size_group_struct size_groups[] = {
    {"taller than 8", [](int64_t, int64_t h) { return h > 8; }},
    {"9 wide or 9 tall", [](int64_t w, int64_t h) { return w == 9 || h == 9; }},
    {"wider or taller than 9", [](int64_t w, int64_t h) { return w > 9 || h > 9; }},
};

void count_sizes(std::map<std::string, int>& accepted, int64_t w, int64_t h)
{
    for (const size_group_struct& g : size_groups) accepted[g.what] += g.holds(w, h);
}

TEST_F(GeneratedPictureCountTest, TheCheckAcceptsBmpsOfEveryLayoutAndSize)
{
    const std::string path = dir + "/g.bmp";
    std::map<std::string, int> accepted;
    for (int i = 0; i < bmp_files; i++) {
        generated_bmp_struct g = generated_bmp(i);
        ASSERT_TRUE(write_file_bytes(path, g.bytes)) << path << ": not written whole";
        if (!bmp_file_is_intact(path)) continue;
        accepted[bmp_kind(g.fields)]++;
        count_sizes(accepted, std::llabs(g.fields.width), std::llabs(g.fields.height));
    }
    // some 10 to 140 of each layout, 40 to 150 of each size
    for (const char* layout : {"uncompressed at 1", "uncompressed at 4", "uncompressed at 8", "uncompressed at 16",
                               "uncompressed at 24", "uncompressed at 32", "uncompressed at 1 (OS/2)",
                               "uncompressed at 4 (OS/2)", "uncompressed at 8 (OS/2)", "uncompressed at 16 (OS/2)",
                               "uncompressed at 24 (OS/2)", "uncompressed at 32 (OS/2)", "8-bit codes at 8",
                               "4-bit codes at 4", "colour masks at 16", "colour masks at 32"})
        EXPECT_GE(accepted[layout], 5) << layout;
    for (const size_group_struct& g : size_groups) EXPECT_GE(accepted[g.what], 20) << g.what;
}

// The kind of an accepted TGA, for the counts of what was accepted.
std::string tga_kind(int kind)
{
    const char* names[] = {"other", "colour-mapped", "true-colour", "grey"};
    return std::string(names[(kind & 7) <= 3 ? kind & 7 : 0]) + (kind & 8 ? " in runs" : "");
}

TEST_F(GeneratedPictureCountTest, TheCheckAcceptsTgasOfEveryKindAndSize)
{
    const std::string path = dir + "/g.tga";
    std::map<std::string, int> accepted;
    int in_all = 0;
    for (int i = 0; i < tga_files; i++) {
        std::string bytes = generated_tga(i);
        ASSERT_TRUE(write_file_bytes(path, bytes)) << path << ": not written whole";
        if (!tga_file_is_intact(path)) continue;
        auto field = [&](size_t at) { return (unsigned char)bytes[at] | (unsigned char)bytes[at + 1] << 8; };
        in_all++;
        accepted[tga_kind((unsigned char)bytes[2])]++;
        count_sizes(accepted, field(12), field(14));
    }
    EXPECT_GE(in_all, 500);  // some 510 to 600
    // some 40 to 140 of each kind, 35 to 115 of each size
    for (int kind : {1, 2, 3, 9, 10, 11}) EXPECT_GE(accepted[tga_kind(kind)], 20) << tga_kind(kind);
    for (const size_group_struct& g : size_groups) EXPECT_GE(accepted[g.what], 20) << g.what;
}

}  // namespace
