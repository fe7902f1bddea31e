// The library's own directory search keeps its paths in fixed buffers of
// about a kilobyte, and reads them as UTF-8 whatever the text format: from a
// folder whose name is not ASCII it finds nothing, and from a deep one it
// finds nothing or writes past its buffers.  The system's own calls take a
// path of any length as bytes.
#include "platform/i_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>

const int longest_system_path = PATH_MAX - 1;

static bool ends_with(const std::string& name, const std::string& ending)
{
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

std::vector<std::string> files_ending_with(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name[0] == '.' || !ends_with(name, ending)) continue;
        // Looked at inside the open folder: the folder's path and the name
        // together may be longer than any path the system takes.
        struct stat info;
        if (fstatat(dirfd(dir), name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool is_ordinary_file(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
