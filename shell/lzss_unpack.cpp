// The library's LZSS layout: a flag byte for each eight items, read from
// its lowest bit, 1 for a literal byte and 0 for a back-reference of two
// bytes (the low eight bits of a window position, then its high four bits
// over the length less 3), copied from a ring window of 4096 bytes whose
// writing starts at byte 4078.
#include "shell/lzss_unpack.h"

namespace {

const unsigned window_size = 4096;
const unsigned first_written = 4078;  // the bytes below it start as zeros
const unsigned shortest_copy = 3;

// The window and what is known to be set in it.
class window_class {
public:
    window_class() : at(first_written)
    {
        for (unsigned k = 0; k < window_size; k++) bytes[k] = 0;
    }
    // a byte below first_written is a zero from the start; one above it is
    // set once the stream has put out enough bytes to reach it
    bool is_set(unsigned position, size_t written) const
    {
        return position < first_written || position - first_written < written;
    }
    unsigned char get(unsigned position) const { return bytes[position]; }
    void put(unsigned char c)
    {
        bytes[at] = c;
        at = (at + 1) & (window_size - 1);
    }

private:
    unsigned char bytes[window_size];
    unsigned at;
};

// Copies length bytes from the window at position on, each written back
// into the window as it is put out (so a copy may read what it wrote).
bool copy_from_window(window_class& window, unsigned position, unsigned length, size_t start, size_t largest,
                      std::vector<unsigned char>& out)
{
    for (unsigned k = 0; k < length; k++) {
        unsigned from = (position + k) & (window_size - 1);
        size_t written = out.size() - start;
        if (!window.is_set(from, written) || written >= largest) return false;
        unsigned char c = window.get(from);
        window.put(c);
        out.push_back(c);
    }
    return true;
}

}  // namespace

bool lzss_unpack(const unsigned char* packed, size_t size, size_t largest, std::vector<unsigned char>& out)
{
    window_class window;
    const size_t start = out.size();  // bytes out held before: neither written here nor counted
    size_t next = 0;
    unsigned flags = 0;  // the flag byte's bits still to use, over a marker bit at 256
    while (next < size) {
        if (((flags >>= 1) & 256) == 0) {
            flags = packed[next++] | 0xff00u;
            if (next == size) break;
        }
        if (flags & 1) {
            if (out.size() - start >= largest) return false;
            window.put(packed[next]);
            out.push_back(packed[next++]);
            continue;
        }
        if (size - next < 2) break;  // the library stops inside a copy's two bytes too
        unsigned position = packed[next] | ((packed[next + 1] & 0xf0u) << 4);
        unsigned length = (packed[next + 1] & 0x0fu) + shortest_copy;
        next += 2;
        if (!copy_from_window(window, position, length, start, largest, out)) return false;
    }
    return true;
}
