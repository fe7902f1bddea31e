// Translucent rows.  Every channel is mixed in a 16-bit lane: with
// x = new * alpha + old * (255 - alpha), the portable rows take
// t = x + 128 and then (t + t / 256) / 256, the SSE2 rows take x + 127
// divided by 255 through a multiply by 0x8081 / 2^23; both are x / 255
// rounded to the nearest, and t stays under 65536, so lanes never carry
// into each other.
#include "platform/i_blend_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// ---- portable: two lanes in a 32-bit word ----

const uint32_t lane_low_bytes = 0x00FF00FFu;
const uint32_t lane_half = 0x00800080u;  // the rounding 128, in both lanes

// both lanes of (t + t / 256) / 256
inline uint32_t rounded_lanes(uint32_t t)
{
    // Adds each lane's t / 256 to that lane; the mask drops the high lane's low byte, which the
    // shift moves into the low lane's high byte. The largest t, 255 * 255 + 128 = 65153, plus 254
    // stays under 65536, so neither lane carries. For example, new 31 at alpha 128 over old 0
    // gives t = 4096, then 4112, then 16, which is 15.56 rounded.
    t += (t >> 8) & lane_low_bytes;
    return (t >> 8) & lane_low_bytes;
}

// A pair of 15- or 16-bit pixels, the first in the low half, as the blue,
// green and red channels of both pixels, each word holding one channel in its two lanes.
struct pair_lanes_struct {
    // Each word holds one channel of both pixels: the first pixel's in bits 0 to 15, the second's
    // in bits 16 to 31, each at most 63.
    uint32_t b, g, r;
};

// split moves each field down to bit 0 of its lane. For red at 16 bits, the shift by 11 brings the
// second pixel's bits 27 to 31 down to 16 to 20, and the mask drops the rest. join puts the fields
// back, and both pixels come out in one word.
template <int depth> struct pair_format_struct {
    static const uint32_t green_mask = depth == 16 ? 0x003F003Fu : 0x001F001Fu;
    static const int red_shift = depth == 16 ? 11 : 10;
    static pair_lanes_struct split(uint32_t pair)
    {
        return {pair & 0x001F001Fu, pair >> 5 & green_mask, pair >> red_shift & 0x001F001Fu};
    }
    static uint32_t join(const pair_lanes_struct& l) { return l.b | l.g << 5 | l.r << red_shift; }
};

// new * alpha + 128 in every lane: the new pixels' part of the mix
inline pair_lanes_struct times_alpha(const pair_lanes_struct& l, unsigned alpha)
{
    // The new pixel's part, plus the rounding 128, is taken apart from the mix so that the colour
    // rows work it out once a row.
    return {l.b * alpha + lane_half, l.g * alpha + lane_half, l.r * alpha + lane_half};
}

// Adds the old channels times inv, which is 255 - alpha, and rounds each word. The mixed channel
// is never above the wider of the two fields, so join needs no mask.
inline pair_lanes_struct mix_pair(const pair_lanes_struct& new_part, const pair_lanes_struct& old, unsigned inv)
{
    return {rounded_lanes(new_part.b + old.b * inv), rounded_lanes(new_part.g + old.g * inv),
            rounded_lanes(new_part.r + old.r * inv)};
}

// The second pixel is read only when two is set; otherwise the high half is zero and nothing past
// the row is read.
inline uint32_t pair_at(const uint16_t* row, int i, bool two)
{
    return row[i] | (two ? uint32_t(row[i + 1]) << 16 : 0u);
}

// Works on pairs. With an odd n, the last pair's second pixel counts as mask, so it is neither
// read nor written. For example, n = 5 gives pairs at 0, 2 and 4, and the pair at 4 holds one
// pixel.
template <int depth> void sprite_row_16(const uint16_t* from, uint16_t* to, int n, uint16_t mask, unsigned alpha)
{
    typedef pair_format_struct<depth> pair;
    const unsigned inv = 255 - alpha;
    for (int i = 0; i < n; i += 2) {
        const bool two = i + 1 < n;
        const uint16_t first = from[i], second = two ? from[i + 1] : mask;
        // A pair whose two pixels are both mask leaves to untouched and skips the arithmetic.
        if (first == mask && second == mask) continue;
        const pair_lanes_struct new_part = times_alpha(pair::split(first | uint32_t(second) << 16), alpha);
        const uint32_t mixed = pair::join(mix_pair(new_part, pair::split(pair_at(to, i, two)), inv));
        // Both lanes were mixed, but a pixel whose source is mask keeps its old value, because it
        // is never written back.
        if (first != mask) to[i] = uint16_t(mixed);
        if (second != mask) to[i + 1] = uint16_t(mixed >> 16);  // never past the row: second is mask there
    }
}

