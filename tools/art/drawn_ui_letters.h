// The chunky capital letters of the banners, the title and the menu items:
// a bold 7-row alphabet scaled up in whole pixels, with a shaded face, a
// darker extrusion below and a black outline round the lot.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_LETTERS_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_LETTERS_H

#include "tools/art/drawn_ui_kit.h"

#include <vector>

struct ui_letter_style_struct {
    int scale = 3;                    // pixels per letter cell
    int gap = 1;                      // cells between letters
    std::vector<int> top_colours;     // face colour at the top, cycled letter by letter
    std::vector<int> bottom_colours;  // face colour at the bottom, cycled the same way
    int depth = 0;                    // pixels of extrusion under the face
    int outline = 1;                  // pixels of black outline
    bool shine = true;                // a light edge along the top of each stroke
};

// called by the word-art maker and the menu items; returns the width in
// pixels of text set at the style's scale (no outline)
int ui_text_width(const char* text, const ui_letter_style_struct& style);
// called by the menu items; the height of a line of letters at scale s
inline int ui_text_height(int scale) { return 7 * scale; }
// called by the banner, title and menu makers; returns the text drawn in the
// style on a canvas just big enough for it, outline and extrusion included
ui_canvas_class ui_word_art(const char* text, const ui_letter_style_struct& style);

#endif
