// The level chooser's list: the folder scan and the two reads of each level part.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "level/level_list.h"
#include "level/map.h"
#include "render/map_view.h"
#include "platform/i_keywait.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/boxes.h"
#include "tests/support/headless.h"

namespace {

class level_list_test : public HeadlessTest {
protected:
    temp_game_folder_class* folder = nullptr;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = new temp_game_folder_class;
    }
    void TearDown() override
    {
        destroy_level_list();
        delete folder;
        HeadlessTest::TearDown();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (auto& e : level_list) n.push_back(e.file_name);
        std::sort(n.begin(), n.end());
        return n;
    }
};

// The scan lists the ordinary files ending ".lv2", and links to them (the
// system's stat follows a link); never a folder, a hidden file (the "._"
// copies a Mac leaves beside each file on a USB stick among them) or a link
// that leads nowhere.  The chooser leaves out the title level.
TEST_F(level_list_test, lists_every_level_file_but_the_title_level)
{
    enum entry_kind { level_file, folder_entry, link_to_a, link_to_nothing };
    struct { const char* name; entry_kind kind; bool listed; } rows[] = {
        {"a.lv2", level_file, true},
        {"title_screen_level.lv2", level_file, false},
        {"Title_Screen_Level.lv2", level_file, true},
        {"b.lv2", level_file, true},
        {"notes.txt", level_file, false},
        {"x.lv2", folder_entry, false},
        {".x.lv2", level_file, false},
        {"._01_first_steps.lv2", level_file, false},
        {"y.lv2", link_to_nothing, false},
        {"c.lv2", link_to_a, true},
    };
    const std::string levels = folder->root + "/levels and maps/";
    std::vector<std::string> listed;
    for (auto& r : rows) {
        if (r.kind == level_file) folder->level(r.name, std::string("[params]\ntitle: ") + r.name + "\n");
        if (r.kind == folder_entry) std::filesystem::create_directory(levels + r.name);
        if (r.kind == link_to_a) std::filesystem::create_symlink("a.lv2", levels + r.name);
        if (r.kind == link_to_nothing) std::filesystem::create_symlink("gone.lv2", levels + r.name);
        if (r.listed) listed.push_back(r.name);
    }
    std::sort(listed.begin(), listed.end());
    make_level_list();
    EXPECT_EQ(names(), listed);
    for (auto& e : level_list)
        if (e.file_name == "c.lv2") EXPECT_EQ(e.level_name, "a.lv2");  // read through the link
}

// The list is in file-name order, whatever order the directory search gives
// (on Linux it is the order of the folder's hash table, not the names').
TEST_F(level_list_test, lists_levels_in_file_name_order)
{
    const std::vector<std::string> made = {"m.lv2", "b.lv2", "title_screen_level.lv2", "z.lv2",
                                           "a.lv2", "k.lv2", "03_c.lv2", "01_a.lv2", "B.lv2"};
    for (const std::string& n : made) folder->level(n.c_str(), "title: x\n");
    make_level_list();
    std::vector<std::string> listed;
    for (auto& e : level_list) listed.push_back(e.file_name);
    EXPECT_EQ(listed, (std::vector<std::string>{"01_a.lv2", "03_c.lv2", "B.lv2", "a.lv2", "b.lv2",
                                                "k.lv2", "m.lv2", "z.lv2"}));
}

TEST_F(level_list_test, no_files_shows_the_notice_and_leaves_the_list_empty)
{
    int waits = key_waits_so_far();
    make_level_list();
    EXPECT_TRUE(level_list.empty());
    EXPECT_EQ(key_waits_so_far(), waits + 1);
}

struct name_case {
    const char* what;
    std::string level_part;
    const char* name;
    int result;
};

TEST_F(level_list_test, level_name_cases)
{
    std::string long_line(300, 'x');
    std::vector<name_case> cases = {
        {"plain", "//c\n\n[params]\ntitle: Forest 100%\n", "Forest 100%", 0},
        {"empty title", "[params]\ntitle: \n", "", 0},
        {"any section", "[door 1]\ntitle: D\n", "D", 0},
        {"first wins", "title: one\ntitle: two\n", "one", 0},
        {"CR LF", "[params]\r\ntitle: W\r\n", "W", 0},
        {"only in a map block", "[params]\n[////////////////]\n[map 1]\ntitle: M\n", "no name", -1},
        {"long line first", long_line + "\ntitle: L\n", "no name", 0},
        {"no title at all", "[params]\n", "no name", 0},
        {"title: without blank", "title:x\n", "no name", 0},
    };
    for (const name_case& c : cases) {
        folder->level("n.lv2", c.level_part);
        level_list_item_class item;
        EXPECT_EQ(item.get_level_name("n.lv2"), c.result) << c.what;
        EXPECT_EQ(item.level_name, c.name) << c.what;
    }
}