// Only the low 16 bits of colour are used. It is put in both lanes and multiplied once before the
// loop.
template <int depth> void colour_row_16(uint16_t* to, int n, uint32_t colour, unsigned alpha)
{
    typedef pair_format_struct<depth> pair;
    const unsigned inv = 255 - alpha;
    const uint32_t c = colour & 0xFFFFu;
    const pair_lanes_struct colour_part = times_alpha(pair::split(c | c << 16), alpha);
    for (int i = 0; i < n; i += 2) {
        const bool two = i + 1 < n;
        const uint32_t mixed = pair::join(mix_pair(colour_part, pair::split(pair_at(to, i, two)), inv));
        to[i] = uint16_t(mixed);
        if (two) to[i + 1] = uint16_t(mixed >> 16);
    }
}

// A 32-bit pixel as bytes 0 and 2 in one word and bytes 1 and 3 in the other.
struct pixel_lanes_struct {
    // even holds bytes 0 and 2 and odd holds bytes 1 and 3, each in its own 16-bit lane, so all
    // four bytes are mixed, the fourth included.
    uint32_t even, odd;
};

// Each mixed byte is at most 255, so odd shifted up by 8 never overlaps even.
inline pixel_lanes_struct split_32(uint32_t p) { return {p & lane_low_bytes, p >> 8 & lane_low_bytes}; }
inline uint32_t join_32(const pixel_lanes_struct& l) { return l.even | l.odd << 8; }

inline pixel_lanes_struct times_alpha_32(const pixel_lanes_struct& l, unsigned alpha)
{
    return {l.even * alpha + lane_half, l.odd * alpha + lane_half};
}

inline uint32_t mix_32(const pixel_lanes_struct& new_part, uint32_t old, unsigned inv)
{
    const pixel_lanes_struct o = split_32(old);
    return join_32({rounded_lanes(new_part.even + o.even * inv), rounded_lanes(new_part.odd + o.odd * inv)});
}

// Goes one pixel at a time; a pixel equal to mask in all 32 bits is skipped.
void sprite_row_32(const uint32_t* from, uint32_t* to, int n, uint32_t mask, unsigned alpha)
{
    const unsigned inv = 255 - alpha;
    for (int i = 0; i < n; ++i)
        if (from[i] != mask) to[i] = mix_32(times_alpha_32(split_32(from[i]), alpha), to[i], inv);
}

void colour_row_32(uint32_t* to, int n, uint32_t colour, unsigned alpha)
{
    const unsigned inv = 255 - alpha;
    const pixel_lanes_struct colour_part = times_alpha_32(split_32(colour), alpha);
    for (int i = 0; i < n; ++i) to[i] = mix_32(colour_part, to[i], inv);
}

}  // namespace

void blend_sprite_row_portable(int depth, const void* from, void* to, int n, uint32_t mask, unsigned alpha)
{
    const uint16_t* from16 = static_cast<const uint16_t*>(from);
    uint16_t* to16 = static_cast<uint16_t*>(to);
    // 15 and 16 take the paired 16-bit rows; any other depth is read as 32-bit pixels.
    if (depth == 15)
        sprite_row_16<15>(from16, to16, n, uint16_t(mask), alpha);
    else if (depth == 16)
        sprite_row_16<16>(from16, to16, n, uint16_t(mask), alpha);
    else
        sprite_row_32(static_cast<const uint32_t*>(from), static_cast<uint32_t*>(to), n, mask, alpha);
}

void blend_colour_row_portable(int depth, void* to, int n, uint32_t colour, unsigned alpha)
{
    if (depth == 15)
        colour_row_16<15>(static_cast<uint16_t*>(to), n, colour, alpha);
    else if (depth == 16)
        colour_row_16<16>(static_cast<uint16_t*>(to), n, colour, alpha);
    else
        colour_row_32(static_cast<uint32_t*>(to), n, colour, alpha);
}

#ifdef __SSE2__

