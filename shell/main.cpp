// The entry.  Allegro's own main wrapper calls this (as _mangled_main) with
// the command line; only the executable's path is used.
#include <allegro.h>

#include "platform/i_system.h"
#include "shell/assets.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    (void)argc;
    arg_string = executable_path(argv[0]);
    int failed = initialize();
    if (failed == 0) {
        load_game();
        update_buffer();
        game_loop();
    }
    shutdown_game();
    // A start-up that failed (no display, no mode, no input) ends with a
    // non-zero status, so a script or a launcher can tell.
    return failed == 0 ? 0 : 1;
}
END_OF_MAIN()
