// Any bytes as a picture, loaded the way the game loads every picture, under
// each ending that is read: bytes that begin as a BMP does ("BM") are named
// ".bmp", all others ".tga", so seed files replay as what they are.
#include <cstring>

#include "shell/picture_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool bmp = size >= 2 && memcmp(data, "BM", 2) == 0;
    std::string path = fuzz_game_folder() + (bmp ? "/images/p.bmp" : "/images/p.tga");
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return 0;
    fwrite(data, 1, size, out);
    fclose(out);
    BITMAP* b = load_checked_picture(path);
    if (b) destroy_bitmap(b);
    return 0;
}
