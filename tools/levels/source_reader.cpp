/*
 * Reads a level source's text into a source_level_struct one line at a time, switching on the
 * section the last header opened. [level] must come first, [legend] at most once and before any
 * map, and [map N] headers in order from 1. Each [grid] band's rows are gathered until a blank
 * line, a header or the end of the text, then checked and joined beside the map's earlier bands.
 * Every check stops reading at the first fault, which keeps the file, line and character column
 * where it stands. The later checks on cells, doors, ramps and placements are left to build_level.
 */
#include "tools/levels/source_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/levels/legend.h"
#include "tools/levels/source_words.h"

namespace {

enum section_kind { no_section, level_section, legend_section, map_section, grid_section };

// One setting line "key: value", split.
struct setting_struct {
    std::string key;
    std::string value;
    int key_column = 1;    // column of the key's first character
    int value_column = 1;  // column of the value's first character
};

// Splits at the first colon, and a line whose first character is a colon is no setting. Columns
// are 1-based bytes: in "  title: Cave" the colon stands at index 7, so key_column is 3 and the
// blanks after the colon are skipped to give value_column 10. An empty value is still a setting,
// but a key of only blanks is not.
bool split_setting(const std::string& line, setting_struct& s)
{
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    s.key = trim(line.substr(0, colon));
    s.key_column = (int)line.find_first_not_of(" \t") + 1;
    size_t v = colon + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) v++;
    s.value = trim(line.substr(v));
    s.value_column = (int)v + 1;
    return !s.key.empty();
}

// returns the column of the first word of text, whose first character stands at column
int first_word_column(const std::string& text, int column)
{
    // When text holds no word, the column passed in is returned unchanged.
    std::vector<line_part_struct> w = split_words(text, column);
    return w.empty() ? column : w[0].column;
}

// "word N" keys: true and N when key is word, a blank and a whole number.
bool numbered_key(const std::string& key, const std::string& word, int& n)
{
    // The word must be followed by exactly one blank before the number, so "door 12" gives 12,
    // while "door" alone and "doors 12" are not numbered keys.
    if (!begins_with(key, word + " ")) return false;
    return read_int(trim(key.substr(word.size() + 1)), n);
}

// returns the column of N in a "word N" key
int key_number_column(const setting_struct& s, const std::string& word)
{
    // The number starts word.size() bytes into the key, so a fault on it points at its digits, not
    // at the key's first character.
    return rest_of_part(line_part_struct{s.key, s.key_column}, word.size()).column;
}

// returns true when key is one of a map's settings
bool is_map_key(const std::string& key)
{
    // Used only to tell a writer that a [map N] header is missing before a map's setting; the
    // numbered keys accept any whole number here.
    static const char* const keys[] = {"title",      "time limit", "player start", "camera start",
                                       "camera max", "camera min", "bg color"};
    for (const char* k : keys)
        if (key == k) return true;
    int n;
    return numbered_key(key, "background", n) || numbered_key(key, "camera zone", n) || numbered_key(key, "ramp", n);
}

// returns true when a line that is no setting looks like a row of a grid: one
// word holding a character that is no letter, digit or colon ("..#", not "titleRoom")
bool looks_like_grid_row(const std::string& text)
{
    // A single word is required, so "ceiling beam" is never taken for a row.
    std::string t = trim(text);
    if (t.empty() || t.find_first_of(" \t") != std::string::npos) return false;
    for (unsigned char c : t)
        if (!std::isalnum(c) && c != ':') return true;
    return false;
}

class source_reader_class {
public:
    source_reader_class(const std::string& file_name, source_level_struct& out) : file(file_name), level(out) {}

    bool read(const std::string& text, source_error_struct& error);

private:
    std::string file;
    source_level_struct& level;
    section_kind section = no_section;
    int line_number = 0;
    std::string line_text;  // the line being read
    bool saw_level = false, saw_legend = false;
    // Cleared by every header except a grid header, so a second setting of the same key is caught
    // even when a band stands between the two.
    std::vector<std::string> given;  // single settings given so far in the open section
    grid_band_struct band;           // the band being read
    std::vector<std::string> band_rows;
    int band_header_line = 0;
    // band_last is checked against the rows' width only in end_band, once the rows are known.
    int band_first = -1, band_last = -1;  // the columns its header names, -1 none
    source_error_struct fault;

