/*
 * Sets text in a bold seven-row alphabet and turns it into word art. Widths come from each glyph's
 * first row. The faces are painted letter by letter on their own canvas with a vertical colour
 * blend and an optional shine. A darkened extrusion is then stacked under the faces, the faces are
 * pasted on top, and a black outline is grown around everything. The canvas is sized from the same
 * width rule that the faces advance by, so the text fits exactly inside the padding.
 */
#include "tools/art/drawn_ui_letters.h"

#include <cstring>

struct glyph_struct {
    char ch;
    // Seven rows of equal width, where '#' is a painted cell and anything else is empty.
    const char* rows[7];
};

// Bold capitals, two-pixel stems, seven rows; widths vary per letter.
static const glyph_struct glyphs[] = {
    {'A', {".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'B', {"#####.", "##..##", "##..##", "#####.", "##..##", "##..##", "#####."}},
    {'C', {".####.", "##..##", "##....", "##....", "##....", "##..##", ".####."}},
    {'D', {"#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."}},
    {'E', {"#####", "##...", "##...", "####.", "##...", "##...", "#####"}},
    {'F', {"#####", "##...", "##...", "####.", "##...", "##...", "##..."}},
    {'G', {".####.", "##..##", "##....", "##.###", "##..##", "##..##", ".#####"}},
    {'H', {"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'I', {"####", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'J', {"...###", "....##", "....##", "....##", "##..##", "##..##", ".####."}},
    {'K', {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##"}},
    {'L', {"##...", "##...", "##...", "##...", "##...", "##...", "#####"}},
    {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
    {'N', {"##..##", "###.##", "######", "##.###", "##..##", "##..##", "##..##"}},
    {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'P', {"#####.", "##..##", "##..##", "#####.", "##....", "##....", "##...."}},
    {'Q', {".####.", "##..##", "##..##", "##..##", "##.###", "##..##", ".###.#"}},
    {'R', {"#####.", "##..##", "##..##", "#####.", "####..", "##.##.", "##..##"}},
    {'S', {".####.", "##..##", "##....", ".####.", "....##", "##..##", ".####."}},
    {'T', {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'U', {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'V', {"##..##", "##..##", "##..##", "##..##", "##..##", ".####.", "..##.."}},
    {'W', {"##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"}},
    {'X', {"##..##", "##..##", ".####.", "..##..", ".####.", "##..##", "##..##"}},
    {'Y', {"##..##", "##..##", "##..##", ".####.", "..##..", "..##..", "..##.."}},
    {'Z', {"######", "....##", "...##.", "..##..", ".##...", "##....", "######"}},
    {'0', {".####.", "##..##", "##.###", "######", "###.##", "##..##", ".####."}},
    {'1', {".##.", "###.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'2', {".####.", "##..##", "....##", "..###.", ".##...", "##....", "######"}},
    {'3', {".####.", "##..##", "....##", "..###.", "....##", "##..##", ".####."}},
    {'4', {"...###", "..####", ".##.##", "##..##", "######", "....##", "....##"}},
    {'5', {"######", "##....", "#####.", "....##", "....##", "##..##", ".####."}},
    {'6', {".####.", "##....", "##....", "#####.", "##..##", "##..##", ".####."}},
    {'7', {"######", "....##", "...##.", "..##..", "..##..", "..##..", "..##.."}},
    {'8', {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", ".####."}},
    {'9', {".####.", "##..##", "##..##", ".#####", "....##", "....##", ".####."}},
    {'!', {"##", "##", "##", "##", "##", "..", "##"}},
    {'?', {".####.", "##..##", "....##", "...##.", "..##..", "......", "..##.."}},
    {'.', {"..", "..", "..", "..", "..", "##", "##"}},
    {':', {"..", "##", "##", "..", "##", "##", ".."}},
    {'-', {"....", "....", "....", "####", "....", "....", "...."}},
    {'\'', {"##", "##", ".#", "..", "..", "..", ".."}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

static const glyph_struct* find_glyph(char ch)
{
    // Lower case letters use the capitals' glyphs.
    if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
    for (const auto& g : glyphs)
        if (g.ch == ch) return &g;
    // Any character not in the table is drawn as '?'. The table holds '?', so this falls back only
    // once.
    return find_glyph('?');
}

// The first row's length is taken as the glyph's width, so every row of a glyph must have that
// length.
static int glyph_width(const glyph_struct* g) { return (int)std::strlen(g->rows[0]); }

int ui_text_width(const char* text, const ui_letter_style_struct& style)
{
    int cells = 0;
    // A gap follows each character except the last. For example, "GO!" has G 6 + 1, O 6 + 1 and !
    // 2, which makes 16 cells, or 96 pixels at scale 6.
    for (const char* p = text; *p; p++) cells += glyph_width(find_glyph(*p)) + (p[1] ? style.gap : 0);
    return cells * style.scale;
}

static int pick(const std::vector<int>& colours, int i, int fallback)
{
    // Colours repeat by letter index, so one colour means all letters match. An empty list gives
    // the fallback: white on top, and the top colour at the bottom, which makes a flat face.
    return colours.empty() ? fallback : colours[i % colours.size()];
}

// Paints the letters' faces at (x0, y0): each letter shaded from its top
// colour to its bottom colour, with a light top edge on every stroke.
static void paint_faces(ui_canvas_class& c, int x0, int y0, const char* text,
                        const ui_letter_style_struct& style)
{
    const int s = style.scale, height = 7 * s;
    int x = x0, letter = 0;
    for (const char* p = text; *p; p++) {
        const glyph_struct* g = find_glyph(*p);
        int top = pick(style.top_colours, letter, ui_rgb(255, 255, 255));
        int bottom = pick(style.bottom_colours, letter, top);
        for (int row = 0; row < 7; row++)
            for (int col = 0; g->rows[row][col]; col++) {
                if (g->rows[row][col] != '#') continue;
                // A stroke's top edge is a cell with no painted cell directly above it.
                bool open_above = row == 0 || g->rows[row - 1][col] != '#';
                for (int py = 0; py < s; py++)
                    for (int px = 0; px < s; px++) {
                        int yy = row * s + py;
                        // The blend runs over the full seven-row line height, not over the
                        // letter's own strokes, so every letter shades the same way at the same
                        // height.
                        int colour = ui_mix(top, bottom, height > 1 ? (float)yy / (height - 1) : 0);
                        // Only the first pixel row of an open-topped cell is lightened, and only
                        // at scale 2 or more so that scale-1 text is not washed out.
                        if (style.shine && open_above && py == 0 && s >= 2) colour = ui_shade(colour, 0.55f);
                        c.set(x + col * s + px, y0 + yy, colour);
                    }
            }
        x += (glyph_width(g) + style.gap) * s;
        // Spaces do not advance the colour index, so the colour sequence carries on across words.
        if (*p != ' ') letter++;
    }
}

ui_canvas_class ui_word_art(const char* text, const ui_letter_style_struct& style)
{
    const int pad = style.outline;
    // The outline pads every side, and the extrusion adds height only. For "GO!" at scale 6 with
    // depth 4 and outline 2, the canvas is 100 by 50.
    ui_canvas_class c(ui_text_width(text, style) + 2 * pad, ui_text_height(style.scale) + style.depth + 2 * pad);
    ui_canvas_class face(c.w, c.h);
    // The faces are painted on their own canvas so that the extrusion can be drawn from their
    // shape and then covered by them.
    paint_faces(face, pad, pad, text, style);
    // extrusion: the face's shape stacked downward in a darkened bottom colour
    for (int d = style.depth; d >= 1; d--)
        for (int y = 0; y < face.h; y++)
            for (int x = 0; x < face.w; x++)
                if (face.filled(x, y)) c.set(x, y + d, ui_shade(face.get(x, y), -0.5f));
    // Pasting only the filled face pixels leaves the extrusion showing just below the strokes.
    // Each extruded pixel is half as bright as the face pixel it copies.
    ui_paste(c, face, 0, 0);
    // The outline fills diagonal neighbours as well, and the padding gives it room inside the
    // canvas.
    ui_outline(c, style.outline, ui_rgb(0, 0, 0));
    return c;
}
