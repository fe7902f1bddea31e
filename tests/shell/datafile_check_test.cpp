// The datafile's structure is checked before the library reads it: a cut or
// garbled datafile ends start-up with a message naming it, never a crash.
#include "shell/datafile_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/lzss_unpack.h"
#include "shell/paths.h"
#include "tests/shell/lzss_pack.h"
#include "tests/support/headless.h"
#include "tests/support/library_use.h"

namespace {

// Datafiles by bytes: big-endian numbers, objects with equal sizes.
std::string be16(uint32_t v) { return {(char)(v >> 8), (char)v}; }
std::string be32(uint32_t v) { return be16(v >> 16) + be16(v & 0xffff); }

std::string object(const std::string& kind, const std::string& body, const std::string& properties = "")
{
    return properties + kind + be32((uint32_t)body.size()) + be32((uint32_t)body.size()) + body;
}

std::string property(const std::string& kind, const std::string& text)
{
    return "prop" + kind + be32((uint32_t)text.size()) + text;
}

std::string datafile(const std::vector<std::string>& objects)
{
    std::string s = "slh.ALL." + be32((uint32_t)objects.size());
    for (const std::string& o : objects) s += o;
    return s;
}

// A font range of 2 x 3 glyphs, each glyph_bytes long.
std::string font_range(int flag, uint32_t first, uint32_t last, size_t glyph_bytes)
{
    std::string s = std::string(1, (char)flag) + be32(first) + be32(last);
    for (uint32_t c = first; c <= last; c++) s += be16(2) + be16(3) + std::string(glyph_bytes, '\x05');
    return s;
}

std::string font_object(const std::vector<std::string>& ranges)
{
    std::string s = be16(0) + be16((uint32_t)ranges.size());
    for (const std::string& r : ranges) s += r;
    return object("FONT", s);
}

// A glyph w x h of a range flagged flag, with the bytes the library reads
// for it: in a one-colour range (flag 1 or 255) a bit a pixel, each row in
// whole bytes; in a colour one a pixel's stored bytes (flag 0 is 8 bits, 32
// bits are three bytes).  The bytes mix set and unset pixels.
std::string glyph(int flag, uint32_t w, uint32_t h)
{
    const bool mono = flag == 1 || flag == 255;
    const size_t pixel_bytes = (flag == 0 || flag == 8) ? 1 : (flag == 15 || flag == 16) ? 2 : 3;
    const size_t n = mono ? (w + 7) / 8 * h : (size_t)w * h * pixel_bytes;
    std::string s = be16(w) + be16(h);
    for (size_t i = 0; i < n; i++) s += (char)((i * 37 + 0x5a) & 0xff);
    return s;
}

// A range flagged flag, said to hold characters first to last, with these
// glyphs (as many as it says, unless a case lies about them).
std::string glyph_range(int flag, uint32_t first, uint32_t last, const std::vector<std::string>& glyphs)
{
    std::string s = std::string(1, (char)flag) + be32(first) + be32(last);
    for (const std::string& g : glyphs) s += g;
    return s;
}

// An object of data inside this many datafiles, each nested in the next.
std::string nested_data(int datafiles)
{
    std::string o = object("DATA", "ab");
    for (int k = 0; k < datafiles; k++) o = object("FILE", be32(1) + o);
    return o;
}

class DatafileCheckTest : public HeadlessTest {
protected:
    std::string root, exe, dat_path, built;
    const char* saved_arg = nullptr;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // A folder named as players name theirs: with a UTF-8 letter and a
        // byte that is no UTF-8 at all.
        char pattern[] = "/tmp/kelvoran_t\xc3\xa9l\xc3\xa9" "chargements_\xff_XXXXXX";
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
    // A black screen holding the text in the built-in font, cut into lines;
    // each letter of the folder's name shown once: "é" as the font's own
    // (code 0xe9), the byte 0xff as a '?'.
    bool screen_shows(std::string text) const
    {
        BITMAP* want = create_bitmap(screen->w, screen->h);
        clear_to_color(want, makecol(0, 0, 0));
        for (size_t at; (at = text.find("\xc3\xa9")) != std::string::npos;) text.replace(at, 2, "\xe9");
        for (size_t at; (at = text.find('\xff')) != std::string::npos;) text[at] = '?';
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
    // The check passes these bytes, and the library reads them; what it
    // loaded is used as the game uses it (pictures drawn, text written in
    // every font) and freed, so that under valgrind its drawers and its
    // freeing are seen at work too.
    void expect_read_and_used(const std::string& bytes, const std::string& what)
    {
        write(bytes);
        EXPECT_EQ(check_datafile(dat_path), datafile_state::intact) << what;
        DATAFILE* loaded = load_datafile(dat_path.c_str());
        EXPECT_NE(loaded, nullptr) << what;
        if (!loaded) return;
        use_loaded_datafile(loaded);
        unload_datafile(loaded);
    }
    // Each case of a table with what, bytes and intact: read and used by the
    // library when intact, else refused.
    template <class cases_type> void expect_each_as_told(const cases_type& cases)
    {
        for (auto& c : cases) {
            if (c.intact)
                expect_read_and_used(c.bytes, c.what);
            else
                expect_refused(c.bytes, c.what);
        }
    }
};

TEST_F(DatafileCheckTest, TheBuiltDatafileAndItsPackedFormAreSound)
{
    write(built);
    EXPECT_EQ(check_datafile(dat_path), datafile_state::intact);
    std::string whole = packed();
    ASSERT_EQ(whole.compare(0, 4, "slh!"), 0);
    write(whole);
    EXPECT_EQ(check_datafile(dat_path), datafile_state::intact);
    ASSERT_EQ(load_data(), 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_NE(font_small, nullptr);
    use_loaded_datafile(dat);  // its fonts and bitmap drawn as the game draws them
}

// Cut at any byte the datafile is refused: every cut is checked, one in a
// hundred, packed or not, is also handed to start-up as a file.
TEST_F(DatafileCheckTest, EveryCutIsRefused)
{
    const unsigned char* after_magic = (const unsigned char*)built.data() + 4;
    for (size_t n = 0; n < built.size() - 4; n++)
        ASSERT_EQ(check_unpacked_datafile(after_magic, n), datafile_state::damaged) << "cut at " << n + 4;
    EXPECT_EQ(check_unpacked_datafile(after_magic, built.size() - 4), datafile_state::intact);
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
    size_t font = built.find("FONT_MED_BMP") + 12;  // past the font's name
    ASSERT_NE(bmp, std::string::npos);
    ASSERT_EQ(built.compare(font, 4, "FONT"), 0);
    struct { const char* what; size_t at; std::string bytes; } cases[] = {
        {"a bitmap of depth 7", bmp + 12, std::string("\0\x07", 2)},
        {"a bitmap 60000 wide", bmp + 14, "\xea\x60"},
        {"an object packed one by one", bmp + 8, "\xff\xff\xfc\xfa"},
        {"sizes that differ", bmp + 8, std::string("\0\0\x03\x05", 4)},
        {"a bitmap read as a sample", bmp, "SAMP"},
        {"a font in an old format", font + 12, std::string("\0\x08", 2)},
        {"a range flag the library fails on", font + 16, "\x02"},
        {"a glyph 65535 wide", font + 25, "\xff\xff"},
        {"a range that ends before it starts", font + 21, std::string("\0\0\0\x10", 4)},
    };
    for (auto& c : cases) {
        std::string bytes = built;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        expect_refused(bytes, c.what);
    }
}

// Kinds the check has no layout for are whole when their sizes are; the
// library's own kinds are walked as their layouts say, colour fonts too; a
// list's end marker (-1) as the type of an object or property is damage;
// datafiles nest eight deep at most.
TEST_F(DatafileCheckTest, ObjectsAreCheckedByTheirKind)
{
    const std::string end(4, '\xff');
    const std::string sample = be16(8) + be16(11025) + be32(4) + "abcd";
    const std::string stereo_sample = be16((uint32_t)-16 & 0xffff) + be16(22050) + be32(2) + "abcdefgh";
    std::string midi = be16(96) + be32(4) + "\x90\x40\x40\x01";
    for (int track = 1; track < 32; track++) midi += be32(0);
    const std::string sprite = be16(8) + be16(2) + be16(2) + "abcd";
    struct { const char* what; std::string bytes; bool intact; } cases[] = {
        {"a property typed -1 (the fuzz find)",
         file_bytes(source_file("tests/fuzz/corpus/datafile/property_type_end.dat")), false},
        {"a property typed -1", datafile({object("DATA", "abcd", property(end, "x"))}), false},
        {"an object typed -1", datafile({object("DATA", "ab"), object(end, "abcd"), object("DATA", "cd")}), false},
        {"an unknown kind with a name", datafile({object("XYZW", "hello", property("NAME", "thing"))}), true},
        {"a palette, a patch and the grabber's info", datafile({object("PAL ", std::string(1024, '\x3f')),
                                                                object("PAT ", "x"), object("info", "")}), true},
        {"an unknown kind running past the file",
         datafile({"XYZW" + be32(64) + be32(64) + "short"}), false},
        {"a sample", datafile({object("SAMP", sample), object("SAMP", stereo_sample)}), true},
        {"a sample longer than its bytes", datafile({object("SAMP", be16(8) + be16(11025) + be32(0x7fffffff) + "abcd")}),
         false},
        {"a sample of 7 bits", datafile({object("SAMP", be16(7) + be16(11025) + be32(4) + "abcd")}), false},
        {"a MIDI object", datafile({object("MIDI", midi)}), true},
        {"a MIDI track past its object", datafile({object("MIDI", be16(96) + be32(0x7ffffff0) + "abcd")}), false},
        {"datafiles nested eight deep", datafile({nested_data(8)}), true},
        {"datafiles nested nine deep", datafile({nested_data(9)}), false},
        {"compiled sprites", datafile({object("CMP ", sprite), object("XCMP", sprite)}), true},
        {"a compiled sprite of 4000 x 4000", datafile({object("CMP ", be16(8) + be16(4000) + be16(4000) + "abcd")}),
         false},
        {"a run-length sprite", datafile({object("RLE ", be16(8) + be16(2) + be16(1) + be32(4) + "\x7f\x01\x02\x03")}),
         false},
        {"a monochrome font", datafile({font_object({font_range(1, 32, 33, 3)})}), true},
        {"colour fonts of 8, 16 and 24 bits",
         datafile({font_object({font_range(8, 32, 33, 6), font_range(0, 40, 40, 6)}),
                   font_object({font_range(16, 32, 32, 12), font_range(15, 33, 33, 12)}),
                   font_object({font_range(24, 32, 32, 18), font_range(32, 33, 33, 18)})}),
         true},
        {"a colour glyph cut short", datafile({font_object({font_range(16, 32, 32, 11)})}), false},
        {"a colour range flagged 2", datafile({font_object({font_range(2, 32, 32, 6)})}), false},
        {"a colour range after a monochrome one", datafile({font_object({font_range(1, 32, 32, 3), font_range(8, 33, 33, 6)})}),
         false},
        {"a monochrome range after a colour one", datafile({font_object({font_range(8, 32, 32, 6), font_range(1, 33, 33, 3)})}),
         false},
    };
    expect_each_as_told(cases);
}

// Fonts as the library reads, draws and frees them, case by case: what it
// draws and frees soundly is whole, and is read, written in (every character
// of every range, inside and partly off each edge) and freed; the rest is
// refused, and start-up ends naming the datafile.  Glyphs are pictures to the
// check, 1 to largest_picture_side pixels each way: the one-colour glyph
// drawer never ends a row of a glyph 0 wide (nor of one 32768 or more, whose
// width it holds in a short, as negative) and draws rows without end when the
// height is negative to it.  Ranges hold characters 0 to 0x7ffffffe: the
// library keeps a range's start and the character past its end in ints, so
// that a range reaching 0x7fffffff ends below its start (never drawn, its
// glyphs never freed) and one past it is of characters below 0.
TEST_F(DatafileCheckTest, FontsAreWholeWhenTheLibraryDrawsAndFreesThemSoundly)
{
    auto glyphs = [](int flag, int count, uint32_t w, uint32_t h) {
        return std::vector<std::string>((size_t)count, glyph(flag, w, h));
    };
    auto one = [](const std::string& range) { return datafile({font_object({range})}); };
    const std::string colour_depths = datafile({font_object({
        glyph_range(8, 'A', 'B', glyphs(8, 2, 1, 1)), glyph_range(0, 'C', 'C', glyphs(0, 1, 1, 1)),
        glyph_range(15, 'D', 'D', glyphs(15, 1, 1, 1)), glyph_range(16, 'E', 'F', glyphs(16, 2, 3, 5)),
        glyph_range(24, 'G', 'G', glyphs(24, 1, 1, 1)), glyph_range(32, 'H', 'I', glyphs(32, 2, 4, 2))})});
    const std::string colour_sides = datafile({font_object({glyph_range(8, 'a', 'a', {glyph(8, 4096, 1)}),
                                                             glyph_range(16, 'b', 'b', {glyph(16, 1, 4096)})})});
    struct { const char* what; std::string bytes; bool intact; } cases[] = {
        {"one-colour glyphs of 1 x 1", one(glyph_range(1, 'A', 'C', glyphs(1, 3, 1, 1))), true},
        {"one-colour glyphs 9 wide (two bytes a row) and 4096 wide",
         one(glyph_range(1, 'A', 'B', {glyph(1, 9, 3), glyph(1, 4096, 2)})), true},
        {"a one-colour glyph 4096 high", one(glyph_range(1, 'A', 'A', {glyph(1, 3, 4096)})), true},
        {"one-colour ranges flagged 1 and 255 (the library's two one-colour flags)",
         datafile({font_object({glyph_range(1, 'A', 'B', glyphs(1, 2, 5, 7)),
                                glyph_range(255, 'C', 'D', glyphs(255, 2, 6, 7))})}),
         true},
        {"colour glyphs at 8 bits (flagged 8 and 0), 15, 16, 24 and 32", colour_depths, true},
        {"colour glyphs 4096 wide and 4096 high", colour_sides, true},
        {"ranges out of order", datafile({font_object({glyph_range(1, 'x', 'z', glyphs(1, 3, 5, 6)),
                                                        glyph_range(1, 'a', 'c', glyphs(1, 3, 5, 6))})}),
         true},
        {"overlapping ranges (the library draws from the first, frees both)",
         datafile({font_object({glyph_range(1, 'a', 'e', glyphs(1, 5, 5, 6)),
                                glyph_range(1, 'c', 'g', glyphs(1, 5, 7, 6))})}),
         true},
        {"a range from character 0", one(glyph_range(1, 0, 2, glyphs(1, 3, 4, 4))), true},
        {"a range of the last character the library holds, 0x7ffffffe",
         one(glyph_range(1, 0x7ffffffe, 0x7ffffffe, glyphs(1, 1, 4, 4))), true},
        {"a one-colour glyph 0 wide", one(glyph_range(1, 'A', 'B', {glyph(1, 5, 8), glyph(1, 0, 8)})), false},
        {"a one-colour glyph 0 high", one(glyph_range(1, 'A', 'A', {glyph(1, 8, 0)})), false},
        {"a one-colour glyph 4097 wide", one(glyph_range(1, 'A', 'A', {glyph(1, 4097, 1)})), false},
        {"a one-colour glyph 4097 high", one(glyph_range(1, 'A', 'A', {glyph(1, 1, 4097)})), false},
        {"a one-colour glyph 32768 wide (negative in the library's short)",
         one(glyph_range(1, 'A', 'A', {glyph(1, 32768, 1)})), false},
        {"a one-colour glyph 32768 high", one(glyph_range(1, 'A', 'A', {glyph(1, 1, 32768)})), false},
        {"a one-colour glyph 65535 wide", one(glyph_range(255, 'A', 'A', {glyph(255, 65535, 1)})), false},
        {"a colour glyph 0 wide", one(glyph_range(8, 'A', 'A', {glyph(8, 0, 3)})), false},
        {"a colour glyph 0 high", one(glyph_range(16, 'A', 'A', {glyph(16, 3, 0)})), false},
        {"a colour glyph 4097 wide", one(glyph_range(8, 'A', 'A', {glyph(8, 4097, 1)})), false},
        {"a colour glyph 4097 high", one(glyph_range(8, 'A', 'A', {glyph(8, 1, 4097)})), false},
        {"a range from 0x7fffffff (the fuzz find's)",
         one(glyph_range(1, 0x7fffffff, 0x80000000, glyphs(1, 2, 4, 4))), false},
        {"a range of 0x7fffffff alone", one(glyph_range(1, 0x7fffffff, 0x7fffffff, glyphs(1, 1, 4, 4))), false},
        {"a range ending at 0x7fffffff", one(glyph_range(1, 0x7ffffffe, 0x7fffffff, glyphs(1, 2, 4, 4))), false},
        {"a range past 0x7fffffff", one(glyph_range(1, 0x80000000, 0x80000001, glyphs(1, 2, 4, 4))), false},
        {"a range of 0xffffffff", one(glyph_range(8, 0xffffffff, 0xffffffff, glyphs(8, 1, 4, 4))), false},
        {"a font of no ranges", datafile({object("FONT", be16(0) + be16(0))}), false},
        {"a range a glyph short", one(glyph_range(1, 'A', 'C', glyphs(1, 2, 4, 4))), false},
        {"a range a glyph long", one(glyph_range(1, 'A', 'B', glyphs(1, 3, 4, 4))), false},
        {"a range flagged 4 (the library's old 4-bit pictures)", one(glyph_range(4, 'A', 'A', glyphs(8, 1, 2, 2))),
         false},
        {"a colour range after one flagged 255",
         datafile({font_object({glyph_range(255, 'A', 'A', glyphs(255, 1, 4, 4)),
                                glyph_range(8, 'B', 'B', glyphs(8, 1, 4, 4))})}),
         false},
    };
    expect_each_as_told(cases);
    EXPECT_TRUE(screen_shows(dat_path + ": Damaged Datafile"));
    // Loaded at another depth the colour glyphs are bitmaps of it, which the
    // library converts as it draws them at 16 bits.
    for (int depth : {8, 15, 24, 32}) {
        set_color_depth(depth);
        expect_read_and_used(colour_depths, "colour glyphs loaded at " + std::to_string(depth) + " bits");
        expect_read_and_used(colour_sides, "colour glyphs 4096 long loaded at " + std::to_string(depth) + " bits");
        set_color_depth(16);
    }
}

// The game's own datafile with the glyphs of "0-9.e" made 0 wide crashed
// the game at start-up, in its first notice: it is refused, and start-up
// ends with the message naming it.
TEST_F(DatafileCheckTest, TheGamesDatafileWithGlyphsZeroWideIsNamedAsDamaged)
{
    std::string bytes = file_bytes(source_file("tests/fuzz/corpus/datafile/data_001_zero_width_glyphs.dat"));
    ASSERT_GT(bytes.size(), 100u);
    expect_refused(bytes, "the game's datafile with glyphs 0 wide");
    EXPECT_TRUE(screen_shows(dat_path + ": Damaged Datafile"));
}

// Bytes a pixel takes by its stored depth, as the library's datafile reader
// reads them and its datafile tool writes them: 32 bits as three bytes of
// RGB, -32 (with alpha) as four.  Bitmaps and both kinds of compiled sprite
// store their depth in 16 bits; a colour font's range in a byte, which holds
// no -32 (224 is no depth to the library's reader).  One byte more or less
// is damage.
TEST_F(DatafileCheckTest, PixelsAreCountedByTheirStoredDepth)
{
    const struct { int depth, pixel_bytes; } depths[] = {{8, 1}, {15, 2}, {16, 2}, {24, 3}, {32, 3}, {-32, 4}};
    for (std::string kind : {"BMP ", "CMP ", "XCMP", "FONT"}) {
        for (auto d : depths) {
            for (int extra : {0, -1, 1}) {
                size_t n = (size_t)(2 * 3 * d.pixel_bytes + extra);  // 2 x 3 pixels
                bool glyph = kind == "FONT";
                std::string bytes =
                    glyph ? datafile({font_object({font_range(d.depth & 255, 32, 32, n)})})
                          : datafile({object(kind, be16((uint32_t)d.depth & 0xffff) + be16(2) + be16(3) +
                                                       std::string(n, '\x05'))});
                std::string what = kind + " at " + std::to_string(d.depth) + " bits, " + std::to_string(n) + " bytes";
                if (extra != 0 || (glyph && d.depth < 0)) {
                    expect_refused(bytes, what);
                    continue;
                }
                expect_read_and_used(bytes, what);
            }
        }
    }
}

// The items of a stream for bytes: literals for all but a copy in place of
// the bytes from at on.
std::vector<lzss_item> with_copy(const std::string& bytes, size_t at, lzss_item copy)
{
    std::vector<lzss_item> items;
    for (size_t k = 0; k < bytes.size(); k++) {
        if (k == at) items.push_back(copy);
        if (k < at || k >= at + copy.length) items.push_back(lzss_literal((unsigned char)bytes[k]));
    }
    return items;
}

// Packed files are unpacked by the check, not by the library, yet to the
// same bytes: window bytes copied at the edges of what is set (the zeros
// the window starts with, the byte just written, the window's wrap, a copy
// from 4096 bytes back), streams that end inside an item, and the built
// datafile packed by the library and by the tests' packer.
TEST_F(DatafileCheckTest, PackedFilesAreUnpackedAsTheLibraryUnpacksThem)
{
    std::string pattern;
    for (int k = 0; k < 5000; k++) pattern += (char)(k * 7 % 251);
    std::vector<lzss_item> eighteen_first;
    for (int k = 0; k < 18; k++) eighteen_first.push_back(lzss_literal((unsigned char)('a' + k)));
    eighteen_first.push_back(lzss_copy(4095, 6));  // the 18th byte, then the start's zeros
    std::vector<lzss_item> far_back = lzss_items(pattern, false);
    far_back.push_back(lzss_copy(lzss_position_of(5000 - 4096), 18));
    std::string built_stream = built.substr(4);
    struct { const char* what; std::string stream; } cases[] = {
        {"the built datafile packed by the library", packed().substr(4)},
        {"the built datafile as literals", lzss_pack(built_stream, false)},
        {"the built datafile with copies", lzss_pack(built_stream, true)},
        {"zeros copied from the start's zeros", lzss_pack(std::string(100, '\0'), true)},
        {"the last zero, then each byte just written", lzss_stream({lzss_copy(4077, 18), lzss_copy(4079, 18)})},
        {"a byte, then itself again and again", lzss_stream({lzss_literal('x'), lzss_copy(4078, 18)})},
        {"the window's last byte once written, then its first", lzss_stream(eighteen_first)},
        {"a copy from 4096 bytes back", lzss_stream(far_back)},
        {"a stream ending after a flag byte", lzss_stream({lzss_literal('a')}) + '\x00'},
        {"a stream ending inside a copy", lzss_stream({lzss_literal('a'), lzss_copy(4078, 3)}).substr(0, 3)},
        {"a flag byte with items missing", lzss_stream({lzss_literal('a'), lzss_literal('b')})},
        {"nothing after the magic", ""},
    };
    for (auto& c : cases) {
        write("slh!" + c.stream);
        std::vector<unsigned char> mine;
        EXPECT_TRUE(lzss_unpack((const unsigned char*)c.stream.data(), c.stream.size(), 1u << 20, mine)) << c.what;
        EXPECT_EQ(std::string(mine.begin(), mine.end()), library_unpacked(dat_path)) << c.what;
    }
    std::vector<unsigned char> bytes;
    std::string stream = lzss_pack(built_stream, true);
    auto at = (const unsigned char*)stream.data();
    EXPECT_EQ(lzss_unpack(at, stream.size(), built_stream.size(), bytes), true) << "unpacked to the largest size";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), built_stream);
    bytes.clear();
    EXPECT_EQ(lzss_unpack(at, stream.size(), built_stream.size() - 1, bytes), false) << "a byte past the largest";
}

// The library's unpacker sets only the window bytes below 4078 before it
// starts; a copy that reads one of the others before the stream has
// written it would hand on leftover memory, here as a property's type.
// Such a file is refused, its neighbours at the edge are whole.
TEST_F(DatafileCheckTest, CopiesOfWindowBytesNeverSetAreRefused)
{
    expect_refused(file_bytes(source_file("tests/fuzz/corpus/datafile/lzss_unset_pixels.dat")),
                   "the fuzz find: a bitmap's pixels from unset window bytes");
    // "ALL.", a count of 1, "prop", then the property's type at byte 12
    const std::string bytes = datafile({object("DATA", "abcd", property("NAME", "name"))}).substr(4);
    struct { const char* what; size_t at; unsigned position, length; bool intact; } cases[] = {
        {"the first byte not yet written", 12, 4090, 4, false},
        {"the window's last byte", 12, 4095, 3, false},
        {"unset bytes, then the wrap to set ones", 12, 4093, 4, false},
        {"the first of the unset bytes, first thing", 0, 4078, 4, false},
        {"a byte ahead of the first unset one", 13, 4092, 3, false},
        {"the byte just written", 12, 4089, 4, true},
        {"the start's zeros", 12, 4074, 4, true},
        {"the start's last zeros, then the first bytes written", 12, 4076, 4, true},
    };
    for (auto& c : cases) {
        std::string stream = lzss_stream(with_copy(bytes, c.at, lzss_copy(c.position, c.length)));
        if (!c.intact) {
            expect_refused("slh!" + stream, c.what);
            continue;
        }
        write("slh!" + stream);
        EXPECT_EQ(check_datafile(dat_path), datafile_state::intact) << c.what;
        std::vector<unsigned char> mine;
        lzss_unpack((const unsigned char*)stream.data(), stream.size(), 1u << 20, mine);
        EXPECT_EQ(std::string(mine.begin(), mine.end()), library_unpacked(dat_path)) << c.what;
        expect_read_and_used("slh!" + stream, c.what);
    }
    // Bytes the vector already holds were not written by the stream: a copy
    // of the first unset byte is refused after them too, and the largest
    // size counts only what the stream puts out, in literals and in copies.
    const unsigned char first_unset_first[] = {0x00, 0xee, 0xf0};
    struct { const char* what; std::string stream, unpacked; } bounded[] = {
        {"literals", lzss_pack("abc", false), "abc"},
        {"a literal, then copies of it", lzss_stream({lzss_literal('a'), lzss_copy(4078, 5)}), "aaaaaa"},
    };
    for (size_t held : {0, 100}) {
        std::vector<unsigned char> out(held, 'h');
        EXPECT_FALSE(lzss_unpack(first_unset_first, sizeof first_unset_first, 1u << 20, out)) << held << " held";
        for (auto& b : bounded) {
            out.assign(held, 'h');
            EXPECT_TRUE(lzss_unpack((const unsigned char*)b.stream.data(), b.stream.size(), b.unpacked.size(), out))
                << b.what << ", " << held << " held";
            EXPECT_EQ(std::string(out.begin(), out.end()), std::string(held, 'h') + b.unpacked)
                << b.what << ", " << held << " held";
        }
    }
}

// Every seed of the datafile fuzz target goes through the check and, when
// the check passes it, through the library's reader, its drawers (every
// bitmap drawn, every font written in) and its freeing; under valgrind
// (ctest's "valgrind" label) this shows the library's reads and writes sound
// and nothing leaked.  The files the library's own datafile tool wrote are
// whole, and so are fonts of each kind (one-colour ranges flagged 1 and 255,
// colour ones at every depth); the faults found stay refused: the property the library leaked, the
// one-colour glyphs 0 wide whose drawing never ended (in a font of their own
// and in the game's own datafile) and the range from 0x7fffffff that the
// library never drew or freed.
TEST_F(DatafileCheckTest, EverySeedTheCheckPassesIsReadByTheLibrary)
{
    const std::map<std::string, datafile_state> known = {
        {"two_objects.dat", datafile_state::intact},      {"property_type_end.dat", datafile_state::damaged},
        {"tool_bitmap_24.dat", datafile_state::intact},   {"tool_bitmap_32.dat", datafile_state::intact},
        {"tool_bitmap_alpha_32.dat", datafile_state::intact}, {"tool_compiled_32.dat", datafile_state::intact},
        {"tool_xcompiled_32.dat", datafile_state::intact},
        {"font_glyph_zero_width.dat", datafile_state::damaged},
        {"font_range_int_max.dat", datafile_state::damaged},
        {"data_001_zero_width_glyphs.dat", datafile_state::damaged},
        {"fonts_of_each_kind.dat", datafile_state::intact},
        {"lzss_unset_pixels.dat", datafile_state::damaged},
        {"packed_two_objects.dat", datafile_state::intact},
    };
    size_t seen = 0;
    for (const auto& seed : std::filesystem::directory_iterator(source_file("tests/fuzz/corpus/datafile"))) {
        std::string name = seed.path().filename().string();
        write(file_bytes(seed.path().string()));
        datafile_state state = check_datafile(dat_path);
        auto expected = known.find(name);
        if (expected != known.end()) {
            EXPECT_EQ(state, expected->second) << name;
            seen++;
        }
        if (state == datafile_state::intact) expect_read_and_used(file_bytes(seed.path().string()), name);
    }
    EXPECT_EQ(seen, known.size());
}

// The library reads a datafile without the game's objects well: start-up
// names it and goes on.
TEST_F(DatafileCheckTest, AWrongDatafileNamesItsPath)
{
    write(datafile({object("XYZW", "hello")}));
    int waits = key_waits_so_far();
    EXPECT_EQ(load_data(), 0);
    EXPECT_NE(dat, nullptr);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_TRUE(screen_shows(dat_path + ": Wrong Datafile"));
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
