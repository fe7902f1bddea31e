// Loading the datafile and taking its four objects.
#include "shell/datafile.h"

#include "platform/i_keywait.h"
#include "shell/paths.h"

DATAFILE* dat = nullptr;
BITMAP* empty = nullptr;
FONT* font_med = nullptr;
FONT* font_small = nullptr;
FONT* font_x_small = nullptr;

// Object n of the datafile when it exists and is of the wanted type.
static void* object_of_type(int n, int type)
{
    for (int i = 0; i <= n; i++)
        if (dat[i].type == DAT_END) return nullptr;
    return dat[n].type == type ? dat[n].dat : nullptr;
}

// A black screen with one line in the built-in font, then one key.
static void datafile_failure_screen(const char* text)
{
    clear_to_color(screen, makecol(0, 0, 0));
    textout_ex(screen, font, text, 5, SCREEN_H / 2 - 20, makecol(255, 255, 255), -1);
    wait_for_key();
}

int load_data()
{
    char path[256];
    replace_filename(path, arg_string, "dat/data_001.dat", sizeof path);
    dat = load_datafile(path);
    if (!dat) {
        datafile_failure_screen(": Datafile not found");
        return 1;
    }
    empty = (BITMAP*)object_of_type(dat_empty, DAT_BITMAP);
    font_med = (FONT*)object_of_type(dat_font_med, DAT_FONT);
    font_small = (FONT*)object_of_type(dat_font_small, DAT_FONT);
    font_x_small = (FONT*)object_of_type(dat_font_x_small, DAT_FONT);
    if (!empty || !font_med || !font_small || !font_x_small)
        datafile_failure_screen(": Wrong Datafile");
    return 0;
}

void unload_data()
{
    if (dat) unload_datafile(dat);
    dat = nullptr;
    empty = nullptr;
    font_med = font_small = font_x_small = nullptr;
}

FONT* font_or_builtin(FONT* f) { return f ? f : font; }
