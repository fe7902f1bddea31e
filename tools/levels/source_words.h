// The small pieces every line of a level source is made of: parts split at
// commas, words, and numbers read strictly.
#ifndef KELVORAN_TOOLS_LEVELS_SOURCE_WORDS_H
#define KELVORAN_TOOLS_LEVELS_SOURCE_WORDS_H

#include <cstdint>
#include <string>
#include <vector>

// One part of a line, with the column (from 1) where it begins.
struct line_part_struct {
    std::string text;
    int column = 1;
};

// returns text without blanks, tabs and carriage returns at either end
std::string trim(const std::string& text);
// returns the parts of text between commas, each trimmed; first_column is the
// column of text's first character in its line
std::vector<line_part_struct> split_parts(const std::string& text, int first_column);
// returns the words of text split at blanks, each with its column
std::vector<line_part_struct> split_words(const std::string& text, int first_column);
// returns true when text starts with prefix
bool begins_with(const std::string& text, const std::string& prefix);

// true and the value when text is a whole number ("-12", "7") within 32 bits signed
bool read_int(const std::string& text, int& value);
// true and the value when text is a whole number from 0 to 4294967295
bool read_unsigned(const std::string& text, uint32_t& value);
// true and the value when text is a decimal number ("0.75", "-1", "2.5e1")
bool read_real(const std::string& text, float& value);
// returns the shortest text of a real that reads back the same
std::string real_words(float value);

// The text after the first n bytes of a part, trimmed, with the column where it begins.
line_part_struct rest_of_part(const line_part_struct& part, size_t n);

// returns the length in bytes of the well-formed UTF-8 character at text[at]
// (1 for ASCII) and its code point, or 0 when no character begins there
int utf8_length(const std::string& text, size_t at, uint32_t& code);
// returns the column (from 1) of the byte text[at], counting characters, not bytes
int character_column(const std::string& text, size_t at);
// returns how the character at text[at] is named in messages: 'x' for printable
// ASCII, 'é' (U+00E9) for others, U+0000 for control characters, byte 0xFF for
// a byte that begins no UTF-8 character; length is set to its bytes
std::string character_name(const std::string& text, size_t at, int& length);
// returns the byte offset of the first control character of text (U+0000 to
// U+001F, U+007F to U+009F) or byte that begins no UTF-8 character, or
// std::string::npos when text is printable UTF-8 throughout
size_t first_unprintable(const std::string& text);
// returns text with its control characters shown as \xNN, so a message prints whole
std::string visible_text(const std::string& text);

// returns true when a picture's name leads out of the folder the game reads
// it from: it holds a slash or a backslash, or is "." or ".."
bool leaves_its_folder(const std::string& name);
// returns true when name can stand as a picture file name in a level file:
// not empty, at most 200 characters, no comma, double quote or control
// character, and not leaving its folder
bool is_plain_file_name(const std::string& name);

#endif
