// Linux: the executable's own path, so that its folders are found wherever
// the game is started from (argv[0] may be a bare name found on PATH).
#include "platform/i_system.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

// The link is read into a buffer that grows until the whole path fits.
const char* executable_path(const char* argv0)
{
    static std::string path;
    for (size_t size = 4096; size <= (1u << 20); size *= 2) {
        path.assign(size, '\0');
        ssize_t n = readlink("/proc/self/exe", &path[0], size);
        if (n <= 0) return argv0;
        if ((size_t)n < size) {
            path.resize((size_t)n);
            return path.c_str();
        }
    }
    return argv0;
}

// Names in level files are plain bytes on Linux.  Read as UTF-8 (the
// library's default) some malformed names make its path functions loop for
// ever, so every text is handed to the library as bytes.  File names are
// bytes too: the library picks their encoding from the locale when it
// starts, and under a UTF-8 locale it would convert each name, byte by byte,
// to UTF-8 once more before opening it ("é" in a folder's name becoming
// "Ã©"), so that no file under such a folder could be found.
int start_allegro(int system_id)
{
    set_uformat(U_ASCII);
    int failed = install_allegro(system_id, &errno, atexit);
    if (failed == 0) set_filename_encoding(U_ASCII);
    return failed;
}
