// Rows of translucent pixels for the blend layer, at 15, 16 or 32 bits, with
// the exact rounded mix of i_mix.h: (new * alpha + old * (255 - alpha)) / 255
// channel by channel.  The portable rows hold two 16-bit lanes in a 32-bit
// word: a pair of 15- or 16-bit pixels one channel a word, or two channels
// of a 32-bit pixel.  The SSE2 rows mix eight 15- or 16-bit pixels (or four
// 32-bit ones) at once and finish a row on the portable code; both give the
// same pixels.  Rows are arrays of pixels of the depth, with no alignment
// asked for.
#ifndef KELVORAN_PLATFORM_I_BLEND_ROWS_H
#define KELVORAN_PLATFORM_I_BLEND_ROWS_H

#include <cstdint>

// called by the blend layer and its tests; mixes n pixels of from into to by
// alpha (1 to 255), leaving to as it is where from holds mask; depth 15, 16 or 32
void blend_sprite_row_portable(int depth, const void* from, void* to, int n, uint32_t mask, unsigned alpha);
// called by the blend layer and its tests; mixes colour (packed for depth)
// into n pixels of to by alpha (1 to 255)
void blend_colour_row_portable(int depth, void* to, int n, uint32_t colour, unsigned alpha);

#ifdef __SSE2__
// the same two rows, eight 16-bit or four 32-bit pixels at a time
void blend_sprite_row_sse2(int depth, const void* from, void* to, int n, uint32_t mask, unsigned alpha);
void blend_colour_row_sse2(int depth, void* to, int n, uint32_t colour, unsigned alpha);
#endif

#endif
