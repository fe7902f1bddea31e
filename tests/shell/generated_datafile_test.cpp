// Seeded datafiles of every kind the library reads, their fields at their
// edges, packed and not: each goes through the datafile check, and each one
// the check passes is loaded by the library, every object used (bitmaps
// blitted, sprites and fonts drawn, samples and data read) and freed.  Run
// under valgrind (ctest's "valgrind" label), this shows the library's
// readers, drawers and freeing sound on whatever the check lets through.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "shell/datafile_check.h"
#include "shell/lzss_unpack.h"
#include "tests/shell/generator_shards.h"
#include "tests/shell/lzss_pack.h"
#include "tests/support/headless.h"
#include "tests/support/library_use.h"

namespace {

std::string be16(uint32_t v) { return {(char)(v >> 8), (char)v}; }
std::string be32(uint32_t v) { return be16(v >> 16) + be16(v & 0xffff); }
void put_be32(std::string& s, size_t at, uint32_t v) { s.replace(at, 4, be32(v)); }

// Kinds of object made, for the tally of what the check let through.
enum made_kind { bitmap_kind, compiled_kind, xcompiled_kind, mono_font_kind, colour_font_kind, sample_kind,
                 midi_kind, nested_kind, other_kind, kinds };
const char* const kind_names[kinds] = {"bitmap", "compiled sprite", "mode-X compiled sprite", "monochrome font",
                                       "colour font", "sample", "MIDI object", "nested datafile", "other"};

// Bodies are kept to this many bytes: a size that claims more gets fewer
// bytes (and so is damage).
const uint64_t largest_body = 1 << 16;

class generator_class {
public:
    // the generator of file n of the datafiles of this seed
    generator_class(uint32_t seed, int n) : random(file_stream(seed, n)) {}

    // One datafile after its magic ("ALL.", count, objects); whole is
    // cleared when any field was set outside what the library reads whole.
    std::string datafile(bool& whole, std::vector<int>& made)
    {
        whole = true;
        this->made = &made;
        dive_to = chance(5) ? pick<int>({7, 8, 9}) : 0;
        edge_percent = pick<int>({0, 0, 2, 5, 10});
        std::string s = "ALL.";
        objects(0, whole, s);
        return s;
    }
    bool chance(int percent) { return (int)(random() % 100) < percent; }
    // whether a field of this datafile is set at one of its edges, weight
    // times as often as the datafile's share of edges
    bool edge(int weight = 1) { return chance(edge_percent * weight); }
    uint32_t below(uint32_t n) { return (uint32_t)(random() % n); }
    template <class T> T pick(const std::vector<T>& values) { return values[below((uint32_t)values.size())]; }

private:
    std::mt19937 random;
    std::vector<int>* made = nullptr;
    int edge_percent = 0;
    int dive_to = 0;  // first objects nested all the way down to this depth, when not 0

    // The object count, then the objects, put on the end of out; a count
    // one off, now and then.  (Nested datafiles are written in place: a
    // copy of each at each depth took most of the generator's time under
    // the sanitizers.)
    void objects(int depth, bool& whole, std::string& out)
    {
        uint32_t n = depth == 0 || depth < dive_to ? 1 + below(3) : below(3);
        const size_t count_at = out.size();
        out += be32(0);
        for (uint32_t k = 0; k < n; k++) object(depth, k == 0 && depth < dive_to, whole, out);
        uint32_t count = n;
        if (edge()) {
            count = pick<uint32_t>({n + 1, n - 1, 0x7fffffffu, 0xffffffffu});
            whole = false;
        }
        put_be32(out, count_at, count);
    }

    std::string properties(bool& whole)
    {
        std::string s;
        for (uint32_t k = below(3); k > 0; k--) {
            std::string type = pick<std::string>({"NAME", "ORIG", "DATE", "XYZW"});
            if (edge()) {
                type = std::string(4, '\xff');  // the list's end
                whole = false;
            }
            std::string text(pick<size_t>({0, 1, 5, 300}), 'n');
            uint32_t size = (uint32_t)text.size();
            if (edge()) {
                size = pick<uint32_t>({size + 1, 0x7fffffffu, 0xffffffffu});
                whole = false;
            }
            s += "prop" + type + be32(size) + text;
        }
        return s;
    }

