// Any bytes as a BMP picture, loaded the way the game loads every picture.
#include "shell/picture_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz_game_folder() + "/images/p.bmp";
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return 0;
    fwrite(data, 1, size, out);
    fclose(out);
    BITMAP* b = load_checked_picture(path);
    if (b) destroy_bitmap(b);
    return 0;
}
