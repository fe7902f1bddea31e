// A throw-away folder that stands in for the executable's folder, with its own
// "levels and maps", so the level tests write their small fixture files there.
#ifndef KELVORAN_TESTS_LEVEL_TEMP_GAME_FOLDER_H
#define KELVORAN_TESTS_LEVEL_TEMP_GAME_FOLDER_H

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/paths.h"

class temp_game_folder_class {
public:
    std::string root;      // stands for the executable's folder
    std::string exe_path;  // root + "/kelvoran", handed to arg_string

    temp_game_folder_class()
    {
        char name[] = "/tmp/kelvoran-level-XXXXXX";
        root = mkdtemp(name);
        exe_path = root + "/kelvoran";
        mkdir((root + "/levels and maps").c_str(), 0755);
        mkdir((root + "/images").c_str(), 0755);
        mkdir((root + "/images/levels").c_str(), 0755);
        mkdir((root + "/images/backgrounds").c_str(), 0755);
        mkdir((root + "/images/tiles").c_str(), 0755);
        arg_string = exe_path.c_str();
    }
    ~temp_game_folder_class() { std::filesystem::remove_all(root); }

    // writes a file under root with exactly these bytes
    void write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream out(root + "/" + relative, std::ios::binary);
        out << bytes;
    }
    // writes "levels and maps/<name>"; returns the relative path the readers take
    std::string level(const std::string& name, const std::string& bytes) const
    {
        write("levels and maps/" + name, bytes);
        return "levels and maps/" + name;
    }
    // returns the bytes of a file under root ("" when missing)
    std::string read(const std::string& relative) const
    {
        std::ifstream in(root + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // writes a w x h 16-bit picture of one colour under root
    void picture(const std::string& relative, int w, int h) const
    {
        BITMAP* b = create_bitmap_ex(16, w, h);
        clear_to_color(b, makecol_depth(16, 10, 200, 30));
        save_bitmap((root + "/" + relative).c_str(), b, nullptr);
        destroy_bitmap(b);
    }
};

// The settings and five grids of a whole block of one cell, in the writer's
// order: a fixture block that ends before its grids is told as damaged.
inline std::string one_cell_grids()
{
    return "[params]\nwidth: 1\nheight: 1\n[layer1]\n0\n[layer2]\n0\n[layer3]\n0\n[boundrys]\n0\n[environment]\n0\n";
}

#endif