    // An object put on the end of out: its properties, type, sizes, body.
    void object(int depth, bool dive, bool& whole, std::string& out)
    {
        out += properties(whole);
        const size_t type_at = out.size();
        out += std::string(12, '\0');  // the type and the two sizes, known once the body is made
        std::string type;
        contents(depth, dive, type, whole, out);
        uint32_t stored = (uint32_t)(out.size() - type_at - 12), unpacked = stored;
        if (edge()) {
            whole = false;
            switch (below(4)) {
            case 0: unpacked = (uint32_t)-(int32_t)stored; break;  // packed one by one
            case 1: stored++; break;
            case 2: stored = unpacked = stored > 0 ? stored - 1 : 0x7fffffff; break;
            default: stored = unpacked = 0xffffffffu;
            }
        }
        out.replace(type_at, 4, type);
        put_be32(out, type_at + 4, stored);
        put_be32(out, type_at + 8, unpacked);
    }

    // The body of an object of a kind drawn at random, put on the end of out.
    void contents(int depth, bool dive, std::string& type, bool& whole, std::string& out)
    {
        int k = dive ? nested_kind : (int)below(10);  // nested datafiles twice as often
        if (k == kinds) k = nested_kind;
        (*made)[k]++;
        switch (k) {
        case bitmap_kind: type = "BMP "; out += bitmap(whole); break;
        case compiled_kind: type = "CMP "; out += bitmap(whole); break;
        case xcompiled_kind: type = "XCMP"; out += bitmap(whole); break;
        case mono_font_kind: type = "FONT"; out += font(true, whole); break;
        case colour_font_kind: type = "FONT"; out += font(false, whole); break;
        case sample_kind: type = "SAMP"; out += sample(whole); break;
        case midi_kind: type = "MIDI"; out += midi(whole); break;
        case other_kind: out += other(type, whole); break;
        default:
            type = "FILE";
            if (depth >= 8) whole = false;  // nested deeper than the check follows
            objects(depth + 1, whole, out);
        }
    }

    uint32_t side(bool& whole, bool glyph)
    {
        if (!edge(glyph ? 3 : 2)) return 1 + below(glyph ? 12 : 40);
        uint32_t s = pick<uint32_t>({0, 1, 2, 4095, 4096, 4097, 32767, 32768, 65535});
        if (s == 0 || s > 4096 || glyph) whole = false;  // glyphs past the ordinary are the font check's to judge
        return s;
    }

    // bytes of filler, as many as asked unless that is more than a body
    // holds; a byte more or less now and then
    std::string pixels(uint64_t n, bool& whole)
    {
        if (n > largest_body) {
            whole = false;
            n = below(64);
        }
        if (edge()) {
            whole = false;
            n = n > 0 && chance(50) ? n - 1 : n + 1;
        }
        std::string s((size_t)n, '\0');
        uint32_t bits = 0;
        for (size_t k = 0; k < s.size(); k++) {  // four bytes of each draw
            if (k % 4 == 0) bits = (uint32_t)random();
            s[k] = (char)(bits >> 8 * (k % 4));
        }
        return s;
    }

    // a stored depth; in a font range's flag byte 0 is 8 bits and -32 none
    int depth_of(bool& whole, bool byte_flag)
    {
        if (!edge(2)) return byte_flag ? pick<int>({0, 8, 15, 16, 24, 32}) : pick<int>({8, 15, 16, 24, 32, -32});
        whole = false;
        return byte_flag ? pick<int>({0, 2, 7, 224, 255}) : pick<int>({0, 1, 4, 7, -8, -16, 0x7fff, -0x8000});
    }

    std::string bitmap(bool& whole)
    {
        int depth = depth_of(whole, false);
        uint32_t w = side(whole, false), h = side(whole, false);
        return be16((uint32_t)depth & 0xffff) + be16(w) + be16(h) +
               pixels((uint64_t)w * h * stored_pixel_bytes(depth), whole);
    }

    // A range's first character: ordinary ones or the edges of the codes.
    uint32_t first_character(bool& whole)
    {
        if (!edge(2)) return pick<uint32_t>({32, 48, 65, 0x100, 0x20ac});
        whole = false;
        return pick<uint32_t>({0, 1, 0x10ffff, 0x3fffffff, 0x7ffffffe, 0x7fffffff, 0x80000000u, 0xfffffffeu,
                               0xffffffffu});
    }