    // a fault on the line being read; column counts bytes, the place characters
    bool fail(int column, const std::string& reason)
    {
        // A column of 0 stays 0, meaning the fault names the line alone; any other column is
        // turned from bytes into characters on the line being read.
        fault.place = source_place_struct{file, line_number, column > 0 ? character_column(line_text, column - 1) : 0};
        fault.reason = reason;
        return false;
    }
    bool fail_at(int line, int column, const std::string& reason)
    {
        // Unlike fail, the column is stored as given, and the line may be any earlier one, such as
        // a grid header or row.
        fault.place = source_place_struct{file, line, column};
        fault.reason = reason;
        return false;
    }
    source_place_struct here(int column = 0) const { return source_place_struct{file, line_number, column}; }
    // Needs at least one map; it is reached only from map sections, grids and map settings, all of
    // which follow a [map N] header.
    source_map_struct& map() { return level.maps.back(); }
    std::string next_map_header() const { return "[map " + std::to_string(level.maps.size() + 1) + "]"; }
    bool not_a_setting(const std::string& text);
    bool check_row_characters(size_t r);

    bool line(const std::string& text);
    bool header(const std::string& text);
    bool grid_header(const std::string& text);
    bool end_band();
    bool once(const std::string& key);
    bool level_setting(const std::string& text);
    bool map_setting(const std::string& text);
    bool door_setting(int n, const setting_struct& s);
    bool placement_setting(bool enemy, const setting_struct& s);
    bool background_setting(int n, const setting_struct& s);
    bool zone_setting(int n, const setting_struct& s);
    bool ramp_setting(int n, const setting_struct& s);

    // A number pair "X Y" of a part (after its leading words) or a whole value.
    bool int_pair(const std::string& text, int column, int& a, int& b);
    bool real_pair(const std::string& text, int column, float& a, float& b);
    bool whole(const std::string& text, int column, int& v);
    bool count(const std::string& text, int column, uint32_t& v);
    bool title(const setting_struct& s, std::string& to);
};

bool source_reader_class::read(const std::string& text, source_error_struct& error)
{
    level = source_level_struct();
    level.file = file;
    size_t start = begins_with(text, "\xEF\xBB\xBF") ? 3 : 0;  // a UTF-8 byte-order mark
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line_text = text.substr(start, end - start);
        // A Windows line ending leaves a '\r' that would otherwise end up in rows and values;
        // read_whole_file keeps it because it reads in binary.
        if (!line_text.empty() && line_text.back() == '\r') line_text.pop_back();
        start = end + 1;
        line_number++;
        if (!line(line_text)) {
            error = fault;
            return false;
        }
    }
    // Now one past the last line, so a grid still open at the end of the text is closed like one
    // ended by a blank line, and the "no map" fault below names the last line.
    line_number++;
    if (section == grid_section && !end_band()) {
        error = fault;
        return false;
    }
    if (!saw_level) {
        fail_at(1, 1, "a level source begins with a [level] section");
        error = fault;
        return false;
    }
    if (level.maps.empty()) {
        fail_at(line_number - 1, 1, "a level has at least one [map 1] section");
        error = fault;
        return false;
    }
    // A map header without a [grid] has no rows and therefore no width, so the level is refused
    // here instead of reaching the builder empty.
    for (const source_map_struct& m : level.maps)
        if (m.rows.empty()) {
            fail_at(m.place.line, 1, "map " + std::to_string(m.number) + " has no [grid]");
            error = fault;
            return false;
        }
    return true;
}

bool source_reader_class::line(const std::string& text)
{
    // Inside a grid, a line starting with "//" is a row, not a comment. Only a blank line or one
    // whose first character is '[' ends the band.
    if (section == grid_section) {
        if (trim(text).empty()) return end_band();
        if (text[0] != '[') {
            // Trailing blanks are dropped but leading ones are kept, so every row keeps its
            // columns; end_band then compares the rows' lengths.
            std::string row = text;
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
            band_rows.push_back(row);
            band.row_lines.push_back(line_number);
            return true;
        }
        if (!end_band()) return false;
    }
    if (trim(text).empty() || begins_with(trim(text), "//")) return true;
    // A header's '[' must be the line's first byte; an indented header is read as a setting of the
    // open section.
    if (text[0] == '[') return header(text);
    switch (section) {
    case level_section: return level_setting(text);
    case legend_section: {
        legend_entry_struct entry;
        // A legend line is one character followed by a colon, such as "#: ...". Anything else in
        // [legend] goes to not_a_setting, which can say that a map or grid header is missing.
        bool legend_form = text.size() >= 2 && text[1] == ':';
        if (!legend_form) return not_a_setting(text);
        source_error_struct bad;
        if (!read_legend_line(text, here(), entry, bad)) return fail(bad.place.column, bad.reason);
        level.legend.push_back(entry);
        return true;
    }
    case map_section: return map_setting(text);
    // Only no_section reaches here, since grid lines are handled above: some text came before
    // [level].
    default: return fail(1, "a level source begins with a [level] section");
    }
}

