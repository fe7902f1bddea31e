// TrueType text over FreeType.  Each font keeps, per pixel size, the line
// metrics and the coverage bitmaps of the Latin-1 characters it has drawn,
// so text drawn every frame is rasterised only the first time.
#include "platform/i_ttf.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/i_mix.h"

namespace {

// Sizes above this, or below 1, are refused by alfont_set_font_size.
const int largest_font_size = 512;
const int default_font_size = 16;
const int text_buffer_size = 512;  // formatted text is cut to 511 characters

// One character at one size: its coverage (0 to 255 a pixel, row after row)
// and where it sits relative to the pen on the baseline.
struct glyph_struct {
    bool loaded = false;   // looked up once; missing characters stay missing
    bool present = false;  // the font has the character
    int left = 0;          // bitmap's left edge, right of the pen
    int top = 0;           // bitmap's top row, above the baseline
    int w = 0, h = 0;
    int advance = 0;       // pen movement in pixels
    // Holds w times h bytes, row after row. It stays empty when FreeType gives no grey bitmap or a
    // zero-sized one, so the character moves the pen but paints nothing.
    std::vector<unsigned char> coverage;
};

// Everything kept for one pixel size: line metrics read once when the size is first set, and the
// glyphs, indexed by the character's byte value, each rasterised on first use.
struct size_cache_struct {
    int ascender = 0;  // baseline below the line's top, in pixels
    int height = 0;    // line height in pixels
    std::array<glyph_struct, 256> glyphs;
};

}  // namespace

struct ALFONT_FONT {
    FT_Face face = nullptr;  // nullptr once the layer was shut down under it
    int size = 0;            // the pixel size in force for every call
    int ft_size = 0;         // the pixel size FreeType's face is set to
    // std::map keeps each entry at one address while others are added, so current stays valid when
    // later sizes are inserted.
    std::map<int, size_cache_struct> sizes;
    size_cache_struct* current = nullptr;  // the entry of the size in force
};

// ---- layer state ------------------------------------------------------------

namespace {

// One FreeType library serves all fonts; it is nullptr before alfont_init and after alfont_exit,
// and every load fails while it is.
FT_Library library = nullptr;
// -1 leaves the background untouched; any other value is the colour filled under each line of
// text.
int background_mode = -1;
// Counts glyphs FreeType actually rendered, not characters drawn, so cached characters add
// nothing.
long rasterised_count = 0;
// Every font loaded and not yet destroyed, so alfont_exit can close their faces before the library
// that owns them goes.
std::vector<ALFONT_FONT*> live_fonts;

// A font can be drawn with only while it has a face, which alfont_exit clears, and a current size
// entry.
bool usable(const ALFONT_FONT* f) { return f && f->face && f->current; }

// FreeType metrics are 26.6 fixed point; adding 32 (half a pixel) rounds to the nearest pixel,
// e.g. 1000 (15.625 px) gives (1000 + 32) >> 6 = 16.
int pixels_of(FT_Pos v) { return int((v + 32) >> 6); }

void close_face(ALFONT_FONT* f)
{
    // Clearing face makes the font unusable, and a second close (alfont_exit, then
    // alfont_destroy_font) does nothing.
    if (f->face) FT_Done_Face(f->face);
    f->face = nullptr;
}

}  // namespace

int alfont_init()
{
    // A second call while started keeps the library and succeeds.
    if (library) return 0;
    return FT_Init_FreeType(&library) == 0 ? 0 : -1;
}

void alfont_exit()
{
    if (!library) return;
    // Fonts still open lose their faces; they draw nothing until destroyed.
    for (ALFONT_FONT* f : live_fonts) close_face(f);
    FT_Done_FreeType(library);
    library = nullptr;
}

ALFONT_FONT* alfont_load_font(const char* filepathname)
{
    if (!library || !filepathname) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, filepathname, 0, &face) != 0) return nullptr;
    // Only outline fonts are kept, since any pixel size from 1 to 512 may be asked for.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // Latin-1 codes are Unicode's first 256
    ALFONT_FONT* f = new ALFONT_FONT;
    f->face = face;
    // Registered before the size is set, so that alfont_destroy_font on failure finds and removes
    // it.
    live_fonts.push_back(f);
    // Every font starts at 16 pixels, so current is set for any font returned.
    if (alfont_set_font_size(f, default_font_size) != 0) {
        alfont_destroy_font(f);
        return nullptr;
    }
    return f;
}

