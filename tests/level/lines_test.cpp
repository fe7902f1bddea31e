// The shared line reader and value rules of level files.
#include <gtest/gtest.h>

#include "level/lines.h"
#include "platform/i_keywait.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"

namespace {

// Tests the level-file line reader and the value parsers built on it against tables of byte
// strings and expected results. all_lines writes the bytes as t.lv2 in a temporary game folder,
// opens it with level_file_class and collects lines until read_line returns false, so each case
// checks splitting and stopping together. The parser tests call int_value, real_value,
// quoted_file_name and whole_number on plain strings, and the last test draws the error box on the
// headless screen.
std::vector<std::string> all_lines(const std::string& bytes)
{
    temp_game_folder_class folder;
    std::string path = folder.level("t.lv2", bytes);
    level_file_class file;
    // EXPECT, not ASSERT, because gtest's ASSERT macros only compile in functions returning void.
    EXPECT_TRUE(file.open(path.c_str()));
    std::vector<std::string> lines;
    // Reading stops at the first false, so a too-long line also drops every line after it.
    std::string line;
    while (file.read_line(line)) lines.push_back(line);
    return lines;
}

struct lines_case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(level_lines, cuts_lines_as_level_files_want)
{
    // Lengths straddle the 255-character limit; a lone CR counts as a character, so 255 a's plus
    // "\r" make 256.
    std::string l255(255, 'a'), l256(256, 'b'), l254(254, 'c');
    std::vector<lines_case> cases = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"last line without end", "a\nb", {"a", "b"}},
        {"empty lines kept", "\n\r\nx", {"", "", "x"}},
        {"lone CR is a character", "a\rb\n", {"a\rb"}},
        {"CR at the end of the file", "a\r", {"a\r"}},
        {"255 characters read whole", l255 + "\nz", {l255, "z"}},
        {"255 characters and CR LF", l255 + "\r\nz", {l255, "z"}},
        {"254 characters and CR LF", l254 + "\r\nz", {l254, "z"}},
        {"256 characters end the file", "x\n" + l256 + "\nz\n", {"x"}},
        {"255 characters and a lone CR are 256", l255 + "\rq\nz", {}},
        {"empty file", "", {}},
    };
    for (const lines_case& c : cases) EXPECT_EQ(all_lines(c.bytes), c.lines) << c.what;
}

TEST(level_lines, missing_file_does_not_open)
{
    temp_game_folder_class folder;
    level_file_class file;
    EXPECT_FALSE(file.open("levels and maps/none.lv2"));
    std::string line;
    EXPECT_FALSE(file.read_line(line));
}

TEST(level_lines, integer_rule)
{
    // int_value keeps the low 32 bits: 4294967295 is 2^32 − 1 and reads -1.
    struct { const char* text; int value; } cases[] = {
        {"12", 12}, {"  \t-7x", -7}, {"+3", 3}, {"12.7", 12}, {"", 0}, {"abc", 0},
        {"-", 0}, {"4294967295", -1}, {"2147483648", INT32_MIN}, {" 0,5", 0},
        {"4294967296", 0},  // wraps; a number of any length never overflows
    };
    for (auto& c : cases) EXPECT_EQ(int_value(c.text), c.value) << c.text;
}

TEST(level_lines, real_rule)
{
    // An unfinished exponent is dropped, so "1e" reads 1; inf, nan and hex forms read 0.
    struct { const char* text; float value; } cases[] = {
        {"-1", -1.0f}, {"0.75", 0.75f}, {"2.5e1", 25.0f}, {" 7.9", 7.9f}, {".5", 0.5f},
        {"5.", 5.0f}, {"1e", 1.0f}, {"1e+", 1.0f}, {"x", 0.0f}, {"", 0.0f}, {"inf", 0.0f},
        {"nan", 0.0f}, {"0x10", 0.0f}, {"-.", 0.0f}, {"3,5", 3.0f},
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(real_value(c.text), c.value) << c.text;
    // Values beyond float range are held at the largest finite float, hence exact equality.
    EXPECT_EQ(real_value("1e99"), FLT_MAX);
    EXPECT_EQ(real_value("-1e99"), -FLT_MAX);
}

TEST(level_lines, quoted_file_name_rule)
{
    // The name runs from the first quote to the last; with one quote it is the rest of the line,
    // with none the whole line.
    struct { const char* line; const char* name; } cases[] = {
        {"3 \"grass.bmp\"", "grass.bmp"}, {"levelshot: forest.bmp", "levelshot: forest.bmp"},
        {"img: \"a\"b\"", "a\"b"}, {"img: \"only", "only"}, {"\"\"", ""}, {"x \"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(quoted_file_name(c.line), c.name) << c.line;
}

TEST(level_lines, whole_number_rule)
{
    // Unlike int_value, whole_number must use the whole range and fails rather than wraps outside
    // int.
    struct { const char* token; bool ok; int value; } cases[] = {
        {"0", true, 0}, {"-12", true, -12}, {"+5", true, 5}, {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"1.5", false, 0},
        {"12a", false, 0}, {"-", false, 0}, {"[layer2]", false, 0}, {"99999999999999999999", false, 0},
    };
    for (auto& c : cases) {
        int v = 0;
        std::string t = c.token;
        EXPECT_EQ(whole_number(t.data(), t.data() + t.size(), v), c.ok) << c.token;
        if (c.ok) EXPECT_EQ(v, c.value) << c.token;
    }
}

TEST(level_lines, separator_and_prefixes)
{
    EXPECT_TRUE(is_separator_line("[////////////////]"));
    EXPECT_TRUE(is_separator_line("[////////////////] and more"));
    EXPECT_FALSE(is_separator_line("[///////////////]"));
    EXPECT_FALSE(is_separator_line(""));
    EXPECT_TRUE(starts_with("title: x", "title: "));
    EXPECT_FALSE(starts_with("Title: x", "title: "));
    EXPECT_FALSE(starts_with("title:", "title: "));
    EXPECT_EQ(text_value("title: ", 7), "");
    EXPECT_EQ(text_value("title: a b ", 7), "a b ");
}

class file_error_box_test : public HeadlessTest {};

TEST_F(file_error_box_test, draws_the_box_with_the_quoted_name_and_waits)
{
    int waits = key_waits_so_far();
    file_error_box("unable to load level", "100% sure.lv2");
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    // Points 100 pixels in from the edges take the box colour while (99, 99) stays black.
    EXPECT_EQ(getpixel(screen, 101, 101), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(screen, SCREEN_W - 100, SCREEN_H - 100), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(screen, 99, 99), 0);
}

}  // namespace

namespace {

}  // namespace
