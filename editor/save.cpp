// F4 in the map maker: the level and its painted map back to the file they came from.
#include "editor/save.h"

#include <allegro.h>

#include <vector>

#include "level/level.h"
#include "level/level_writer.h"
#include "level/lines.h"
#include "platform/i_dir.h"
#include "shell/notices.h"
#include "shell/paths.h"
#include "shell/round.h"

const char* const level_saved_text = "Level saved";
const char* const level_not_saved_text = "unable to save map";

std::string edited_level_file() { return "levels and maps/" + level_to_start; }

// A key turns a locked door into an unlocked one for the rest of the round;
// the saved level keeps the door types its file gives, so no lock is lost.
static void take_door_types_from_file(const std::string& file)
{
    if (!is_ordinary_file(full_filename(file.c_str()))) return;
    level_class on_disk;
    if (on_disk.load(file.c_str()) != 0) return;
    std::vector<door_struct>& doors = current_level.doors;
    for (size_t k = 0; k < doors.size() && k < on_disk.doors.size(); k++)
        if (doors[k].id == on_disk.doors[k].id) doors[k].type = on_disk.doors[k].type;
}

static int write_level(const std::string& file)
{
    std::vector<door_struct> in_play = current_level.doors;
    take_door_types_from_file(file);
    int result = save_lv2_file(file.c_str());
    current_level.doors = in_play;
    return result;
}

int save_edited_level()
{
    const std::string file = edited_level_file();
    int result = 1;
    // Without a level name the path would be the folder itself: nothing to write to.
    if (level_to_start.empty())
        file_error_box(level_not_saved_text, file.c_str());
    else
        result = write_level(file);
    if (result == 0)
        start_help_message(level_saved_text, makecol(255, 255, 255));
    else
        start_help_message(level_not_saved_text, makecol(255, 128, 128));
    return result;
}