void alfont_destroy_font(ALFONT_FONT* f)
{
    if (!f) return;
    // Erase-remove drops the font from live_fonts so alfont_exit never touches it after delete.
    live_fonts.erase(std::remove(live_fonts.begin(), live_fonts.end(), f), live_fonts.end());
    close_face(f);
    delete f;
}

int alfont_set_font_size(ALFONT_FONT* f, int h)
{
    // h must lie in 1..512; a font whose face was closed refuses any size.
    if (!f || !f->face || h < 1 || h > largest_font_size) return -1;
    auto it = f->sizes.find(h);
    // Only a size not yet cached asks FreeType to switch; returning to a cached size just repoints
    // current and leaves ft_size as it was, for rasterise to catch up.
    if (it == f->sizes.end()) {
        if (FT_Set_Pixel_Sizes(f->face, 0, h) != 0) return -1;
        f->ft_size = h;
        size_cache_struct& s = f->sizes[h];
        // Metrics are read right after FT_Set_Pixel_Sizes, while the face is at h.
        s.ascender = pixels_of(f->face->size->metrics.ascender);
        s.height = pixels_of(f->face->size->metrics.height);
        // Looked up again because operator[] inserted the entry after the failed find.
        it = f->sizes.find(h);
    }
    f->size = h;
    f->current = &it->second;
    return 0;
}

// Any negative mode is stored as -1; the previous value is returned so a caller can restore it.
int alfont_text_mode(int mode)
{
    int old = background_mode;
    background_mode = mode < 0 ? -1 : mode;
    return old;
}

long alfont_glyphs_rendered() { return rasterised_count; }

// ---- glyphs -----------------------------------------------------------------

