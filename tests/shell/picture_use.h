// What the game does with a picture it loads, for the tests that hand the
// library's readers their files: under valgrind, the drawers then read
// every pixel the reader wrote (a pixel the reader left unset is a branch on
// an unset value in masked_blit), and clipping at each edge is exercised.
//
// A stand-in, local to these tests, for the shared use_loaded_picture of
// tests/support/library_use.h: swap the include for that one when it is in.
#ifndef KELVORAN_TESTS_SHELL_PICTURE_USE_H
#define KELVORAN_TESTS_SHELL_PICTURE_USE_H

#include <allegro.h>

// Draws the picture into a 320x240 memory bitmap of 16 bits (the game's
// depth) by blit, masked_blit and draw_sprite: whole, tile by tile (so each
// of its pixels is read, however large it is), and partly off each edge.
// The picture stays the caller's to destroy.
inline void use_loaded_picture(BITMAP* picture)
{
    const int tw = 320, th = 240;
    BITMAP* target = create_bitmap_ex(16, tw, th);
    clear_to_color(target, makecol_depth(16, 10, 20, 30));
    // masked_blit and draw_sprite draw a picture of the target's depth
    BITMAP* same = picture;
    if (bitmap_color_depth(picture) != 16) {
        same = create_bitmap_ex(16, picture->w, picture->h);
        blit(picture, same, 0, 0, 0, 0, picture->w, picture->h);
    }
    int w = same->w, h = same->h;
    for (int y = 0; y < h; y += th)
        for (int x = 0; x < w; x += tw) masked_blit(same, target, x, y, 0, 0, tw, th);
    const int places[][2] = {{0, 0}, {-w / 2, -h / 2}, {tw - w / 2, th - h / 2}, {1 - w, th / 2}, {tw / 2, th - 1}};
    for (const auto& at : places) {
        blit(picture, target, 0, 0, at[0], at[1], w, h);
        masked_blit(same, target, 0, 0, at[0], at[1], w, h);
        draw_sprite(target, same, at[0], at[1]);
    }
    if (same != picture) destroy_bitmap(same);
    destroy_bitmap(target);
}

#endif