// A line of [level] or [legend] that is neither a setting of its section nor
// a legend line: say what is missing when it belongs to a map.
bool source_reader_class::not_a_setting(const std::string& text)
{
    setting_struct s;
    bool setting = split_setting(text, s);
    // The checks run in order from the most specific likely cause: a map's key, then a grid row,
    // then the form the section expects.
    if (setting && is_map_key(s.key))
        return fail(1, "\"" + s.key + "\" is a map's setting: the " + next_map_header() + " line before it is missing");
    if (looks_like_grid_row(text))
        return fail(1, "the " + next_map_header() + " and [grid] lines before this grid row are missing");
    if (section == legend_section) return fail(1, "a legend line is a character, a colon and what it stands for");
    if (!setting) return fail(1, "a setting is a name, a colon and a value");
    return fail(1, "unknown level setting \"" + s.key + "\"");
}

bool source_reader_class::header(const std::string& text)
{
    std::string h = trim(text);
    // A grid header keeps the open map's given keys, so "title" in a map is still one setting even
    // when bands come between.
    if (h != "[grid]" && !begins_with(h, "[grid ")) given.clear();  // a map's settings count across its bands
    if (h == "[level]") {
        if (saw_level) return fail(1, "a source has one [level] section");
        if (section != no_section) return fail(1, "[level] comes first");
        saw_level = true;
        section = level_section;
        level.place = here(1);
        return true;
    }
    if (!saw_level) return fail(1, "a level source begins with a [level] section");
    if (h == "[legend]") {
        if (saw_legend) return fail(1, "a source has one [legend] section");
        if (!level.maps.empty()) return fail(1, "[legend] comes before the maps");
        saw_legend = true;
        section = legend_section;
        return true;
    }
    if (begins_with(h, "[map ") && h.back() == ']') {
        int n;
        // The text between "[map " and "]" is read: in "[map 12]" the size is 8, so substr(5, 2)
        // gives "12". Column 6 is where N begins.
        if (!read_int(h.substr(5, h.size() - 6), n)) return fail(6, "a map header is [map N] with a whole number N");
        // Maps must be numbered in order, so a map's number is always its index plus one; the
        // builder relies on this when it reads built.maps[t - 1].
        int expected = (int)level.maps.size() + 1;
        if (n != expected) return fail(6, "maps are numbered 1, 2, 3, ... in order: this one should be map " +
                                              std::to_string(expected));
        source_map_struct m;
        m.number = n;
        m.place = here(1);
        level.maps.push_back(m);
        section = map_section;
        return true;
    }
    if (h == "[grid]" || begins_with(h, "[grid ")) return grid_header(h);
    return fail(1, "unknown section " + h + " (sections are [level], [legend], [map N] and [grid])");
}

bool source_reader_class::grid_header(const std::string& h)
{
    // end_band sets the section back to map_section, so bands may follow one another directly.
    if (section != map_section) return fail(1, "a [grid] belongs to a map: it comes after [map N]");
    band = grid_band_struct();
    band_rows.clear();
    band_header_line = line_number;
    band_first = band_last = -1;
    // A new band always continues at the map's current width: 0 for the first band, otherwise the
    // number of columns read so far.
    band.first_column = map().rows.empty() ? 0 : map().width();
    if (h != "[grid]") {
        // The words are counted from column 2, just after the '[', so their columns match the
        // line. "[grid columns 40 to 59]" gives five words, the third and fifth being the numbers.
        std::vector<line_part_struct> words = split_words(h.substr(1, h.size() - 2), 2);
        if (h.back() != ']' || words.size() != 5 || words[1].text != "columns" || words[3].text != "to" ||
            !read_int(words[2].text, band_first) || !read_int(words[4].text, band_last))
            return fail(1, "a grid header is [grid] or [grid columns A to B]");
        // A band must start exactly where the earlier bands end: after one 40-column band, the
        // header must say "columns 40 to ...".
        if (band_first != band.first_column)
            return fail(words[2].column, "this band begins at column " + std::to_string(band.first_column));
    }
    section = grid_section;
    return true;
}

