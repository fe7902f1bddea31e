// The library's trans and multiply blenders, row by row.  The portable rows
// spread a pixel as the library does, its fields apart in a 32-bit word
// (0x7E0F81F at 16 bits, 0x3E07C1F at 15) with room above each for the
// times-32 mix, so the three fields mix in one multiply without carries.
// The SSE2 rows hold one field of eight pixels in 16-bit lanes.
#include "platform/i_blend_library_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The library's steps of alpha: 0 to 32.
inline unsigned steps_of(unsigned alpha) { return (alpha + 1) >> 3; }

// A 15- or 16-bit pixel's fields: the field widths and the spread.
template <int depth> struct library_format_struct {
    static const uint32_t spread_mask = depth == 16 ? 0x7E0F81Fu : 0x3E07C1Fu;
    static const int green_bits = depth == 16 ? 6 : 5;
    static const int red_shift = depth == 16 ? 11 : 10;
    static uint32_t spread(uint32_t p) { return (p | p << 16) & spread_mask; }
    static uint16_t join(uint32_t v) { return uint16_t((v & 0xFFFF) | v >> 16); }
};

// a field of bits bits widened to 8 bits as the library's colour scale does
inline unsigned widened(unsigned f, int bits) { return f << (8 - bits) | f >> (2 * bits - 8); }

// the multiply blender's product of two fields of bits bits
inline unsigned field_product(unsigned a, unsigned b, int bits) { return widened(a, bits) * widened(b, bits) >> 8 >> (8 - bits); }

template <int depth> uint16_t product_pixel(uint16_t s, uint16_t d)
{
    typedef library_format_struct<depth> format;
    const int g = format::green_bits, r = format::red_shift;
    const unsigned blue = field_product(s & 0x1F, d & 0x1F, 5);
    const unsigned green = field_product(s >> 5 & ((1u << g) - 1), d >> 5 & ((1u << g) - 1), g);
    const unsigned red = field_product(s >> r & 0x1F, d >> r & 0x1F, 5);
    return uint16_t(blue | green << 5 | red << r);
}

template <int depth, library_blender_type blender>
void sprite_row(const uint16_t* from, uint16_t* to, int n, uint16_t mask, unsigned alpha)
{
    typedef library_format_struct<depth> format;
    const uint32_t steps = steps_of(alpha), rest = 32 - steps;
    for (int i = 0; i < n; ++i) {
        const uint16_t s = from[i];
        if (s == mask) continue;
        const uint16_t d = to[i];
        const uint16_t x = blender == library_multiply_blender ? product_pixel<depth>(s, d) : s;
        to[i] = format::join((format::spread(x) * steps + format::spread(d) * rest) >> 5 & format::spread_mask);
    }
}

template <int depth>
void portable_row(library_blender_type blender, const uint16_t* from, uint16_t* to, int n, uint16_t mask,
                  unsigned alpha)
{
    if (blender == library_multiply_blender)
        sprite_row<depth, library_multiply_blender>(from, to, n, mask, alpha);
    else
        sprite_row<depth, library_trans_blender>(from, to, n, mask, alpha);
}

}  // namespace

void library_sprite_row_portable(library_blender_type blender, int depth, const uint16_t* from, uint16_t* to, int n,
                                 uint16_t mask, unsigned alpha)
{
    if (depth == 16)
        portable_row<16>(blender, from, to, n, mask, alpha);
    else
        portable_row<15>(blender, from, to, n, mask, alpha);
}

#ifdef __SSE2__

namespace {

inline __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// One field of eight pixels, a lane a pixel.
template <int bits, int shift> struct wide_field_struct {
    static __m128i of(__m128i v) { return _mm_and_si128(_mm_srli_epi16(v, shift), _mm_set1_epi16((1 << bits) - 1)); }
    static __m128i widened(__m128i f)
    {
        return _mm_or_si128(_mm_slli_epi16(f, 8 - bits), _mm_srli_epi16(f, 2 * bits - 8));
    }
    // the multiply blender's product: under 65536, so the low half of the lane holds it
    static __m128i product(__m128i a, __m128i b)
    {
        return _mm_srli_epi16(_mm_mullo_epi16(widened(a), widened(b)), 8 + 8 - bits);
    }
    // (x * steps + old * rest) / 32, rounded down, put back in place
    static __m128i mixed(__m128i x, __m128i old, __m128i steps, __m128i rest)
    {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, steps), _mm_mullo_epi16(old, rest));
        return _mm_slli_epi16(_mm_srli_epi16(t, 5), shift);
    }
    template <library_blender_type blender> static __m128i blend(__m128i s, __m128i d, __m128i steps, __m128i rest)
    {
        const __m128i old = of(d);
        const __m128i x = blender == library_multiply_blender ? product(of(s), old) : of(s);
        return mixed(x, old, steps, rest);
    }
};

template <int depth, library_blender_type blender>
int sprite_row_sse2(const uint16_t* from, uint16_t* to, int n, uint16_t mask, unsigned alpha)
{
    typedef wide_field_struct<5, 0> blue;
    typedef wide_field_struct<depth == 16 ? 6 : 5, 5> green;
    typedef wide_field_struct<5, depth == 16 ? 11 : 10> red;
    const unsigned s = steps_of(alpha);
    const __m128i steps = _mm_set1_epi16(short(s)), rest = _mm_set1_epi16(short(32 - s));
    const __m128i m = _mm_set1_epi16(short(mask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i src = load(from + i), dst = load(to + i);
        const __m128i keep = _mm_cmpeq_epi16(src, m);
        if (_mm_movemask_epi8(keep) == 0xFFFF) continue;
        const __m128i mixed =
            _mm_or_si128(blue::template blend<blender>(src, dst, steps, rest),
                         _mm_or_si128(green::template blend<blender>(src, dst, steps, rest),
                                      red::template blend<blender>(src, dst, steps, rest)));
        store(to + i, _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, mixed)));
    }
    return i;
}

template <int depth>
int wide_row(library_blender_type blender, const uint16_t* from, uint16_t* to, int n, uint16_t mask, unsigned alpha)
{
    if (blender == library_multiply_blender) return sprite_row_sse2<depth, library_multiply_blender>(from, to, n, mask, alpha);
    return sprite_row_sse2<depth, library_trans_blender>(from, to, n, mask, alpha);
}

}  // namespace

void library_sprite_row_sse2(library_blender_type blender, int depth, const uint16_t* from, uint16_t* to, int n,
                             uint16_t mask, unsigned alpha)
{
    const int done = depth == 16 ? wide_row<16>(blender, from, to, n, mask, alpha)
                                 : wide_row<15>(blender, from, to, n, mask, alpha);
    library_sprite_row_portable(blender, depth, from + done, to + done, n - done, mask, alpha);
}

#endif
