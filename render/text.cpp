// Outlined text and time writers.  Text is formatted once into a bounded
// buffer and handed to the font layers as "%s", so nothing it contains is
// read as a format a second time.
#include "render/text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/loop.h"

namespace {

// One copy of a text: its offset from the anchor, colour and antialiasing.
struct text_copy_struct {
    // Offset of this copy from the anchor, in pixels; the outline copies use the four unit offsets
    // and the face uses (0, 0).
    int dx, dy;
    int colour;
    bool aa;
};

// Consumes args, so each va_list can be formatted only once; the caller calls va_end afterwards.
std::string format_text(const char* format, va_list args)
{
    char text[outline_text_max + 1];
    // vsnprintf returns the full length it wanted, but it writes at most outline_text_max
    // characters plus the terminator. An 800-character result is cut to its first 511.
    int n = std::vsnprintf(text, sizeof text, format, args);
    // On a formatting error the buffer's contents are not defined, so it is emptied and an empty
    // string is returned.
    if (n < 0) text[0] = '\0';
    return text;
}

// A background of -1 makes textout_ex leave the pixels between the glyphs untouched. That lets the
// five copies stack without one copy's box hiding another.
void draw_bitmap_copy(FONT* f, int x, int y, int colour, const char* text, text_align_type align)
{
    if (align == align_centre)
        textout_centre_ex(buffer, f, text, x, y, colour, -1);
    else if (align == align_right)
        textout_right_ex(buffer, f, text, x, y, colour, -1);
    else
        textout_ex(buffer, f, text, x, y, colour, -1);
}

// Right-aligned TrueType text is drawn left-aligned from x minus its width,
// measured by the caller once for all copies.
void draw_ttf_copy(ALFONT_FONT* f, int x, int y, int colour, const char* text, bool centred, bool aa)
{
    // Only centred and left drawing exist here; right alignment reaches this function as left
    // drawing from an x that the caller has already shifted.
    if (centred) {
        if (aa)
            alfont_textprintf_centre_aa(buffer, f, x, y, colour, "%s", text);
        else
            alfont_textprintf_centre(buffer, f, x, y, colour, "%s", text);
    } else {
        if (aa)
            alfont_textprintf_aa(buffer, f, x, y, colour, "%s", text);
        else
            alfont_textprintf(buffer, f, x, y, colour, "%s", text);
    }
}

// The outline copies in their drawing order, then the face.
const int outline_dx[4] = {1, -1, 0, 0};
// Paired with outline_dx, the copies fall at (1,0), (-1,0), (0,1) and (0,-1), one pixel to each
// side.
const int outline_dy[4] = {0, 0, 1, -1};

void outline_copies(text_copy_struct copies[5], int face, int outline, bool outline_aa, bool face_aa)
{
    for (int k = 0; k < 4; k++) copies[k] = text_copy_struct{outline_dx[k], outline_dy[k], outline, outline_aa};
    // The face is last, so it is drawn over the outline and only the outline's one-pixel rim stays
    // visible.
    copies[4] = text_copy_struct{0, 0, face, face_aa};
}

// Bevel of the gold and silver times: light right and above, dark left and below.
void bevel_copies(text_copy_struct copies[5], int face, int light, int dark)
{
    // All five copies are drawn without antialiasing; only the 8x8 writers use bevels, and they
    // ignore the aa flag.
    copies[0] = text_copy_struct{1, 0, light, false};
    copies[1] = text_copy_struct{-1, 0, dark, false};
    copies[2] = text_copy_struct{0, 1, dark, false};
    copies[3] = text_copy_struct{0, -1, light, false};
    copies[4] = text_copy_struct{0, 0, face, false};
}

void write_ttf_formatted(int x, int y, ALFONT_FONT* f, int size, int colour, text_align_type align,
                         const char* format, va_list args)
{
    // The outline is black and not antialiased, while outline_copies gives the face antialiasing.
    write_outline_alfont_text(x, y, f, size, colour, format_text(format, args), align, makecol(0, 0, 0), false);
}

}  // namespace

void write_outline_text(int x, int y, FONT* f, int colour, const std::string& text, text_align_type align,
                        int outline_colour)
{
    if (!buffer) return;
    f = font_or_builtin(f);
    text_copy_struct copies[5];
    outline_copies(copies, colour, outline_colour, false, false);
    // Every copy gets the same align, so a centred or right-aligned outline is placed around the
    // same anchor as its face.
    for (const text_copy_struct& c : copies) draw_bitmap_copy(f, x + c.dx, y + c.dy, c.colour, text.c_str(), align);
}

