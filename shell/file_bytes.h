// A whole file read into memory, for the checks that walk a file's bytes
// before the library's readers are given it.
#ifndef KELVORAN_SHELL_FILE_BYTES_H
#define KELVORAN_SHELL_FILE_BYTES_H

#include <cstddef>
#include <string>
#include <vector>

enum class file_read_state { not_opened, not_whole, whole };

// reads the file at this full path into bytes; returns not_opened when it
// cannot be opened, not_whole when it holds more than largest bytes or a
// read fails (bytes then holds what was read), else whole
file_read_state read_file_bytes(const std::string& path, size_t largest, std::vector<unsigned char>& bytes);

#endif
