// A walk over the datafile format: magic, object count, then each object's
// properties, type, sizes and contents, nested datafiles included.
#include "shell/datafile_check.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "shell/file_bytes.h"
#include "shell/lzss_unpack.h"
#include "shell/picture_check.h"

namespace {

const size_t largest_datafile = 64u << 20;  // unpacked bytes; the game's is a few kilobytes
const int deepest_nesting = 8;
const size_t smallest_object = 12;          // type and two sizes
const uint32_t end_marker = 0xffffffffu;    // the library's end of an object or property list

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
    int bytes = stored_pixel_bytes((int16_t)bits);
    if (bytes == 0 || w < 1 || h < 1 || w > (uint32_t)largest_picture_side || h > (uint32_t)largest_picture_side)
        return false;
    return r.remaining() == (uint64_t)w * h * bytes;
}

// The library's reader takes a range flagged 1 or 255 as one-colour.
bool one_colour_flag(uint32_t flag) { return flag == 1 || flag == 255; }

// Bytes a pixel of a glyph takes in a range of the library's font format
// since 3.9, by the range's flag, a byte: 1 a bit (the one-colour ranges),
// 0 (the old flag for 8 bits) or a stored depth as in a bitmap; 0 for a flag
// the library's reader fails on (and then frees twice).  The byte holds no
// -32: 224 is no depth to the library.
int glyph_pixel_bytes(uint32_t flag)
{
    return stored_pixel_bytes(flag == 0 ? 8 : (int)flag);
}

uint64_t glyph_bytes(bool mono, int pixel_bytes, uint32_t w, uint32_t h)
{
    return mono ? (uint64_t)(w + 7) / 8 * h : (uint64_t)w * h * pixel_bytes;
}

// A glyph the library draws and frees soundly: 1 to largest_picture_side
// pixels each way, as any picture.  The one-colour glyph drawer ends a row
// only on reaching the glyph's width, so at 0 (or at 32768 and more, which
// its short width holds as negative) it reads past the glyph and writes past
// the bitmap; a height its short holds as negative draws rows without end.
// A glyph of no pixels is refused too, though drawn as nothing: a colour
// glyph is a bitmap, which create_bitmap_ex is not meant to make without
// rows or columns, and the library makes one of each one-colour glyph when
// it turns a font into a colour one.
bool glyph_size_is_sound(uint32_t w, uint32_t h)
{
    return w >= 1 && h >= 1 && w <= (uint32_t)largest_picture_side && h <= (uint32_t)largest_picture_side;
}

// The library holds a range's first character and the one past its last in
// ints: a range that reaches 0x7fffffff ends below its start, so that the
// library never draws its glyphs and destroy_font frees none of them; a
// range past it holds characters the library takes as below 0, which its
// text functions never ask for.  Characters 0 to 0x7ffffffe are held as
// they are.
const uint32_t largest_character = 0x7ffffffe;

// A font of one-colour ranges only or of colour ranges only: the library's
// reader crashes on a colour range after a one-colour one and leaks one
// before.  Each range holds characters first to last (in any order of
// ranges, overlapping ones too: the library draws a character from the
// first range that holds it, and frees every range's glyphs), each glyph
// of a sound size with exactly its bytes; a font of no ranges is none to the
// library, which then calls through a pointer it never set.
bool font_is_whole(reader_class r)
{
    uint32_t height, ranges;
    if (!r.u16(height) || height != 0 || !r.u16(ranges) || ranges < 1) return false;
    int first_flag = -1;
    for (uint32_t k = 0; k < ranges; k++) {
        uint32_t flag, first, last;
        if (!r.u8(flag) || !r.u32(first) || !r.u32(last)) return false;
        bool mono = one_colour_flag(flag);
        int pixel_bytes = glyph_pixel_bytes(flag);
        if (!mono && pixel_bytes == 0) return false;
        if (first_flag >= 0 && one_colour_flag((uint32_t)first_flag) != mono) return false;
        first_flag = (int)flag;
        if (last < first || last > largest_character || last - first >= r.remaining() / 4) return false;
        for (uint64_t c = first; c <= last; c++) {
            uint32_t w, h;
            if (!r.u16(w) || !r.u16(h) || !glyph_size_is_sound(w, h) ||
                !r.skip_bytes(glyph_bytes(mono, pixel_bytes, w, h)))
                return false;
        }
    }
    return r.remaining() == 0;
}

