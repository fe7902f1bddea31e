// Level sources: one small source gives exactly the expected level file, and
// every kind of bad source stops the build with its place and a plain reason.
#include <gtest/gtest.h>

#include <string>

#include "level/level_writer.h"
#include "platform/i_ttf.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"
#include "tools/levels/level_output.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_reader.h"

namespace {

const char* test_legend =
    "// a legend for the tests\n"
    ".: empty\n"
    "#: solid, layer1 dirt.bmp\n"
    "H: ladder\n"
    "/: ramp up right, layer1 ramp.bmp\n"
    "E: exit\n"
    "r: red bear\n"
    "h: heart\n";

// Lines 1 to 16; the bad cases below change one piece of it.
const char* tiny_source =
    "[level]\n"                                   // 1
    "title: Tiny\n"                               // 2
    "levelshot: tiny.bmp\n"                       // 3
    "time limit: 6000\n"                          // 4
    "\n"                                          // 5
    "[map 1]\n"                                   // 6
    "title: Room\n"                               // 7
    "player start: 0 10\n"                        // 8
    "bg color: 1 2 3\n"                           // 9
    "background 1: hill.bmp, loop x, offset 0 4\n"  // 10
    "\n"                                          // 11
    "[grid]\n"                                    // 12
    "......\n"                                    // 13
    ".h..E.\n"                                    // 14
    ".r/.E.\n"                                    // 15
    "##.###\n";                                   // 16: nothing under the ramp's low end

// The exact bytes expected from building tiny_source, compared whole. Each layer's 24 cells (4
// rows of 6) are written ten per line, giving lines of 10, 10 and 4. Cell index is row times 6
// plus column: the '/' at column 2, row 2 is index 14 and holds tile 1 (ramp.bmp) in layer1. The
// '#' cells of the bottom row, indices 18, 19 and 21 to 23, hold tile 2 (dirt.bmp). In [boundrys]
// the two 'E' cells, indices 10 and 16, hold 100.
const char* tiny_level_file =
    "//.lv2 file for Kelvoran by the Kelvoran developers\n"
    "// kelvoran.test\n"
    "// questions? comments? levels@kelvoran.test\n"
    "\n"
    "[params]\n"
    "title: Tiny\n"
    "time limit: 6000\n"
    "gold time: 999999\n"
    "silver time: 999999\n"
    "bronze time: 999999\n"
    "number of maps: 1\n"
    "levelshot: \"tiny.bmp\"\n"
    "\n"
    "[enemies]\n"
    "1 red bear (18,23)\n"
    "\n"
    "[power_ups]\n"
    "1 heart (16,16)\n"
    "\n"
    "[////////////////]\n"
    "[////////////////]\n"
    "\n"
    "[map 1]\n"
    "\n"
    "[params]\n"
    "title: Room\n"
    "height: 4\n"
    "width: 6\n"
    "time limit: 99999\n"
    "spawn x: 0\n"
    "spawn y: 10\n"
    "camera start x: 0\n"
    "camera start y: 0\n"
    "camera max x: -1\n"
    "camera max y: -1\n"
    "camera min x: -1\n"
    "camera min y: -1\n"
    "bg color: 1,2,3\n"
    "\n"
    "[tile_index]\n"
    "1 \"ramp.bmp\"\n"
    "2 \"dirt.bmp\"\n"
    "\n"
    "[ramp 1]\n"
    "bottom x: 2\n"
    "bottom y: 2\n"
    "top x: 2\n"
    "top y: 2\n"
    "\n"
    "[background 1]\n"
    "img: \"hill.bmp\"\n"
    "loop x\n"
    "don't loop y\n"
    "x offset: 0\n"
    "y offset: 4\n"
    "x speed: 0\n"
    "y speed: 0\n"
    "rate: 0.75\n"
    "\n"
    "[layer1]\n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 1 0 0 0 2 2 \n"
    "0 2 2 2 \n"
    "\n"
    "[layer2]\n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 \n"
    "\n"
    "[layer3]\n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 \n"
    "\n"
    "[boundrys]\n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "100 0 0 0 0 0 100 0 11 11 \n"
    "0 11 11 11 \n"
    "\n"
    "[environment]\n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 0 0 0 0 0 0 \n"
    "0 0 0 0 \n";

// The fixture for every test below. SetUp starts headless mode and reads test_legend into shared.
// TearDown empties the map, level enemy and power-up state that a build or a write may leave
// behind, so no test sees another's map.
class LevelSource : public ::testing::Test {
protected:
    // The shared legend that fault_of and the tests hand to build_level; each test gets a freshly
    // read copy.
    legend_class shared;
    void SetUp() override
    {
        headless_start(32);  // map colours packed exactly
        source_error_struct error;
        // A fatal failure in SetUp makes gtest skip the test body, so a legend that stops reading
        // is reported once with its place instead of as a cascade of wrong faults.
        ASSERT_TRUE(read_legend_file(test_legend, "test.legend", shared, error)) << error.text();
    }
    void TearDown() override
    {
        // The clean-up runs before headless_stop, while the headless mode begun in SetUp is still
        // running.
        destroy_map_graphics();
        current_map.clear();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        headless_stop();
    }
    // The first fault of a source, "" when it builds.
    std::string fault_of(const std::string& text, bool title_level = false)
    {
        // Runs both stages in order and returns the first fault. A reading fault returns before
        // any build is tried. A build fault is checked only on a source that reads. For example, a
        // row with an unknown character reads but fails the build, while settings before [level]
        // fail the reading.
        source_level_struct source;
        source_error_struct error;
        if (!read_level_source(text, "bad.level", source, error)) return error.text();
        built_level_struct built;
        build_options_struct options;
        // Only title_level is set; game_folder and chooser_font keep their defaults, so the cases
        // here never need picture files or a font.
        options.title_level = title_level;
        if (!build_level(source, shared, options, built, error)) return error.text();
        return "";
    }
};

// text with from replaced by to (nothing changed when from is "")
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // with_legend passes an empty from when it only adds a legend line and changes nothing in the
    // grid.
    if (from.empty()) return text;
    size_t at = text.find(from);
    // A from that is not in the text fails the test, so a mistyped case cannot quietly test the
    // unchanged source and report a wrong pass. The text is then returned as it was.
    EXPECT_NE(at, std::string::npos) << from;
    // Only the first match is replaced. "title: Tiny" therefore hits the level's title and never
    // the map's, and "title: Room" is needed to reach the map's title.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Every change starts from the unchanged tiny_source, so each case differs from the good source in
// just the pieces it names.
std::string changed(const std::string& from, const std::string& to) { return replaced(tiny_source, from, to); }

// The tiny source with a legend line of its own (line 6, the map from line 7)
// and from changed to to.
std::string with_legend(const std::string& line, const std::string& from, const std::string& to)
{
    return replaced(changed("\n[map 1]", "[legend]\n" + line + "\n[map 1]"), from, to);
}

// Reads, builds and writes tiny_source, then compares the written file with tiny_level_file byte
// for byte. The temporary game folder is created before the write so that the file lands in it and
// can be read back. The check on ".part" expects that name to read as empty once the write is
// done.
TEST_F(LevelSource, ASmallSourceGivesExactlyThisLevelFile)
{
    source_level_struct source;
    source_error_struct error;
    ASSERT_TRUE(read_level_source(tiny_source, "tiny.level", source, error)) << error.text();
    built_level_struct built;
    ASSERT_TRUE(build_level(source, shared, build_options_struct(), built, error)) << error.text();
    temp_game_folder_class folder;
    std::string message;
    ASSERT_TRUE(write_level_file(built, "tiny.lv2", message)) << message;
    EXPECT_EQ(folder.read("levels and maps/tiny.lv2"), tiny_level_file);
    EXPECT_EQ(folder.read("levels and maps/tiny.lv2.part"), "");  // nothing left beside it
}

// One case: what labels a failing check, text is the whole source, and fault is the exact expected
// message, where "" means the source must build. title_level defaults to false, so only the
// title-level case sets it.
struct bad_source_struct {
    const char* what;
    std::string text;
    const char* fault;  // the whole message, place included
    bool title_level = false;
};

TEST_F(LevelSource, EveryBadSourceStopsTheBuildWithItsPlaceAndAReason)
{
    // Places are line:column, both counted from 1, and columns count characters, not bytes. In the
    // "€hé" row the '€' is column 1. In "Q: layer1 café.bmp, sticky" the word "sticky" is at
    // column 21: "Q: layer1 " is 10 characters, "café.bmp" 8 and ", " 2. Counting bytes would give
    // 22. Indentation also counts, so "  door 1: map  9" points at its "9" in column 16 and the
    // unindented door at its "2" in column 13. Coordinates near 2147483640 must give the same
    // message as any other place outside the map.
    const bad_source_struct cases[] = {
        {"unknown character", changed(".h..E.", ".h..x."), "bad.level:14:5: unknown character 'x': no legend gives it"},
        {"blank in a row", changed(".h..E.", ".h. E."), "bad.level:14:4: unknown character ' ': no legend gives it"},
        {"a NUL byte in a row", changed(".h..E.", std::string(".h\0.E.", 6)),
         "bad.level:14:3: unknown character U+0000: no legend gives it"},
        {"a UTF-8 character in a row", changed(".h..E.", ".h\xC3\xA9" ".E."),
         "bad.level:14:3: unknown character '\xC3\xA9' (U+00E9): no legend gives it"},
        {"a UTF-8 character after another", changed(".h..E.", "\xE2\x82\xAC" "h\xC3\xA9" ".E."),
         "bad.level:14:1: unknown character '\xE2\x82\xAC' (U+20AC): no legend gives it"},
        {"a byte that begins no character", changed(".r/.E.", ".r/.E\xFF"),
         "bad.level:15:6: unknown character byte 0xFF: no legend gives it"},
        {"a NUL byte in the title", changed("title: Tiny", std::string("title: Ti\0ny", 12)),
         "bad.level:2:10: a title is printable UTF-8 text, not U+0000"},
        {"a byte that begins no UTF-8 character in the title", changed("title: Tiny", "title: Tin\xC3" "y"),
         "bad.level:2:11: a title is printable UTF-8 text, not byte 0xC3"},
        {"a control character after a UTF-8 one in a map's title", changed("title: Room", "title: R\xC3\xA9\x01m"),
         "bad.level:7:10: a title is printable UTF-8 text, not U+0001"},
        {"rows of unequal length", changed(".h..E.", ".h..E"),
         "bad.level:14:6: row is 5 characters long, the rows above are 6"},
        {"door to a map the level lacks", changed("time limit: 6000\n", "door 1: map 2, spawn 0 10\n"),
         "bad.level:4:13: door 1 leads to map 2, which the level does not have"},
        {"an indented door to a map the level lacks", changed("time limit: 6000\n", "  door 1: map  9, spawn 0 10\n"),
         "bad.level:4:16: door 1 leads to map 9, which the level does not have"},
        {"an indented door numbered 0", changed("time limit: 6000", "  door 0: map 1, spawn 0 10"),
         "bad.level:4:8: door numbers run from 1 to 999"},
        {"an indented camera zone out of range", changed("bg color: 1 2 3", "\tcamera zone 100000: x 5"),
         "bad.level:9:14: camera zone numbers run from 0 to 99999"},
        {"an indented ramp numbered below 0", changed("bg color: 1 2 3", "   ramp -1: bottom 1 1, top 2 2"),
         "bad.level:9:9: ramp numbers are 0 or more"},
        {"ramp cells that are not one slope", changed("......\n.h..E.\n.r/.E.", "......\n.h//E.\n.r//E."),
         "bad.level:14:3: these ramp cells are not a straight slope: every row of a ramp has the same number "
         "of cells, each row beginning where the row below it ends"},
        {"a map with no player start", changed("player start: 0 10\n", ""),
         "bad.level:6:1: map 1 has no \"player start:\""},
        {"a start inside a wall", changed("player start: 0 10", "player start: 0 20"),
         "bad.level:8:15: the bear would start inside a wall or outside map 1"},
        {"a start near the end of int", changed("player start: 0 10", "player start: 2147483640 2147483640"),
         "bad.level:8:15: the bear would start inside a wall or outside map 1"},
        {"a door's spawn near the end of int",
         changed("time limit: 6000", "door 1: map 1, spawn  2147483640 2147483640"),
         "bad.level:4:23: door 1 would put the bear inside a wall or outside map 1"},
        {"a playable level with no exit", changed(".h..E.\n.r/.E.", ".h....\n.r/..."),
         "bad.level:1:1: no map has an exit cell; a playable level needs one"},
        {"the title level with an exit", tiny_source,
         "bad.level:14:5: the title level has no doors, exits or camera zones (its tile triggers never run)", true},
        {"a shared character given again", changed("\n[map 1]", "[legend]\n#: ladder, layer1 x.bmp\n[map 1]"),
         "bad.level:6:1: '#' has a legend already (test.legend:3)"},
        {"a character of the level given twice", changed("\n[map 1]", "[legend]\nQ: exit, layer1 a.bmp\nQ: solid\n[map 1]"),
         "bad.level:7:1: 'Q' has a legend already (bad.level:6)"},
        {"two characters for one cell", changed("\n[map 1]", "[legend]\nQ: ladder\n[map 1]"),
         "bad.level:6:1: 'Q' means the same as 'H' (test.legend:4)"},
        {"an unknown legend part", changed("\n[map 1]", "[legend]\nQ: sticky\n[map 1]"),
         "bad.level:6:4: unknown legend part \"sticky\""},
        {"a UTF-8 file name before a bad legend part",
         changed("\n[map 1]", "[legend]\nQ: layer1 caf\xC3\xA9.bmp, sticky\n[map 1]"),
         "bad.level:6:21: unknown legend part \"sticky\""},
        {"an enemy off the map", changed("time limit: 6000", "enemy: map 1, red bear, 200 10"),
         "bad.level:4:25: the red bear would start outside map 1"},
        {"an enemy near the end of int", changed("time limit: 6000", "enemy: map 1, red bear, 2147483640 2147483640"),
         "bad.level:4:25: the red bear would start outside map 1"},
        {"a power-up near the end of int", changed("time limit: 6000", "power-up: map 1, heart, 0 2147483647"),
         "bad.level:4:25: the heart would start outside map 1"},
        {"an enemy on a map the level lacks", changed("time limit: 6000", "enemy: map 3, red bear, 20 10"),
         "bad.level:4:1: the level has no map 3"},
        {"maps out of order", changed("[map 1]", "[map 2]"),
         "bad.level:6:6: maps are numbered 1, 2, 3, ... in order: this one should be map 1"},
        {"no [grid] line", changed("[grid]\n", ""), "bad.level:12:1: the [grid] line before this grid row is missing"},
        {"no [map 1] line", changed("[map 1]\n", ""),
         "bad.level:6:1: \"title\" is given twice, or the [map 1] line before it is missing"},
        {"no [map 1] line before a map without a title", changed("[map 1]\ntitle: Room\n", ""),
         "bad.level:6:1: \"player start\" is a map's setting: the [map 1] line before it is missing"},
        {"no [map 1] line after [legend]", changed("\n[map 1]\n", "[legend]\nQ: code 77\n"),
         "bad.level:7:1: \"title\" is a map's setting: the [map 1] line before it is missing"},
        {"no [map 1] and [grid] lines", changed("[map 1]\ntitle: Room\nplayer start: 0 10\nbg color: 1 2 3\n"
                                               "background 1: hill.bmp, loop x, offset 0 4\n\n[grid]\n", ""),
         "bad.level:6:1: the [map 1] and [grid] lines before this grid row are missing"},
        {"no [map 2] line", std::string(tiny_source) + "\ntitle: Hall\nplayer start: 0 10\n[grid]\n..\n",
         "bad.level:18:1: \"title\" is given twice, or the [map 2] line before it is missing"},
        {"a NUL byte in a setting's name", changed("bg color: 1 2 3", std::string("bg\0color: 1 2 3", 15)),
         "bad.level:9:1: unknown map setting \"bg\\x00color\""},
        {"an unknown setting", changed("bg color: 1 2 3", "colour: 1 2 3"), "bad.level:9:1: unknown map setting \"colour\""},
        {"a setting given twice", changed("title: Room\n", "title: Room\ntitle: Hall\n"),
         "bad.level:8:1: \"title\" is given twice"},
        {"a number that is not one", changed("player start: 0 10", "player start: 0 ten"),
         "bad.level:8:17: \"ten\" is not a whole number"},
        {"a colour out of range", changed("bg color: 1 2 3", "bg color: 1 256 3"),
         "bad.level:9:13: a colour is three numbers from 0 to 255: red green blue"},
        {"a grid band of the wrong height", std::string(tiny_source) + "\n[grid]\n..\n..\n",
         "bad.level:19:1: this band has 2 rows, the first band of the map has 4"},
        {"a band header naming other columns", std::string(tiny_source) + "\n[grid columns 7 to 8]\n..\n..\n..\n..\n",
         "bad.level:18:15: this band begins at column 6"},
        {"settings before [level]", std::string("title: Tiny\n") + tiny_source,
         "bad.level:1:1: a level source begins with a [level] section"},
        {"a wall face under a ramp's low end", changed("##.###", "######"),
         "bad.level:16:3: a wall face toward the ramp in the cell under its low end (column 2, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall before a ramp's low end", changed(".r/.E.", ".#/.E."),
         "bad.level:15:2: a wall face toward the ramp in the cell before its low end (column 2, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall face under a ramp given by its ends", changed("bg color: 1 2 3", "bg color: 1 2 3\nramp 2: bottom 0 2, top 0 2"),
         "bad.level:17:1: a wall face toward the ramp in the cell under its low end (column 0, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall beyond a ramp's high end where the bear's body goes", changed(".h..E.", ".h.#E."),
         "bad.level:14:4: a wall face toward the ramp in the column beyond its high end (column 2, row 2) stops a "
         "bear walking off it; give this cell no faces but a top one"},
        {"a map without a grid", changed("\n[grid]\n......\n.h..E.\n.r/.E.\n##.###\n", ""), "bad.level:6:1: map 1 has no [grid]"},
        {"a solid cell under a ramp's upper cell", changed(".h..E.\n.r/.E.", ".h./E.\n.r/#E."),
         "bad.level:15:4: a face in a cell under the ramp whose low end is column 2, row 2 stops or catches a bear on "
         "it; give this cell no faces"},
        {"a top face under a ramp's upper cell", with_legend("g: one-way", ".h..E.\n.r/.E.", ".h./E.\n.r/gE."),
         "bad.level:16:4: a face in a cell under the ramp whose low end is column 2, row 2 stops or catches a bear on "
         "it; give this cell no faces"},
        {"a solid cell under the upper cell of a ramp rising left",
         with_legend("L: ramp up left", ".h..E.\n.r/.E.\n##.###", ".hL.E.\n.r#LE.\n##..##"),
         "bad.level:16:3: a face in a cell under the ramp whose low end is column 3, row 2 stops or catches a bear on "
         "it; give this cell no faces"},
        {"a wall face in a ramp's upper cell", with_legend("R: solid, ramp up right", ".h..E.", ".h.RE."),
         "bad.level:15:4: a face in a cell of the ramp whose low end is column 2, row 2 stops or catches a bear on "
         "it; give this cell no faces"},
        {"a background named out of its folder", changed("hill.bmp", "../../../etc/passwd"),
         "bad.level:10:15: the background picture \"../../../etc/passwd\" leaves the backgrounds' folder "
         "images/backgrounds/: give its file name alone"},
        {"a tile picture named out of its folder", with_legend("Q: layer2 ../../secret.bmp", "", ""),
         "bad.level:6:4: layer2's picture \"../../secret.bmp\" leaves the tile pictures' folder images/tiles/: give "
         "its file name alone"},
        {"a tile picture named as the folder above", with_legend("Q: exit, layer1 ..", "", ""),
         "bad.level:6:10: layer1's picture \"..\" leaves the tile pictures' folder images/tiles/: give its file name "
         "alone"},
        {"a levelshot named out of its folder", changed("tiny.bmp", "..\\tiny.bmp"),
         "bad.level:3:12: the levelshot \"..\\tiny.bmp\" leaves the snapshots' folder images/levels/: give its file "
         "name alone"},
        {"a start over nothing", changed("##.###", ".....#"),
         "bad.level:8:15: the bear would start over nothing: no top face, ladder or ramp in its columns down to the "
         "bottom of map 1"},
        {"a door's spawn over nothing", changed("time limit: 6000", "door 1: map 1, spawn 32 11"),
         "bad.level:4:22: door 1 would put the bear over nothing: no top face, ladder or ramp in its columns down to "
         "the bottom of map 1"},
        // The countdown holds no button, and a bear takes hold of a ladder only while up or down is held.
        {"a start over a ladder alone", changed("##.###", "H....#"),
         "bad.level:8:15: the bear would start over a ladder with nothing under it: no top face or ramp in its "
         "columns down to the bottom of map 1, and in the countdown no button is held to take hold of the ladder"},
        // A bear takes hold of a ladder under its centre only.
        {"a door's spawn beside a ladder", replaced(changed("time limit: 6000", "door 1: map 1, spawn 34 11"), "##.###",
                                                    "##.H.#"),
         "bad.level:4:22: door 1 would put the bear beside a ladder, over nothing: no top face or ramp in its "
         "columns, and no ladder under its centre, down to the bottom of map 1"},
    };
    // Slips the reader takes as they were meant: they build.
    const bad_source_struct fine[] = {
        {"a UTF-8 byte-order mark", std::string("\xEF\xBB\xBF") + tiny_source, ""},
        // No bear on the ramp meets the cells under the ground beside its high end.
        {"a solid cell under the ground beside a ramp's high end",
         with_legend("g: one-way", ".h..E.\n.r/.E.", ".h./gE\n.r/.#E"), ""},
        // A bear starting over a ramp lands on it, over a ladder falls through it to the ground.
        {"a start over a ladder with ground under it", changed(".r/.E.", "Hr/.E."), ""},
        // A bear that comes through a door holding up takes hold of a ladder under its centre.
        {"a door's spawn over a ladder alone", replaced(changed("time limit: 6000", "door 1: map 1, spawn 32 11"),
                                                        "##.###", "##H###"),
         ""},
        {"a start over a ramp alone", replaced(changed("player start: 0 10", "player start: 32 0"), "##.###", "......"),
         ""},
        {"indented comments", changed("title: Room\n", "  // the room: small\ntitle: Room\n\t// and low\n"), ""},
        {"an indented comment in [legend]", changed("\n[map 1]", "[legend]\n  // own cells\nQ: code 77\n[map 1]"), ""},
    };
    // The slips in fine must build. They run before the bad cases, so a reader that rejects a
    // byte-order mark or an indented comment shows up under its own label.
    for (const bad_source_struct& c : fine) EXPECT_EQ(fault_of(c.text, c.title_level), c.fault) << c.what;
    // The shared legend reads the same way.
    legend_class marked;
    source_error_struct error;
    // The legend reader takes the same slips: a byte-order mark and indented comments. A separate
    // legend_class is used so that shared, which the cases below build against, is left as it is.
    EXPECT_TRUE(read_legend_file("\xEF\xBB\xBF// marked\n  // indented\n.: empty\n", "marked.legend", marked, error))
        << error.text();
    legend_class other;
    EXPECT_FALSE(read_legend_file(".: empty\nQ: layer1 caf\xC3\xA9.bmp, sticky\n", "other.legend", other, error));
    EXPECT_EQ(error.text(), "other.legend:2:21: unknown legend part \"sticky\"");
    // Each case is built through fault_of, and the case's what names any mismatch. A case that
    // builds shows up as a mismatch with an empty message.
    for (const bad_source_struct& c : cases) EXPECT_EQ(fault_of(c.text, c.title_level), c.fault) << c.what;
    // Cases whose grid uses a character of the level's own legend.
    struct own_case_struct {
        const char* what;
        const char* legend;
        const char* row;  // in place of ".r/.E."
        const char* fault;
    } own[] = {
        {"door cells of a door never given", "D: door 3", ".rD.E.",
         "bad.level:16:3: door 3 has no \"door 3:\" line in [level]"},
        {"a camera cell without its zone", "C: camera 2", ".rC.E.",
         "bad.level:16:3: camera zone 2 has no \"camera zone 2:\" line in map 1"},
        {"a camera cell given by its code, without its zone", "C: code 100002", ".rC.E.",
         "bad.level:16:3: camera zone 2 has no \"camera zone 2:\" line in map 1"},
        {"a one-column ramp rising left", "L: ramp up left", ".rL.E.",
         "bad.level:16:3: a ramp rising left needs at least two columns (one column counts as rising right)"},
        {"a ramp's low cell that is a wall itself", "R: solid, ramp up right", ".rR.E.",
         "bad.level:16:3: a wall face toward the ramp in the cell of its low end (column 2, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall face under the low end of a ramp rising left", "L: ramp up left", ".rLLE.",
         "bad.level:17:4: a wall face toward the ramp in the cell under its low end (column 3, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall facing the low end of a ramp rising left", "L: ramp up left", ".LL#E.",
         "bad.level:16:4: a wall face toward the ramp in the cell before its low end (column 2, row 2) stops a bear "
         "walking onto it; give this cell no faces"},
        {"a wall beside a ramp's high end", "g: one-way", ".r/#E.",
         "bad.level:16:4: a wall face toward the ramp in the column beyond its high end (column 2, row 2) stops a "
         "bear walking off it; give this cell no faces but a top one"},
        {"a wall facing the high end of a ramp rising left", "L: ramp up left", "#LL.E.",
         "bad.level:16:1: a wall face toward the ramp in the column beyond its high end (column 1, row 2) stops a "
         "bear walking off it; give this cell no faces but a top one"},
        {"a wall face alone beside a ramp's high end", "R: right wall", ".r/RE.",
         "bad.level:16:4: a wall face toward the ramp in the column beyond its high end (column 2, row 2) stops a "
         "bear walking off it; give this cell no faces but a top one"},
        {"ground with only a top face beside a ramp's high end", "g: one-way", ".r/gE.", ""},
        {"a face beside a ramp's high end that looks away from it", "W: left wall", ".r/WE.", ""},
    };
    for (const own_case_struct& c : own) {
        std::string text = changed("\n[map 1]", std::string("[legend]\n") + c.legend + "\n[map 1]");
        text.replace(text.find(".r/.E."), 6, c.row);
        EXPECT_EQ(fault_of(text), c.fault) << c.what;
    }
    // A face that does not look toward the ramp stops no bear walking onto it.
    std::string away = changed("\n[map 1]", "[legend]\nW: left wall\n[map 1]");
    // Puts the left wall in column 2 of the bottom row, straight under the ramp's low end. Filling
    // that cell with '#' fails with "a wall face under a ramp's low end", so this case tests only
    // which way the face looks.
    away.replace(away.find("##.###"), 6, "##W###");
    EXPECT_EQ(fault_of(away), "");
}

// A playable level's title is shown in the chooser's panel in the game's own
// font at the chooser's size: one wider than the panel is refused at its
// "title:" value, one that fits (to the last pixel) builds, and the title
// level, never in the chooser, is not measured.
TEST_F(LevelSource, ATitleMustFitTheChoosersPanelInTheGamesFont)
{
    // The font library must start before a font can be loaded or measured. A nonzero result stops
    // the test here.
    ASSERT_EQ(alfont_init(), 0);
    // The font is loaded from the build directory, so this test needs the font file copied there.
    ALFONT_FONT* font = alfont_load_font((std::string(KELVORAN_BUILD_DIR) + "/" + new_font_file).c_str());
    ASSERT_NE(font, nullptr);
    // Pins the panel width so that the 160 in the search loop and in the expected message stay in
    // step with the game.
    EXPECT_EQ(chooser_panel_width(), 160);
    // The longest run of "W"s that fits, found with the game's own measure.
    std::string fits = "W";
    while (chooser_title_width(font, fits + "W") <= 160) fits += "W";
    // title replaces the level's title, title_level marks the title level, and builds is whether
    // the build should succeed.
    struct title_case_struct {
        std::string title;
        bool title_level;
        bool builds;
    } cases[] = {
        {"Tiny", false, true},
        {fits, false, true},
        {fits + "W", false, false},
        {"The Bear King's Keep", false, false},
        {"The Bear King's Keep", true, true},
    };
    for (const title_case_struct& c : cases) {
        std::string text = changed("title: Tiny", "title: " + c.title);
        // A title level may have no exit cells, so both 'E's become '.'. The 13 characters
        // replaced are two 6-character rows and the newline between them.
        if (c.title_level) text.replace(text.find(".h..E.\n.r/.E."), 13, ".h....\n.r/...");
        source_level_struct source;
        source_error_struct error;
        ASSERT_TRUE(read_level_source(text, "wide.level", source, error)) << error.text();
        built_level_struct built;
        build_options_struct options;
        options.title_level = c.title_level;
        // Only with chooser_font set does build_level measure the title. fault_of leaves it unset,
        // so no other test depends on the font.
        options.chooser_font = font;
        bool built_ok = build_level(source, shared, options, built, error);
        EXPECT_EQ(built_ok, c.builds) << c.title;
        if (!c.builds)
            EXPECT_EQ(error.text(), "wide.level:2:8: the title is " + std::to_string(chooser_title_width(font, c.title)) +
                                        " pixels wide in the level chooser, whose panel is 160: shorten it");
    }
    // Shows the long title is really too wide, so its title-level case builds because the title
    // level is not measured and not because the title fits.
    EXPECT_GT(chooser_title_width(font, "The Bear King's Keep"), 160);
    alfont_destroy_font(font);
    alfont_exit();
}

TEST_F(LevelSource, AGridLargerThanTheMapGridIsRefused)
{
    std::string head = "[level]\ntitle: Big\n[map 1]\nplayer start: 0 10\n[grid]\n";  // the grid from line 6
    std::string wide = head + std::string(401, '.') + "\n";
    // The fault points at column 401, the first column past the limit.
    EXPECT_EQ(fault_of(wide), "bad.level:6:401: the grid is 401 columns wide; a map has at most 400 columns and 300 rows");
    std::string bands = head + std::string(200, '.') + "\n[grid]\n" + std::string(201, '.') + "\n";
    EXPECT_EQ(fault_of(bands), "bad.level:8:201: the grid is 401 columns wide; a map has at most 400 columns and 300 rows");
    std::string high = head;
    for (int r = 0; r < 301; r++) high += "..\n";
    EXPECT_EQ(fault_of(high), "bad.level:306:1: the grid is 301 rows high; a map has at most 400 columns and 300 rows");
    std::string most = head;
    // The largest grid, 400 by 300, with a solid bottom row. The only fault expected is the
    // missing exit, which shows that both limits include their maximum.
    for (int r = 0; r < 300; r++) most += std::string(400, r == 299 ? '#' : '.') + "\n";
    EXPECT_EQ(fault_of(most), "bad.level:1:1: no map has an exit cell; a playable level needs one");  // the size is fine
}

TEST_F(LevelSource, PicturesTheLevelNamesMustExistInTheGameFolder)
{
    // The folder gets dirt.bmp and hill.bmp but not ramp.bmp, so the first build must name the
    // missing ramp picture.
    temp_game_folder_class folder;
    folder.picture("images/tiles/dirt.bmp", 16, 16);
    folder.picture("images/backgrounds/hill.bmp", 32, 16);
    source_level_struct source;
    source_error_struct error;
    ASSERT_TRUE(read_level_source(tiny_source, "tiny.level", source, error));
    built_level_struct built;
    build_options_struct options;
    // Setting game_folder is what makes build_level check that named pictures exist. Other tests
    // leave it unset and need no files.
    options.game_folder = folder.root;
    EXPECT_FALSE(build_level(source, shared, options, built, error));
    EXPECT_EQ(error.text(), "test.legend:5:1: there is no tile picture " + folder.root + "/images/tiles/ramp.bmp");
    folder.picture("images/tiles/ramp.bmp", 16, 16);
    std::remove((folder.root + "/images/backgrounds/hill.bmp").c_str());
    EXPECT_FALSE(build_level(source, shared, options, built, error));
    EXPECT_EQ(error.text(),
              "tiny.level:10:1: there is no background picture " + folder.root + "/images/backgrounds/hill.bmp");
    folder.picture("images/backgrounds/hill.bmp", 32, 16);
    // Once all three pictures exist the same source builds, and the reused error shows no leftover
    // fault.
    EXPECT_TRUE(build_level(source, shared, options, built, error)) << error.text();
}

TEST_F(LevelSource, DoorsLandTheBearOutsideWallsOfTheMapTheyLeadTo)
{
    std::string two_maps = changed("time limit: 6000", "door 1: map 2, spawn 0 10, camera start 5 6, locked") +
                           "\n[map 2]\nplayer start: 0 0\n[grid]\n....\n....\n....\n#D##\n";
    // Replacing the 8 characters of "\n[map 1]" puts the legend for 'D' ahead of map 1, as
    // with_legend does.
    two_maps.replace(two_maps.find("\n[map 1]"), 8, "[legend]\nD: door 1, layer1 door.bmp\n[map 1]");
    EXPECT_EQ(fault_of(two_maps), "");
    std::string into_wall = two_maps;
    // Only the spawn changes. The fault points at column 22, where the "0" after "spawn " begins
    // on the door line, and names map 2, the door's target map.
    into_wall.replace(into_wall.find("spawn 0 10"), 10, "spawn 0 20");
    EXPECT_EQ(fault_of(into_wall), "bad.level:4:22: door 1 would put the bear inside a wall or outside map 2");
}

}  // namespace

