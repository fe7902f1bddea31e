// The reverse of the level tool: a level file changed elsewhere (the map
// maker) becomes a source that builds the same level again.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "render/map_view.h"
#include "tests/level/same_map.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"
#include "tools/levels/level_output.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_reader.h"
#include "tools/levels/source_writer.h"

namespace {

// The shared legend read in SetUp: each line gives a grid character and the cell it stands for.
const char* test_legend =
    ".: empty\n"
    "#: solid, layer1 dirt.bmp\n"
    "-: one-way, layer1 plank.bmp\n"
    "E: exit\n"
    "r: red bear\n"
    "y: yellow bear\n"
    "h: heart\n";

// Two maps with what a grid cannot always hold: ramps numbered out of the
// grid's order, enemies off their cells and out of grid order, tile numbers
// not in order of use, doors, zones, backgrounds.
const char* rich_level_file =
    "[params]\ntitle: Rich\ntime limit: 4000\ngold time: 100\nsilver time: 200\nbronze time: 300\n"
    "number of maps: 2\nlevelshot: \"rich.bmp\"\n"
    "[door 2]\nnew map: 2\nspawn x: 16\nspawn y: 0\ncamera start x: -999\ncamera lock y: 40\ntype: locked\n"
    "[door 5]\nnew map: 0\nspawn x: 0\nspawn y: 0\n"
    "[enemies]\n"
    "1 red bear (66,23)\n"    // column 4, row 2: a grid place, but listed before one that comes first
    "1 yellow bear (3,4)\n"   // no grid place
    "1 red bear (18,23)\n"    // column 1, row 2
    "2 yellow bear (17,3)\n"  // column 1, row 1 of map 2
    "[power_ups]\n1 key (5,5)\n1 heart (96,32)\n"
    "[////////////////]\n[////////////////]\n[map 1]\n"
    "[params]\ntitle: First\nwidth: 8\nheight: 4\ntime limit: 77\nspawn x: 0\nspawn y: 10\n"
    "camera start x: 3\ncamera start y: 4\ncamera max x: 0.5\ncamera max y: -1\ncamera min x: -1\ncamera min y: 12\n"
    "bg color: 10,20,30\n"
    "[tile_index]\n7 \"dirt.bmp\"\n3 \"plank.bmp\"\n9 \"odd tile.bmp\"\n"
    "[ramp 5]\nbottom x: 3\nbottom y: 2\ntop x: 4\ntop y: 1\n"
    "[camera 3]\nx: 10\ny: -999\nlock x: 5\nlock y: -1\nmax x: -1\nmax y: -1\nmin x: 2\nmin y: -1\n"
    "[background 4]\nimg: \"sky.bmp\"\ndon't loop x\nloop y\nx offset: 3\ny offset: -2\nx speed: 0.25\ny speed: 0\nrate: 0.5\n"
    "[layer1]\n0 0 0 0 0 0 0 0\n0 0 0 0 9 0 0 0\n0 0 3 9 0 0 0 0\n7 7 7 7 7 7 7 7\n"
    "[layer3]\n9 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
    "[boundrys]\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 100003 99999\n0 0 1 0 0 100 800002 800005\n11 11 11 0 11 11 11 5\n"
    "[////////////////]\n[////////////////]\n[map 2]\n"
    "[params]\ntitle: Second\nwidth: 5\nheight: 4\nspawn x: 16\nspawn y: 0\n"
    "[tile_index]\n1 \"dirt.bmp\"\n"
    "[ramp 1]\nbottom x: 1\nbottom y: 2\ntop x: 2\ntop y: 2\n"
    "[boundrys]\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n11 0 11 11 11\n"
    "[layer1]\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n1 1 1 1 1\n";

// SetUp starts the library headless at 32 bits, makes a temporary game folder and reads the shared
// legend. TearDown clears the map graphics, the current map and the level's enemy and power-up
// lists, because those globals outlive each test. It then drops the folder before stopping the
// library.
class LevelReverse : public ::testing::Test {
protected:
    legend_class shared;
    std::unique_ptr<temp_game_folder_class> folder;
    void SetUp() override
    {
        headless_start(32);
        folder = std::make_unique<temp_game_folder_class>();
        source_error_struct error;
        ASSERT_TRUE(read_legend_file(test_legend, "test.legend", shared, error)) << error.text();
    }
    void TearDown() override
    {
        destroy_map_graphics();
        current_map.clear();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        folder.reset();
        headless_stop();
    }
    // The maps are owned by unique_ptr; list() hands out raw pointers that stay valid only while
    // this struct lives.
    struct read_struct {
        level_class level;
        std::vector<std::unique_ptr<map_class>> maps;
        std::vector<const map_class*> list() const
        {
            std::vector<const map_class*> l;
            for (const auto& m : maps) l.push_back(m.get());
            return l;
        }
    };
    void read_file(const std::string& text, read_struct& r)
    {
        // Writes the text as "levels and maps/in.lv2" in the temporary folder and then reads it
        // back by its full path.
        folder->level("in.lv2", text);
        std::string error;
        ASSERT_TRUE(read_level_file(folder->root + "/levels and maps/in.lv2", r.level, r.maps, error)) << error;
    }
    // The source text of a level file's models, with base as the earlier legend.
    std::string reverse_text(const read_struct& r, const std::vector<legend_entry_struct>& base = {})
    {
        source_level_struct s;
        std::string error;
        // This is an EXPECT rather than an ASSERT, so on failure the text of whatever s holds is
        // still returned and compared.
        EXPECT_TRUE(source_of_level(r.level, r.list(), shared, base, s, error)) << error;
        return source_text(s);
    }
    // The level written through the game's writer and read back.
    void written_and_read(const built_level_struct& built, read_struct& r)
    {
        for (const char* tile : {"dirt.bmp", "plank.bmp", "odd tile.bmp"})
            folder->picture(std::string("images/tiles/") + tile, 16, 16);  // the writer reloads the map's pictures
        std::string error;
        // The writer is given only the file name, and the result is read back from the folder's
        // levels and maps.
        ASSERT_TRUE(write_level_file(built, "out.lv2", error)) << error;
        ASSERT_TRUE(read_level_file(folder->root + "/levels and maps/out.lv2", r.level, r.maps, error)) << error;
    }
    void build_text(const std::string& text, built_level_struct& built)
    {
        source_level_struct s;
        source_error_struct error;
        // The whole source text is printed with the error, so a failing build shows what it was
        // built from.
        ASSERT_TRUE(read_level_source(text, "back.level", s, error)) << error.text() << "\n" << text;
        ASSERT_TRUE(build_level(s, shared, build_options_struct(), built, error)) << error.text() << "\n" << text;
    }
};

// Maps each tile number to the first file name the index gives it; a later entry with the same
// number is ignored.
std::map<int, std::string> names_of(const map_class& m)
{
    std::map<int, std::string> n;
    for (const tile_refrence_struct& t : m.tile_index)
        if (!n.count(t.number)) n[t.number] = t.file_name;
    return n;
}

// Layer cells are compared by picture name rather than tile number, so a rebuild that numbers
// tiles differently still matches. A 0 cell reads as an empty name.
void expect_same_map(const map_class& a, const map_class& b)
{
    expect_same_map_settings(a, b);
    std::map<int, std::string> na = names_of(a), nb = names_of(b);
    for (int c = 0; c < a.width; c++)
        for (int r = 0; r < a.height; r++) {
            const map_cell_struct &p = a.tiles[c][r], &q = b.tiles[c][r];
            EXPECT_EQ(p.boundry, q.boundry) << c << "," << r;
            for (int l = 0; l < 3; l++) {
                std::string x = p.layer[l] ? na[p.layer[l]] : "", y = q.layer[l] ? nb[q.layer[l]] : "";
                EXPECT_EQ(x, y) << "layer " << l + 1 << " at " << c << "," << r;
            }
        }
}

void expect_same_level(const level_class& a, const level_class& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.levelshot, b.levelshot);
    EXPECT_EQ(a.time_limit, b.time_limit);
    EXPECT_EQ(a.gold_time, b.gold_time);
    EXPECT_EQ(a.silver_time, b.silver_time);
    EXPECT_EQ(a.bronze_time, b.bronze_time);
    EXPECT_EQ(a.number_of_maps, b.number_of_maps);
    ASSERT_EQ(a.doors.size(), b.doors.size());
    // Doors are compared as raw bytes, so every field of door_struct must match.
    for (size_t k = 0; k < a.doors.size(); k++) EXPECT_EQ(std::memcmp(&a.doors[k], &b.doors[k], sizeof(door_struct)), 0) << k;
    ASSERT_EQ(a.enemies.size(), b.enemies.size());
    for (size_t k = 0; k < a.enemies.size(); k++) {
        EXPECT_EQ(a.enemies[k].map_number, b.enemies[k].map_number) << k;
        EXPECT_EQ(a.enemies[k].type, b.enemies[k].type) << k;
        EXPECT_EQ(a.enemies[k].x, b.enemies[k].x) << k;
        EXPECT_EQ(a.enemies[k].y, b.enemies[k].y) << k;
    }
    ASSERT_EQ(a.power_ups.size(), b.power_ups.size());
    for (size_t k = 0; k < a.power_ups.size(); k++) {
        EXPECT_EQ(a.power_ups[k].map_number, b.power_ups[k].map_number) << k;
        EXPECT_EQ(a.power_ups[k].type, b.power_ups[k].type) << k;
        EXPECT_EQ(a.power_ups[k].x, b.power_ups[k].x) << k;
        EXPECT_EQ(a.power_ups[k].y, b.power_ups[k].y) << k;
    }
}

