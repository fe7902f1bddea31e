// Laying out the contact sheet: shelves of cells, left to right, top to bottom.
#include "tools/art/contact_sheet.h"

#include <algorithm>

// The sheet is always 1024 pixels wide; gap is both the margin round the sheet and the space
// between cells and between shelves.
static const int sheet_width = 1024, gap = 6;

namespace {

// Top-left pixel where a picture is drawn, and the zoom it is drawn at.
struct cell_struct {
    int x, y, zoom;
};

// Pictures no larger than 48 by 48 are doubled: 32 by 40 is drawn 64 by 80, while 49 by 10 stays
// at zoom 1.
int zoom_of(BITMAP* b) { return (b->w <= 48 && b->h <= 48) ? 2 : 1; }

int cell_width(const sheet_entry_struct& e, FONT* f)
{
    int w = e.picture->w * zoom_of(e.picture);
    // The wider of the scaled picture and its label, clipped to the sheet less both margins so any
    // cell fits on a shelf of its own.
    return std::min(sheet_width - 2 * gap, std::max(w, text_length(f, e.name.c_str())));
}

int cell_height(const sheet_entry_struct& e, FONT* f)
{
    // Scaled picture, two pixels of space, then one line of label text.
    return e.picture->h * zoom_of(e.picture) + 2 + text_height(f);
}

// Places every cell; returns the height the sheet needs.
int lay_out(const std::vector<sheet_entry_struct>& entries, FONT* f, std::vector<cell_struct>& cells)
{
    int x = gap, y = gap, shelf = 0;
    for (const auto& e : entries) {
        int w = cell_width(e, f), h = cell_height(e, f);
        // A cell that would pass the right margin starts a new shelf below the tallest cell so
        // far, unless it is already first on its shelf.
        if (x + w > sheet_width - gap && x > gap) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        cells.push_back(cell_struct{x, y, zoom_of(e.picture)});
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    // With no entries this is 2 * gap = 12.
    return y + shelf + gap;
}

// A light blue like the game's own clear colour, so the mask shows as sky.
void draw_cell(BITMAP* sheet, const sheet_entry_struct& e, const cell_struct& c, FONT* f)
{
    BITMAP* p = e.picture;
    int w = p->w * c.zoom, h = p->h * c.zoom;
    // The frame lies one pixel outside the picture.
    rect(sheet, c.x - 1, c.y - 1, c.x + w, c.y + h, makecol(150, 170, 180));
    masked_stretch_blit(p, sheet, 0, 0, p->w, p->h, c.x, c.y, w, h);
    textout_ex(sheet, f, e.name.c_str(), c.x, c.y + h + 2, makecol(0, 0, 0), -1);
}

}  // namespace

BITMAP* make_contact_sheet(const std::vector<sheet_entry_struct>& entries, FONT* label_font)
{
    std::vector<cell_struct> cells;
    int height = lay_out(entries, label_font, cells);
    BITMAP* sheet = create_bitmap_ex(24, sheet_width, height);
    if (!sheet) return nullptr;
    clear_to_color(sheet, makecol(212, 242, 250));
    // cells[i] belongs to entries[i], since lay_out pushes exactly one cell per entry in order.
    for (size_t i = 0; i < entries.size(); i++) draw_cell(sheet, entries[i], cells[i], label_font);
    return sheet;
}

void free_sheet_entries(std::vector<sheet_entry_struct>& entries)
{
    // The sheet never owns the pictures; they are destroyed only here.
    for (auto& e : entries) destroy_bitmap(e.picture);
    entries.clear();
}