namespace {

void keep_coverage(const FT_Bitmap& b, glyph_struct& g)
{
    // Only 8-bit grey bitmaps are copied; anything else leaves the glyph present with no coverage.
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return;
    g.w = int(b.width);
    g.h = int(b.rows);
    g.coverage.resize(size_t(g.w) * g.h);
    for (int row = 0; row < g.h; ++row) {
        // A negative pitch stores rows bottom up, so the top row lies h - 1 rows past buffer: with
        // h = 3 and pitch -4, row 0 is read at offset 8 and row 2 at offset 0.
        const unsigned char* from = b.buffer + (b.pitch >= 0 ? row : row - g.h + 1) * b.pitch;
        // Copies exactly w bytes per row, dropping any padding the pitch adds.
        std::copy(from, from + g.w, g.coverage.begin() + size_t(row) * g.w);
    }
}

void rasterise(ALFONT_FONT* f, unsigned char c, glyph_struct& g)
{
    // Marked before any step can fail, so a character FreeType cannot give is looked up once and
    // then treated as missing.
    g.loaded = true;
    FT_UInt index = FT_Get_Char_Index(f->face, c);
    // Glyph index 0 means the charmap has no such character.
    if (index == 0) return;
    // The face is shared by all sizes of the font, so it is set back to the size in force before
    // loading.
    if (f->ft_size != f->size) {
        if (FT_Set_Pixel_Sizes(f->face, 0, f->size) != 0) return;
        f->ft_size = f->size;
    }
    // FT_LOAD_NO_BITMAP ignores embedded bitmap strikes, so every glyph comes from the outline and
    // renders as grey coverage.
    if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = f->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    ++rasterised_count;
    g.present = true;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // The advance is 26.6 as well and is rounded the same way: 640 becomes 10 pixels.
    g.advance = pixels_of(slot->advance.x);
    keep_coverage(slot->bitmap, g);
}

const glyph_struct& glyph_of(ALFONT_FONT* f, unsigned char c)
{
    // The cache of the size in force; callers must have checked usable, since current and face are
    // used without tests.
    glyph_struct& g = f->current->glyphs[c];
    if (!g.loaded) rasterise(f, c, g);
    return g;
}

// ---- putting coverage into a bitmap --------------------------------------------

// The part of a glyph placed at (gx, gy) that lands inside the writable area.
struct glyph_span_struct {
    int x0, y0, x1, y1;  // bitmap pixels, right and bottom exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

glyph_span_struct span_of(BITMAP* bmp, const glyph_struct& g, long long gx, long long gy)
{
    // The glyph rectangle is cut to the bitmap's writable area in 64 bits, since pen positions can
    // lie far beyond an int.
    clip_rect_struct c = writable_rect(bmp);
    long long x0 = std::max<long long>(gx, c.l), y0 = std::max<long long>(gy, c.t);
    long long x1 = std::min<long long>(gx + g.w, c.r), y1 = std::min<long long>(gy + g.h, c.b);
    // An all-zero span stands for nothing visible, which empty() reports.
    if (x0 >= x1 || y0 >= y1) return glyph_span_struct{0, 0, 0, 0};
    return glyph_span_struct{int(x0), int(y0), int(x1), int(y1)};
}

template <int depth>
void put_rows(BITMAP* bmp, const glyph_struct& g, int gx, int gy, const glyph_span_struct& s, int color, bool aa)
{
    typedef pixel_format_struct<depth> format;
    typedef typename format::pixel pixel;
    // face is the colour as one pixel; face_lanes is the same colour spread for the blending
    // below.
    const pixel face = pixel(color);
    const uint64_t face_lanes = format::spread(uint32_t(color));
    for (int y = s.y0; y < s.y1; ++y) {
        pixel* row = reinterpret_cast<pixel*>(bmp->line[y]);
        // Coverage starts at the span's first column inside the glyph, offset by how far clipping
        // moved the span from the glyph's corner.
        const unsigned char* cov = &g.coverage[size_t(y - gy) * g.w + (s.x0 - gx)];
        for (int x = s.x0; x < s.x1; ++x) {
            unsigned a = *cov++;
            // Without anti-aliasing, coverage of 128 or more sets the pixel and anything less
            // leaves it.
            if (!aa) {
                if (a >= 128) row[x] = face;
            } else if (a == 255) {
                row[x] = face;
            } else if (a != 0) {
                row[x] = format::pack(mix_lanes(face_lanes * a, format::spread(row[x]), 255 - a));
            }
        }
    }
}

// Same rules as put_rows but through putpixel and getpixel, for non-memory bitmaps and depths
// without a fast path such as 8 and 24 bits.
void put_rows_slow(BITMAP* bmp, const glyph_struct& g, int gx, int gy, const glyph_span_struct& s, int color, bool aa)
{
    int depth = bitmap_color_depth(bmp);
    for (int y = s.y0; y < s.y1; ++y) {
        const unsigned char* cov = &g.coverage[size_t(y - gy) * g.w + (s.x0 - gx)];
        for (int x = s.x0; x < s.x1; ++x) {
            int a = *cov++;
            if (!aa) {
                if (a >= 128) putpixel(bmp, x, y, color);
            } else if (a == 255) {
                putpixel(bmp, x, y, color);
            } else if (a != 0) {
                putpixel(bmp, x, y, mix_pixel_slow(depth, color, depth, getpixel(bmp, x, y), a));
            }
        }
    }
}

void put_glyph(BITMAP* bmp, const glyph_struct& g, long long gx, long long gy, int color, bool aa)
{
    glyph_span_struct s = span_of(bmp, g, gx, gy);
    if (s.empty()) return;
    // Inside the span gx and gy are within a glyph's size of the bitmap.
    int x = int(gx), y = int(gy);
    // Direct row access through line[] is used only on memory bitmaps.
    if (!is_memory_bitmap(bmp)) {
        put_rows_slow(bmp, g, x, y, s, color, aa);
        return;
    }
    switch (bitmap_color_depth(bmp)) {
    case 15: put_rows<15>(bmp, g, x, y, s, color, aa); break;
    case 16: put_rows<16>(bmp, g, x, y, s, color, aa); break;
    case 32: put_rows<32>(bmp, g, x, y, s, color, aa); break;
    default: put_rows_slow(bmp, g, x, y, s, color, aa); break;
    }
}

// ---- lines of text ---------------------------------------------------------------

int line_width(ALFONT_FONT* f, const char* text)
{
    // Sums the advances of present characters only; missing ones add no width, just as draw_line
    // skips them.
    long long w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const glyph_struct& g = glyph_of(f, *p);
        if (g.present) w += g.advance;
    }
    // Held at 2^30 so the int result, and half of it for centring, cannot overflow.
    return int(std::min<long long>(w, 1 << 30));
}

void fill_background(BITMAP* bmp, ALFONT_FONT* f, long long x, long long y, const char* text)
{
    if (background_mode == -1) return;
    clip_rect_struct c = writable_rect(bmp);
    long long x0 = std::max<long long>(x, c.l), y0 = std::max<long long>(y, c.t);
    // The filled box spans the line's advance width and the line height, starting at the line's
    // top y.
    long long x1 = std::min<long long>(x + line_width(f, text), c.r);
    long long y1 = std::min<long long>(y + f->current->height, c.b);
    // rectfill's corners are inclusive, hence the - 1 on the exclusive right and bottom.
    if (x0 < x1 && y0 < y1) rectfill(bmp, int(x0), int(y0), int(x1 - 1), int(y1 - 1), background_mode);
}

void draw_line(BITMAP* bmp, ALFONT_FONT* f, long long x, int y, int color, const char* text, bool aa)
{
    fill_background(bmp, f, x, y, text);
    long long pen = x;
    // y is the line's top and glyphs hang from the baseline, ascender pixels lower: with ascender
    // 12 and a glyph top of 10, its bitmap starts 2 pixels below y.
    long long baseline = (long long)y + f->current->ascender;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const glyph_struct& g = glyph_of(f, *p);
        if (!g.present) continue;
        // Present characters without coverage, such as a space, only move the pen.
        if (!g.coverage.empty()) put_glyph(bmp, g, pen + g.left, baseline - g.top, color, aa);
        pen += g.advance;
    }
}

