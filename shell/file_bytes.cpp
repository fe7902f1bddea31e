#include "shell/file_bytes.h"

#include <cstdio>

file_read_state read_file_bytes(const std::string& path, size_t largest, std::vector<unsigned char>& bytes)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return file_read_state::not_opened;
    bytes.clear();
    unsigned char block[65536];
    size_t got;
    // Read in blocks, never past a block beyond largest: a huge file is not
    // taken into memory only to be refused.
    while (bytes.size() <= largest && (got = fread(block, 1, sizeof block, f)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    bool failed = ferror(f) != 0;
    fclose(f);
    return failed || bytes.size() > largest ? file_read_state::not_whole : file_read_state::whole;
}