// A sample: its bits (negative for stereo), frequency, length in samples and
// exactly the bytes they take; the library allocates what the length says.
bool sample_is_whole(reader_class r)
{
    uint32_t bits, frequency, length;
    if (!r.u16(bits) || !r.u16(frequency) || !r.u32(length)) return false;
    int signed_bits = (int16_t)bits;
    int channels = signed_bits < 0 ? 2 : 1;
    int bytes = (signed_bits == 8 || signed_bits == -8) ? 1 : (signed_bits == 16 || signed_bits == -16) ? 2 : 0;
    return bytes > 0 && r.remaining() == (uint64_t)length * channels * bytes;
}

// A MIDI object: its divisions and 32 tracks, each length within the object.
bool midi_is_whole(reader_class r)
{
    uint32_t divisions, length;
    if (!r.u16(divisions)) return false;
    for (int track = 0; track < 32; track++)
        if (!r.u32(length) || !r.skip_bytes(length)) return false;
    return r.remaining() == 0;
}

bool objects_are_whole(reader_class& r, int depth);

// The kinds the library reads with readers of their own are walked as their
// layouts say; compiled sprites are stored as bitmaps.  Run-length sprites
// are refused: the library follows their codes wherever they lead.  Every
// other kind is taken by the library as raw bytes, whole once its sizes are.
bool contents_are_whole(uint32_t type, reader_class body, int depth)
{
    if (type == type_id("BMP ") || type == type_id("CMP ") || type == type_id("XCMP"))
        return bitmap_is_whole(body);
    if (type == type_id("FONT")) return font_is_whole(body);
    if (type == type_id("SAMP")) return sample_is_whole(body);
    if (type == type_id("MIDI")) return midi_is_whole(body);
    if (type == type_id("RLE ")) return false;
    if (type == type_id("FILE")) return depth < deepest_nesting && objects_are_whole(body, depth + 1) &&
                                        body.remaining() == 0;
    return true;
}

// An object: its properties, then its type, its two sizes and its contents.
bool object_is_whole(reader_class& r, int depth)
{
    uint32_t type;
    for (;;) {
        if (!r.u32(type)) return false;
        if (type != type_id("prop")) break;
        // A property typed as the end of the list is kept out of the
        // object's list by the library's reader and never freed.
        uint32_t property, size;
        if (!r.u32(property) || property == end_marker || !r.u32(size) || !r.skip_bytes(size))
            return false;
    }
    // An object typed as the end of the list ends the library's array early:
    // the reader then calls through a null pointer.
    if (type == end_marker) return false;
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

// The bytes after the pack magic of a datafile's file bytes, unpacked when
// the file is packed; false when the file is no packfile, unpacks to too
// much or copies window bytes its stream never set.  Packed files are
// unpacked here, not by the library, whose unpacker would hand on leftover
// memory for those bytes.  (The game sets no packfile password, so the
// magics are stored as they are.)
bool unpacked_bytes(const std::vector<unsigned char>& file, std::vector<unsigned char>& bytes)
{
    reader_class r(file.data(), file.size());
    uint32_t magic;
    if (!r.u32(magic)) return false;
    if (magic == (uint32_t)F_NOPACK_MAGIC) {
        if (r.remaining() > largest_datafile) return false;
        bytes.assign(file.begin() + 4, file.end());
        return true;
    }
    return magic == (uint32_t)F_PACK_MAGIC && lzss_unpack(file.data() + 4, r.remaining(), largest_datafile, bytes);
}

}  // namespace

int stored_pixel_bytes(int depth)
{
    switch (depth) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: case 32: return 3;
    case -32: return 4;
    default: return 0;
    }
}

datafile_state check_datafile(const std::string& path)
{
    // A packed stream unpacks to at least 8 bytes for each 9 it takes (a flag
    // byte and eight literals), so a longer file unpacks to too much.
    std::vector<unsigned char> file, bytes;
    file_read_state read = read_file_bytes(path, largest_datafile / 8 * 9 + 8, file);
    if (read == file_read_state::not_opened) return datafile_state::missing;
    if (read != file_read_state::whole || !unpacked_bytes(file, bytes)) return datafile_state::damaged;
    return check_unpacked_datafile(bytes.data(), bytes.size());
}

datafile_state check_unpacked_datafile(const unsigned char* bytes, size_t size)
{
    reader_class r(bytes, size);
    uint32_t magic;
    bool whole = r.u32(magic) && magic == type_id("ALL.") && objects_are_whole(r, 0) &&
                 r.remaining() == 0;
    return whole ? datafile_state::intact : datafile_state::damaged;
}
