// One picture showing every picture the tool made, each with its name under it.
#ifndef KELVORAN_TOOLS_ART_CONTACT_SHEET_H
#define KELVORAN_TOOLS_ART_CONTACT_SHEET_H

#include <allegro.h>

#include <string>
#include <vector>

struct sheet_entry_struct {
    std::string name;
    BITMAP* picture;  // owned by the sheet list; destroyed by free_sheet_entries
};

// called by the tool once every picture is made; returns a new bitmap with the
// pictures laid out in rows (small ones doubled) and labelled in label_font
BITMAP* make_contact_sheet(const std::vector<sheet_entry_struct>& entries, FONT* label_font);
// called by the tool at the end; destroys every picture of the list and empties it
void free_sheet_entries(std::vector<sheet_entry_struct>& entries);

#endif
