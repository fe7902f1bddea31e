// Laying out glyph grids as a font image the library can grab.
#include "tools/art/font_out.h"

static const int glyphs_per_row = 16;
static const int border = 255, paper = 0, ink = 1;

BITMAP* font_grab_image(const font_source_struct& f)
{
    int count = (int)f.glyphs.size();
    // Glyphs are laid out 16 to a row with a one-pixel border before and after each. A row of
    // sixteen 5-wide glyphs is 1 + 16*6 = 97 pixels wide, and 95 glyphs make 6 rows, each height +
    // 1 tall, plus the final border row.
    int rows = (count + glyphs_per_row - 1) / glyphs_per_row;
    int widest_row = 0;
    for (int r = 0; r < rows; r++) {
        int w = 1;
        for (int i = r * glyphs_per_row; i < count && i < (r + 1) * glyphs_per_row; i++)
            w += f.glyphs[i].width() + 1;
        if (w > widest_row) widest_row = w;
    }
    BITMAP* bmp = create_bitmap_ex(8, widest_row, rows * (f.height + 1) + 1);
    if (!bmp) return nullptr;
    clear_to_color(bmp, border);
    for (int i = 0; i < count; i++) {
        int r = i / glyphs_per_row;
        int x = 1;
        // The glyph's x is found again by adding up the widths of the glyphs before it in the same
        // row.
        for (int j = r * glyphs_per_row; j < i; j++) x += f.glyphs[j].width() + 1;
        int y = 1 + r * (f.height + 1);
        const font_glyph_struct& g = f.glyphs[i];
        for (int gy = 0; gy < f.height; gy++)
            for (int gx = 0; gx < g.width(); gx++)
                putpixel(bmp, x + gx, y + gy, g.rows[gy][gx] == '#' ? ink : paper);
    }
    return bmp;
}

void font_grab_palette(PALETTE pal)
{
    // Every entry starts black; ink is set to full white and the border entry to full red and
    // green, 63 being the top of each 6-bit component.
    for (int i = 0; i < PAL_SIZE; i++) pal[i].r = pal[i].g = pal[i].b = 0;
    pal[ink].r = pal[ink].g = pal[ink].b = 63;
    pal[border].r = pal[border].g = 63;
}

FONT* font_of_source(const font_source_struct& f)
{
    BITMAP* bmp = font_grab_image(f);
    if (!bmp) return nullptr;
    PALETTE pal;
    font_grab_palette(pal);
    // The palette is only selected while the font is grabbed. The bitmap is freed afterwards, and
    // the caller owns the returned font.
    select_palette(pal);
    FONT* result = grab_font_from_bitmap(bmp);
    unselect_palette();
    destroy_bitmap(bmp);
    return result;
}