// Grid characters are printable ASCII (no legend gives others); the first
// other one of row r is named at its column, counted in characters.
bool source_reader_class::check_row_characters(size_t r)
{
    const std::string& row = band_rows[r];
    for (size_t k = 0; k < row.size(); k++) {
        unsigned char c = (unsigned char)row[k];
        // Bytes from 32 to 126 pass. Any byte of a multi-byte UTF-8 character is refused at its
        // first byte, and character_name names it.
        if (c >= 32 && c < 127) continue;
        int length;
        std::string name = character_name(row, k, length);
        return fail_at(band.row_lines[r], character_column(row, k),
                       "unknown character " + name + ": no legend gives it");
    }
    return true;
}

bool source_reader_class::end_band()
{
    // The section is reset before any check, so even a failing band leaves the reader in its map.
    section = map_section;
    source_map_struct& m = map();
    if (band_rows.empty()) return fail_at(band_header_line, 1, "a [grid] needs at least one row");
    // The first row sets the band's width in bytes. Rows are checked in order, each for its
    // characters and then its length, so the first faulty row is the one reported.
    size_t w = band_rows[0].size();
    for (size_t r = 0; r < band_rows.size(); r++) {
        if (!check_row_characters(r)) return false;
        if (band_rows[r].size() != w)
            return fail_at(band.row_lines[r], (int)std::min(w, band_rows[r].size()) + 1,
                           "row is " + std::to_string(band_rows[r].size()) + " characters long, the rows above are " +
                               std::to_string(w));
    }
    // Every band of a map must have as many rows as its first band, so the joined rows stay a
    // rectangle.
    if (!m.rows.empty() && band_rows.size() != m.rows.size())
        return fail_at(band.row_lines[0], 1,
                       "this band has " + std::to_string(band_rows.size()) + " rows, the first band of the map has " +
                           std::to_string(m.rows.size()));
    // With first_column 40 and rows 20 wide, the header must name 59 as its last column, since 40
    // + 20 - 1 = 59.
    if (band_last >= 0 && band_last != band.first_column + (int)w - 1)
        return fail_at(band_header_line, 1,
                       "the header names columns " + std::to_string(band_first) + " to " + std::to_string(band_last) +
                           ", the rows give " + std::to_string(band.first_column) + " to " +
                           std::to_string(band.first_column + (int)w - 1));
    if (band.first_column + (int)w > source_max_columns)
        return fail_at(band.row_lines[0], source_max_columns - band.first_column + 1,
                       "the grid is " + std::to_string(band.first_column + w) +
                           " columns wide; a map has at most 400 columns and 300 rows");
    // source_max_rows, as a 0-based index, is the first row past the limit, so the fault names
    // that row's line.
    if ((int)band_rows.size() > source_max_rows)
        return fail_at(band.row_lines[source_max_rows], 1,
                       "the grid is " + std::to_string(band_rows.size()) +
                           " rows high; a map has at most 400 columns and 300 rows");
    band.width = (int)w;
    if (m.rows.empty()) {
        m.rows = band_rows;
    } else {
        // Each row of the band is appended to the same row of the earlier bands, which widens the
        // map.
        for (size_t r = 0; r < band_rows.size(); r++) m.rows[r] += band_rows[r];
    }
    m.bands.push_back(band);
    return true;
}

// Called after the value has been read and stored, so a bad value is reported before a repeated
// key is.
bool source_reader_class::once(const std::string& key)
{
    // after [level]'s own, or after a map's grid, a setting given again may begin a map whose header is missing
    bool maybe_a_map = section == level_section ? is_map_key(key) : !map().rows.empty();
    for (const std::string& g : given)
        if (g == key)
            return fail(1, "\"" + key + "\" is given twice" +
                               (maybe_a_map ? ", or the " + next_map_header() + " line before it is missing" : ""));
    given.push_back(key);
    return true;
}

// A title goes into the level file byte for byte and is drawn in the game's
// font, so it is printable UTF-8 text: a NUL would cut it short.
bool source_reader_class::title(const setting_struct& s, std::string& to)
{
    // size() counts bytes, so the limit of 200 applies to the value's UTF-8 bytes.
    if (s.value.size() > 200) return fail(s.value_column, "a title has at most 200 characters");
    size_t bad = first_unprintable(s.value);
    if (bad != std::string::npos) {
        int length;
        // The value was trimmed, but it starts at value_column - 1, so searching from there finds
        // its bytes. Adding the offset of the bad byte gives a 1-based byte column that fail turns
        // into characters.
        size_t at = line_text.find(s.value, s.value_column - 1);  // the value's bytes in the line
        return fail((int)(at + bad) + 1,
                    "a title is printable UTF-8 text, not " + character_name(s.value, bad, length));
    }
    to = s.value;
    return true;
}

