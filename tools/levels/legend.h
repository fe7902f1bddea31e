// Legends: which cell each grid character of a level source stands for.
// The shared legend (shared.legend) serves every level; a level may add
// entries of its own.
#ifndef KELVORAN_TOOLS_LEVELS_LEGEND_H
#define KELVORAN_TOOLS_LEVELS_LEGEND_H

#include <string>
#include <vector>

#include "tools/levels/level_source.h"

// The characters a grid may use, each with one meaning.
class legend_class {
public:
    legend_class() { clear(); }

    // called by the readers and the reverse; adds an entry; returns false with the
    // reason when its character has a legend already or another character means the same
    bool add(const legend_entry_struct& entry, source_error_struct& error);
    // returns the entry of a character, or nullptr
    const legend_entry_struct* find(char key) const;
    // returns the entry that stands for exactly this cell, or nullptr
    const legend_entry_struct* find_meaning(const cell_meaning_struct& meaning) const;
    const std::vector<legend_entry_struct>& entries() const { return list; }
    void clear();

private:
    std::vector<legend_entry_struct> list;
    int position[128];  // character -> entry, -1 none
};

// returns true when c may have a legend: a printable character other than
// the blank and "[" (which begins the section lines)
bool is_legend_character(char c);

// called by the source reader and read_legend_file; reads a legend line
// "K: part, part, ..." (see README.md); returns false with the reason and its column
bool read_legend_line(const std::string& line, const source_place_struct& place, legend_entry_struct& entry,
                      source_error_struct& error);
// returns the legend line of an entry in the form read_legend_line reads, parts in a fixed order
std::string legend_line_text(const legend_entry_struct& entry);

// called by the tool; reads the shared legend: legend lines, "//" comment lines and
// empty lines; returns false with the reason at the first bad line
bool read_legend_file(const std::string& text, const std::string& file, legend_class& legend,
                      source_error_struct& error);

// returns the boundary part of a legend line for a code ("solid", "door 3", "code 5", ...), "" for 0
std::string boundry_text(uint32_t code);
// returns the name of a placement in legend lines and placement lines ("red bear", ...)
const char* placement_name(int kind);
// returns the placement kind of a name, or no_placement
int placement_of_name(const std::string& name);

#endif