// Reads the file, turns it into source text and builds that source; the built level must equal the
// read one. The built level is then written through the game's writer, read again and reversed,
// and the result must match the first text.
TEST_F(LevelReverse, ALevelFileChangedElsewhereBuildsTheSameLevelFromItsSource)
{
    read_struct original;
    read_file(rich_level_file, original);
    std::string text = reverse_text(original);
    built_level_struct built;
    build_text(text, built);
    expect_same_level(original.level, built.level);
    ASSERT_EQ(built.maps.size(), 2u);
    for (int k = 0; k < 2; k++) expect_same_map(*original.maps[k], *built.maps[k]);

    // What the grid could not hold became lines; the rest is drawn.
    EXPECT_NE(text.find("enemy: map 1, red bear, 66 23\nenemy: map 1, yellow bear, 3 4\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("enemy: map 1, red bear, 18 23"), std::string::npos);
    EXPECT_NE(text.find("power-up: map 1, key, 5 5\n"), std::string::npos);
    EXPECT_NE(text.find("ramp 5: bottom 3 2, top 4 1\n"), std::string::npos);
    EXPECT_EQ(text.find("ramp 1:"), std::string::npos);  // map 2's ramp is drawn in its grid
    // Fields the file leaves unset appear with their read defaults: camera start y as 0 and camera
    // lock x as -1.
    EXPECT_NE(text.find("door 2: map 2, spawn 16 0, camera start -999 0, camera lock -1 40, locked\n"), std::string::npos);
    EXPECT_NE(text.find("camera zone 3: x 10, lock 5 -1, min 2 -1\n"), std::string::npos);
    // "don't loop x" leaves loop x out, and a y speed of 0 is still written.
    EXPECT_NE(text.find("background 4: sky.bmp, loop y, offset 3 -2, rate 0.5, speed 0.25 0\n"), std::string::npos);

    // A source read back and written again is the same text.
    read_struct again;
    written_and_read(built, again);
    // The written file may number its tiles differently, yet the source text must come out the
    // same.
    EXPECT_EQ(reverse_text(again), text);
}

// The legend of an earlier source lends its characters to the cells they
// stand for; cells no legend gives get new characters that clash with none.
TEST_F(LevelReverse, AnEarlierSourceLendsItsCharactersAndNewCellsGetFreeOnes)
{
    read_struct original;
    read_file(rich_level_file, original);
    // An earlier source's legend: Z names a picture no cell uses, P is the plank, and Q is the odd
    // tile.
    std::vector<legend_entry_struct> base;
    source_error_struct error;
    for (const char* line : {"Z: layer2 unused.bmp", "P: one-way, layer1 plank.bmp", "Q: layer1 odd tile.bmp"}) {
        base.push_back(legend_entry_struct());
        ASSERT_TRUE(read_legend_line(line, source_place_struct{"old.level", 1, 0}, base.back(), error)) << error.text();
    }
    base.erase(base.begin() + 1);  // the plank is the shared '-' already
    std::string text = reverse_text(original, base);
    size_t legend = text.find("[legend]\n");
    ASSERT_NE(legend, std::string::npos) << text;
    EXPECT_EQ(text.find("Z:"), std::string::npos) << "an unused entry is left out";
    // legend + 9 skips "[legend]\n". The next 25 characters must be the lent Q line (23 characters
    // with its newline) followed by "A:", a new character for the next cell.
    EXPECT_EQ(text.compare(legend + 9, 25, "Q: layer1 odd tile.bmp\nA:"), 0) << text;
    // Every character of the grids has exactly one legend.
    source_level_struct s;
    ASSERT_TRUE(read_level_source(text, "back.level", s, error)) << error.text();
    legend_class all;
    ASSERT_TRUE(combined_legend(shared, s.legend, all, error)) << error.text();
    // Every character in every row must be found in the shared legend combined with the source's
    // own.
    for (const source_map_struct& m : s.maps)
        for (const std::string& row : m.rows)
            for (char c : row) EXPECT_NE(all.find(c), nullptr) << c;
}

// What a source cannot say is refused with the reason, never dropped.
TEST_F(LevelReverse, ALevelASourceCannotHoldIsRefused)
{
    // head declares one counted 2x1 map, and more adds a second map past that count. The levelshot
    // case drops head's first 9 characters, "[params]\n", so its own line opens the same section.
    const std::string head = "[params]\ntitle: T\nnumber of maps: 1\n[////////////////]\n[map 1]\n[params]\n"
                             "width: 2\nheight: 1\n";
    const std::string more = "[////////////////]\n[map 2]\n[params]\nwidth: 2\nheight: 1\n";  // past the count
    const std::string uncounted = "[params]\ntitle: T\n[////////////////]\n[map 1]\n[params]\nwidth: 2\nheight: 1\n";
    struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"environment values", head + "[environment]\n0 4\n",
         "map 1 holds environment values, which a level source does not keep"},
        {"a tile without its index entry", head + "[tile_index]\n1 \"a.bmp\"\n[layer2]\n0 2\n",
         "map 1: tile 2 of layer 2 at column 1, row 0 has no entry in the tile index"},
        {"a picture name a legend line cannot hold", head + "[tile_index]\n1 \"a,b.bmp\"\n[layer1]\n1 0\n",
         "map 1: the tile picture \"a,b.bmp\" is not a plain file name"},
        {"a levelshot in a folder", "[params]\nlevelshot: \"x/y.bmp\"\n" + head.substr(9),
         "the levelshot \"x/y.bmp\" is not a plain file name"},
        // The game refuses a door to a map past "number of maps", which a
        // source, counting its own maps, would let through.
        {"a door past the count", "[door 4]\nnew map: 2\n" + head + more,
         "door 4 leads to map 2, which the game refuses (the level's \"number of maps\" is 1); a source's doors "
         "lead to its maps"},
        {"a door to map 1 of a file that counts no maps", "[door 4]\nnew map: 1\n" + uncounted,
         "door 4 leads to map 1, which the game refuses (the level's \"number of maps\" is 0); a source's doors "
         "lead to its maps"},
        {"a door to a map below 0", "[door 4]\nnew map: -1\n" + head,
         "door 4 leads to map -1, which the game refuses (the level's \"number of maps\" is 1); a source's doors "
         "lead to its maps"},
        // An enemy there is never met yet counted among those to beat.
        {"an enemy on a map past the count", "[enemies]\n2 red bear (3,4)\n" + head + more,
         "the red bear at 3 4 is on map 2, which the game never plays; a source places enemies and power-ups on its "
         "maps"},
        {"a power-up on a map the file lacks", "[power_ups]\n7 key (5,6)\n" + head,
         "the key at 5 6 is on map 7, which the game never plays; a source places enemies and power-ups on its maps"},
    };
    // Each file must be one the reader accepts, since read_file asserts that, yet reversing it
    // must fail with exactly the stated reason.
    for (const auto& c : cases) {
        read_struct r;
        read_file(c.file, r);
        source_level_struct s;
        std::string error;
        EXPECT_FALSE(source_of_level(r.level, r.list(), shared, {}, s, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

}  // namespace
