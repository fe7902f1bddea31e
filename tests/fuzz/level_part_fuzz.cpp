// Any bytes as a level file: reading its level part never crashes.
#include "level/level_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static level_class level;
    std::string path = fuzz_write_level("fuzz.lv2", data, size);
    level_file_class file;
    if (!file.open_full_path(path.c_str())) return 0;
    level.enemies.clear();
    level.power_ups.clear();
    read_level_part(level, file);
    return 0;
}
