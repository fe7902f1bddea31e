// kelvoran_levels: the level tool.
//
//   kelvoran_levels build <level source folder> <build folder>
//       reads shared.legend and every *.level source of the folder, checks them
//       all, then writes "levels and maps/NAME.lv2" (through the game's writer)
//       and each level's snapshot "images/levels/<levelshot>" into the build
//       folder, and prints how long it took. Any fault stops it before a file
//       is written, naming the source, line and column. The titles are
//       measured in the build folder's fonts/arialbd.ttf, the game's font.
//
//   kelvoran_levels reverse <level source folder> <file.lv2> <new source> [<earlier source>]
//       writes the source of a level file, for example one changed in the map
//       maker; an earlier source of the level lends its own legend characters.
#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "platform/i_nullscreen.h"
#include "platform/i_system.h"
#include "platform/i_ttf.h"
#include "render/map_view.h"
#include "tools/levels/level_tool_runs.h"

namespace {

// Boxes and notices of the game's code wait for a key; the tool answers at once.
int answer_at_once() { return 0; }

int usage()
{
    std::fprintf(stderr,
                 "usage: kelvoran_levels build <level source folder> <build folder>\n"
                 "       kelvoran_levels reverse <level source folder> <file.lv2> <new source> [<earlier source>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool is_build = args.size() == 3 && args[0] == "build";
    bool is_reverse = (args.size() == 4 || args.size() == 5) && args[0] == "reverse";
    if (!is_build && !is_reverse) return usage();
    if (start_allegro(SYSTEM_NONE) != 0) return 1;  // names read and opened as the game does
    set_color_depth(32);  // map colours stay exact
    set_color_conversion(COLORCONV_TOTAL);
    null_screen_start(320, 240);  // the drawing code places backgrounds by the screen's size
    set_key_wait_answer(answer_at_once);
    if (alfont_init() != 0) return 1;  // the titles are measured in the game's font
    int result = is_build ? build_level_folder(args[1], args[2])
                          : reverse_level_file(args[1], args[2], args[3], args.size() == 5 ? args[4] : "");
    destroy_map_graphics();
    current_map.clear();
    null_screen_stop();
    alfont_exit();
    allegro_exit();
    return result;
}
END_OF_MAIN()