TEST_F(level_list_test, snapshot_is_loaded_or_the_shared_placeholder)
{
    folder->picture("images/levels/image_not_available.bmp", 8, 6);
    folder->picture("images/levels/forest.bmp", 80, 60);
    folder->level("a.lv2", "[params]\ntitle: A\nlevelshot: \"forest.bmp\"\n");
    folder->level("b.lv2", "[params]\ntitle: B\nlevelshot: \"missing.bmp\"\n");
    folder->level("c.lv2", "[params]\ntitle: C\n");
    make_level_list();
    ASSERT_EQ(level_list.size(), 3u);
    ASSERT_NE(empty_level_img, nullptr);
    int own = 0, shared = 0;
    for (auto& e : level_list) {
        if (e.snapshot == empty_level_img) shared++;
        else if (e.snapshot && e.snapshot->w == 80) own++;
        if (e.file_name == "a.lv2") EXPECT_EQ(e.level_name, "A");
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(shared, 2);
    destroy_level_list();  // releases forest once and the placeholder once (ASan checks)
    EXPECT_TRUE(level_list.empty());
    EXPECT_EQ(empty_level_img, nullptr);
}

TEST_F(level_list_test, snapshot_results)
{
    folder->picture("images/levels/forest.bmp", 4, 4);
    bmp_bytes_struct lying;
    lying.width = lying.height = 65536;
    lying.pixel_bytes = 64;
    lying.write(folder->root + "/images/levels/lying.bmp");
    struct { std::string part; int result; } cases[] = {
        {"levelshot: \"lying.bmp\"\n", -1},
        {"levelshot: \"forest.bmp\"\n", 0},
        {"levelshot: forest.bmp\n", -1},  // no quotes: the whole line is the name
        {"[params]\n", 0},
        {"[////////////////]\nlevelshot: \"forest.bmp\"\n", -1},
        {"levelshot: \"../levels/forest.bmp\"\n", -1},  // leaves images/levels, though it comes back
        {"levelshot: \"../../images/levels/forest.bmp\"\n", -1},
        {"levelshot: \"" + folder->root + "/images/levels/forest.bmp\"\n", -1},
        {"levelshot: \"./forest.bmp\"\n", 0},
    };
    for (auto& c : cases) {
        folder->level("s.lv2", c.part);
        level_list_item_class item;
        EXPECT_EQ(item.get_snapshot("s.lv2"), c.result) << c.part;
        if (item.snapshot) destroy_bitmap(item.snapshot);
    }
}

TEST_F(level_list_test, unreadable_file_keeps_defaults_after_two_boxes)
{
    int waits = key_waits_so_far();
    level_list_item_class item;
    item.get_info("gone.lv2");
    EXPECT_EQ(key_waits_so_far(), waits + 2);
    EXPECT_EQ(item.level_name, "no name");
    EXPECT_EQ(item.file_name, "gone.lv2");
    EXPECT_EQ(item.snapshot, empty_level_img);
}

// Full paths longer than 255 characters are opened whole: the level and its
// snapshot of a long file name are read, and a long name that names nothing
// never reaches the file its first 255 characters would name.
TEST_F(level_list_test, long_file_names_are_read_whole)
{
    std::string name = std::string(236, 'l') + ".lv2";
    std::string shot = std::string(236, 's') + ".bmp";
    folder->picture("images/levels/" + shot, 80, 60);
    folder->level(name, "[params]\ntitle: Long\nlevelshot: \"" + shot + "\"\n[////////////////]\n"
                        "[map 1]\n[params]\ntitle: Long map\n[////////////////]\n");
    ASSERT_GT(full_filename(("levels and maps/" + name).c_str()).size(), 255u);
    make_level_list();
    ASSERT_EQ(level_list.size(), 1u);
    EXPECT_EQ(level_list[0].file_name, name);
    EXPECT_EQ(level_list[0].level_name, "Long");
    ASSERT_NE(level_list[0].snapshot, nullptr);
    EXPECT_EQ(level_list[0].snapshot->w, 80);
    map_class opened;
    EXPECT_EQ(opened.load("levels and maps/" + name, 1), 0);
    EXPECT_EQ(opened.title, "Long map");
    destroy_map_graphics();

    size_t room = 255 - full_filename("levels and maps/").size();
    std::string cut = std::string(room, 'c');
    folder->level(cut, "[params]\ntitle: Another\n");
    int waits = key_waits_so_far();
    level_list_item_class item;
    EXPECT_EQ(item.get_level_name((cut + std::string(30, 'c') + ".lv2").c_str()), -1);
    EXPECT_EQ(item.level_name, "no name");
    EXPECT_EQ(key_waits_so_far(), waits + 1);  // the file error box
}

TEST_F(level_list_test, building_twice_leaks_nothing)
{
    folder->picture("images/levels/image_not_available.bmp", 8, 6);
    folder->level("a.lv2", "title: A\n");
    make_level_list();
    make_level_list();
    EXPECT_EQ(level_list.size(), 1u);
}

}  // namespace

