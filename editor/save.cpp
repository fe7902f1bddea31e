// F4 in the map maker: the level and its painted map back to the file they came from.
#include "editor/save.h"

#include <allegro.h>

#include "level/level_writer.h"
#include "level/lines.h"
#include "shell/notices.h"
#include "shell/round.h"

const char* const level_saved_text = "Level saved";
const char* const level_not_saved_text = "unable to save map";

std::string edited_level_file() { return "levels and maps/" + level_to_start; }

int save_edited_level()
{
    const std::string file = edited_level_file();
    int result = 1;
    // Without a level name the path would be the folder itself: nothing to write to.
    if (level_to_start.empty())
        file_error_box(level_not_saved_text, file.c_str());
    else
        result = save_lv2_file(file.c_str());
    if (result == 0)
        start_help_message(level_saved_text, makecol(255, 255, 255));
    else
        start_help_message(level_not_saved_text, makecol(255, 128, 128));
    return result;
}
