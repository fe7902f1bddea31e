#include "tests/support/library_use.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const int target_w = 320, target_h = 240, game_depth = 16;
const int characters_per_range = 512;

struct place { int x, y; };

// Whole inside, then partly off the left, top, right and bottom edges, over
// a corner, and wholly off: for something w x h drawn into the target.
std::vector<place> places_for(int w, int h)
{
    return {{0, 0},
            {7, 11},
            {-w / 2, target_h / 3},
            {target_w / 3, -h / 2},
            {target_w - w / 2, target_h / 2},
            {target_w / 2, target_h - h / 2},
            {target_w - 1, target_h - 1},
            {-w + 1, -h + 1},
            {-w - 3, 5},
            {target_w + 3, target_h + 3}};
}

BITMAP* target_of_depth(int depth)
{
    BITMAP* b = create_bitmap_ex(depth, target_w, target_h);
    if (b) clear_to_color(b, bitmap_mask_color(b));
    return b;
}

// A run-length sprite (a compiled sprite on this platform) drawn into a
// bitmap of its depth, where the library's drawer clips.
void use_run_length_sprite(RLE_SPRITE* s)
{
    BITMAP* same = target_of_depth(s->color_depth);
    if (!same) return;
    for (const place& p : places_for(s->w, s->h)) draw_rle_sprite(same, s, p.x, p.y);
    destroy_bitmap(same);
}

// The character c in the current text format, ended.
std::string one_character(int c)
{
    char buf[16] = {0};
    int n = usetc(buf, c);
    usetc(buf + n, 0);
    return std::string(buf);
}

// The text, w x h in the font, at each place in a colour and in the font's
// own colours (a one-colour font draws -1 as a colour), over nothing and
// over a colour; then through the printf, centred and right-aligned forms.
void write_text(BITMAP* target, FONT* f, const std::string& text, int w, int h)
{
    const int colour = makecol_depth(bitmap_color_depth(target), 250, 240, 10);
    const int paper = makecol_depth(bitmap_color_depth(target), 10, 20, 200);
    for (const place& p : places_for(w, h)) {
        for (int fg : {colour, -1}) {
            for (int bg : {-1, paper}) textout_ex(target, f, text.c_str(), p.x, p.y, fg, bg);
        }
    }
    textprintf_ex(target, f, 3, target_h / 2, colour, -1, "%s", text.c_str());
    textprintf_ex(target, f, -w / 2, target_h - h / 2, -1, paper, "%s", text.c_str());
    textout_centre_ex(target, f, text.c_str(), target_w / 2, 3, colour, paper);
    textout_centre_ex(target, f, text.c_str(), 0, target_h / 2, -1, -1);
    textout_right_ex(target, f, text.c_str(), target_w + w / 2, 30, colour, -1);
}

}  // namespace

void use_loaded_picture(BITMAP* picture)
{
    if (!picture) return;
    const int w = picture->w, h = picture->h;
    const int depth = bitmap_color_depth(picture);
    BITMAP* game = target_of_depth(game_depth);
    if (!game) return;
    BITMAP* same = depth == game_depth ? game : target_of_depth(depth);
    for (const place& p : places_for(w, h)) {
        blit(picture, game, 0, 0, p.x, p.y, w, h);
        if (same) {
            masked_blit(picture, same, 0, 0, p.x, p.y, w, h);
            draw_sprite(same, picture, p.x, p.y);
        }
        if (depth == 8) draw_sprite(game, picture, p.x, p.y);  // the library's 256-colour sprite
    }
    // Tile by tile, so that every pixel of a picture larger than the target
    // is read (masked_blit branches on each: one the reader left unset shows).
    if (same)
        for (int y = 0; y < h; y += target_h)
            for (int x = 0; x < w; x += target_w) masked_blit(picture, same, x, y, 0, 0, target_w, target_h);
    // From inside the picture, and from before its top left corner.
    blit(picture, game, w / 2, h / 2, 1, 1, w, h);
    blit(picture, game, -3, -5, 1, 1, w, h);
    if (same) masked_blit(picture, same, w / 3, h / 3, target_w - w / 2, 2, w, h);
    if (same && same != game) destroy_bitmap(same);
    destroy_bitmap(game);
}