void write_outline_alfont_text(int x, int y, ALFONT_FONT* f, int size, int colour, const std::string& text,
                               text_align_type align, int outline_colour, bool outline_aa)
{
    // A missing font draws nothing and leaves the font size unchanged.
    if (!buffer || !f) return;
    if (size > 0) alfont_set_font_size(f, size);
    // The width is measured after the size is set, so it matches the glyphs drawn. For example,
    // text 60 pixels wide anchored at x 180 is drawn from 120.
    if (align == align_right) x -= alfont_text_length(f, text.c_str());
    text_copy_struct copies[5];
    // The face is always antialiased; outline_aa only decides whether the four black copies are.
    outline_copies(copies, colour, outline_colour, outline_aa, true);
    for (const text_copy_struct& c : copies)
        draw_ttf_copy(f, x + c.dx, y + c.dy, c.colour, text.c_str(), align == align_centre, c.aa);
}

void write_outline(int x, int y, FONT* f, int colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is formatted before va_end and is then passed down as plain text, so any '%' in the
    // result is drawn as it stands.
    std::string text = format_text(format, args);
    va_end(args);
    write_outline_text(x, y, f, colour, text, align_left, makecol(0, 0, 0));
}

void write_outline_center(int x, int y, FONT* f, int colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = format_text(format, args);
    va_end(args);
    write_outline_text(x, y, f, colour, text, align_centre, makecol(0, 0, 0));
}

void write_outline_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The va_list is consumed inside format_text before va_end runs here.
    write_ttf_formatted(x, y, f, size, colour, align_left, format, args);
    va_end(args);
}

void write_outline_center_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write_ttf_formatted(x, y, f, size, colour, align_centre, format, args);
    va_end(args);
}

void write_outline_right_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write_ttf_formatted(x, y, f, size, colour, align_right, format, args);
    va_end(args);
}

// Integer division truncates toward zero. For example, t = 12345 hundredths gives 2.
int get_min(int t) { return t / 6000; }
// The minutes are removed first: (12345 - 12000) / 100 = 3.
int get_sec(int t) { return (t - get_min(t) * 6000) / 100; }
// 12345 % 100 = 45, so the three fields of 12345 read 2, 3 and 45.
int get_hun_sec(int t) { return t % 100; }

std::string time_field_text(int value)
{
    char text[16];
    // Values below 10 get a leading "0": 3 gives "03" and 45 gives "45". Sixteen bytes hold any
    // int plus the prefix and terminator.
    std::snprintf(text, sizeof text, value < 10 ? "0%i" : "%i", value);
    return text;
}

