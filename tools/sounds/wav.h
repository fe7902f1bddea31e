// RIFF WAVE files of 16-bit mono PCM, the one format the game's samples use.
#ifndef KELVORAN_TOOLS_SOUNDS_WAV_H
#define KELVORAN_TOOLS_SOUNDS_WAV_H

#include <cstdint>
#include <string>
#include <vector>

// returns the bytes of a complete 16-bit mono WAV file at rate samples a second
std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& pcm, int rate);
// called by the sound tool; writes the file; returns 0, or 1 when it cannot be written
int write_wav(const std::string& path, const std::vector<int16_t>& pcm, int rate);

#endif
