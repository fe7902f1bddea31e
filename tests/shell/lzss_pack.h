// Packed datafiles for the tests: LZSS streams in the library's layout,
// written item by item or by a small greedy packer.  The library's own
// packer never copies a window byte it has not set; these can, so that the
// tests can hand the check streams that do.
#ifndef KELVORAN_TESTS_SHELL_LZSS_PACK_H
#define KELVORAN_TESTS_SHELL_LZSS_PACK_H

#include <allegro.h>

#include <string>
#include <vector>

// One item of a stream: a literal byte, or a copy of 3 to 18 bytes from a
// window position (0 to 4095; writing starts at 4078, the bytes below it
// start as zeros, the ones above it are unset until written).
struct lzss_item {
    int literal;  // the byte, or -1 for a copy
    unsigned position, length;
};

inline lzss_item lzss_literal(unsigned char c) { return lzss_item{c, 0, 0}; }
inline lzss_item lzss_copy(unsigned position, unsigned length) { return lzss_item{-1, position, length}; }

const unsigned lzss_window = 4096;
const unsigned lzss_first_written = 4078;

// The items as a stream: a flag byte before each eight (bit 0 first, 1 for a
// literal), a copy as the position's low byte, then its high four bits over
// the length less 3.
inline std::string lzss_stream(const std::vector<lzss_item>& items)
{
    std::string s;
    s.reserve(items.size() * 2 + items.size() / 8 + 1);  // never grown
    size_t flag_at = 0;
    for (size_t k = 0; k < items.size(); k++) {
        if (k % 8 == 0) {
            flag_at = s.size();
            s += '\0';
        }
        const lzss_item& item = items[k];
        if (item.literal >= 0) {
            s[flag_at] = (char)(s[flag_at] | (1 << (k % 8)));
            s += (char)item.literal;
        } else {
            s += (char)(item.position & 0xff);
            s += (char)(((item.position >> 4) & 0xf0) | ((item.length - 3) & 0x0f));
        }
    }
    return s;
}

// The window position output byte t (counted from 0) is written to.
inline unsigned lzss_position_of(size_t t) { return (unsigned)((lzss_first_written + t) % lzss_window); }

// Greedy items for bytes: literals only, or copies of 3 bytes or more where
// the last place of the bytes' three at hand still lies in the window, and
// runs of zeros copied from the zeros the window starts with while those
// are still there.  Every copy reads bytes already set.
inline std::vector<lzss_item> lzss_items(const std::string& bytes, bool copies)
{
    std::vector<lzss_item> items;
    items.reserve(bytes.size());  // one item a byte at most: never grown
    std::vector<long> last(1 << 12, -1);  // the latest start of each hash of three bytes
    auto hash = [&](size_t at) {
        return ((unsigned char)bytes[at] * 73u + (unsigned char)bytes[at + 1] * 151u + (unsigned char)bytes[at + 2]) &
               0xfffu;
    };
    size_t at = 0;
    while (at < bytes.size()) {
        size_t best = 0;
        unsigned from = 0;
        if (copies && at + 3 <= bytes.size()) {
            long t = last[hash(at)];
            if (t >= 0 && at - (size_t)t <= lzss_window) {
                size_t n = 0;
                while (n < 18 && at + n < bytes.size() && bytes[(size_t)t + n] == bytes[at + n]) n++;
                best = n;
                from = lzss_position_of((size_t)t);
            }
            // the start's zeros at 4060 to 4077 are still there while at <= 4078
            size_t zeros = 0;
            while (zeros < 18 && at + zeros < bytes.size() && bytes[at + zeros] == 0) zeros++;
            if (at <= lzss_first_written && zeros > best) {
                best = zeros;
                from = lzss_first_written - 18;
            }
        }
        if (best < 3) {
            items.push_back(lzss_literal((unsigned char)bytes[at]));
            best = 1;
        } else {
            items.push_back(lzss_copy(from, (unsigned)best));
        }
        for (size_t k = 0; k < best; k++)
            if (at + k + 3 <= bytes.size()) last[hash(at + k)] = (long)(at + k);
        at += best;
    }
    return items;
}

inline std::string lzss_pack(const std::string& bytes, bool copies)
{
    return lzss_stream(lzss_items(bytes, copies));
}

// The bytes the library's unpacker makes of a packed file at this full path
// (after its magic).
inline std::string library_unpacked(const std::string& path)
{
    std::string bytes;
    PACKFILE* f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (!f) return bytes;
    char block[4096];
    long got;
    while ((got = pack_fread(block, sizeof block, f)) > 0) bytes.append(block, (size_t)got);
    pack_fclose(f);
    return bytes;
}

#endif
