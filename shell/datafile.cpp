// Loading the datafile and taking its four objects.
#include "shell/datafile.h"

#include <string>
#include <vector>

#include "platform/i_keywait.h"
#include "shell/datafile_check.h"
#include "shell/font_text.h"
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

std::vector<std::string> datafile_failure_lines(const std::string& text)
{
    const size_t per_line = (size_t)(SCREEN_W - 10) / 8;
    std::vector<std::string> lines;
    size_t at = 0;
    while (text.size() - at > per_line) {
        size_t cut = text.find_last_of("/ ", at + per_line - 1);
        cut = (cut == std::string::npos || cut < at) ? at + per_line : cut + 1;
        lines.push_back(text.substr(at, cut - at));
        at = cut;
    }
    if (at < text.size() || lines.empty()) lines.push_back(text.substr(at));
    return lines;
}

// A black screen with the text in the built-in font, one key.
static void datafile_failure_screen(const std::string& text)
{
    clear_to_color(screen, makecol(0, 0, 0));
    std::vector<std::string> lines = datafile_failure_lines(text_in_font(font, text));
    for (size_t row = 0; row < lines.size(); row++)
        textout_ex(screen, font, lines[row].c_str(), 5, SCREEN_H / 2 - 20 + 10 * (int)row,
                   makecol(255, 255, 255), -1);
    wait_for_key();
}

// The datafile's structure is checked first: the library's reader is safe
// only on a whole one.  Either failure names the file and ends start-up; a
// datafile without the game's four objects is named too, and the game goes
// on with the built-in font.
int load_data()
{
    std::string path = full_filename("dat/data_001.dat");
    datafile_state state = check_datafile(path);
    if (state == datafile_state::missing) {
        datafile_failure_screen(path + ": Datafile not found");
        return 1;
    }
    dat = state == datafile_state::intact ? load_datafile(path.c_str()) : nullptr;
    if (!dat) {
        datafile_failure_screen(path + ": Damaged Datafile");
        return 1;
    }
    empty = (BITMAP*)object_of_type(dat_empty, DAT_BITMAP);
    font_med = (FONT*)object_of_type(dat_font_med, DAT_FONT);
    font_small = (FONT*)object_of_type(dat_font_small, DAT_FONT);
    font_x_small = (FONT*)object_of_type(dat_font_x_small, DAT_FONT);
    if (!empty || !font_med || !font_small || !font_x_small)
        datafile_failure_screen(path + ": Wrong Datafile");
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
