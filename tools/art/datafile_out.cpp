// The datafile: work files, the dat archiver in a scratch folder, and a check by loading it back.
//
// The archiver sorts objects by name, so the names fix the indices:
//   0 EMPTY_BMP, 1 FONT_MED_BMP, 2 FONT_MED_PAD1_TXT, 3 FONT_MED_PAD2_TXT,
//   4 FONT_SMALL_BMP, 5 FONT_SMALL_PAD1_TXT, 6 FONT_SMALL_PAD2_TXT, 7 FONT_X_SMALL_BMP
#include "tools/art/datafile_out.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "tools/art/font_out.h"

// Passed to posix_spawn so each child gets this process's environment.
extern char** environ;

namespace {

// argv[0] is used as a path with no search of PATH; the child's stdout goes to /dev/null while
// stderr stays shown, and true comes only from an exit status of 0.
bool run_program(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // posix_spawn takes char* const[]; the strings in args outlive the call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "kelvoran_assets: cannot run %s\n", argv[0]);
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kelvoran_assets: %s failed\n", argv[0]);
        return false;
    }
    return true;
}

// save_bmp returns nonzero on failure, so the result is inverted.
bool write_font_image(const font_source_struct& f, const std::string& path)
{
    BITMAP* bmp = font_grab_image(f);
    if (!bmp) return false;
    PALETTE pal;
    font_grab_palette(pal);
    int failed = save_bmp(path.c_str(), bmp, pal);
    destroy_bitmap(bmp);
    return !failed;
}

// True when the stream is still good after the line is written.
bool write_pad(const std::string& path)
{
    std::ofstream out(path);
    out << "kelvoran\n";
    return (bool)out;
}

// Says which file could not be written; returns false.
bool not_written(const std::string& path)
{
    std::fprintf(stderr, "kelvoran_assets: cannot write %s\n", path.c_str());
    return false;
}

// Walks indices 0 to n looking for the DAT_END marker, so an index past the end of a short
// datafile gives false instead of reading beyond it.
bool is_type(DATAFILE* d, int n, int type)
{
    for (int i = 0; i <= n; i++)
        if (d[i].type == DAT_END) return false;
    return d[n].type == type;
}

bool check_datafile(const std::string& path, bool broken)
{
    DATAFILE* d = load_datafile(path.c_str());
    if (!d) {
        std::fprintf(stderr, "kelvoran_assets: %s does not load\n", path.c_str());
        return false;
    }
    // By the sorted names in the header, leaving out FONT_SMALL_BMP moves every later name down by
    // one, so object 4 holds a pad text and index 7 is past the end; that is why object 7 is
    // checked only for the full file.
    bool good = is_type(d, 0, DAT_BITMAP) && is_type(d, 1, DAT_FONT) &&
                (broken ? !is_type(d, 4, DAT_FONT) : is_type(d, 4, DAT_FONT) && is_type(d, 7, DAT_FONT));
    unload_datafile(d);
    if (!good) std::fprintf(stderr, "kelvoran_assets: %s has its objects out of place\n", path.c_str());
    return good;
}

}  // namespace

// The dat program turns every name it is given into a full path and reads
// that as UTF-8 text: under a folder whose path holds bytes that are no
// UTF-8 it finds none of its files.  It works in a scratch folder of its own.
static bool archive_parts(const std::string& dat_program, const std::string& w,
                          const datafile_parts_struct& parts, bool leave_out_small_font)
{
    // A null palette is passed; a nonzero return means the write failed.
    if (save_bmp((w + "empty.bmp").c_str(), parts.empty, nullptr)) return not_written(w + "empty.bmp");
    const std::pair<const font_source_struct*, const char*> font_images[] = {
        {parts.font_med, "font_med.bmp"}, {parts.font_small, "font_small.bmp"}, {parts.font_x_small, "font_x_small.bmp"}};
    for (const auto& f : font_images)
        if (!write_font_image(*f.first, w + f.second)) return not_written(w + f.second);
    for (const char* pad : {"font_med_pad1.txt", "font_med_pad2.txt", "font_small_pad1.txt",
                            "font_small_pad2.txt"})
        if (!write_pad(w + pad)) return not_written(w + pad);

    const std::string archive = w + "data.dat";
    std::vector<std::string> fonts = {w + "font_med.bmp", w + "font_x_small.bmp"};
    if (!leave_out_small_font) fonts.push_back(w + "font_small.bmp");
    std::vector<std::string> font_cmd = {dat_program, archive, "-a"};
    font_cmd.insert(font_cmd.end(), fonts.begin(), fonts.end());
    font_cmd.insert(font_cmd.end(), {"-t", "FONT"});
    // Four dat runs in order: the 24-bit placeholder bitmap, the fonts, the pad texts as DATA,
    // then the -n1 -s1 run; && stops at the first failure.
    bool ok = run_program({dat_program, archive, "-bpp", "24", "-a", w + "empty.bmp", "-t", "BMP"}) &&
              run_program(font_cmd) &&
              run_program({dat_program, archive, "-a", w + "font_med_pad1.txt", w + "font_med_pad2.txt",
                           w + "font_small_pad1.txt", w + "font_small_pad2.txt", "-t", "DATA"}) &&
              run_program({dat_program, archive, "-n1", "-s1"});
    // The archive is then loaded back and checked before it counts as built.
    return ok && check_datafile(archive, leave_out_small_font);
}

bool build_datafile(const std::string& dat_program, const std::string& out_path,
                    const datafile_parts_struct& parts, bool leave_out_small_font)
{
    std::error_code ec;
    // Errors here are only collected in ec; temp_directory_path clears ec on success, so the check
    // below sees only its own failure.
    std::filesystem::create_directories(std::filesystem::path(out_path).parent_path(), ec);
    std::filesystem::remove(out_path, ec);
    // mkdtemp replaces the XXXXXX in place, writing into the string's buffer.
    std::string scratch = (std::filesystem::temp_directory_path(ec) / "kelvoran_dat_XXXXXX").string();
    if (ec || !mkdtemp(&scratch[0])) {
        std::fprintf(stderr, "kelvoran_assets: cannot make a scratch folder\n");
        return false;
    }
    bool ok = archive_parts(dat_program, scratch + "/", parts, leave_out_small_font);
    // copy_file with default options fails when out_path exists, which the remove above prevents.
    if (ok && !std::filesystem::copy_file(scratch + "/data.dat", out_path, ec)) {
        ok = not_written(out_path + ": " + ec.message());
    }
    // The scratch folder is removed whether or not archiving succeeded.
    std::filesystem::remove_all(scratch, ec);
    return ok;
}
