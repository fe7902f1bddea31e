// Linux: the executable's own path, so that its folders are found wherever
// the game is started from (argv[0] may be a bare name found on PATH).
#include "platform/i_system.h"

#include <unistd.h>

const char* executable_path(const char* argv0)
{
    static char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}
