// Checks the screenshots of a play-through by what must be on them: known
// pictures at their places, the scene scrolled, the world frozen.
//
//   check_play_through title   <shot> <game folder>
//   check_play_through title_menu <shot> <game folder>
//   check_play_through pause_menu <shot> <game folder>
//   check_play_through chooser <shot> <game folder> <snapshot picture>...
//   check_play_through level   <shot> <game folder>
//   check_play_through scrolled <before> <after>
//   check_play_through frozen  <shot> <shot a moment later>
//   check_play_through message_box <shot> <lines of text>
//   check_play_through no_message_box <shot>
//
// A shot is a BMP file (the game's own screenshot) or an XWD file of the
// game's window taken from the X server (xwd), for what the game itself
// cannot photograph, such as a message box waiting for its key.
//
// Exit status 0 when the check holds; a line says what was found.
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/i_system.h"

namespace {

const int screen_w = 320, screen_h = 240;

// ---- window dumps (xwd) -----------------------------------------------------

uint32_t big_endian_word(const std::vector<unsigned char>& d, size_t at)
{
    return (uint32_t)d[at] << 24 | (uint32_t)d[at + 1] << 16 | (uint32_t)d[at + 2] << 8 | d[at + 3];
}

// The channel of a pixel under a mask, as 0 to 255.
int channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) shift++;
    uint32_t top = mask >> shift;
    return (int)(((pixel & mask) >> shift) * 255 / top);
}

// A true-colour ZPixmap dump of 24 or 32 bits a pixel, as the X server of
// the tests writes one; anything else is refused.
BITMAP* load_window_dump(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return nullptr;
    auto field = [&d](int i) { return big_endian_word(d, 4 * (size_t)i); };
    uint32_t header = field(0), format = field(2), w = field(4), h = field(5), lsb_first = field(7) == 0;
    uint32_t bpp = field(11), line = field(12), masks[3] = {field(14), field(15), field(16)}, colours = field(19);
    size_t pixels = header + 12 * (size_t)colours;
    if (format != 2 || (bpp != 24 && bpp != 32) || w > 4096 || h > 4096 || pixels + (size_t)line * h > d.size())
        return nullptr;
    BITMAP* b = create_bitmap_ex(32, (int)w, (int)h);
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            const unsigned char* p = &d[pixels + (size_t)y * line + (size_t)x * (bpp / 8)];
            uint32_t v = 0;
            for (uint32_t k = 0; k < bpp / 8; k++) v |= (uint32_t)p[k] << (lsb_first ? 8 * k : 8 * (bpp / 8 - 1 - k));
            putpixel(b, (int)x, (int)y,
                     makecol32(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2])));
        }
    return b;
}

bool ends_with(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

BITMAP* load_picture(const std::string& path)
{
    BITMAP* b = ends_with(path, ".xwd") ? load_window_dump(path) : load_bitmap(path.c_str(), nullptr);
    if (!b) printf("cannot read %s\n", path.c_str());
    return b;
}

BITMAP* load_shot(const char* path)
{
    BITMAP* b = load_picture(path);
    if (b && (b->w != screen_w || b->h != screen_h)) {
        printf("%s is %dx%d, not %dx%d\n", path, b->w, b->h, screen_w, screen_h);
        destroy_bitmap(b);
        return nullptr;
    }
    return b;
}

// The screen is 16-bit: a colour keeps 5 or 6 bits a channel.
bool near_colour(int a, int b)
{
    return abs(getr(a) - getr(b)) <= 8 && abs(getg(a) - getg(b)) <= 4 && abs(getb(a) - getb(b)) <= 8;
}

bool is_mask(int c) { return getr(c) == 255 && getg(c) == 0 && getb(c) == 255; }

// The share of the picture's drawn (unmasked) pixels that the shot shows at (x, y).
double picture_match(BITMAP* shot, BITMAP* pic, int x, int y)
{
    long drawn = 0, same = 0;
    for (int py = 0; py < pic->h; py++)
        for (int px = 0; px < pic->w; px++) {
            int c = getpixel(pic, px, py);
            int sx = x + px, sy = y + py;
            if (is_mask(c) || sx < 0 || sy < 0 || sx >= shot->w || sy >= shot->h) continue;
            drawn++;
            if (near_colour(getpixel(shot, sx, sy), c)) same++;
        }
    return drawn ? (double)same / drawn : 0.0;
}

// The picture of the game folder, centred on the screen's width at row y;
// returns its match, or -1 when it cannot be read.
double centred_picture_match(BITMAP* shot, const std::string& file, int y)
{
    BITMAP* pic = load_picture(file);
    if (!pic) return -1;
    double m = picture_match(shot, pic, screen_w / 2 - pic->w / 2, y);
    destroy_bitmap(pic);
    return m;
}

int count_near_white(BITMAP* shot, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            int c = getpixel(shot, x, y);
            if (getr(c) > 230 && getg(c) > 230 && getb(c) > 230) n++;
        }
    return n;
}