namespace {

// ---- SSE2: eight 16-bit lanes ----

// every lane of t / 255 rounded down, which for t = x + 127 is x / 255
// rounded to the nearest: the same values as the portable rows give
inline __m128i rounded(__m128i t) { return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(short(0x8081))), 7); }

// new_part holds new * alpha + 127 a lane
inline __m128i mix(__m128i new_part, __m128i old, __m128i inv)
{
    // new_part + old * inv is at most 255 * 255 + 127 = 65152. It fits an unsigned lane, so the
    // 16-bit add and low multiply lose nothing.
    return rounded(_mm_add_epi16(new_part, _mm_mullo_epi16(old, inv)));
}

inline __m128i times_alpha(__m128i lanes, __m128i alpha)
{
    // Adds 127 rather than the portable 128, because rounded divides by 255 rather than using the
    // shift trick. For example, x = 383 gives 510, then 510 * 0x8081 >> 16 = 256, and >> 7 gives
    // 2, which is 1.502 rounded.
    return _mm_add_epi16(_mm_mullo_epi16(lanes, alpha), _mm_set1_epi16(127));
}

inline __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
// Unaligned loads and stores, since the rows ask for no alignment.
inline void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Eight 15- or 16-bit pixels as their three channels, a lane a pixel.
struct channels_struct {
    __m128i b, g, r;
};

// At 16 bits, the shift by 11 leaves only red's five bits in the lane. At 15 bits, the top bit of
// the lane would stay, so red is masked.
template <int depth> struct wide_format_struct {
    static const int red_shift = depth == 16 ? 11 : 10;
    static channels_struct split(__m128i v)
    {
        const __m128i five = _mm_set1_epi16(0x1F);
        const __m128i green = _mm_set1_epi16(depth == 16 ? 0x3F : 0x1F);
        __m128i r = _mm_srli_epi16(v, red_shift);
        if (depth == 15) r = _mm_and_si128(r, five);
        return {_mm_and_si128(v, five), _mm_and_si128(_mm_srli_epi16(v, 5), green), r};
    }
    static __m128i join(const channels_struct& c)
    {
        return _mm_or_si128(c.b, _mm_or_si128(_mm_slli_epi16(c.g, 5), _mm_slli_epi16(c.r, red_shift)));
    }
};

// Splits the old pixels, mixes each channel with its ready new part, and joins them. The results
// fit their fields, as in the portable rows.
template <int depth> __m128i mix_eight(const channels_struct& new_part, __m128i old, __m128i inv)
{
    typedef wide_format_struct<depth> format;
    const channels_struct o = format::split(old);
    return format::join({mix(new_part.b, o.b, inv), mix(new_part.g, o.g, inv), mix(new_part.r, o.r, inv)});
}

// Returns how many pixels it drew, a multiple of 8; the caller finishes the rest. keep is all ones
// in every lane whose source equals mask. Those lanes take the old pixel back, and a block that is
// all mask is skipped without a store.
template <int depth> int sprite_row_16_sse2(const uint16_t* from, uint16_t* to, int n, uint16_t mask, unsigned alpha)
{
    typedef wide_format_struct<depth> format;
    const __m128i a = _mm_set1_epi16(short(alpha)), inv = _mm_set1_epi16(short(255 - alpha));
    const __m128i m = _mm_set1_epi16(short(mask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i s = load(from + i), d = load(to + i);
        const __m128i keep = _mm_cmpeq_epi16(s, m);
        if (_mm_movemask_epi8(keep) == 0xFFFF) continue;
        const channels_struct c = format::split(s);
        const channels_struct new_part = {times_alpha(c.b, a), times_alpha(c.g, a), times_alpha(c.r, a)};
        const __m128i mixed = mix_eight<depth>(new_part, d, inv);
        store(to + i, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, mixed)));
    }
    return i;
}

template <int depth> int colour_row_16_sse2(uint16_t* to, int n, uint32_t colour, unsigned alpha)
{
    typedef wide_format_struct<depth> format;
    const __m128i a = _mm_set1_epi16(short(alpha)), inv = _mm_set1_epi16(short(255 - alpha));
    // The colour is broadcast and split once; each block then only splits, mixes and joins the old
    // pixels.
    const channels_struct c = format::split(_mm_set1_epi16(short(colour & 0xFFFF)));
    const channels_struct colour_part = {times_alpha(c.b, a), times_alpha(c.g, a), times_alpha(c.r, a)};
    int i = 0;
    for (; i + 8 <= n; i += 8) store(to + i, mix_eight<depth>(colour_part, load(to + i), inv));
    return i;
}

