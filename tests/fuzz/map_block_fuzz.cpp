// Any bytes as a level file: reading its map blocks never crashes and never
// writes outside the map.
#include <memory>

#include "level/map_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<map_class> map = std::make_unique<map_class>();
    std::string path = fuzz_write_level("fuzz.lv2", data, size);
    for (int n : {1, 2}) {
        level_file_class file;
        if (!file.open_full_path(path.c_str())) return 0;
        read_map_block(*map, file, n);
        if (map->width > map_grid_width || map->height > map_grid_height) abort();
        for (const background_struct& b : map->backgrounds) (void)b.file_name.size();
    }
    return 0;
}
