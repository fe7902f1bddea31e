/*
 * Two helpers for the source readers: one trims trailing blanks, tabs and carriage returns, and
 * one builds "name:line: what" error texts.
 */
#include "tools/art/source_text.h"

std::string trim_right(const std::string& s)
{
    size_t end = s.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string source_error(const std::string& name, int line_number, const std::string& what)
{
    return name + ":" + std::to_string(line_number) + ": " + what;
}
