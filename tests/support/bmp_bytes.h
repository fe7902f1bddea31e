// BMP files byte by byte, whose headers may say what they like: the fixtures
// of the picture header check.
#ifndef KELVORAN_TESTS_SUPPORT_BMP_BYTES_H
#define KELVORAN_TESTS_SUPPORT_BMP_BYTES_H

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct bmp_bytes_struct {
    int64_t width = 4, height = 4;  // as the header claims them
    int depth = 24;
    uint32_t compression = 0;
    uint32_t palette_colours = 0;  // palette entries between the headers and the pixels
    int64_t pixel_bytes = -1;      // bytes of pixels written; -1: as many as the header says
    bool os2 = false;              // the 12-byte info header of OS/2
    // The info header's size as the header states it: 0 for the 12 bytes of
    // OS/2 or the 40 of Windows; a Windows header of any other size is
    // written as its 40 bytes padded with zeros to that size (to 1 KiB at
    // most).
    uint32_t info_size = 0;
    std::vector<uint32_t> masks;  // colour masks written after a Windows header
    int64_t pixels_at = -1;       // bfOffBits; -1: where the palette ends
    std::string pixels;           // when not empty, the pixels' bytes (run-length codes, say)

    std::string bytes() const
    {
        uint32_t info = info_size ? info_size : os2 ? 12 : 40;
        uint32_t written_info = os2 ? 12 : info < 40 ? 40 : info > 1024 ? 1024 : info;
        uint32_t palette_at = 14 + written_info + (uint32_t)masks.size() * 4;
        uint32_t palette_end = palette_at + palette_colours * (os2 ? 3 : 4);
        int64_t row = (width * depth + 31) / 32 * 4;
        int64_t n = !pixels.empty() ? (int64_t)pixels.size()
                    : pixel_bytes >= 0 ? pixel_bytes
                                       : row * (height < 0 ? -height : height);
        std::string s = "BM";
        put32(s, (uint32_t)(palette_end + n));
        put32(s, 0);
        put32(s, pixels_at >= 0 ? (uint32_t)pixels_at : palette_end);
        put32(s, info);
        if (os2) {
            put16(s, (uint32_t)width);
            put16(s, (uint32_t)height);
            put16(s, 1);
            put16(s, (uint32_t)depth);
        } else {
            put32(s, (uint32_t)width);
            put32(s, (uint32_t)height);
            put16(s, 1);
            put16(s, (uint32_t)depth);
            put32(s, compression);
            put32(s, (uint32_t)n);
            for (int i = 0; i < 4; i++) put32(s, 0);
            s.append(14 + written_info - s.size(), '\0');
            for (uint32_t m : masks) put32(s, m);
        }
        s.append(palette_end - s.size(), '\x40');
        if (!pixels.empty()) return s + pixels;
        s.append((size_t)n, '\x7f');
        return s;
    }
    void write(const std::string& path) const
    {
        std::ofstream(path, std::ios::binary) << bytes();
    }

private:
    static void put16(std::string& s, uint32_t v)
    {
        s += (char)(v & 255);
        s += (char)((v >> 8) & 255);
    }
    static void put32(std::string& s, uint32_t v)
    {
        put16(s, v & 0xffff);
        put16(s, v >> 16);
    }
};

#endif
