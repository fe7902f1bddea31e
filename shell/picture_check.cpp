// The header checks of BMP and TGA files before the library's readers see
// them; other endings are never handed to the library.
#include "shell/picture_check.h"

#include "shell/file_bytes.h"

#include <cstdint>
#include <cstring>
#include <strings.h>

#include <vector>

namespace {

const int file_header_size = 14;
const int windows_info_size = 40, os2_info_size = 12;
const int mask_bytes = 12;  // the red, green and blue masks after a Windows header
const uint32_t compression_none = 0, compression_rle8 = 1, compression_rle4 = 2, compression_fields = 3;
const size_t largest_file = 128u << 20;  // more than any picture of the largest side takes

uint32_t le16(const unsigned char* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

struct bmp_header_struct {
    uint32_t pixels_at = 0;  // bfOffBits
    uint32_t info_size = 0;
    int64_t width = 0, height = 0;
    uint32_t depth = 0, compression = compression_none;
    uint32_t red = 0, green = 0, blue = 0;  // the colour masks of compression_fields
};

// Reads the two headers (and the masks that follow a Windows header of
// colour masks); false when the file is too short to hold them or its info
// header is of a size the library does not read (it reads only the 12 bytes
// of OS/2 and the 40 of Windows, and refuses the larger Windows headers).
// An OS/2 header's sides are unsigned, and its pixels never compressed.
bool read_header(const std::vector<unsigned char>& b, bmp_header_struct& h)
{
    if (b.size() < (size_t)file_header_size + os2_info_size || b[0] != 'B' || b[1] != 'M') return false;
    h.pixels_at = le32(&b[10]);
    h.info_size = le32(&b[14]);
    if (h.info_size == os2_info_size) {
        h.width = le16(&b[18]);
        h.height = le16(&b[20]);
        h.depth = le16(&b[24]);
        return true;
    }
    if (h.info_size != windows_info_size || b.size() < (size_t)file_header_size + windows_info_size) return false;
    h.width = (int32_t)le32(&b[18]);
    h.height = (int32_t)le32(&b[22]);
    h.depth = le16(&b[28]);
    h.compression = le32(&b[30]);
    if (h.compression != compression_fields) return true;
    const size_t masks_at = file_header_size + windows_info_size;
    if (b.size() < masks_at + mask_bytes) return false;
    h.red = le32(&b[masks_at]);
    h.green = le32(&b[masks_at + 4]);
    h.blue = le32(&b[masks_at + 8]);
    return true;
}

// The layouts the library reads as the file means them.  Uncompressed
// pixels go by the bit count (of any other count it reads none and leaves a
// black picture); run-length codes of 8 bits only at a count of 8, of 4
// bits only at 4.  With colour masks the library goes by the red and blue
// masks alone and takes the green one for granted: 5-5-5 and 5-6-5 are read
// at 2 bytes a pixel, 8-8-8 at 4, so each is accepted only with the bit count
// and the green mask that say the same.
struct bmp_layout_struct {
    uint32_t depth, compression, red, green, blue;
};

const bmp_layout_struct bmp_layouts[] = {
    {1, compression_none, 0, 0, 0},
    {4, compression_none, 0, 0, 0},
    {8, compression_none, 0, 0, 0},
    {16, compression_none, 0, 0, 0},
    {24, compression_none, 0, 0, 0},
    {32, compression_none, 0, 0, 0},
    {8, compression_rle8, 0, 0, 0},
    {4, compression_rle4, 0, 0, 0},
    {16, compression_fields, 0x7c00, 0x03e0, 0x001f},
    {16, compression_fields, 0xf800, 0x07e0, 0x001f},
    {32, compression_fields, 0xff0000, 0x00ff00, 0x0000ff},
};

bool layout_known(const bmp_header_struct& h)
{
    for (const bmp_layout_struct& l : bmp_layouts)
        if (l.depth == h.depth && l.compression == h.compression && l.red == h.red && l.green == h.green &&
            l.blue == h.blue)
            return true;
    return false;
}

// The library reads the height as an unsigned number and hands it to the
// bitmap's allocation as an int: a negative height (rows top to bottom)
// asks for an allocation of minus a few bytes, or near INT_MIN for one of
// no bytes that the rows are then written past.
bool size_fits(int64_t side) { return side >= 1 && side <= largest_picture_side; }

// Where the library starts on the pixels.  It reads the file from its start
// to its end without seeking: after colour masks it reads the pixels at
// once, whatever the file header says, so those must say the same; else it
// reads a palette of as many colours as fit between the headers and the
// pixels (of 3 bytes each after an OS/2 header, 4 after a Windows one) into
// a palette of 256, and skips to the pixels.
bool pixels_where_the_library_reads_them(const bmp_header_struct& h)
{
    int64_t header_end = file_header_size + h.info_size;
    if (h.compression == compression_fields) return h.pixels_at == header_end + mask_bytes;
    if ((int64_t)h.pixels_at < header_end) return false;
    int64_t entry = h.info_size == os2_info_size ? 3 : 4;
    return ((int64_t)h.pixels_at - header_end) / entry <= 256;
}

// The bytes uncompressed pixels take: rows padded to four bytes.
int64_t pixel_bytes(const bmp_header_struct& h)
{
    int64_t row = (h.width * h.depth + 31) / 32 * 4;
    return row * h.height;
}

// The library's run-length decoders write each code's pixels where the codes
// say without a bound, bottom row first: accepted only when every run,
// every absolute stretch and every move stays inside the picture and every
// byte the decoder reads is in the file.  A row ends at an end-of-line code,
// the picture at an end-of-picture code or after its top row's end of line;
// pixels no code writes stay colour 0.  Absolute stretches take their bytes
// padded to 2 bytes (of 8-bit pixels) or read 2 at a time (of 4-bit pixels).
bool run_length_codes_fit(const std::vector<unsigned char>& b, size_t at, const bmp_header_struct& h)
{
    bool nibbles = h.compression == compression_rle4;
    int64_t x = 0, line = h.height - 1;
    while (line >= 0) {
        if (at + 2 > b.size()) return false;
        int64_t count = b[at], value = b[at + 1];
        at += 2;
        if (count > 0) {  // a run of count pixels
            if (x + count > h.width) return false;
            x += count;
        } else if (value == 0) {  // end of line
            x = 0;
            line--;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // a move right and up
            if (at + 2 > b.size()) return false;
            x += b[at];
            line -= b[at + 1];
            at += 2;
            if (x > h.width || line < 0) return false;
        } else {  // value pixels as they are
            int64_t bytes = nibbles ? (value + 3) / 4 * 2 : value + (value & 1);
            if (x + value > h.width || bytes > (int64_t)(b.size() - at)) return false;
            x += value;
            at += (size_t)bytes;
        }
    }
    return true;
}

bool bmp_pixels_fit(const std::vector<unsigned char>& b, const bmp_header_struct& h)
{
    if (h.compression == compression_rle8 || h.compression == compression_rle4)
        return h.pixels_at <= b.size() && run_length_codes_fit(b, h.pixels_at, h);
    return (int64_t)h.pixels_at + pixel_bytes(h) <= (int64_t)b.size();
}

bool read_whole_file(const std::string& path, std::vector<unsigned char>& bytes)
{
    return read_file_bytes(path, largest_file, bytes) == file_read_state::whole;
}

bool ends_in(const std::string& path, const char* ending)
{
    size_t n = strlen(ending);
    return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, ending) == 0;
}

// TGA: an 18-byte header, the picture's id, its colour map, then its pixels
// as they are or in run-length packets.  What is accepted is what the
// library's reader reads whole and as the file means it.
const size_t tga_header_size = 18;
const uint32_t tga_colour_mapped = 1, tga_true_colour = 2, tga_grey = 3, tga_run_length = 8;
const uint32_t tga_largest_map = 256;  // the library reads its map into 256 entries
// The library reads rows bottom to top or top to bottom, but always left to
// right and never interleaved.
const uint32_t tga_right_to_left = 0x10, tga_interleaved = 0xc0;

struct tga_header_struct {
    uint32_t id_size = 0, map_type = 0, kind = 0;
    uint32_t map_first = 0, map_size = 0, map_bits = 0;
    int64_t width = 0, height = 0;
    uint32_t depth = 0, descriptor = 0;
};

tga_header_struct read_tga_header(const unsigned char* b)
{
    tga_header_struct h;
    h.id_size = b[0];
    h.map_type = b[1];
    h.kind = b[2];
    h.map_first = le16(b + 3);
    h.map_size = le16(b + 5);
    h.map_bits = b[7];
    h.width = le16(b + 12);
    h.height = le16(b + 14);
    h.depth = b[16];
    h.descriptor = b[17];
    return h;
}

int tga_pixel_bytes(uint32_t depth)
{
    switch (depth) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

// The library reads colour-map entries of 16, 24 and 32 bits; of any other
// size (15 among them) it reads no bytes, leaves its map unset and takes the
// map's bytes for pixels.
int tga_map_entry_bytes(uint32_t bits)
{
    switch (bits) {
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

bool tga_is_colour_mapped(const tga_header_struct& h) { return (h.kind & ~tga_run_length) == tga_colour_mapped; }

// The kinds the library reads, each with its depths.  A kind with bits past
// the run-length flag is no TGA kind (the library masks them off).  A colour
// map only for colour-mapped pictures: of the others the library reads the
// map (past its 256 entries when the map is longer) and then refuses them.
// The map holds 1 to 256 entries from entry 0: the library puts the first
// stored entry at 0, wherever the file says it starts.
bool tga_kind_known(const tga_header_struct& h)
{
    switch (h.kind & ~tga_run_length) {
    case tga_colour_mapped:
        return h.map_type == 1 && h.depth == 8 && h.map_first == 0 && h.map_size >= 1 &&
               h.map_size <= tga_largest_map && tga_map_entry_bytes(h.map_bits) > 0;
    case tga_true_colour: return h.map_type == 0 && h.depth != 8 && tga_pixel_bytes(h.depth) > 0;
    case tga_grey: return h.map_type == 0 && h.depth == 8;
    default: return false;
    }
}

// The next count pixel values from at: all in the file and, in a
// colour-mapped picture, each naming an entry of the map.
bool tga_values_fit(const std::vector<unsigned char>& b, size_t at, int64_t count, const tga_header_struct& h)
{
    int64_t n = count * tga_pixel_bytes(h.depth);
    if (at > b.size() || n > (int64_t)(b.size() - at)) return false;
    if (!tga_is_colour_mapped(h)) return true;
    for (int64_t k = 0; k < n; k++)
        if (b[at + (size_t)k] >= h.map_size) return false;
    return true;
}

// The library decodes a row at a time and writes each packet's pixels
// where the row's last ones went: a packet never runs past its row's end.
bool tga_runs_fit(const std::vector<unsigned char>& b, size_t at, const tga_header_struct& h)
{
    int bytes = tga_pixel_bytes(h.depth);
    for (int64_t y = 0; y < h.height; y++) {
        for (int64_t x = 0; x < h.width;) {
            if (at >= b.size()) return false;
            unsigned char packet = b[at++];
            int64_t count = (packet & 0x7f) + 1, values = (packet & 0x80) ? 1 : count;
            if (x + count > h.width || !tga_values_fit(b, at, values, h)) return false;
            at += (size_t)(values * bytes);
            x += count;
        }
    }
    return true;
}

}  // namespace

bool bmp_file_is_intact(const std::string& path)
{
    std::vector<unsigned char> b;
    bmp_header_struct h;
    return read_whole_file(path, b) && read_header(b, h) && size_fits(h.width) && size_fits(h.height) &&
           layout_known(h) && pixels_where_the_library_reads_them(h) && bmp_pixels_fit(b, h);
}

bool tga_file_is_intact(const std::string& path)
{
    std::vector<unsigned char> b;
    if (!read_whole_file(path, b) || b.size() < tga_header_size) return false;
    tga_header_struct h = read_tga_header(b.data());
    if (!size_fits(h.width) || !size_fits(h.height) || !tga_kind_known(h) ||
        (h.descriptor & (tga_right_to_left | tga_interleaved)) != 0)
        return false;
    size_t map_bytes = tga_is_colour_mapped(h) ? (size_t)h.map_size * tga_map_entry_bytes(h.map_bits) : 0;
    size_t pixels_at = tga_header_size + h.id_size + map_bytes;
    if (h.kind & tga_run_length) return tga_runs_fit(b, pixels_at, h);
    return tga_values_fit(b, pixels_at, h.width * h.height, h);
}

// The readers are given a palette of black: they turn all 256 of its colours
// to the screen's depth, and those a file's palette or map leaves out would
// otherwise be whatever the reader's own palette on the stack held.
BITMAP* load_checked_picture(const std::string& path)
{
    PALETTE palette;
    memset(palette, 0, sizeof palette);
    if (ends_in(path, ".bmp")) return bmp_file_is_intact(path) ? load_bmp(path.c_str(), palette) : nullptr;
    if (ends_in(path, ".tga")) return tga_file_is_intact(path) ? load_tga(path.c_str(), palette) : nullptr;
    return nullptr;
}
