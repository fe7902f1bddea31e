// The level chooser's list: every level file of "levels and maps" but the
// title level, each with its name and snapshot picture.
#ifndef KELVORAN_LEVEL_LEVEL_LIST_H
#define KELVORAN_LEVEL_LEVEL_LIST_H

#include <allegro.h>

#include <string>
#include <vector>

// One entry of the chooser.  Copies share the snapshot; only
// destroy_level_list releases it.
class level_list_item_class {
public:
    std::string level_name = "no name";  // the level's "title: ", shown as it stands
    std::string file_name = "no file";   // bare file name, without the folder
    BITMAP* snapshot;                    // its own picture, or the shared placeholder

    level_list_item_class();
    // called by add_level_to_list; file_name, name and snapshot; returns 0
    int get_info(const char* name);
    // called by get_info; returns 0, or -1 when the file cannot be opened or
    // the level part ends before any "title: " line
    int get_level_name(const char* name);
    // called by get_info; returns 0, or -1 when the file cannot be opened, the
    // level part has no "levelshot: " line or the picture cannot be loaded
    int get_snapshot(const char* name);
};

extern std::vector<level_list_item_class> level_list;  // sorted by file name
extern BITMAP* empty_level_img;  // "images/levels/image_not_available.bmp", nullptr when not held

// called by the title menu when the chooser opens; scans "levels and maps",
// or tells in the game's box that its path is longer than the system opens
void make_level_list();
// called by make_level_list; adds the bare file name unless it is the title level
void add_level_to_list(const char* name);
// called by the chooser's confirm and the shutdown; releases every own
// snapshot once, empties the list, releases the placeholder
void destroy_level_list();
// returns the full path of folder followed by file, relative to the
// executable's folder
std::string path_and_file(const char* folder, const char* file);

#endif