bool source_reader_class::whole(const std::string& text, int column, int& v)
{
    if (!read_int(text, v)) return fail(column, "\"" + text + "\" is not a whole number");
    return true;
}

bool source_reader_class::count(const std::string& text, int column, uint32_t& v)
{
    if (!read_unsigned(text, v)) return fail(column, "\"" + text + "\" is not a whole number from 0 to 4294967295");
    return true;
}

bool source_reader_class::int_pair(const std::string& text, int column, int& a, int& b)
{
    std::vector<line_part_struct> w = split_words(text, column);
    // The fault points at the start of the pair, while a word that is not a whole number is
    // reported at that word.
    if (w.size() != 2) return fail(column, "two whole numbers (x y) are expected here");
    return whole(w[0].text, w[0].column, a) && whole(w[1].text, w[1].column, b);
}

bool source_reader_class::real_pair(const std::string& text, int column, float& a, float& b)
{
    std::vector<line_part_struct> w = split_words(text, column);
    if (w.size() != 2) return fail(column, "two numbers (x y) are expected here");
    if (!read_real(w[0].text, a)) return fail(w[0].column, "\"" + w[0].text + "\" is not a number");
    if (!read_real(w[1].text, b)) return fail(w[1].column, "\"" + w[1].text + "\" is not a number");
    return true;
}

bool source_reader_class::level_setting(const std::string& text)
{
    setting_struct s;
    if (!split_setting(text, s)) return not_a_setting(text);
    int n;
    if (s.key == "title") {
        // The title's place is kept even before the title is checked; level_part uses it when the
        // title is too wide for the chooser.
        level.title_place = here(s.value_column);
        return title(s, level.title) && once(s.key);
    }
    if (s.key == "levelshot") {
        if (leaves_its_folder(s.value))
            return fail(s.value_column, "the levelshot \"" + s.value +
                                            "\" leaves the snapshots' folder images/levels/: give its file name alone");
        if (!is_plain_file_name(s.value)) return fail(s.value_column, "the levelshot is a picture's file name");
        level.levelshot = s.value;
        level.levelshot_place = here(1);
        return once(s.key);
    }
    // The two arrays go together by index: "gold time" fills gold_time, and so on.
    uint32_t* times[] = {&level.time_limit, &level.gold_time, &level.silver_time, &level.bronze_time};
    const char* time_keys[] = {"time limit", "gold time", "silver time", "bronze time"};
    for (int k = 0; k < 4; k++)
        if (s.key == time_keys[k]) return count(s.value, s.value_column, *times[k]) && once(s.key);
    if (numbered_key(s.key, "door", n)) return door_setting(n, s);
    if (s.key == "enemy" || s.key == "power-up") return placement_setting(s.key == "enemy", s);
    return not_a_setting(text);
}

