// Rows of a sprite drawn as the library's draw_trans_sprite draws it at 15
// and 16 bits under its trans blender or its multiply blender, pixel for
// pixel.  Both blenders end in the library's trans mix, which takes the
// alpha in 33 steps, n = (alpha + 1) / 8, and makes every 5- or 6-bit field
// old + floor((new - old) * n / 32), that is (new * n + old * (32 - n)) / 32
// rounded down.  The multiply blender's new pixel is the product of the two:
// each field widened to 8 bits by repeating its top bits (the library's
// colour scale), multiplied, divided by 256 and narrowed back by dropping
// the low bits.  The portable rows take one pixel at a time in a 32-bit
// word, the SSE2 rows eight; both give the same pixels.
#ifndef KELVORAN_PLATFORM_I_BLEND_LIBRARY_ROWS_H
#define KELVORAN_PLATFORM_I_BLEND_LIBRARY_ROWS_H

#include <cstdint>

enum library_blender_type { library_trans_blender, library_multiply_blender };

// called by the blend layer and its tests; draws n pixels of from onto to
// with blender at alpha (0 to 255), leaving to as it is where from holds
// mask; depth 15 or 16
void library_sprite_row_portable(library_blender_type blender, int depth, const uint16_t* from, uint16_t* to, int n,
                                 uint16_t mask, unsigned alpha);

#ifdef __SSE2__
// the same row, eight pixels at a time
void library_sprite_row_sse2(library_blender_type blender, int depth, const uint16_t* from, uint16_t* to, int n,
                             uint16_t mask, unsigned alpha);
#endif

#endif