namespace {

// Found by the fuzz target: this name made the library's path joining loop
// for ever; such a name now simply has no picture.
class level_list_names_test : public level_list_test {};

TEST_F(level_list_names_test, malformed_picture_name_gets_the_placeholder_at_once)
{
    std::string name = "fo" + std::string(34, '\x91') + std::string(83, '\xff') + std::string(39, '\x91') +
                       "UTF-8bmp";
    folder->level("u.lv2", "levelshot: \"" + name + "\"\ntitle: U\n");
    level_list_item_class item;
    EXPECT_EQ(item.get_snapshot("u.lv2"), -1);
    EXPECT_EQ(item.snapshot, empty_level_img);
}

}  // namespace

namespace {

// The chooser's scan from game folders of long paths.  The library's own
// directory search kept its paths in buffers of 1024 bytes: from about 990
// bytes on it found no level, and at 1022 it wrote past a block on the heap
// (the valgrind run of these cases sees that).  Now the only limit is the
// system's, and past it the box says so.
class level_list_path_test : public TempFolderTest {
protected:
    void TearDown() override
    {
        destroy_level_list();
        TempFolderTest::TearDown();
    }
};

// Returns path with nested folders under it, made, to exactly length bytes
// (each name at most 255 bytes, as the system allows).
std::string folder_of_length(std::string path, size_t length)
{
    while (path.size() < length) {
        size_t room = length - path.size() - 1;
        path += "/" + std::string(room <= 255 ? room : 200, 'd');
    }
    std::filesystem::create_directories(path);
    return path;
}

// Writes a file through its open folder, whatever the length of its whole path.
void write_inside(const std::string& folder, const char* name, const std::string& bytes)
{
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int out = openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(write(out, bytes.data(), bytes.size()), (ssize_t)bytes.size()) << folder.size() << " " << name;
    close(out);
    close(dir);
}

const char* const first_level = "01_first_steps_in_the_woods.lv2";  // both 31 bytes
const char* const second_level = "02_later_steps_in_the_woods.lv2";

// The two levels (the first with its snapshot) and the title level in the
// game folder, through their open folders.
void put_levels(const std::string& game)
{
    std::string levels = game + "/levels and maps";
    std::filesystem::create_directories(levels);
    std::filesystem::create_directories(game + "/images/levels");
    write_inside(levels, first_level, "[params]\ntitle: First\nlevelshot: \"s.bmp\"\n");
    write_inside(levels, second_level, "[params]\ntitle: Second\n");
    write_inside(levels, "title_screen_level.lv2", "[params]\ntitle: Title\n");
    BITMAP* shot = create_bitmap(8, 6);
    clear_to_color(shot, makecol(10, 200, 30));
    save_bitmap((game + "/images/levels/s.bmp").c_str(), shot, nullptr);
    destroy_bitmap(shot);
}

TEST_F(level_list_path_test, lists_levels_or_says_the_path_is_too_long)
{
    struct {
        size_t folder_length;  // the game folder's path, without its last '/'
        int boxes;  // 0: every level read; 4: listed, but no file opens (two boxes each); 1: too long
    } cases[] = {{980, 0},  {1001, 0}, {1002, 0}, {1022, 0}, {1023, 0}, {1100, 0},
                 {2000, 0}, {4047, 0},  // the levels' paths reach 4095 bytes
                 {4079, 4},             // the folder's path is 4095 bytes, its files' longer
                 {4080, 1}};            // the folder's path is 4096 bytes
    for (auto& c : cases) {
        SCOPED_TRACE(c.folder_length);
        std::string game = folder_of_length(dir + "/" + std::to_string(c.folder_length), c.folder_length);
        std::string exe = game + "/kelvoran";
        arg_string = exe.c_str();
        if (c.boxes != 1) put_levels(game);
        int waits = key_waits_so_far();
        make_level_list();
        EXPECT_EQ(key_waits_so_far(), waits + c.boxes);
        std::vector<std::string> listed;
        for (auto& e : level_list) listed.push_back(e.file_name);
        if (c.boxes == 1) {
            EXPECT_TRUE(listed.empty());
            EXPECT_TRUE(shows_error_box(screen, "the path of \"levels and maps\"\n"
                                                "is too long: 4096 bytes,\nthe limit is 4095"));
        } else {
            EXPECT_EQ(listed, (std::vector<std::string>{first_level, second_level}));
        }
        if (c.boxes == 0 && listed.size() == 2) {
            EXPECT_EQ(level_list[0].level_name, "First");
            EXPECT_EQ(level_list[1].level_name, "Second");
            ASSERT_NE(level_list[0].snapshot, nullptr);
            EXPECT_EQ(level_list[0].snapshot->w, 8);
        }
        destroy_level_list();
    }
}

}  // namespace