bool source_reader_class::door_setting(int n, const setting_struct& s)
{
    // Ids are unique across the level, because cell_trigger finds a door's line by its id alone.
    if (n < 1 || n > 999) return fail(key_number_column(s, "door"), "door numbers run from 1 to 999");
    for (const door_struct& d : level.doors)
        if (d.id == n) return fail(1, "door " + std::to_string(n) + " is given twice");
    door_struct d;
    d.id = n;
    // Both places fall back to the start of the line when no spawn part is given, so doors() and
    // level_part() can still name the line.
    source_place_struct spawn_place = here(1), map_place = here(1);
    bool has_map = false;
    static const char* types[] = {"", "normal", "locked", "unlocked", "secret", "closed"};
    for (const line_part_struct& p : split_parts(s.value, s.value_column)) {
        int a, b;
        bool typed = false;
        // Type words are looked up as types[t] for t from door_normal to door_closed, so the
        // array's order must follow those constants. A later type part overrides an earlier one.
        for (int t = door_normal; t <= door_closed; t++)
            if (p.text == types[t]) {
                d.type = t;
                typed = true;
            }
        if (typed) continue;
        if (begins_with(p.text, "map ")) {
            line_part_struct number = rest_of_part(p, 4);
            // N is taken as given here; level_part refuses a map the level lacks, and 0 sends the
            // bear to each map that holds the door's cells.
            if (!whole(number.text, number.column, d.new_map)) return false;
            map_place = here(number.column);
            has_map = true;
        } else if (begins_with(p.text, "spawn ")) {
            // The pair starts 6 bytes into the part, after "spawn ", so its column is the part's
            // column plus 6.
            if (!int_pair(p.text.substr(6), p.column + 6, d.spawn_x, d.spawn_y)) return false;
            spawn_place = here(first_word_column(p.text.substr(6), p.column + 6));
        } else if (begins_with(p.text, "camera ")) {
            // The part must be exactly "camera", a name and two numbers. The numbers are read as
            // whole numbers and stored as floats.
            std::vector<line_part_struct> w = split_words(p.text, p.column);
            float* pairs[4][2] = {{&d.camera_start_x, &d.camera_start_y}, {&d.camera_lock_x, &d.camera_lock_y},
                                  {&d.camera_max_x, &d.camera_max_y},     {&d.camera_min_x, &d.camera_min_y}};
            const char* names[4] = {"start", "lock", "max", "min"};
            int which = -1;
            for (int k = 0; k < 4; k++)
                if (w.size() > 1 && w[1].text == names[k]) which = k;
            if (which < 0 || w.size() != 4) return fail(p.column, "a door's camera part is \"camera start X Y\", "
                                                                  "\"camera lock X Y\", \"camera max X Y\" or "
                                                                  "\"camera min X Y\"");
            if (!int_pair(w[2].text + " " + w[3].text, w[2].column, a, b)) return false;
            *pairs[which][0] = (float)a;
            *pairs[which][1] = (float)b;
        } else {
            return fail(p.column, "unknown door part \"" + p.text + "\"");
        }
    }
    if (!has_map) return fail(s.value_column, "a door says which map it leads to: \"map N\" (0: the same map)");
    level.doors.push_back(d);
    // The three place vectors are pushed together with doors, so index k names door k's line,
    // spawn and map in the builder's faults.
    level.door_places.push_back(here(1));
    level.door_spawn_places.push_back(spawn_place);
    level.door_map_places.push_back(map_place);
    return true;
}

bool source_reader_class::placement_setting(bool enemy, const setting_struct& s)
{
    source_placement_struct p;
    p.place = here(1);
    bool has_map = false, has_position = false;
    for (const line_part_struct& part : split_parts(s.value, s.value_column)) {
        // A placement name sets the kind, and a later name overrides an earlier one, but its kind
        // must match the line's key.
        int kind = placement_of_name(part.text);
        if (kind != no_placement) {
            if (is_enemy_placement(kind) != enemy)
                return fail(part.column, enemy ? "an enemy is a red bear or a yellow bear"
                                               : "a power-up is a heart, a key or a one-up");
            p.kind = kind;
        } else if (begins_with(part.text, "map ")) {
            line_part_struct number = rest_of_part(part, 4);
            if (!whole(number.text, number.column, p.map_number)) return false;
            has_map = true;
        } else if (!part.text.empty() && (part.text[0] == '-' || (part.text[0] >= '0' && part.text[0] <= '9'))) {
            // A part starting with a minus or a digit is the position "X Y" in pixels.
            // placements() later checks that it lies on its map.
            if (!int_pair(part.text, part.column, p.x, p.y)) return false;
            p.position_place = here(part.column);
            has_position = true;
        } else {
            return fail(part.column, std::string("unknown ") + (enemy ? "enemy" : "power-up") + " part \"" +
                                         part.text + "\"");
        }
    }
    // The message names the map, kind and position parts together, whichever of them is missing.
    if (p.kind == no_placement || !has_map || !has_position)
        return fail(s.value_column, std::string("a placement line is \"") + (enemy ? "enemy" : "power-up") +
                                        ": map N, " + (enemy ? "red bear" : "heart") + ", X Y\"");
    level.placements.push_back(p);
    return true;
}

