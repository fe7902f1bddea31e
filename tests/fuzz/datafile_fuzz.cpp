// Any bytes as the datafile: whatever the structure check lets through, the
// library's reader must load and unload without fault.
#include <cstring>

#include "shell/datafile_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzz_game_folder();
    bool unpacked = size >= 4 && memcmp(data, "slh.", 4) == 0;
    // An unpacked datafile is checked in memory and written only when it passes.
    if (unpacked && check_unpacked_datafile(data + 4, size - 4) != datafile_state::intact) return 0;
    std::string path = root + "/images/data.dat";
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return 0;
    fwrite(data, 1, size, out);
    fclose(out);
    if (check_datafile(path) != datafile_state::intact) return 0;
    DATAFILE* d = load_datafile(path.c_str());
    if (d) unload_datafile(d);
    return 0;
}