namespace {

// The example in tools/levels/README.md is a source that builds.
TEST_F(LevelSource, TheExampleOfTheFormatDescriptionBuilds)
{
    std::string readme;
    ASSERT_TRUE(read_whole_file(std::string(KELVORAN_SOURCE_DIR) + "/tools/levels/README.md", readme));
    // The example is the text between the "## A source" heading with its blank line and the
    // paragraph that begins "Lines beginning".
    size_t from = readme.find("## A source\n\n"), to = readme.find("\n\nLines beginning");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // 13 is the length of "## A source\n\n", so the block starts at the example's first line. The
    // block ends before "\n\n", so its last line has no newline, and the loop below takes the rest
    // of the block as that line.
    std::string block = readme.substr(from + 13, to - from - 13), text;
    for (size_t at = 0; at < block.size();) {
        size_t end = block.find('\n', at);
        if (end == std::string::npos) end = block.size();
        std::string line = block.substr(at, end - at);
        // Each example line in the README is indented four spaces as a Markdown code block, so the
        // first four characters are dropped. Shorter lines, such as blank ones, become empty
        // lines, which keeps the source's line numbers the same as the README block's.
        text += (line.size() >= 4 ? line.substr(4) : "") + "\n";
        at = end + 1;
    }
    legend_class shipped;
    source_error_struct error;
    std::string legend_text;
    ASSERT_TRUE(read_whole_file(std::string(KELVORAN_SOURCE_DIR) + "/tools/levels/shared.legend", legend_text));
    // The example is built against the shipped shared legend, not test_legend, so it is checked
    // with the legend that real sources use.
    ASSERT_TRUE(read_legend_file(legend_text, "shared.legend", shipped, error)) << error.text();
    source_level_struct source;
    ASSERT_TRUE(read_level_source(text, "README.md", source, error)) << error.text();
    built_level_struct built;
    build_options_struct options;
    // With game_folder set to the build directory, every picture the example and the shipped
    // legend name must exist there for the build to succeed.
    options.game_folder = build_dir();
    EXPECT_TRUE(build_level(source, shipped, options, built, error)) << error.text();
}

}  // namespace