    std::string font(bool mono, bool& whole)
    {
        uint32_t ranges = 1 + below(3);
        std::string s;
        int flag = 0;
        for (uint32_t r = 0; r < ranges; r++) {
            flag = mono ? 1 : depth_of(whole, true) & 0xff;
            if (edge()) {
                flag = mono ? 8 : 1;  // a range of the other sort
                whole = false;
            }
            uint32_t first = first_character(whole);
            uint32_t count = !edge(2) ? 1 + below(4) : pick<uint32_t>({0, 95, 0x10000});
            if (count == 0 || count > 95) whole = false;
            uint32_t last = first + count - 1;
            s += std::string(1, (char)flag) + be32(first) + be32(last);
            std::string glyphs;
            for (uint32_t c = 0; c < count && glyphs.size() < largest_body; c++) {
                uint32_t w = side(whole, true), h = side(whole, true);
                int bytes = flag == 0 ? 1 : stored_pixel_bytes(flag);
                uint64_t n = flag == 1 ? (uint64_t)(w + 7) / 8 * h : (uint64_t)w * h * bytes;
                glyphs += be16(w) + be16(h) + pixels(n, whole);
            }
            s += glyphs;
        }
        uint32_t height = 0;
        if (edge()) {
            height = pick<uint32_t>({1, 8, 0xffff});  // the old formats
            whole = false;
        }
        if (edge()) {
            ranges = pick<uint32_t>({0, ranges + 1, 0xffff});
            whole = false;
        }
        return be16(height) + be16(ranges) + s;
    }

    std::string sample(bool& whole)
    {
        int bits = pick<int>({8, 16, -8, -16});
        if (edge()) {
            bits = pick<int>({0, 1, 7, 12, 32, -32768});
            whole = false;
        }
        uint32_t length = !edge(2) ? pick<uint32_t>({0, 1, 2, 100, 1000}) : pick<uint32_t>({0x7fffffffu, 0x80000000u,
                                                                                           0xffffffffu});
        int bytes = bits == 8 || bits == -8 ? 1 : bits == 16 || bits == -16 ? 2 : 0;
        uint64_t n = (uint64_t)length * bytes * (bits < 0 ? 2 : 1);
        if (bytes == 0) n = length % 64;
        return be16((uint32_t)bits & 0xffff) + be16(pick<uint32_t>({0, 11025, 65535})) + be32(length) +
               pixels(n, whole);
    }

    std::string midi(bool& whole)
    {
        std::string s = be16(pick<uint32_t>({0, 96, 65535}));
        for (int t = 0; t < 32; t++) {
            uint32_t length = chance(80) ? 0 : 1 + below(20);
            std::string track = pixels(length, whole);
            if (edge()) {
                length = pick<uint32_t>({0x7fffffffu, 0xffffffffu});
                whole = false;
            }
            s += be32(length) + track;
        }
        return s;
    }

    std::string other(std::string& type, bool& whole)
    {
        type = pick<std::string>({"DATA", "PAL ", "info", "XYZW", "RLE "});
        if (type == "RLE ") whole = false;  // the library follows its codes anywhere
        return pixels(pick<uint64_t>({0, 1, 7, 1024, 5000}), whole);
    }
};

// How a datafile is stored.
enum storing { unpacked_file, packed_as_literals, packed_with_copies, packed_with_unset_copy, storings };
const char* const storing_names[storings] = {"unpacked", "packed as literals", "packed with copies",
                                             "packed with a copy of unset window bytes"};

// A stream whose one copy, within its first 18 bytes, reads a window byte
// before the stream has written it.
std::string with_unset_copy(const std::string& bytes, generator_class& g)
{
    size_t at = g.below(18);
    unsigned length = 3 + g.below(16);
    unsigned position = lzss_first_written + (unsigned)at + g.below(18 - (unsigned)at);
    lzss_writer_class w;
    for (size_t k = 0; k < at && k < bytes.size(); k++) w.add(lzss_literal((unsigned char)bytes[k]));
    w.add(lzss_copy(position, length));
    lzss_pack_into(w, bytes.size() > at + length ? bytes.substr(at + length) : "", false);
    return w.stream();
}

// The generator's seed and its files.
const uint32_t datafile_seed = 20240611;
const int datafile_files = 4000;

// File n of the generator: the datafile after its magic, as made; the file
// as stored, packed or not, now and then cut or with a byte after its end;
// whether every field of it is one the library reads whole, and how many
// objects of each kind it holds.
struct generated_datafile_struct {
    std::string bytes, file;
    storing how;
    bool whole, cut;
    std::vector<int> made;
};

generated_datafile_struct generated_datafile(int n)
{
    generator_class g(datafile_seed, n);
    generated_datafile_struct f;
    f.made.assign(kinds, 0);
    f.bytes = g.datafile(f.whole, f.made);
    f.how = (storing)g.pick<int>({unpacked_file, unpacked_file, packed_as_literals, packed_with_copies,
                                  packed_with_copies, packed_with_unset_copy});
    f.file = f.how == unpacked_file        ? "slh." + f.bytes
             : f.how == packed_as_literals ? "slh!" + lzss_pack(f.bytes, false)
             : f.how == packed_with_copies ? "slh!" + lzss_pack(f.bytes, true)
                                           : "slh!" + with_unset_copy(f.bytes, g);
    f.cut = g.chance(3);  // cut, or a byte after the end
    if (f.cut) {
        f.file = g.chance(50) ? f.file.substr(0, g.below((uint32_t)f.file.size())) : f.file + "x";
        f.whole = false;
    }
    return f;
}

class GeneratedDatafileTest : public TempFolderTest, public ::testing::WithParamInterface<int> {
protected:
    std::string path;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        path = dir + "/data.dat";
    }
};

