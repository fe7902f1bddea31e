// WAV files byte by byte, with data chunks of any length: the sound loader's
// fixtures.
#ifndef KELVORAN_TESTS_SUPPORT_WAV_BYTES_H
#define KELVORAN_TESTS_SUPPORT_WAV_BYTES_H

#include <fstream>
#include <string>

struct wav_bytes_struct {
    int channels = 1, bits = 16;
    int data_bytes = 0;       // the data chunk's length, as its field says and as written
    bool length_cut = false;  // the file ends after the data chunk's id

    std::string bytes() const
    {
        int frame = channels * bits / 8;
        std::string out = "WAVEfmt ";
        put(out, 16, 4);
        put(out, 1, 2);  // PCM
        put(out, channels, 2);
        put(out, 22050, 4);
        put(out, 22050 * frame, 4);
        put(out, frame, 2);
        put(out, bits, 2);
        out += "data";
        if (!length_cut) {
            put(out, data_bytes, 4);
            out += std::string(data_bytes, '\1');
        }
        std::string riff = "RIFF";
        put(riff, (unsigned)out.size(), 4);
        return riff + out;
    }
    void write(const std::string& path) const { std::ofstream(path, std::ios::binary) << bytes(); }

private:
    static void put(std::string& out, unsigned value, int bytes)
    {
        for (int i = 0; i < bytes; i++) out += (char)((value >> (8 * i)) & 0xff);
    }
};

#endif
