// Checks a screenshot of the title: 320x240, the title picture centred two
// pixels below the top edge, and with --level, the title-screen level behind
// it (many colours of tiles and backgrounds, not a bare sky).
// Usage: check_screenshot screenshot.bmp title.bmp [--level]
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/i_system.h"

static bool near(int a, int b, int tolerance) { return abs(a - b) <= tolerance; }

// 16-bit colour keeps 5 or 6 bits of each channel.
static bool same_colour(int a, int b)
{
    return near(getr(a), getr(b), 8) && near(getg(a), getg(b), 4) && near(getb(a), getb(b), 8);
}

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    bool level = argc > 3 && strcmp(argv[3], "--level") == 0;
    start_allegro(SYSTEM_NONE);
    set_color_depth(32);
    BITMAP* shot = load_bitmap(argv[1], nullptr);
    BITMAP* title = load_bitmap(argv[2], nullptr);
    if (!shot || !title) {
        printf("cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    if (shot->w != 320 || shot->h != 240) {
        printf("screenshot is %dx%d, not 320x240\n", shot->w, shot->h);
        return 1;
    }

    int left = 320 / 2 - title->w / 2, top = 2;
    int opaque = 0, shown = 0;
    for (int y = 0; y < title->h; y++)
        for (int x = 0; x < title->w; x++) {
            int c = getpixel(title, x, y);
            if (c == makecol(255, 0, 255)) continue;
            opaque++;
            shown += same_colour(c, getpixel(shot, left + x, top + y));
        }
    printf("title picture: %d of %d pixels in place\n", shown, opaque);
    bool ok = opaque > 0 && shown >= opaque * 95 / 100;

    if (level) {
        // Below the title picture: the level's tiles and backgrounds.
        int sky = makecol(212, 242, 250), off_sky = 0, pixels = 0;
        std::set<int> colours;
        for (int y = top + title->h; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                int c = getpixel(shot, x, y);
                pixels++;
                off_sky += !same_colour(c, sky);
                colours.insert(c & 0xf0f0f0);
            }
        printf("below the title: %d of %d pixels off the sky colour, %zu colours\n", off_sky, pixels,
               colours.size());
        ok = ok && off_sky > pixels / 5 && colours.size() >= 8;
    }
    return ok ? 0 : 1;
}
END_OF_MAIN()