void use_loaded_font(FONT* f)
{
    if (!f) return;
    BITMAP* game = target_of_depth(game_depth);
    if (!game) return;
    const int height = text_height(f);
    int ranges = get_font_ranges(f);
    for (int r = 0; r < ranges; r++) {
        // long long: a range whose end the library holds below its start
        // has no character to draw.
        long long first = get_font_range_begin(f, r), last = get_font_range_end(f, r);
        std::string line;
        int drawn = 0;
        for (long long c = first; c <= last && drawn < characters_per_range; c++) {
            // 0 ends a text; the library's UTF-8 writer shifts past an int
            // from 2^30 on; ASCII, the game's format, holds 1 to 255.
            if (c <= 0 || c >= (1 << 30) || !uisok((int)c)) continue;
            std::string one = one_character((int)c);
            write_text(game, f, one, text_length(f, one.c_str()), height);
            if (drawn < 64) line += one;
            drawn++;
        }
        if (!line.empty()) write_text(game, f, line, text_length(f, line.c_str()), height);
    }
    // A character in no range: the library draws its missing-glyph one.
    for (int c : {1, 255}) {
        if (!uisok(c)) continue;
        bool in_a_range = false;
        for (int r = 0; r < ranges; r++)
            in_a_range = in_a_range || (c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r));
        if (!in_a_range) write_text(game, f, one_character(c), 8, height);
    }
    destroy_bitmap(game);
}

namespace {

volatile unsigned bytes_read = 0;  // what read_bytes adds up, so that no read is left out

// Adds up bytes, branching on each, so that valgrind sees any left unset.
void read_bytes(const void* p, size_t n)
{
    const unsigned char* b = (const unsigned char*)p;
    unsigned odd = 0;
    for (size_t k = 0; k < n; k++)
        if (b[k] & 1) odd++;
    bytes_read = bytes_read + odd;
}

void read_properties(const DATAFILE_PROPERTY* p)
{
    for (; p && p->type != DAT_END; p++)
        if (p->dat) read_bytes(p->dat, strlen(p->dat));
}

void read_sample(const SAMPLE* s)
{
    read_bytes(s->data, (size_t)s->len * (s->bits == 8 ? 1 : 2) * (s->stereo ? 2 : 1));
}

void read_midi(const MIDI* m)
{
    for (int t = 0; t < MIDI_TRACKS; t++)
        if (m->track[t].data) read_bytes(m->track[t].data, (size_t)m->track[t].len);
}

}  // namespace

void use_loaded_datafile(DATAFILE* d)
{
    if (!d) return;
    for (DATAFILE* o = d; o->type != DAT_END; o++) {
        read_properties(o->prop);
        if (!o->dat) continue;
        switch (o->type) {
        case DAT_BITMAP: use_loaded_picture((BITMAP*)o->dat); break;
        case DAT_FONT: use_loaded_font((FONT*)o->dat); break;
        case DAT_FILE: use_loaded_datafile((DATAFILE*)o->dat); break;
#if !(defined ALLEGRO_I386 && !defined ALLEGRO_NO_ASM)
        // Without the x86 assembler a compiled sprite, mode-X ones too, is
        // the library's run-length sprite, drawn with clipping.  With it, a
        // compiled sprite is machine code that draws without clipping (a
        // mode-X one only to a mode-X screen): not drawn here.
        case DAT_C_SPRITE:
        case DAT_XC_SPRITE:
#endif
        case DAT_RLE_SPRITE: use_run_length_sprite((RLE_SPRITE*)o->dat); break;
        case DAT_SAMPLE: read_sample((SAMPLE*)o->dat); break;
        case DAT_MIDI: read_midi((MIDI*)o->dat); break;
        default: read_bytes(o->dat, (size_t)o->size); break;
        }
    }
}
