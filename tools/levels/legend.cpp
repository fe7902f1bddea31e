/*
 * Reads and writes legend lines that give one grid character a cell meaning: a boundary code, a
 * ramp kind, up to three tile pictures and a placement. read_legend_file splits the text into
 * lines and skips blank and "//" lines. It parses each remaining line with read_legend_line, which
 * hands every comma part to read_part. legend_class::add then rejects a repeated character or a
 * repeated meaning. legend_line_text, boundry_text and placement_name go the other way and turn a
 * meaning back into legend words.
 */
#include "tools/levels/legend.h"

#include <cstring>

#include "level/tiles.h"
#include "tools/levels/source_words.h"

namespace {

// Boundary codes that have a name of their own in legend lines.
struct boundry_name_struct {
    const char* name;
    uint32_t code;
};
// read_part looks names up in this table and boundry_text looks codes up in it, each taking the
// first match.
const boundry_name_struct boundry_names[] = {
    {"solid", 11},     {"one-way", 1},   {"ceiling", 3},           {"left wall", 2},
    {"right wall", 4}, {"walls", 10},    {"ladder", ladder_block}, {"exit", exit_block},
    {"free camera", free_camera_block},
};

struct placement_name_struct {
    const char* name;
    int kind;
};
const placement_name_struct placement_names[] = {
    {"red bear", red_bear_placement}, {"yellow bear", yellow_bear_placement}, {"heart", heart_placement},
    {"key", key_placement},           {"one-up", one_up_placement},
};

source_error_struct error_at(const source_place_struct& place, int column, const std::string& reason)
{
    source_error_struct e;
    e.place = place;
    e.place.column = column;
    e.reason = reason;
    return e;
}

// "camera N", "door N" and "code N": a word and a number in its range.
bool numbered_boundry(const std::string& part, uint32_t& code, std::string& reason)
{
    // Anything other than two words starting with camera, door or code returns false, so read_part
    // goes on to the other kinds of part.
    std::vector<line_part_struct> words = split_words(part, 1);
    if (words.size() != 2) return false;
    const std::string& w = words[0].text;
    if (w != "camera" && w != "door" && w != "code") return false;
    uint32_t n;
    if (!read_unsigned(words[1].text, n)) {
        // Returning true with a reason set means the word was recognised but its number was not
        // accepted, so the caller checks reason before using code.
        reason = "\"" + w + "\" needs a whole number after it";
        return true;
    }
    if (w == "camera") {
        if (n > (uint32_t)(camera_block_last - camera_block)) {
            reason = "camera zone numbers run from 0 to 99999";
            return true;
        }
        // For camera and door the number is an offset added to the base; "code N" uses N itself as
        // the boundary code.
        code = camera_block + n;
    } else if (w == "door") {
        if (n < 1 || n > 999) {
            reason = "door numbers run from 1 to 999";
            return true;
        }
        code = door_block + n;
    } else {
        code = n;
    }
    return true;
}

// One part of a legend line into the meaning; "" when it was taken, else the reason.
std::string read_part(const std::string& part, cell_meaning_struct& m, bool& has_boundry)
{
    // Parts are tried in a fixed order: named boundaries, numbered boundaries, tile layers, ramps,
    // then placements. The first kind that matches decides.
    for (const boundry_name_struct& b : boundry_names)
        if (part == b.name) {
            // A separate flag, not m.boundry, records that a boundary was given, because "code 0"
            // sets the code to 0.
            if (has_boundry) return "a cell has one boundary: \"" + part + "\" comes after another";
            m.boundry = b.code;
            has_boundry = true;
            return "";
        }
    uint32_t code = 0;
    std::string reason;
    if (numbered_boundry(part, code, reason)) {
        if (!reason.empty()) return reason;
        if (has_boundry) return "a cell has one boundary: \"" + part + "\" comes after another";
        m.boundry = code;
        has_boundry = true;
        return "";
    }
    for (int layer = 1; layer <= 3; layer++) {
        std::string word = "layer" + std::to_string(layer);
        // The blank in word + " " keeps "layer12" from passing as layer1. layerN fills tiles[N -
        // 1].
        if (part == word || begins_with(part, word + " ")) {
            std::string name = trim(part.substr(word.size()));
            if (leaves_its_folder(name))
                return word + "'s picture \"" + name +
                       "\" leaves the tile pictures' folder images/tiles/: give its file name alone";
            if (!is_plain_file_name(name)) return word + " needs the file name of a tile picture";
            if (!m.tiles[layer - 1].empty()) return word + " is given twice";
            m.tiles[layer - 1] = name;
            return "";
        }
    }
    if (part == "ramp up right" || part == "ramp up left") {
        if (m.ramp != no_ramp) return "a cell belongs to one ramp";
        m.ramp = part == "ramp up right" ? ramp_rising_right : ramp_rising_left;
        return "";
    }
    int kind = placement_of_name(part);
    if (kind != no_placement) {
        if (m.placement != no_placement) return "a cell places one enemy or power-up";
        m.placement = kind;
        return "";
    }
    return "unknown legend part \"" + part + "\"";
}

}  // namespace

void legend_class::clear()
{
    list.clear();
    // A value of -1 in position means the character has no entry. list and position are cleared
    // together, so no stale index remains.
    for (int& p : position) p = -1;
}

// Accepts character codes 33 to 126 except '['. The blank, control characters and bytes with the
// high bit set have no legend.
bool is_legend_character(char c) { return c > ' ' && c < 127 && c != '['; }