namespace {

// Where the pieces of a time stand relative to the anchor.
struct time_layout_struct {
    // field_dy is shared by all three fields, and colon_dy by both colons.
    int field_dx[3], field_dy;
    int colon_dx[2], colon_dy;
    // Only the TrueType writers read this flag; the 8x8 writer always draws left-aligned.
    bool centred;
};

const time_layout_struct layout_8x8 = {{0, 22, 42}, 0, {15, 35}, 0, false};
// This layout is used by both the half-antialiased and the fully antialiased HUD writers.
const time_layout_struct layout_half = {{12, 36, 60}, -5, {24, 48}, -6, true};
const time_layout_struct layout_impact = {{4, 28, 52}, -6, {15, 39}, -8, true};
const time_layout_struct layout_old = {{-1, 21, 41}, -6, {18, 38}, -8, false};

struct time_piece_struct {
    std::string text;
    int dx, dy;
    int colon;  // 0 for a field, 1 or 2 for the first or second colon
};

// The pieces in the order the writer draws them: the 8x8 writers left to
// right, the TrueType writers the fields first and the colons last.
std::vector<time_piece_struct> time_pieces(int t, const time_layout_struct& l, bool fields_first)
{
    // For t = 12345 the fields are "02", "03" and "45".
    std::string field[3] = {time_field_text(get_min(t)), time_field_text(get_sec(t)), time_field_text(get_hun_sec(t))};
    time_piece_struct f0{field[0], l.field_dx[0], l.field_dy, 0}, f1{field[1], l.field_dx[1], l.field_dy, 0},
        f2{field[2], l.field_dx[2], l.field_dy, 0};
    time_piece_struct c1{":", l.colon_dx[0], l.colon_dy, 1}, c2{":", l.colon_dx[1], l.colon_dy, 2};
    // Each piece is drawn with all its copies before the next piece. When the colons come last,
    // their black outlines lie over any field face they overlap.
    if (fields_first) return {f0, f1, f2, c1, c2};
    return {f0, c1, f1, c2, f2};
}

void write_time_8x8(int x, int y, int t, const text_copy_struct* copies, int count)
{
    if (!buffer) return;
    // Every piece is drawn in the library's font with all count copies before the next piece;
    // count is 5 for the outlined and bevelled styles and 1 for plain black.
    for (const time_piece_struct& p : time_pieces(t, layout_8x8, false))
        for (int k = 0; k < count; k++)
            draw_bitmap_copy(font, x + p.dx + copies[k].dx, y + p.dy + copies[k].dy, copies[k].colour,
                             p.text.c_str(), align_left);
}

// face_aa_except_colon: the face of that colon (1 or 2) is drawn without
// antialiasing; 0 for none.
void write_time_ttf(int x, int y, int t, int colour, const time_layout_struct& l, bool outline_aa,
                    int face_aa_except_colon)
{
    // The font is used at whatever size it was last set to; nothing here changes it.
    if (!buffer || !new_font) return;
    text_copy_struct copies[5];
    outline_copies(copies, colour, makecol(0, 0, 0), outline_aa, true);
    for (const time_piece_struct& p : time_pieces(t, l, true))
        for (int k = 0; k < 5; k++) {
            bool aa = copies[k].aa;
            // Index 4 is the face. Only that colon's face loses antialiasing, while its outline
            // keeps the outline_aa setting. write_time_outline__half_aa passes 1.
            if (k == 4 && face_aa_except_colon != 0 && p.colon == face_aa_except_colon) aa = false;
            draw_ttf_copy(new_font, x + p.dx + copies[k].dx, y + p.dy + copies[k].dy, copies[k].colour,
                          p.text.c_str(), l.centred, aa);
        }
}

// The bevelled styles: base face for 0..10 of every 20 hundredths, bright for 11..19.
void write_time_bevelled(int x, int y, int t, int light, int dark, int base, int bright)
{
    text_copy_struct copies[5];
    // The face colour is chosen once for the whole time, so all its pieces flash together.
    bevel_copies(copies, ten_mili_seconds % 20 > 10 ? bright : base, light, dark);
    write_time_8x8(x, y, t, copies, 5);
}

}  // namespace

void write_time_outline(int x, int y, int t, int colour)
{
    text_copy_struct copies[5];
    // Passing false for antialiasing changes nothing here, because draw_bitmap_copy has no
    // antialiased form.
    outline_copies(copies, colour, makecol(0, 0, 0), false, false);
    write_time_8x8(x, y, t, copies, 5);
}

void write_time(int x, int y, int t)
{
    // There is one copy at the anchor itself, so there is no outline.
    text_copy_struct black{0, 0, makecol(0, 0, 0), false};
    write_time_8x8(x, y, t, &black, 1);
}

void write_time_gold(int x, int y, int t)
{
    write_time_bevelled(x, y, t, makecol(255, 255, 255), makecol(178, 147, 0), makecol(255, 235, 15),
                        makecol(255, 255, 128));
}

void write_time_silver(int x, int y, int t)
{
    write_time_bevelled(x, y, t, makecol(255, 255, 255), makecol(100, 100, 100), makecol(180, 180, 180),
                        makecol(220, 220, 220));
}

void write_time_outline__half_aa(int x, int y, int t, int colour)
{
    // The outline copies are not antialiased, and colon 1 is passed so the first colon's face is
    // drawn without antialiasing.
    write_time_ttf(x, y, t, colour, layout_half, false, 1);
}

void write_time_outline_aa(int x, int y, int t, int colour) { write_time_ttf(x, y, t, colour, layout_half, true, 0); }

void write_time_outline_aa_impact(int x, int y, int t, int colour)
{
    write_time_ttf(x, y, t, colour, layout_impact, true, 0);
}

void write_time_outline_aa_old(int x, int y, int t, int colour)
{
    write_time_ttf(x, y, t, colour, layout_old, true, 0);
}
