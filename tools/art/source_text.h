// Small text helpers shared by the readers of the tool's source files.
#ifndef KELVORAN_TOOLS_ART_SOURCE_TEXT_H
#define KELVORAN_TOOLS_ART_SOURCE_TEXT_H

#include <string>

// returns s without trailing blanks, tabs and carriage returns
std::string trim_right(const std::string& s);
// returns the error text "name:line: what" of a source file
std::string source_error(const std::string& name, int line_number, const std::string& what);

#endif