bool source_reader_class::map_setting(const std::string& text)
{
    setting_struct s;
    bool setting = split_setting(text, s);
    // Checked first: a row such as "..#" has no colon, and without this check the reader would
    // only say that a setting is malformed.
    if (!setting && looks_like_grid_row(text)) return fail(1, "the [grid] line before this grid row is missing");
    if (!setting) return fail(1, "a setting is a name, a colon and a value");
    source_map_struct& m = map();
    int n;
    if (s.key == "title") return title(s, m.title) && once(s.key);
    if (s.key == "time limit") return count(s.value, s.value_column, m.time_limit) && once(s.key);
    if (s.key == "player start") {
        // The start is marked as given before its numbers are read; a bad pair still stops reading
        // here.
        m.has_player_start = true;
        m.start_place = here(s.value_column);
        return int_pair(s.value, s.value_column, m.spawn_x, m.spawn_y) && once(s.key);
    }
    if (s.key == "camera start")
        return int_pair(s.value, s.value_column, m.camera_start_x, m.camera_start_y) && once(s.key);
    if (s.key == "camera max")
        return real_pair(s.value, s.value_column, m.camera_max_x, m.camera_max_y) && once(s.key);
    if (s.key == "camera min")
        return real_pair(s.value, s.value_column, m.camera_min_x, m.camera_min_y) && once(s.key);
    if (s.key == "bg color") {
        std::vector<line_part_struct> w = split_words(s.value, s.value_column);
        int* rgb[3] = {&m.bg_red, &m.bg_green, &m.bg_blue};
        if (w.size() != 3) return fail(s.value_column, "a colour is three numbers from 0 to 255: red green blue");
        // Each colour part must be a whole number from 0 to 255; map_part packs the three with
        // makecol.
        for (int k = 0; k < 3; k++)
            if (!read_int(w[k].text, *rgb[k]) || *rgb[k] < 0 || *rgb[k] > 255)
                return fail(w[k].column, "a colour is three numbers from 0 to 255: red green blue");
        return once(s.key);
    }
    if (numbered_key(s.key, "background", n)) return background_setting(n, s);
    if (numbered_key(s.key, "camera zone", n)) return zone_setting(n, s);
    if (numbered_key(s.key, "ramp", n)) return ramp_setting(n, s);
    // Covers a grid row holding a colon, such as "..:#.", whose text before the colon is no map
    // key.
    if (looks_like_grid_row(text)) return fail(1, "the [grid] line before this grid row is missing");
    return fail(1, "unknown map setting \"" + s.key + "\"");
}

bool source_reader_class::background_setting(int n, const setting_struct& s)
{
    source_map_struct& m = map();
    // Ids are unique only within a map, and no range is set for them.
    for (const background_struct& b : m.backgrounds)
        if (b.id == n) return fail(1, "background " + std::to_string(n) + " is given twice");
    background_struct b;
    b.id = n;
    // The rate is 0.75 unless a "rate" part gives another.
    b.rate = 0.75f;
    std::vector<line_part_struct> parts = split_parts(s.value, s.value_column);
    // The first part must be the picture's file name alone; check_pictures later looks for it
    // under images/backgrounds/.
    if (leaves_its_folder(parts[0].text))
        return fail(parts[0].column, "the background picture \"" + parts[0].text +
                                         "\" leaves the backgrounds' folder images/backgrounds/: give its file name alone");
    if (!is_plain_file_name(parts[0].text))
        return fail(parts[0].column, "a background begins with its picture's file name");
    b.file_name = parts[0].text;
    for (size_t k = 1; k < parts.size(); k++) {
        const line_part_struct& p = parts[k];
        if (p.text == "loop x") {
            b.loop_x = true;
        } else if (p.text == "loop y") {
            b.loop_y = true;
        } else if (begins_with(p.text, "offset ")) {
            // Offsets are whole numbers, while the speeds read below may be fractions.
            if (!int_pair(p.text.substr(7), p.column + 7, b.x_offset, b.y_offset)) return false;
        } else if (begins_with(p.text, "speed ")) {
            if (!real_pair(p.text.substr(6), p.column + 6, b.x_speed, b.y_speed)) return false;
        } else if (begins_with(p.text, "rate ")) {
            // "rate " is 5 bytes, so the number's column starts 5 past the part's.
            line_part_struct number = rest_of_part(p, 5);
            if (!read_real(number.text, b.rate)) return fail(number.column, "the rate is a number");
        } else {
            return fail(p.column, "unknown background part \"" + p.text + "\"");
        }
    }
    m.backgrounds.push_back(b);
    m.background_places.push_back(here(1));
    return true;
}