enum class align_enum { left, centre, right };

void draw_formatted(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, align_enum align, bool aa,
                    const char* format, va_list args)
{
    // usable also rules out fonts whose face alfont_exit closed.
    if (!bmp || !usable(f) || !format) return;
    char text[text_buffer_size];
    // vsnprintf cuts the text to 511 characters plus the terminator; a negative result, an output
    // error, draws nothing.
    if (vsnprintf(text, sizeof text, format, args) < 0) return;
    long long left = x;
    // Centring moves the start left by half the width: width 101 at x 200 starts at 150, the
    // integer halving dropping the odd pixel.
    if (align == align_enum::centre) left -= line_width(f, text) / 2;
    if (align == align_enum::right) left -= line_width(f, text);
    draw_line(bmp, f, left, y, color, text, aa);
}

}  // namespace

// Each entry point only chooses alignment and anti-aliasing and passes its arguments on, ending
// the va_list after the draw.
void alfont_textprintf(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    draw_formatted(bmp, f, x, y, color, align_enum::left, false, format, args);
    va_end(args);
}

void alfont_textprintf_centre(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    draw_formatted(bmp, f, x, y, color, align_enum::centre, false, format, args);
    va_end(args);
}

void alfont_textprintf_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    draw_formatted(bmp, f, x, y, color, align_enum::left, true, format, args);
    va_end(args);
}

void alfont_textprintf_centre_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    draw_formatted(bmp, f, x, y, color, align_enum::centre, true, format, args);
    va_end(args);
}

void alfont_textprintf_right_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    draw_formatted(bmp, f, x, y, color, align_enum::right, true, format, args);
    va_end(args);
}

int alfont_text_length(ALFONT_FONT* f, const char* str)
{
    // Gives 0 for a missing font or text; measuring rasterises and caches any character not yet
    // seen.
    if (!usable(f) || !str) return 0;
    return line_width(f, str);
}

int alfont_text_height(ALFONT_FONT* f)
{
    if (!usable(f)) return 0;
    // The rounded FreeType line height of the size in force, the same height fill_background
    // fills.
    return f->current->height;
}
