// Any bytes as the one level file of the folder: the chooser's scan never
// crashes and releases every picture it loaded.
#include "level/level_list.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_level("fuzz.lv2", data, size);
    make_level_list();
    if (level_list.size() != 1) abort();
    destroy_level_list();
    return 0;
}
