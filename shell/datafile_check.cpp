// A walk over the datafile format: magic, object count, then each object's
// properties, type, sizes and contents, nested datafiles included.
#include "shell/datafile_check.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/picture_check.h"

namespace {

const size_t largest_datafile = 64u << 20;  // unpacked bytes; the game's is a few kilobytes
const int deepest_nesting = 8;
const size_t smallest_object = 12;          // type and two sizes

uint32_t type_id(const char* t)
{
    return ((uint32_t)(unsigned char)t[0] << 24) | ((uint32_t)(unsigned char)t[1] << 16) |
           ((uint32_t)(unsigned char)t[2] << 8) | (uint32_t)(unsigned char)t[3];
}

// Bytes read in big-endian order, never past the end.
class reader_class {
public:
    reader_class(const unsigned char* begin, size_t size) : p(begin), left(size) {}
    bool u32(uint32_t& v)
    {
        if (left < 4) return false;
        v = ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
        skip(4);
        return true;
    }
    bool u16(uint32_t& v)
    {
        if (left < 2) return false;
        v = ((uint32_t)p[0] << 8) | p[1];
        skip(2);
        return true;
    }
    bool u8(uint32_t& v)
    {
        if (left < 1) return false;
        v = p[0];
        skip(1);
        return true;
    }
    bool skip_bytes(uint64_t n)
    {
        if (n > left) return false;
        skip((size_t)n);
        return true;
    }
    // a reader over the next n bytes, which this one then passes
    bool sub(uint64_t n, reader_class& inner)
    {
        if (n > left) return false;
        inner = reader_class(p, (size_t)n);
        skip((size_t)n);
        return true;
    }
    size_t remaining() const { return left; }

private:
    void skip(size_t n)
    {
        p += n;
        left -= n;
    }
    const unsigned char* p;
    size_t left;
};

bool bitmap_is_whole(reader_class r)
{
    uint32_t bits, w, h;
    if (!r.u16(bits) || !r.u16(w) || !r.u16(h)) return false;
    int depth = (int16_t)bits, bytes = 0;
    switch (depth) {
    case 8: bytes = 1; break;
    case 15: case 16: bytes = 2; break;
    case 24: bytes = 3; break;
    case 32: case -32: bytes = 4; break;
    default: return false;
    }
    if (w < 1 || h < 1 || w > (uint32_t)largest_picture_side || h > (uint32_t)largest_picture_side)
        return false;
    return r.remaining() == (uint64_t)w * h * bytes;
}

// The font format of the library since 3.9, with monochrome ranges only.
bool font_is_whole(reader_class r)
{
    uint32_t height, ranges;
    if (!r.u16(height) || height != 0 || !r.u16(ranges) || ranges < 1) return false;
    for (uint32_t k = 0; k < ranges; k++) {
        uint32_t mono, first, last;
        if (!r.u8(mono) || mono != 1 || !r.u32(first) || !r.u32(last)) return false;
        if (last < first || last - first >= r.remaining() / 4) return false;
        for (uint64_t c = first; c <= last; c++) {
            uint32_t w, h;
            if (!r.u16(w) || !r.u16(h) || !r.skip_bytes((uint64_t)(w + 7) / 8 * h)) return false;
        }
    }
    return r.remaining() == 0;
}

bool objects_are_whole(reader_class& r, int depth);

bool contents_are_whole(uint32_t type, reader_class body, int depth)
{
    if (type == type_id("BMP ")) return bitmap_is_whole(body);
    if (type == type_id("FONT")) return font_is_whole(body);
    if (type == type_id("DATA")) return true;
    if (type == type_id("FILE")) return depth < deepest_nesting && objects_are_whole(body, depth + 1) &&
                                        body.remaining() == 0;
    return false;
}

// An object: its properties, then its type, its two sizes and its contents.
bool object_is_whole(reader_class& r, int depth)
{
    uint32_t type;
    for (;;) {
        if (!r.u32(type)) return false;
        if (type != type_id("prop")) break;
        uint32_t property, size;
        if (!r.u32(property) || !r.u32(size) || !r.skip_bytes(size)) return false;
    }
    uint32_t stored, unpacked;
    if (!r.u32(stored) || !r.u32(unpacked)) return false;
    if ((int32_t)unpacked < 0 || stored != unpacked) return false;  // packed one by one
    reader_class body(nullptr, 0);
    return r.sub(stored, body) && contents_are_whole(type, body, depth);
}

bool objects_are_whole(reader_class& r, int depth)
{
    uint32_t count;
    if (!r.u32(count) || count > r.remaining() / smallest_object) return false;
    for (uint32_t k = 0; k < count; k++)
        if (!object_is_whole(r, depth)) return false;
    return true;
}

// The bytes after the pack magic, unpacked by the library when the file is
// packed; false when the file is no packfile or unpacks to too much.
bool read_unpacked(const std::string& path, std::vector<unsigned char>& bytes)
{
    PACKFILE* f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (!f) return false;
    unsigned char block[65536];
    long got;
    while ((got = pack_fread(block, sizeof block, f)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() > largest_datafile) break;
    }
    pack_fclose(f);
    return bytes.size() <= largest_datafile;
}

}  // namespace

datafile_state check_datafile(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return datafile_state::missing;
    fclose(f);
    std::vector<unsigned char> bytes;
    if (!read_unpacked(path, bytes)) return datafile_state::damaged;
    return check_unpacked_datafile(bytes.data(), bytes.size());
}

datafile_state check_unpacked_datafile(const unsigned char* bytes, size_t size)
{
    reader_class r(bytes, size);
    uint32_t magic;
    bool whole = r.u32(magic) && magic == type_id("ALL.") && objects_are_whole(r, 0) &&
                 r.remaining() == 0;
    return whole ? datafile_state::sound : datafile_state::damaged;
}
