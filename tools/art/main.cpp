// kelvoran_assets: makes every picture, the bitmap fonts and the datafile the
// game reads, from the text sources in this folder.
//
//   kelvoran_assets <art source folder> <build folder> <dat program>
//
// Writes each .pic under pictures/ to its file lines, every code-drawn picture,
// images/ops/loading.bmp, dat/data_001.dat, a datafile without its small font
// for the tests (test_data/no_small_font/dat/data_001.dat), and asset_sheet.bmp
// showing everything made.  Any error names its file and line and fails the build.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/i_system.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/datafile_out.h"
#include "tools/art/drawn.h"
#include "tools/art/font_out.h"
#include "tools/art/loading_plate.h"
#include "tools/art/picture_out.h"

namespace fs = std::filesystem;

namespace {

struct tool_state_struct {
    std::string src, out, dat_program;
    std::vector<sheet_entry_struct> sheet;
    // Shared by every emit in one run, so a name written by a .pic source and again by a drawn
    // picture is also caught.
    std::set<std::string> written;  // output files, to catch two sources writing one file
    font_source_struct fonts[3];    // med, small, x_small
};

// Saves one output and keeps the picture for the sheet (the list takes it over).
bool emit(tool_state_struct& t, BITMAP* bmp, const std::vector<std::string>& files, const std::string& source)
{
    // On any failure the bitmap is destroyed here. On success it moves into the sheet list under
    // its first file name and is freed by free_sheet_entries at the end of run.
    if (!bmp) {
        std::fprintf(stderr, "%s: could not make the picture\n", source.c_str());
        return false;
    }
    for (const auto& f : files) {
        if (!t.written.insert(f).second) {
            std::fprintf(stderr, "%s: %s is already written by another source\n", source.c_str(), f.c_str());
            destroy_bitmap(bmp);
            return false;
        }
        if (!save_picture(bmp, t.out, f)) {
            destroy_bitmap(bmp);
            return false;
        }
    }
    t.sheet.push_back(sheet_entry_struct{files[0], bmp});
    return true;
}

bool load_pic(const std::string& path, pic_source_struct& pic)
{
    std::string text;
    if (!read_text_file(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    pic_parse_result_struct r = parse_pic(text, path);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return false;
    }
    pic = r.pic;
    return true;
}

bool load_fonts(tool_state_struct& t)
{
    const char* names[3] = {"font_med", "font_small", "font_x_small"};
    for (int i = 0; i < 3; i++) {
        std::string path = t.src + "/fonts/" + names[i] + ".font", text;
        if (!read_text_file(path, text)) {
            std::fprintf(stderr, "%s: cannot read\n", path.c_str());
            return false;
        }
        font_parse_result_struct r = parse_font(text, path);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            return false;
        }
        t.fonts[i] = r.font;
    }
    return true;
}

std::vector<std::string> pic_sources(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code form ends the loop on an unreadable or missing folder instead of throwing.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".pic") found.push_back(it->path().string());
    // Sorting gives a fixed order, so the same source is always the one reported when two sources
    // write one file.
    std::sort(found.begin(), found.end());
    return found;
}

bool write_pictures(tool_state_struct& t)
{
    for (const auto& path : pic_sources(t.src + "/pictures")) {
        pic_source_struct pic;
        // .pic sources come first, then the drawn actor pictures, then the drawn UI pictures. The
        // first failure stops the whole step.
        if (!load_pic(path, pic) || !emit(t, bitmap_of_pic(pic), pic.files, path)) return false;
    }
    std::vector<drawn_picture_struct> drawn = drawn_actor_pictures();
    for (const auto& d : drawn_ui_pictures()) drawn.push_back(d);
    for (const auto& d : drawn)
        if (!emit(t, d.draw(), {d.file}, d.file)) return false;
    return true;
}

bool write_datafiles(tool_state_struct& t)
{
    pic_source_struct empty_pic;
    if (!load_pic(t.src + "/datafile/empty.pic", empty_pic)) return false;
    BITMAP* empty = bitmap_of_pic(empty_pic);
    datafile_parts_struct parts{empty, &t.fonts[0], &t.fonts[1], &t.fonts[2]};
    // Both datafiles are built from the same parts; the second call passes true, which makes the
    // test copy without the small font.
    bool ok = build_datafile(t.dat_program, t.out + "/dat/data_001.dat", parts, false) &&
              build_datafile(t.dat_program, t.out + "/test_data/no_small_font/dat/data_001.dat", parts, true);
    // The empty picture goes on the sheet even when a build fails, so it is freed along with the
    // sheet.
    t.sheet.push_back(sheet_entry_struct{"dat/data_001.dat: empty", empty});
    return ok;
}

bool write_sheet(tool_state_struct& t, FONT* label_font)
{
    BITMAP* sheet = make_contact_sheet(t.sheet, label_font);
    bool ok = sheet && save_picture(sheet, t.out, "asset_sheet.bmp");
    if (sheet) destroy_bitmap(sheet);
    return ok;
}

bool touch(const std::string& path)
{
    std::ofstream out(path);
    out << "made\n";
    return (bool)out;
}

int run(tool_state_struct& t)
{
    if (!load_fonts(t)) return 1;
    // Only the medium and extra-small fonts are made live: the medium one draws the loading plate
    // and the extra-small one labels the sheet.
    FONT* med = font_of_source(t.fonts[0]);
    FONT* x_small = font_of_source(t.fonts[2]);
    // The chain stops at the first failure, so the stamp file is only written once every earlier
    // step has succeeded.
    bool ok = med && x_small && write_pictures(t) &&
              emit(t, make_loading_plate(med), {"images/ops/loading.bmp"}, "loading plate") &&
              write_datafiles(t) && write_sheet(t, x_small) &&
              touch(t.out + "/art_work/assets.stamp");
    // Runs whatever happened above, freeing every bitmap emit kept and both live fonts.
    free_sheet_entries(t.sheet);
    if (med) destroy_font(med);
    if (x_small) destroy_font(x_small);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelvoran_assets <art source folder> <build folder> <dat program>\n");
        return 2;
    }
    if (start_allegro(SYSTEM_NONE) != 0) return 1;  // names read and opened as the game does
    set_color_depth(24);
    // With conversion off, bitmaps keep their own colour depth instead of being converted to the
    // 24-bit depth set above.
    set_color_conversion(COLORCONV_NONE);
    tool_state_struct t;
    t.src = argv[1];
    t.out = argv[2];
    t.dat_program = argv[3];
    std::error_code ec;
    // The stamp that touch writes goes in this folder. An error here is ignored, and touch then
    // fails, which fails the run.
    fs::create_directories(t.out + "/art_work", ec);
    int result = run(t);
    allegro_exit();
    return result;
}
END_OF_MAIN()
