// Boundary codes and the cell queries on current_map.
#include <gtest/gtest.h>

#include "level/map.h"
#include "level/tiles.h"

// Each test starts from the empty current_map.
class TilesTest : public ::testing::Test {
protected:
    void SetUp() override { current_map.clear(); }
};

// Each cell gets a code that names its column and row.
static void number_every_cell()
{
    // Codes are 1000 * column + row + 1, so no cell gets 0 and a 0 result can only mean outside
    // the grid; e.g. column 1, row 2 gives 1003.
    for (int c = 0; c < map_grid_width; c++)
        for (int r = 0; r < map_grid_height; r++) current_map.tiles[c][r].boundry = 1000 * c + r + 1;
}

// Cells are 16 pixels square: pixel (31, 47) lies in column 31 / 16 = 1, row 47 / 16 = 2.
TEST_F(TilesTest, BlockTypeAtReadsTheCellUnderAPixel)
{
    number_every_cell();
    struct { int x, y, expected; } cases[] = {
        {0, 0, 1},                    // cell (0, 0)
        {-1, -1, 1},                  // truncation toward zero: still cell (0, 0)
        {-15, -15, 1},
        {15, 15, 1},
        {16, 0, 1001},
        {31, 47, 1000 * 1 + 2 + 1},   // column 1, row 2
        {6399, 4799, 1000 * 399 + 299 + 1},
        {-16, 0, 0},                  // column -1
        {0, -16, 0},
        {6400, 0, 0},                 // column 400
        {0, 4800, 0},                 // row 300
        {-100000, 50, 0},
        {2147483647, 0, 0},
        {0, -2147483647 - 1, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(block_type_at(c.x, c.y), c.expected) << c.x << "," << c.y;
        // The graphic query gives the same answers as block_type_at on every case here.
        EXPECT_EQ(graphic_block_type_at(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

// Block n spans pixels 16n up to 16(n + 1): block 3 goes from 48 to 64, block -1 from -16 to 0.
TEST_F(TilesTest, EdgesAreTheFirstPixelOfACellAndTheFirstPastIt)
{
    struct { int n, left, right, top, bottom; } cases[] = {
        {0, 0, 16, 0, 16}, {3, 48, 64, 48, 64}, {399, 6384, 6400, 6384, 6400}, {-1, -16, 0, -16, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(block_left_edge(c.n), c.left);
        EXPECT_EQ(block_right_edge(c.n), c.right);
        EXPECT_EQ(block_top_edge(c.n), c.top);
        EXPECT_EQ(block_bottom_edge(c.n), c.bottom);
    }
    // A block's right edge is the next block's left edge, so edges are half-open.
    EXPECT_EQ(block_right_edge(3), block_left_edge(4));
}

// Codes 0..17 each set a fixed mix of the four faces; 0, 12 and 17 have none, and 11 has all four.
TEST_F(TilesTest, FacePredicatesFollowTheCodeTable)
{
    // code, platform, ceiling, right wall, left wall
    struct { int code; bool p, c, r, l; } cases[] = {
        {0, 0, 0, 0, 0},  {1, 1, 0, 0, 0},  {2, 0, 0, 0, 1},  {3, 0, 1, 0, 0},
        {4, 0, 0, 1, 0},  {5, 1, 0, 0, 1},  {6, 0, 1, 0, 1},  {7, 0, 1, 1, 0},
        {8, 1, 0, 1, 0},  {9, 1, 1, 0, 0},  {10, 0, 0, 1, 1}, {11, 1, 1, 1, 1},
        {12, 0, 0, 0, 0}, {13, 0, 1, 1, 1}, {14, 1, 1, 1, 0}, {15, 1, 0, 1, 1},
        {16, 1, 1, 0, 1}, {17, 0, 0, 0, 0},
        // triggers and stray values have no face
        {-1, 0, 0, 0, 0}, {18, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {99999, 0, 0, 0, 0},
        {100000, 0, 0, 0, 0}, {100001, 0, 0, 0, 0}, {199999, 0, 0, 0, 0},
        {800001, 0, 0, 0, 0}, {800999, 0, 0, 0, 0}, {-2147483647 - 1, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(is_platform_block(c.code), c.p) << c.code;
        EXPECT_EQ(is_ceiling_block(c.code), c.c) << c.code;
        EXPECT_EQ(is_right_wall_block(c.code), c.r) << c.code;
        EXPECT_EQ(is_left_wall_block(c.code), c.l) << c.code;
        // A passable platform is any platform code except 11.
        EXPECT_EQ(is_passable_platform_block(c.code), c.p && c.code != 11) << c.code;
    }
}

// Camera codes run from 100000 to 199999 and door codes from 800001 to 800999, both ends included.
TEST_F(TilesTest, TriggerFamiliesHaveTheirRanges)
{
    EXPECT_EQ(empty_block, 0);
    EXPECT_EQ(ladder_block, 17);
    EXPECT_EQ(exit_block, 100);
    EXPECT_EQ(free_camera_block, 99999);
    struct { int code; bool camera, door; } cases[] = {
        {99999, false, false},  {100000, true, false}, {150000, true, false},
        {199999, true, false},  {200000, false, false}, {800000, false, false},
        {800001, false, true},  {800999, false, true},  {801000, false, false},
        {0, false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(is_camera_block(c.code), c.camera) << c.code;
        EXPECT_EQ(is_door_block(c.code), c.door) << c.code;
    }
}

// Layers are numbered 1..3 and stored at index layer - 1; columns 0..399 and rows 0..299 are
// accepted; any other value returns 1 and writes nothing.
TEST_F(TilesTest, SetTileChangesOneLayerOfOneCellInsideTheGrid)
{
    struct { int layer, column, row, result; } cases[] = {
        {0, 5, 5, 1}, {4, 5, 5, 1}, {-1, 5, 5, 1}, {1, -1, 0, 1}, {1, 0, -1, 1},
        {1, 400, 0, 1}, {1, 0, 300, 1}, {1, 399, 299, 0}, {2, 0, 0, 0}, {3, 7, 9, 0},
    };
    for (auto& c : cases) {
        current_map.clear();
        EXPECT_EQ(set_tile(c.layer, c.column, c.row, 7), c.result);
        int changed = 0;
        for (int x = 0; x < map_grid_width; x++)
            for (int y = 0; y < map_grid_height; y++) {
                const map_cell_struct& cell = current_map.tiles[x][y];
                for (int l = 0; l < 3; l++)
                    if (cell.layer[l]) {
                        changed++;
                        EXPECT_EQ(x, c.column);
                        EXPECT_EQ(y, c.row);
                        EXPECT_EQ(l, c.layer - 1);
                        EXPECT_EQ(cell.layer[l], 7);
                    }
                EXPECT_EQ(cell.boundry, 0u);
            }
        // On success exactly one layer of one cell holds the value, and no boundry is touched.
        EXPECT_EQ(changed, c.result == 0 ? 1 : 0);
    }
}

// Only the low 16 bits are kept: 0x12345 is stored as 0x2345 and -1 as 0xffff.
TEST_F(TilesTest, SetTileCutsTheValueTo16Bits)
{
    EXPECT_EQ(set_tile(1, 2, 3, 0x12345), 0);
    EXPECT_EQ(current_map.tiles[2][3].layer[0], 0x2345);
    EXPECT_EQ(set_tile(2, 2, 3, -1), 0);
    EXPECT_EQ(current_map.tiles[2][3].layer[1], 0xffff);
}

// Out-of-grid cells return 1; inside ones return 0 and block_type_at at the cell's top-left pixel
// reads the code back.
TEST_F(TilesTest, SetBoundryBlockWritesInsideTheGridOnly)
{
    struct { int column, row, result; } cases[] = {
        {400, 0, 1}, {0, 300, 1}, {-1, 0, 1}, {0, -1, 1}, {0, 0, 0}, {399, 299, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(set_boundry_block(c.column, c.row, 800999), c.result);
        if (c.result == 0) {
            EXPECT_EQ(current_map.tiles[c.column][c.row].boundry, 800999u);
            EXPECT_EQ(block_type_at(c.column * 16, c.row * 16), 800999);
        }
    }
    EXPECT_EQ(set_boundry_block(10, 10, 100000), 0);
    // Pixel (175, 160) lies in cell (10, 10), since 175 / 16 and 160 / 16 are both 10.
    EXPECT_EQ(block_type_at(175, 160), 100000);
}

// Counts the cells of the whole grid whose boundry equals code.
static int cells_with(uint32_t code)
{
    int n = 0;
    for (int x = 0; x < map_grid_width; x++)
        for (int y = 0; y < map_grid_height; y++) n += current_map.tiles[x][y].boundry == code;
    return n;
}

// A reversed rectangle returns 1 and fills nothing; otherwise both corners are clamped into the
// grid and filled inclusively, so (-5, -5)..(2, 2) covers 3 x 3 = 9 cells and (500, 500)..(600,
// 600) only the last cell.
TEST_F(TilesTest, FillWithBoundryClampsAndIncludesBothEnds)
{
    struct { int x1, y1, x2, y2, result, cells, first_x, first_y, last_x, last_y; } cases[] = {
        {-5, -5, 2, 2, 0, 9, 0, 0, 2, 2},
        {5, 0, 2, 0, 1, 0, 0, 0, 0, 0},
        {0, 5, 0, 2, 1, 0, 0, 0, 0, 0},
        {4, 4, 4, 4, 0, 1, 4, 4, 4, 4},
        {398, 298, 1000, 1000, 0, 4, 398, 298, 399, 299},
        {-10, -10, -1, -1, 0, 1, 0, 0, 0, 0},        // both ends clamp onto cell (0, 0)
        {500, 500, 600, 600, 0, 1, 399, 299, 399, 299},
        {0, 0, 399, 299, 0, 120000, 0, 0, 399, 299},
    };
    for (auto& c : cases) {
        current_map.clear();
        EXPECT_EQ(fill_with_boundry(c.x1, c.y1, c.x2, c.y2, 5), c.result);
        EXPECT_EQ(cells_with(5), c.cells);
        if (c.cells) {
            EXPECT_EQ(current_map.tiles[c.first_x][c.first_y].boundry, 5u);
            EXPECT_EQ(current_map.tiles[c.last_x][c.last_y].boundry, 5u);
        }
    }
}

// The queries give the used area, 20 x 15 by default, not the 400 x 300 grid.
TEST_F(TilesTest, MapSizeQueriesReadTheUsedArea)
{
    EXPECT_EQ(get_map_width(), 20);
    EXPECT_EQ(get_map_height(), 15);
    current_map.resize(180, 20);
    EXPECT_EQ(get_map_width(), 180);
    EXPECT_EQ(get_map_height(), 20);
    make_door_for_map_to_map();
    make_door_for_map_to_map2();
    // The two door calls leave the width of 180 as resize set it.
    EXPECT_EQ(get_map_width(), 180);
}