// The 4000 datafiles of the seeded generator, a shard of them in each case
// (what the check passes of them all is counted below).  Every file
// generated whole is passed by the check and read by the library, packed or
// not; every one the check passes is loaded, used and freed; packed streams
// unpack in the check as in the library, and one that copies unset window
// bytes is refused.
TEST_P(GeneratedDatafileTest, EveryDatafileTheCheckPassesIsLoadedUsedAndFreed)
{
    const shard_part_struct files = part_of_shard(GetParam(), datafile_shards, datafile_files);
    int loaded = 0;
    for (int n = files.first; n < files.end; n++) {
        const generated_datafile_struct f = generated_datafile(n);
        ASSERT_TRUE(write_file_bytes(path, f.file)) << path << ": not written whole";
        const std::string what = "datafile " + std::to_string(n) + ", " + storing_names[f.how];
        if ((f.how == packed_as_literals || f.how == packed_with_copies) && f.file.size() >= 4) {
            std::vector<unsigned char> mine;
            std::string stream = f.file.substr(4);
            EXPECT_TRUE(lzss_unpack((const unsigned char*)stream.data(), stream.size(), 1u << 24, mine)) << what;
            EXPECT_EQ(std::string(mine.begin(), mine.end()), library_unpacked(path)) << what;
            if (!f.cut) EXPECT_EQ(std::string(mine.begin(), mine.end()), f.bytes) << what;
        }
        datafile_state state = check_datafile(path);
        if (f.how == packed_with_unset_copy && !f.cut) EXPECT_EQ(state, datafile_state::damaged) << what;
        if (f.whole && f.how != packed_with_unset_copy) EXPECT_EQ(state, datafile_state::intact) << what;
        if (state != datafile_state::intact) continue;
        DATAFILE* d = load_datafile(path.c_str());
        EXPECT_NE(d, nullptr) << what;
        if (!d) continue;
        use_loaded_datafile(d);
        unload_datafile(d);
        loaded++;
    }
    EXPECT_GE(loaded, 50);  // of 250 a shard, some 90 to 130 are loaded
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedDatafileTest, ::testing::Range(0, datafile_shards));

// What the check passes of all the generator's files, counted without the
// library (the shards above load and use them): every kind and storing, and
// fields at edges beyond the ordinary.  The bounds hold for other seeds of
// the generator as well.
class GeneratedDatafileCountTest : public TempFolderTest {};

TEST_F(GeneratedDatafileCountTest, TheCheckPassesEveryKindAndStoring)
{
    const std::string path = dir + "/data.dat";
    std::vector<int> passed(kinds, 0), passed_storing(storings, 0);
    int passed_unwhole = 0;
    for (int n = 0; n < datafile_files; n++) {
        const generated_datafile_struct f = generated_datafile(n);
        ASSERT_TRUE(write_file_bytes(path, f.file)) << path << ": not written whole";
        if (check_datafile(path) != datafile_state::intact) continue;
        for (int k = 0; k < kinds; k++) passed[k] += f.made[k] > 0;
        passed_storing[f.how]++;
        passed_unwhole += !f.whole;
    }
    // some 290 to 610 of each kind, 320 to 720 of each storing, 40 to 70
    // with fields at edges beyond the ordinary
    for (int k = 0; k < kinds; k++) EXPECT_GE(passed[k], 200) << kind_names[k];
    for (int s = 0; s < packed_with_unset_copy; s++) EXPECT_GE(passed_storing[s], 250) << storing_names[s];
    EXPECT_GE(passed_unwhole, 20);
}

}  // namespace
