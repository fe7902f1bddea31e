// The 44-byte canonical header followed by the samples, all little-endian.
#include "tools/sounds/wav.h"

#include <cstdio>

// Writes the low byte of v first, then the next; bits above the lowest 16 are dropped.
static void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

// Low half first, so the four bytes come out little-endian.
static void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

static void put_tag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)tag[i]);
}

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& pcm, int rate)
{
    // Two bytes a sample: 22050 samples give 44100 bytes.
    const uint32_t data_size = (uint32_t)pcm.size() * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
    // samples, 44136 for 44100 bytes of data.
    put32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);            // size of the format block
    put16(out, 1);             // PCM
    put16(out, 1);             // mono
    put32(out, (uint32_t)rate);
    put32(out, (uint32_t)rate * 2);  // bytes a second
    put16(out, 2);             // bytes a frame
    put16(out, 16);            // bits a sample
    put_tag(out, "data");
    put32(out, data_size);
    // The cast keeps the two's-complement bits, so -1 is written as ff ff.
    for (int16_t s : pcm) put16(out, (uint16_t)s);
    return out;
}

int write_wav(const std::string& path, const std::vector<int16_t>& pcm, int rate)
{
    std::vector<uint8_t> bytes = wav_bytes(pcm, rate);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 1;
    // The file is closed even after a short write; both must succeed for 0.
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    return ok ? 0 : 1;
}
