// Pictures from grids, and saving them under the build folder.
#include "tools/art/picture_out.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

BITMAP* bitmap_of_pic(const pic_source_struct& pic)
{
    int s = pic.scale;
    // The grid is scaled in both directions. With scale 3, the cell at column 2, row 1 fills
    // pixels 6 to 8 across and 3 to 5 down.
    BITMAP* bmp = create_bitmap_ex(24, pic.width() * s, pic.height() * s);
    if (!bmp) return nullptr;
    for (int y = 0; y < pic.height(); y++)
        for (int x = 0; x < pic.width(); x++) {
            // parse_pic keeps a row only when each of its characters is a palette key, so for a
            // parsed picture this lookup finds a colour.
            const pic_colour_struct* c = find_pic_colour(pic, pic.rows[y][x]);
            int col = makecol_depth(24, c->r, c->g, c->b);
            rectfill(bmp, x * s, y * s, x * s + s - 1, y * s + s - 1, col);
        }
    return bmp;
}

bool save_picture(BITMAP* bmp, const std::string& out_dir, const std::string& relative)
{
    std::filesystem::path path = std::filesystem::path(out_dir) / relative;
    std::error_code ec;
    // Errors from making the folders go to ec instead of throwing. The save that follows then
    // reports a folder that could not be made.
    std::filesystem::create_directories(path.parent_path(), ec);
    BITMAP* copy = bmp;
    if (bitmap_color_depth(bmp) != 24) {
        copy = create_bitmap_ex(24, bmp->w, bmp->h);
        if (!copy) return false;
        // Pixel by pixel: the library's depth-converting blit garbles 32-bit
        // memory bitmaps made without a graphics mode.
        int depth = bitmap_color_depth(bmp);
        for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++) {
                int c = getpixel(bmp, x, y);
                putpixel(copy, x, y,
                         makecol_depth(24, getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)));
            }
    }
    int failed = save_bmp(path.string().c_str(), copy, nullptr);
    // Only a converted copy made here is freed; the caller's bitmap remains the caller's.
    if (copy != bmp) destroy_bitmap(copy);
    if (failed) std::fprintf(stderr, "kelvoran_assets: cannot write %s\n", path.string().c_str());
    return !failed;
}

bool read_text_file(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as stored, carriage returns included, and leaves them for the
    // readers to handle.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}
