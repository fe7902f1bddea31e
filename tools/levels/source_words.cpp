/*
 * Splits level source lines into trimmed parts and words, each tagged with the column where it
 * begins. It also decodes UTF-8 so messages can give character columns and name bad characters,
 * and reads numbers strictly. Column arithmetic in split_parts, split_words and rest_of_part adds
 * byte offsets to the caller's first column, while character_column counts decoded characters
 * instead. Numbers reach strtoll or strtof only after a character check, so leading blanks, "inf"
 * and hexadecimal are refused. No function keeps state between calls.
 */
#include "tools/levels/source_words.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "level/level_writer.h"

// A carriage return counts as a blank, so one left at a line's end is trimmed away.
static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(const std::string& text)
{
    // Both ends walk inward and b never passes a, so empty or all-blank text returns "".
    size_t a = 0, b = text.size();
    while (a < b && is_space(text[a])) a++;
    while (b > a && is_space(text[b - 1])) b--;
    return text.substr(a, b - a);
}

std::vector<line_part_struct> split_parts(const std::string& text, int first_column)
{
    std::vector<line_part_struct> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // With no comma left, the piece runs to the end of text, so empty text still yields one
        // empty part and a trailing comma yields a final empty part.
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t lead = 0;
        while (lead < piece.size() && is_space(piece[lead])) lead++;
        // The column skips the piece's leading blanks: for "a, b" at first_column 5, the second
        // part starts at offset 2 with one blank, giving column 8.
        parts.push_back(line_part_struct{trim(piece), first_column + (int)(start + lead)});
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::vector<line_part_struct> split_words(const std::string& text, int first_column)
{
    std::vector<line_part_struct> words;
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && is_space(text[k])) k++;
        size_t start = k;
        while (k < text.size() && !is_space(text[k])) k++;
        // The length check drops the empty run after trailing blanks, so blank text gives no
        // words.
        if (k > start) words.push_back(line_part_struct{text.substr(start, k - start), first_column + (int)start});
    }
    return words;
}

line_part_struct rest_of_part(const line_part_struct& part, size_t n)
{
    // n is clamped so substr never throws on a short part.
    if (n > part.text.size()) n = part.text.size();
    size_t lead = n;
    while (lead < part.text.size() && is_space(part.text[lead])) lead++;
    return line_part_struct{trim(part.text.substr(n)), part.column + (int)lead};
}

int utf8_length(const std::string& text, size_t at, uint32_t& code)
{
    if (at >= text.size()) return 0;
    unsigned char c = (unsigned char)text[at];
    if (c < 0x80) {
        code = c;
        return 1;
    }
    // The lead byte fixes the length; C0, C1, F5 and above, and continuation bytes begin nothing.
    int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    uint32_t v = c & (0x7F >> n);
    for (int k = 1; k < n; k++) {
        unsigned char d = (unsigned char)text[at + k];
        if ((d & 0xC0) != 0x80) return 0;
        v = (v << 6) | (d & 0x3F);
    }
    // Smallest code point each length may encode; E0 80 80 decodes to 0, below 0x800, and is
    // refused.
    static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < least[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;  // overlong, too big, surrogate
    code = v;
    return n;
}

int character_column(const std::string& text, size_t at)
{
    int column = 1;
    uint32_t code;
    for (size_t k = 0; k < at && k < text.size(); column++) {
        int n = utf8_length(text, k, code);
        // An undecodable byte counts as one column and advances one byte, so the loop always moves
        // on; at byte 2 of "é=" the column is 2.
        k += n > 0 ? n : 1;
    }
    return column;
}

// A character named by its code in messages, and refused in titles.
static bool is_control(uint32_t code) { return code < 32 || (code >= 127 && code < 160); }

std::string character_name(const std::string& text, size_t at, int& length)
{
    uint32_t code = 0;
    length = utf8_length(text, at, code);
    char name[32];
    if (length == 0) {
        // length becomes 1 so a caller stepping by it moves past the bad byte.
        length = 1;
        std::snprintf(name, sizeof name, "byte 0x%02X", at < text.size() ? (unsigned char)text[at] : 0u);
        return name;
    }
    if (is_control(code)) {
        std::snprintf(name, sizeof name, "U+%04X", (unsigned)code);
        return name;
    }
    if (length == 1) return "'" + text.substr(at, 1) + "'";
    std::snprintf(name, sizeof name, " (U+%04X)", (unsigned)code);
    return "'" + text.substr(at, length) + "'" + name;
}

size_t first_unprintable(const std::string& text)
{
    uint32_t code = 0;
    for (size_t k = 0; k < text.size();) {
        int n = utf8_length(text, k, code);
        if (n == 0 || is_control(code)) return k;
        k += n;
    }
    return std::string::npos;
}

std::string visible_text(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        // Works byte by byte, so bytes from 0x80 up pass unchanged and multibyte characters stay
        // whole; a tab becomes \x09.
        if (c >= 32 && c != 127) {
            shown += (char)c;
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", c);
        shown += code;
    }
    return shown;
}

bool begins_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A whole number: an optional minus sign, then only digits.
static bool read_whole(const std::string& text, long long& value)
{
    size_t k = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // At most 12 digits keeps strtoll far from overflow, so the callers' range checks see the
    // exact value; "" and "-" are refused.
    if (k == text.size() || text.size() - k > 12) return false;
    for (size_t j = k; j < text.size(); j++)
        if (text[j] < '0' || text[j] > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool read_int(const std::string& text, int& value)
{
    long long v;
    if (!read_whole(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = (int)v;
    return true;
}

bool read_unsigned(const std::string& text, uint32_t& value)
{
    long long v;
    if (!read_whole(text, v) || v < 0 || v > 4294967295LL) return false;
    value = (uint32_t)v;
    return true;
}

bool read_real(const std::string& text, float& value)
{
    // strtof would skip leading blanks, so they are refused here.
    if (text.empty() || is_space(text[0])) return false;
    for (char c : text)  // decimal only: no "inf", "nan" or hexadecimal forms
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // end must reach the text's end, so "1.5e" or "1-2" fail; ERANGE refuses "1e39".
    if (end != text.c_str() + text.size() || errno == ERANGE) return false;
    value = v;
    return true;
}

std::string real_words(float value) { return real_text(value); }

bool leaves_its_folder(const std::string& name)
{
    return name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos;
}

bool is_plain_file_name(const std::string& name)
{
    if (name.empty() || name.size() > 200 || leaves_its_folder(name)) return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == ',' || c == '"') return false;
    // Blanks at either end are refused, since tabs and other controls already failed above.
    return name == trim(name);
}