// The share of the screen taken by its most common colour.
double commonest_colour_share(BITMAP* shot, int* colour)
{
    std::map<int, int> counts;
    for (int y = 0; y < shot->h; y++)
        for (int x = 0; x < shot->w; x++) counts[getpixel(shot, x, y)]++;
    int best = 0;
    for (auto& entry : counts)
        if (entry.second > best) {
            best = entry.second;
            *colour = entry.first;
        }
    return (double)best / (shot->w * shot->h);
}

int check_title(BITMAP* shot, const std::string& dir)
{
    double m = centred_picture_match(shot, dir + "/images/ops/title.bmp", 2);
    printf("title picture at the top: %.0f%% of its pixels\n", m * 100);
    return m >= 0.9 ? 0 : 1;
}

// The title menu with its first item focused: "new game" drawn whole in the
// menu's column right of the centre, the first item at row 110.
int check_title_menu(BITMAP* shot, const std::string& dir)
{
    BITMAP* pic = load_picture(dir + "/images/ops/new_game.bmp");
    if (!pic) return 1;
    double m = picture_match(shot, pic, 220 - pic->w / 2, 110);
    destroy_bitmap(pic);
    printf("focused \"new game\" item: %.0f%% of its pixels\n", m * 100);
    return m >= 0.9 ? 0 : 1;
}

// The pause menu: its banner a third of the way down, over the shaded world.
int check_pause_menu(BITMAP* shot, const std::string& dir)
{
    double m = centred_picture_match(shot, dir + "/images/ops/paused_banner.bmp", screen_h / 3 - 5);
    printf("pause banner: %.0f%% of its pixels\n", m * 100);
    return m >= 0.9 ? 0 : 1;
}

int check_chooser(BITMAP* shot, const std::string& dir, int snapshots, char** snapshot_files)
{
    double banner = centred_picture_match(shot, dir + "/images/ops/choose_a_level.bmp", 20);
    int name = count_near_white(shot, 90, 55, 230, 78);
    double snapshot = 0;
    for (int i = 0; i < snapshots; i++) {
        double m = centred_picture_match(shot, snapshot_files[i], 80);
        if (m > snapshot) snapshot = m;
    }
    printf("chooser banner %.0f%%, %d white pixels of the level name, snapshot %.0f%%\n", banner * 100,
           name, snapshot * 100);
    return banner >= 0.9 && name >= 20 && snapshot >= 0.9 ? 0 : 1;
}

// A level in play: neither the title picture nor the chooser's banner, and a
// drawn map rather than one colour.
int check_level(BITMAP* shot, const std::string& dir)
{
    double title = centred_picture_match(shot, dir + "/images/ops/title.bmp", 2);
    double banner = centred_picture_match(shot, dir + "/images/ops/choose_a_level.bmp", 20);
    int colour = 0;
    double plain = commonest_colour_share(shot, &colour);
    printf("level: title picture %.0f%%, banner %.0f%%, commonest colour %.0f%% of the screen\n",
           title * 100, banner * 100, plain * 100);
    return title < 0.5 && banner < 0.5 && plain < 0.95 ? 0 : 1;
}

// The best shift (dx, dy) that lays the earlier shot's scene on the later
// one: the later pixel at (x, y) shows the earlier at (x + dx, y + dy).  Only
// pixels of the later shot off its commonest colour count, so a plain sky
// matches nothing.
int check_scrolled(BITMAP* before, BITMAP* after)
{
    int sky = 0;
    commonest_colour_share(after, &sky);
    double best = 0, at_rest = 0;
    int best_dx = 0, best_dy = 0;
    for (int dy = -24; dy <= 24; dy += 1)
        for (int dx = 0; dx <= 240; dx++) {
            long counted = 0, same = 0;
            for (int y = 0; y < screen_h; y += 2) {
                int by = y + dy;
                if (by < 0 || by >= screen_h) continue;
                for (int x = 0; x + dx < screen_w; x += 2) {
                    int c = _getpixel32(after, x, y);
                    if (c == sky) continue;
                    counted++;
                    if (_getpixel32(before, x + dx, by) == c) same++;
                }
            }
            if (counted < 500) continue;
            double m = (double)same / counted;
            if (dx == 0 && dy == 0) at_rest = m;
            if (m > best) {
                best = m;
                best_dx = dx;
                best_dy = dy;
            }
        }
    printf("scene scrolled by %d, %d pixels (%.0f%% of its drawn pixels; %.0f%% unscrolled)\n", best_dx,
           best_dy, best * 100, at_rest * 100);
    return best_dx >= 8 && best >= 0.5 && best > at_rest + 0.2 ? 0 : 1;
}