bool legend_class::add(const legend_entry_struct& entry, source_error_struct& error)
{
    // The character is checked before the meaning, so a line that repeats both reports the
    // repeated character.
    if (const legend_entry_struct* old = find(entry.key)) {
        error = error_at(entry.place, 1,
                         std::string("'") + entry.key + "' has a legend already (" + old->place.file + ":" +
                             std::to_string(old->place.line) + ")");
        return false;
    }
    if (const legend_entry_struct* same = find_meaning(entry.meaning)) {
        error = error_at(entry.place, 1,
                         std::string("'") + entry.key + "' means the same as '" + same->key + "' (" +
                             same->place.file + ":" + std::to_string(same->place.line) + ")");
        return false;
    }
    // position holds the entry's index in list, which stays valid because entries are only ever
    // appended.
    position[(unsigned char)entry.key] = (int)list.size();
    list.push_back(entry);
    return true;
}

const legend_entry_struct* legend_class::find(char key) const
{
    unsigned char k = (unsigned char)key;
    // A key at 128 or above, which is what a negative char becomes once cast, has no slot in
    // position and finds no entry.
    if (k >= 128 || position[k] < 0) return nullptr;
    return &list[position[k]];
}

const legend_entry_struct* legend_class::find_meaning(const cell_meaning_struct& meaning) const
{
    for (const legend_entry_struct& e : list)
        if (e.meaning == meaning) return &e;
    return nullptr;
}

bool read_legend_line(const std::string& line, const source_place_struct& place, legend_entry_struct& entry,
                      source_error_struct& error)
{
    // The key must be the line's first character, so a blank before it fails here.
    if (line.size() < 2 || line[1] != ':') {
        error = error_at(place, 1, "a legend line is a character, a colon and what it stands for");
        return false;
    }
    if (!is_legend_character(line[0])) {
        error = error_at(place, 1, "a legend character is printable, not a blank and not \"[\"");
        return false;
    }
    entry = legend_entry_struct();
    entry.key = line[0];
    entry.place = place;
    entry.place.column = 1;
    std::string rest = line.substr(2);
    // "empty" on its own keeps the default meaning. Mixed with other parts, it is reported as an
    // unknown part.
    if (trim(rest) == "empty") return true;
    bool has_boundry = false;
    for (const line_part_struct& p : split_parts(rest, 3)) {
        // An empty part gets its own error instead of being skipped.
        std::string reason = p.text.empty() ? "empty legend part" : read_part(p.text, entry.meaning, has_boundry);
        if (!reason.empty()) {
            error = error_at(place, p.column, reason);
            return false;
        }
    }
    return true;
}

std::string legend_line_text(const legend_entry_struct& entry)
{
    const cell_meaning_struct& m = entry.meaning;
    std::vector<std::string> parts;
    if (m.boundry != 0) parts.push_back(boundry_text(m.boundry));
    if (m.ramp == ramp_rising_right) parts.push_back("ramp up right");
    if (m.ramp == ramp_rising_left) parts.push_back("ramp up left");
    for (int k = 0; k < 3; k++)
        if (!m.tiles[k].empty()) parts.push_back("layer" + std::to_string(k + 1) + " " + m.tiles[k]);
    // Parts come out as boundary, ramp, layers, then placement. An entry '=' with a solid boundary
    // and layer1 brick.png gives "=: solid, layer1 brick.png".
    if (m.placement != no_placement) parts.push_back(placement_name(m.placement));
    std::string text = std::string(1, entry.key) + ":";
    // A meaning with nothing set is written as " empty", which read_legend_line reads back as the
    // default meaning.
    if (parts.empty()) return text + " empty";
    for (size_t k = 0; k < parts.size(); k++) text += (k ? ", " : " ") + parts[k];
    return text;
}

bool read_legend_file(const std::string& text, const std::string& file, legend_class& legend,
                      source_error_struct& error)
{
    int number = 0;
    size_t start = begins_with(text, "\xEF\xBB\xBF") ? 3 : 0;  // a UTF-8 byte-order mark
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still read. A final newline adds no extra line, because
        // start then equals the text's size.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // The carriage return is dropped so that files with CRLF line ends read the same as
        // others.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // number counts every line, comments and blanks included, so errors name the line as it
        // appears in the file.
        number++;
        if (trim(line).empty() || begins_with(trim(line), "//")) continue;
        source_place_struct place{file, number, 0};
        legend_entry_struct entry;
        if (!read_legend_line(line, place, entry, error)) {
            // read_legend_line gives a column counted from 1. character_column receives the
            // zero-based form, and its result replaces the column.
            error.place.column = character_column(line, error.place.column - 1);
            return false;
        }
        // Entries are added as they are read, so an entry that repeats an earlier line's character
        // or meaning stops the read at the later line.
        if (!legend.add(entry, error)) return false;
    }
    return true;
}

std::string boundry_text(uint32_t code)
{
    if (code == 0) return "";
    for (const boundry_name_struct& b : boundry_names)
        if (b.code == code) return b.name;
    // Named codes are matched before the ranges. Camera numbers count from camera_block itself,
    // door numbers from one past door_block, and any other code is written as "code N".
    if (code >= (uint32_t)camera_block && code <= (uint32_t)camera_block_last)
        return "camera " + std::to_string(code - camera_block);
    if (code > (uint32_t)door_block && code <= (uint32_t)door_block_last) return "door " + std::to_string(code - door_block);
    return "code " + std::to_string(code);
}

const char* placement_name(int kind)
{
    for (const placement_name_struct& p : placement_names)
        if (p.kind == kind) return p.name;
    // A kind not in placement_names gives the empty string.
    return "";
}

int placement_of_name(const std::string& name)
{
    for (const placement_name_struct& p : placement_names)
        if (name == p.name) return p.kind;
    return no_placement;
}
