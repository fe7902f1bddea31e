// Writing a file whole or not at all.
#include "level/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

bool replace_file_class::open(const std::string& target_path)
{
    abandon();
    target = target_path;
    std::vector<char> name(target.begin(), target.end());
    const char suffix[] = ".tmp-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);  // with its terminator
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    temp = name.data();
    // The new file gets the old one's permissions, or the usual ones for a new file.
    struct stat old;
    if (stat(target.c_str(), &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        temp.clear();
        return false;
    }
    return true;
}

bool replace_file_class::commit()
{
    if (!file) return false;
    bool ok = fflush(file) == 0 && !ferror(file) && fsync(fileno(file)) == 0;
    ok = (fclose(file) == 0) && ok;
    file = nullptr;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    temp.clear();
    return ok;
}

void replace_file_class::abandon()
{
    if (file) fclose(file);
    file = nullptr;
    if (!temp.empty()) unlink(temp.c_str());
    temp.clear();
}
