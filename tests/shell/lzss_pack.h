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

// Items put into a stream as they come: a flag byte before each eight (bit
// 0 first, 1 for a literal), a copy as the position's low byte, then its
// high four bits over the length less 3.
class lzss_writer_class {
public:
    void add(const lzss_item& item)
    {
        if (count % 8 == 0) {
            flag_at = s.size();
            s += '\0';
        }
        if (item.literal >= 0) {
            s[flag_at] = (char)(s[flag_at] | (1 << (count % 8)));
            s += (char)item.literal;
        } else {
            s += (char)(item.position & 0xff);
            s += (char)(((item.position >> 4) & 0xf0) | ((item.length - 3) & 0x0f));
        }
        count++;
    }
    const std::string& stream() const { return s; }

private:
    std::string s;
    size_t count = 0, flag_at = 0;
};

inline std::string lzss_stream(const std::vector<lzss_item>& items)
{
    lzss_writer_class w;
    for (const lzss_item& item : items) w.add(item);
    return w.stream();
}

// The window position output byte t (counted from 0) is written to.
inline unsigned lzss_position_of(size_t t) { return (unsigned)((lzss_first_written + t) % lzss_window); }

// Greedy items for bytes, each handed to add as it is found: literals only,
// or copies of 3 bytes or more where the last place of the bytes' three at
// hand still lies in the window, and runs of zeros copied from the zeros
// the window starts with while those are still there.  Every copy reads
// bytes already set.
template <class adder> void lzss_each_item(const std::string& bytes, bool copies, adder add)
{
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
            add(lzss_literal((unsigned char)bytes[at]));
            best = 1;
        } else {
            add(lzss_copy(from, (unsigned)best));
        }
        for (size_t k = 0; k < best; k++)
            if (at + k + 3 <= bytes.size()) last[hash(at + k)] = (long)(at + k);
        at += best;
    }
}

inline std::vector<lzss_item> lzss_items(const std::string& bytes, bool copies)
{
    std::vector<lzss_item> items;
    lzss_each_item(bytes, copies, [&](const lzss_item& item) { items.push_back(item); });
    return items;
}

// The greedy items put straight into a stream, with no list of them between:
// the generated datafiles are packed by the thousand.
inline void lzss_pack_into(lzss_writer_class& w, const std::string& bytes, bool copies)
{
    lzss_each_item(bytes, copies, [&](const lzss_item& item) { w.add(item); });
}

inline std::string lzss_pack(const std::string& bytes, bool copies)
{
    lzss_writer_class w;
    lzss_pack_into(w, bytes, copies);
    return w.stream();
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
