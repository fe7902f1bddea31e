// Every file the game reads or writes is found from the executable's path.
#include "shell/paths.h"

#include <cstring>

const char* arg_string = "";
char buf[256];

// The names are joined byte for byte: a name that is not text in any
// encoding is still one file name, and no length is too long to join.
std::string full_filename(const char* name)
{
    const char* exe = arg_string ? arg_string : "";
    const char* last_slash = strrchr(exe, '/');
    std::string path = last_slash ? std::string(exe, last_slash + 1) : std::string();
    return path + (name ? name : "");
}

BITMAP* _load_bitmap(const char* name)
{
    return load_bitmap(full_filename(name).c_str(), nullptr);
}
