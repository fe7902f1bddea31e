// Every file the game reads or writes is found from the executable's path.
#include "shell/paths.h"

#include <cstring>

#include "shell/picture_check.h"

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

// Only "/" separates names on Linux; a backslash is part of a name.
bool name_stays_in_folder(const char* name)
{
    if (!name || name[0] == '/') return false;
    int depth = 0;
    const char* p = name;
    while (*p) {
        const char* end = strchr(p, '/');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        if (n == 2 && p[0] == '.' && p[1] == '.') {
            if (--depth < 0) return false;
        } else if (!(n == 0 || (n == 1 && p[0] == '.'))) {
            depth++;
        }
        p += n;
        if (*p == '/') p++;
    }
    return true;
}

std::string file_in_folder(const char* folder, const char* name)
{
    if (!name_stays_in_folder(name)) return std::string();
    return full_filename((std::string(folder) + "/" + name).c_str());
}

BITMAP* _load_bitmap(const char* name)
{
    return load_checked_picture(full_filename(name));
}

BITMAP* load_bitmap_in_folder(const char* folder, const char* name)
{
    std::string path = file_in_folder(folder, name);
    if (path.empty()) return nullptr;
    return load_checked_picture(path);
}
