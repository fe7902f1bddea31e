// Checks that a screenshot is a 320x240 picture of the sky colour.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    BITMAP* shot = load_bitmap(argv[1], nullptr);
    if (!shot) {
        printf("cannot read %s\n", argv[1]);
        return 1;
    }
    if (shot->w != 320 || shot->h != 240) {
        printf("screenshot is %dx%d, not 320x240\n", shot->w, shot->h);
        return 1;
    }
    // The frame is cleared to (212, 242, 250); 16-bit colour keeps 5 or 6 bits.
    int off = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) {
            int c = getpixel(shot, x, y);
            if (abs(getr(c) - 212) > 8 || abs(getg(c) - 242) > 4 || abs(getb(c) - 250) > 8) off++;
        }
    printf("screenshot 320x240, %d pixels off the sky colour\n", off);
    return off == 0 ? 0 : 1;
}
END_OF_MAIN()
