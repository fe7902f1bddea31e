// Every file the game reads or writes is found from the executable's path.
#include "shell/paths.h"

const char* arg_string = "";
char buf[256];

char* full_filename(const char* name)
{
    replace_filename(buf, arg_string, name, sizeof buf);
    return buf;
}

BITMAP* _load_bitmap(const char* name)
{
    return load_bitmap(full_filename(name), nullptr);
}