// Four 32-bit pixels, two at a time in the lanes: a pixel's four bytes in four lanes.
inline __m128i mix_four(__m128i new_part_low, __m128i new_part_high, __m128i old, __m128i inv)
{
    // Unpacking against zero widens the bytes of pixels 0 and 1 into the low register and those of
    // pixels 2 and 3 into the high one. The saturating pack cannot clamp, since every mixed lane
    // is at most 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = mix(new_part_low, _mm_unpacklo_epi8(old, zero), inv);
    const __m128i high = mix(new_part_high, _mm_unpackhi_epi8(old, zero), inv);
    return _mm_packus_epi16(low, high);
}

int sprite_row_32_sse2(const uint32_t* from, uint32_t* to, int n, uint32_t mask, unsigned alpha)
{
    const __m128i a = _mm_set1_epi16(short(alpha)), inv = _mm_set1_epi16(short(255 - alpha));
    const __m128i m = _mm_set1_epi32(int(mask)), zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = load(from + i), d = load(to + i);
        // The comparison is on whole 32-bit pixels, so keep covers all four bytes of a masked
        // pixel.
        const __m128i keep = _mm_cmpeq_epi32(s, m);
        if (_mm_movemask_epi8(keep) == 0xFFFF) continue;
        const __m128i mixed = mix_four(times_alpha(_mm_unpacklo_epi8(s, zero), a),
                                       times_alpha(_mm_unpackhi_epi8(s, zero), a), d, inv);
        store(to + i, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, mixed)));
    }
    return i;
}

int colour_row_32_sse2(uint32_t* to, int n, uint32_t colour, unsigned alpha)
{
    const __m128i a = _mm_set1_epi16(short(alpha)), inv = _mm_set1_epi16(short(255 - alpha));
    // The colour's four bytes are repeated for two pixels after the unpack, so the same part
    // serves both the low and the high halves.
    const __m128i colour_part = times_alpha(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128()), a);
    int i = 0;
    for (; i + 4 <= n; i += 4) store(to + i, mix_four(colour_part, colour_part, load(to + i), inv));
    return i;
}

}  // namespace

// The SIMD row draws whole blocks, and the portable row draws what is left from the same offset.
// For example, 21 pixels at 16 bits give 16 by SSE2 and 5 from byte 32; at 32 bits they give 20
// and 1 from byte 80.
void blend_sprite_row_sse2(int depth, const void* from, void* to, int n, uint32_t mask, unsigned alpha)
{
    int done;
    if (depth == 15)
        done = sprite_row_16_sse2<15>(static_cast<const uint16_t*>(from), static_cast<uint16_t*>(to), n, uint16_t(mask), alpha);
    else if (depth == 16)
        done = sprite_row_16_sse2<16>(static_cast<const uint16_t*>(from), static_cast<uint16_t*>(to), n, uint16_t(mask), alpha);
    else
        done = sprite_row_32_sse2(static_cast<const uint32_t*>(from), static_cast<uint32_t*>(to), n, mask, alpha);
    // Bytes a pixel: 4 at 32 bits and 2 at 15 or 16.
    const int size = depth == 32 ? 4 : 2;
    blend_sprite_row_portable(depth, static_cast<const char*>(from) + done * size, static_cast<char*>(to) + done * size,
                              n - done, mask, alpha);
}

void blend_colour_row_sse2(int depth, void* to, int n, uint32_t colour, unsigned alpha)
{
    int done;
    if (depth == 15)
        done = colour_row_16_sse2<15>(static_cast<uint16_t*>(to), n, colour, alpha);
    else if (depth == 16)
        done = colour_row_16_sse2<16>(static_cast<uint16_t*>(to), n, colour, alpha);
    else
        done = colour_row_32_sse2(static_cast<uint32_t*>(to), n, colour, alpha);
    const int size = depth == 32 ? 4 : 2;
    // The tail of fewer than eight (or four) pixels goes through the portable row, which gives the
    // same values.
    blend_colour_row_portable(depth, static_cast<char*>(to) + done * size, n - done, colour, alpha);
}

#endif