int check_frozen(BITMAP* a, BITMAP* b)
{
    long same = 0;
    for (int y = 0; y < screen_h; y++)
        for (int x = 0; x < screen_w; x++)
            if (getpixel(a, x, y) == getpixel(b, x, y)) same++;
    double share = (double)same / (screen_w * screen_h);
    printf("frozen: %.1f%% of the pixels unchanged\n", share * 100);
    return share >= 0.97 ? 0 : 1;
}

// The game's error box, (64, 16, 0), with its text in (255, 160, 128).
bool is_box_colour(int c) { return near_colour(c, makecol(64, 16, 0)); }
bool is_box_text_colour(int c) { return near_colour(c, makecol(255, 160, 128)); }

int count_box_pixels(BITMAP* shot)
{
    int n = 0;
    for (int y = 0; y < shot->h; y++)
        for (int x = 0; x < shot->w; x++) n += is_box_colour(getpixel(shot, x, y));
    return n;
}

// The error box: a filled rectangle from row 100, centred across the screen,
// holding its text in as many lines (runs of rows with text) as asked, and
// one line taller than the one-line box (rows 100 to 140) for each line past the first.
int check_message_box(BITMAP* shot, int lines)
{
    int x1 = screen_w, y1 = screen_h, x2 = -1, y2 = -1;
    for (int y = 0; y < screen_h; y++)
        for (int x = 0; x < screen_w; x++)
            if (is_box_colour(getpixel(shot, x, y))) {
                if (x < x1) x1 = x;
                if (x > x2) x2 = x;
                if (y < y1) y1 = y;
                if (y > y2) y2 = y;
            }
    if (x2 < 0) {
        printf("no error box on the screen\n");
        return 1;
    }
    long inside = 0, filled = 0;
    int runs = 0;
    bool in_run = false;
    for (int y = y1; y <= y2; y++) {
        bool text = false;
        for (int x = x1; x <= x2; x++) {
            int c = getpixel(shot, x, y);
            inside++;
            if (is_box_colour(c) || is_box_text_colour(c)) filled++;
            text = text || is_box_text_colour(c);
        }
        if (text && !in_run) runs++;
        in_run = text;
    }
    double share = (double)filled / inside;
    printf("error box (%d, %d) to (%d, %d), %.0f%% box and text colours, %d lines of text\n", x1, y1, x2, y2,
           share * 100, runs);
    bool height_ok = lines == 1 ? y2 == 140 : y2 > 140;
    bool centred = abs((x1 + x2) / 2 - screen_w / 2) <= 6;
    return y1 == 100 && height_ok && centred && share >= 0.97 && runs == lines ? 0 : 1;
}

int check_no_message_box(BITMAP* shot)
{
    int n = count_box_pixels(shot);
    printf("%d pixels of the error box's colour\n", n);
    return n < 200 ? 0 : 1;
}

int run(int argc, char** argv)
{
    if (argc < 3) return 2;
    std::string what = argv[1];
    BITMAP* first = load_shot(argv[2]);
    if (!first) return 1;
    if (what == "no_message_box") return check_no_message_box(first);
    if (argc < 4) return 2;
    if (what == "message_box") return check_message_box(first, atoi(argv[3]));
    if (what == "title") return check_title(first, argv[3]);
    if (what == "title_menu") return check_title_menu(first, argv[3]);
    if (what == "pause_menu") return check_pause_menu(first, argv[3]);
    if (what == "chooser") return check_chooser(first, argv[3], argc - 4, argv + 4);
    if (what == "level") return check_level(first, argv[3]);
    BITMAP* second = load_shot(argv[3]);
    if (!second) return 1;
    if (what == "scrolled") return check_scrolled(first, second);
    if (what == "frozen") return check_frozen(first, second);
    printf("unknown check %s\n", what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    start_allegro(SYSTEM_NONE);
    set_color_depth(32);
    return run(argc, argv);
}
END_OF_MAIN()
