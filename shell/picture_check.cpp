// The header check of BMP files before the library's reader sees them.
#include "shell/picture_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const int file_header_size = 14;
const int windows_info_size = 40, os2_info_size = 12;
const int compression_none = 0, compression_fields = 3;

uint32_t le16(const unsigned char* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

struct bmp_header_struct {
    uint32_t pixels_at = 0;  // bfOffBits
    uint32_t info_size = 0;
    int64_t width = 0, height = 0;
    uint32_t depth = 0, compression = compression_none;
};

// Reads the two headers; false when the file is too short to hold them.
bool read_header(FILE* f, bmp_header_struct& h)
{
    unsigned char b[file_header_size + windows_info_size];
    size_t got = fread(b, 1, sizeof b, f);
    if (got < (size_t)file_header_size + os2_info_size || b[0] != 'B' || b[1] != 'M') return false;
    h.pixels_at = le32(b + 10);
    h.info_size = le32(b + 14);
    if (h.info_size == os2_info_size) {
        h.width = (int16_t)le16(b + 18);
        h.height = (int16_t)le16(b + 20);
        h.depth = le16(b + 24);
        return true;
    }
    if (h.info_size != windows_info_size || got < sizeof b) return false;
    h.width = (int32_t)le32(b + 18);
    h.height = (int32_t)le32(b + 22);
    h.depth = le16(b + 28);
    h.compression = le32(b + 30);
    return true;
}

bool depth_and_compression_known(const bmp_header_struct& h)
{
    switch (h.compression) {
    case compression_none:
        return h.depth == 1 || h.depth == 4 || h.depth == 8 || h.depth == 16 || h.depth == 24 ||
               h.depth == 32;
    // Run-length codes are refused: the library's decoder writes wherever
    // the codes say, past the picture's last row and column.
    case compression_fields: return h.depth == 16 || h.depth == 32;
    default: return false;
    }
}

bool size_fits(int64_t side) { return side >= 1 && side <= largest_picture_side; }

// The palette lies between the headers and the pixels; the library reads as
// many colours as fit there, into a palette of 256.
bool palette_fits(const bmp_header_struct& h)
{
    int64_t header_end = file_header_size + h.info_size;
    if (h.compression == compression_fields) header_end += 12;  // the three colour masks
    if ((int64_t)h.pixels_at < header_end) return false;
    int64_t entry = h.info_size == os2_info_size ? 3 : 4;
    return ((int64_t)h.pixels_at - header_end) / entry <= 256;
}

// The bytes the pixels take: rows padded to four bytes.
int64_t pixel_bytes(const bmp_header_struct& h)
{
    int64_t row = (h.width * h.depth + 31) / 32 * 4;
    return row * h.height;
}

int64_t file_size(FILE* f)
{
    if (fseek(f, 0, SEEK_END) != 0) return -1;
    long n = ftell(f);
    return n < 0 ? -1 : (int64_t)n;
}

bool ends_in_bmp(const std::string& path)
{
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".bmp") == 0;
}

}  // namespace

bool bmp_file_is_sound(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    bmp_header_struct h;
    // A negative height (rows top to bottom) makes the library's reader ask
    // for an allocation of minus a few bytes.
    bool sound = read_header(f, h) && size_fits(h.width) && size_fits(h.height) &&
                 depth_and_compression_known(h) && palette_fits(h);
    if (sound) {
        int64_t size = file_size(f);
        sound = size >= 0 && (int64_t)h.pixels_at + pixel_bytes(h) <= size;
    }
    fclose(f);
    return sound;
}

BITMAP* load_checked_picture(const std::string& path)
{
    if (!ends_in_bmp(path)) return load_bitmap(path.c_str(), nullptr);
    if (!bmp_file_is_sound(path)) return nullptr;
    return load_bmp(path.c_str(), nullptr);
}