bool source_reader_class::zone_setting(int n, const setting_struct& s)
{
    source_map_struct& m = map();
    // Zone ids may be 0, unlike door ids; cell_trigger matches a camera cell's id against this
    // map's zones.
    if (n < 0 || n > 99999) return fail(key_number_column(s, "camera zone"), "camera zone numbers run from 0 to 99999");
    for (const camera_struct& c : m.camera_zones)
        if (c.id == n) return fail(1, "camera zone " + std::to_string(n) + " is given twice");
    camera_struct c;
    c.id = n;
    // An empty value still adds the zone, with the fields' defaults.
    if (!s.value.empty()) {
        for (const line_part_struct& p : split_parts(s.value, s.value_column)) {
            std::vector<line_part_struct> w = split_words(p.text, p.column);
            int a = 0, b = 0;
            if (w.size() == 2 && (w[0].text == "x" || w[0].text == "y")) {
                // "x N" and "y N" set one coordinate each, stored as a float.
                if (!whole(w[1].text, w[1].column, a)) return false;
                (w[0].text == "x" ? c.x : c.y) = (float)a;
            } else if (w.size() == 3 && (w[0].text == "lock" || w[0].text == "max" || w[0].text == "min")) {
                // The two words are rejoined so that int_pair reads them with the first word's
                // column.
                if (!int_pair(w[1].text + " " + w[2].text, w[1].column, a, b)) return false;
                float* x = w[0].text == "lock" ? &c.lock_x : w[0].text == "max" ? &c.max_x : &c.min_x;
                float* y = w[0].text == "lock" ? &c.lock_y : w[0].text == "max" ? &c.max_y : &c.min_y;
                *x = (float)a;
                *y = (float)b;
            } else {
                return fail(p.column, "a camera zone part is \"x N\", \"y N\", \"lock X Y\", \"max X Y\" or "
                                      "\"min X Y\"");
            }
        }
    }
    m.camera_zones.push_back(c);
    // Pushed together with camera_zones, so the indices match.
    m.zone_places.push_back(here(1));
    return true;
}

bool source_reader_class::ramp_setting(int n, const setting_struct& s)
{
    source_map_struct& m = map();
    // Any id of 0 or more is accepted. ramps() in the builder later checks that the ramp's cells
    // lie on the map, and gives later grid ramps ids above the largest given one.
    if (n < 0) return fail(key_number_column(s, "ramp"), "ramp numbers are 0 or more");
    for (const ramp_class& r : m.ramps)
        if (r.id == n) return fail(1, "ramp " + std::to_string(n) + " is given twice");
    ramp_class r;
    r.id = n;
    bool bottom = false, top = false;
    for (const line_part_struct& p : split_parts(s.value, s.value_column)) {
        if (begins_with(p.text, "bottom ")) {
            if (!int_pair(p.text.substr(7), p.column + 7, r.bottom_x, r.bottom_y)) return false;
            bottom = true;
        } else if (begins_with(p.text, "top ")) {
            if (!int_pair(p.text.substr(4), p.column + 4, r.top_x, r.top_y)) return false;
            top = true;
        } else {
            return fail(p.column, "a ramp is \"bottom COLUMN ROW, top COLUMN ROW\"");
        }
    }
    // A ramp needs both ends; if an end is given twice, the later one wins.
    if (!bottom || !top) return fail(s.value_column, "a ramp is \"bottom COLUMN ROW, top COLUMN ROW\"");
    m.ramps.push_back(r);
    // Pushed together with ramps, so ramp_places[k] names ramp k's line when the builder refuses
    // it.
    m.ramp_places.push_back(here(1));
    return true;
}

}  // namespace

bool read_level_source(const std::string& text, const std::string& file, source_level_struct& level,
                       source_error_struct& error)
{
    // The reader clears level first, so a failed read leaves it partly filled but never holding an
    // earlier level.
    source_reader_class reader(file, level);
    return reader.read(text, error);
}

bool read_whole_file(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are, so read() sees the '\r' of Windows line endings and
    // the byte-order mark, and strips them itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

std::string source_error_struct::text() const
{
    std::string t = place.file;
    // Gives "file:line:column: reason". The line is left out when it is 0, and the column is shown
    // only together with a line.
    if (place.line > 0) t += ":" + std::to_string(place.line);
    if (place.line > 0 && place.column > 0) t += ":" + std::to_string(place.column);
    return visible_text(t + ": " + reason);
}

source_place_struct source_map_struct::cell_place(const std::string& file, int column, int row) const
{
    // Finds the band holding the column and names that row's line. The column is counted from the
    // band's first column, so map column 45 in a band starting at 40 is character 6 of its row's
    // line.
    for (const grid_band_struct& b : bands)
        if (column >= b.first_column && column < b.first_column + b.width && row < (int)b.row_lines.size())
            return source_place_struct{file, b.row_lines[row], column - b.first_column + 1};
    // A cell outside every band falls back to the map's header line.
    return source_place_struct{file, place.line, 1};
}
