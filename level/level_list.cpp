// The level list behind the chooser, read from the level part of each file.
#include "level/level_list.h"

#include <algorithm>

#include "level/lines.h"
#include "platform/i_dir.h"
#include "platform/i_keywait.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/paths.h"
#include "shell/round.h"

std::vector<level_list_item_class> level_list;
BITMAP* empty_level_img = nullptr;

static const char* const levels_folder = "levels and maps/";

level_list_item_class::level_list_item_class() : snapshot(empty_level_img) {}

int level_list_item_class::get_info(const char* name)
{
    file_name = name;
    get_level_name(name);
    get_snapshot(name);
    return 0;
}

// Reads the level part of the file until a line that begins with key; line
// gets it.  Returns 0 when found, 1 at the end of the file, -1 at the
// separator line or when the file cannot be opened.
static int find_level_line(const char* name, const char* key, std::string& line)
{
    level_file_class file;
    std::string path = std::string(levels_folder) + name;
    if (!file.open(path.c_str())) {
        file_error_box("unable to load level", name);
        return -1;
    }
    while (file.read_line(line)) {
        if (line.empty()) continue;
        if (is_separator_line(line)) return -1;
        if (starts_with(line, key)) return 0;
    }
    return 1;
}

int level_list_item_class::get_level_name(const char* name)
{
    std::string line;
    int found = find_level_line(name, "title: ", line);
    if (found == 0) level_name = text_value(line, 7);
    return found < 0 ? -1 : 0;
}

int level_list_item_class::get_snapshot(const char* name)
{
    std::string line;
    int found = find_level_line(name, "levelshot: ", line);
    if (found < 0) return -1;
    if (found > 0) return 0;
    BITMAP* loaded = load_bitmap_in_folder("images/levels", quoted_file_name(line).c_str());
    if (!loaded) {
        snapshot = empty_level_img;
        return -1;
    }
    // A second "levelshot: " read into the same entry never leaks the first.
    if (snapshot && snapshot != empty_level_img) destroy_bitmap(snapshot);
    snapshot = loaded;
    return 0;
}

std::string path_and_file(const char* folder, const char* file)
{
    std::string name = std::string(folder) + file;
    return full_filename(name.c_str());
}

void add_level_to_list(const char* name)
{
    if (title_screen_level == name) return;
    level_list_item_class item;
    item.get_info(name);
    level_list.push_back(item);
}

static void show_no_levels_notice()
{
    if (buffer) {
        textout_ex(buffer, font, "No level files were found", 20, 40, makecol(255, 0, 0), -1);
        present_buffer();
    }
    clear_keybuf();
    wait_for_key();
    clear_keybuf();
}

// A folder the system cannot open for the length of its path is said to be
// so, not taken for one without levels.
static bool folder_path_fits(const std::string& folder)
{
    if (folder.size() <= (size_t)longest_system_path) return true;
    show_message("the path of \"levels and maps\"\nis too long: %zu bytes,\nthe limit is %d", folder.size(),
                 longest_system_path);
    return false;
}

void make_level_list()
{
    // A list left from an earlier scan is released first, so no picture leaks.
    if (!level_list.empty() || empty_level_img) destroy_level_list();
    empty_level_img = _load_bitmap("images/levels/image_not_available.bmp");
    std::string folder = path_and_file("levels and maps", "");
    if (!folder_path_fits(folder)) return;
    // Levels are offered by file name, which is the order of play; the
    // system lists a folder in no useful order.
    std::vector<std::string> names = files_ending_with(folder, ".lv2");
    std::sort(names.begin(), names.end());
    if (names.empty()) show_no_levels_notice();
    for (const std::string& name : names) add_level_to_list(name.c_str());
}

void destroy_level_list()
{
    while (!level_list.empty()) {
        BITMAP* own = level_list.back().snapshot;
        if (own && own != empty_level_img) destroy_bitmap(own);
        level_list.pop_back();
    }
    if (empty_level_img) destroy_bitmap(empty_level_img);
    empty_level_img = nullptr;
}
