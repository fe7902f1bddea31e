// Listing a folder on Linux.
#ifndef KELVORAN_PLATFORM_I_DIR_H
#define KELVORAN_PLATFORM_I_DIR_H

#include <string>
#include <vector>

// The longest full path the system opens, in bytes (its PATH_MAX less the
// terminator): a folder or file whose path is longer cannot be read.
extern const int longest_system_path;

// returns the names of the ordinary files in folder (and links to them)
// whose names end with ending, leaving out hidden ones (a leading '.'), in
// the order the system gives them; empty when the folder cannot be read.
// Names and the folder's path are bytes of any length and any encoding; a
// file is found whatever the length of its full path.
std::vector<std::string> files_ending_with(const std::string& folder, const std::string& ending);
// returns true when path (bytes of any encoding) names an ordinary file or a
// link to one
bool is_ordinary_file(const std::string& path);

#endif
