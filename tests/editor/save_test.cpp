// F4 in the map maker, driven through the logic tick: the level with its
// painted map goes back to its own file, and a failed save loses nothing.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "editor/map_maker.h"
#include "editor/save.h"
#include "level/level.h"
#include "level/map.h"
#include "platform/i_keywait.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "tests/support/session.h"
#include "world/camera.h"

namespace {

// Two maps, with everything a level file can hold; map 2 is 30 x 20.
std::string rich_level_text()
{
    std::ostringstream out;
    out << "[params]\ntitle: Painted Level\ntime limit: 12000\ngold time: 3000\nsilver time: 4000\n"
           "bronze time: 5000\nnumber of maps: 2\nlevelshot: \"painted.bmp\"\n\n"
           "[door 1]\nnew map: 2\nspawn x: 40\nspawn y: 100\ncamera start x: 0\ncamera start y: 0\n"
           "type: locked\n\n"
           "[door 2]\nnew map: 1\nspawn x: 64\nspawn y: 120\ncamera lock y: 16\n\n"
           "[enemies]\n1 red bear (200,150)\n2 yellow bear (120,60)\n\n"
           "[power_ups]\n1 heart (96,160)\n2 key (160,96)\n\n";
    out << "[////////////////]\n[////////////////]\n\n[map 1]\n[params]\ntitle: First\nwidth: 40\nheight: 15\n"
           "spawn x: 48\nspawn y: 154\nbg color: 10,20,30\n\n[tile_index]\n1 \"brick.bmp\"\n2 \"dirt.bmp\"\n\n"
           "[ramp 4]\nbottom x: 5\nbottom y: 11\ntop x: 8\ntop y: 8\n\n[camera 3]\nx: 100\nlock y: 0\n\n[layer1]\n";
    // Grid lines of ten values: a line over 255 characters would end the file.
    for (int k = 0; k < 40 * 15; k++) out << (k / 40 >= 13 ? 2 : 0) << (k % 10 == 9 ? "\n" : " ");
    out << "\n[boundrys]\n";
    for (int k = 0; k < 40 * 15; k++)
        out << (k / 40 == 12 ? 1 : k == 40 * 11 + 20 ? 800001 : 0) << (k % 10 == 9 ? "\n" : " ");
    out << "\n\n[////////////////]\n[////////////////]\n\n[map 2]\n[params]\ntitle: Second\nwidth: 30\n"
           "height: 20\nspawn x: 32\nspawn y: 100\n\n[tile_index]\n5 \"bush.bmp\"\n\n[boundrys]\n";
    for (int k = 0; k < 30 * 20; k++) out << (k / 30 == 18 ? 11 : 0) << (k % 10 == 9 ? "\n" : " ");
    out << "\n";
    return out.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class save_test : public ::testing::Test {
protected:
    std::unique_ptr<game_session_class> s;
    std::string own;  // the level's file, full path
    const bool edits_disabled_as_built = F_disable_edits;

    void SetUp() override
    {
        s = std::make_unique<game_session_class>();
        s->start();
        s->write_level("painted.lv2", rich_level_text());
        own = s->folder.root + "/levels and maps/painted.lv2";
        s->start_level("painted.lv2");
        F_disable_edits = false;
        F_map_maker_mode = false;  // F2 below switches it on
        drawing_destination = paint_boundrys;
        s->tick();
        held_struct f2;
        f2.f2 = true;
        s->tick(f2);
        ASSERT_TRUE(F_map_maker_mode);
    }
    void TearDown() override
    {
        key[KEY_F4] = key[KEY_PLUS_PAD] = key[KEY_MINUS_PAD] = 0;
        mouse_b = 0;
        // The next test's F2 must switch the map maker on, not off.
        F_map_maker_mode = false;
        F_disable_edits = edits_disabled_as_built;
        s.reset();
    }
    // one tick with the pointer over a cell of the map being played and these buttons
    void paint_cell(int column, int row, int buttons)
    {
        mouse_x = 16 * column + 5 - (int)camera.x;
        mouse_y = 16 * row + 5 - (int)camera.y;
        mouse_b = buttons;
        s->tick();
        mouse_b = 0;
    }
    void press_f4()
    {
        key[KEY_F4] = 1;
        s->tick();
        key[KEY_F4] = 0;
    }
};

TEST_F(save_test, f4_saves_the_painted_map_and_keeps_everything_else)
{
    pen_of_boundry = 9;
    s->tick();  // the pen is taken on a tick of the mode
    paint_cell(3, 5, 1);
    paint_cell(4, 5, 1);
    paint_cell(4, 12, 2);  // the right button clears a floor cell
    int waits = s->key_waits();
    press_f4();
    EXPECT_EQ(s->key_waits(), waits + 1);  // the writer's saved notice
    EXPECT_EQ(help_message_text, "Level saved");
    EXPECT_GT(help_message_counter, 0);

    // read back: the paint is there, and everything else is as it was
    level_class saved, original;
    ASSERT_EQ(saved.load("levels and maps/painted.lv2"), 0);
    s->write_level("original.lv2", rich_level_text());
    ASSERT_EQ(original.load("levels and maps/original.lv2"), 0);
    EXPECT_EQ(saved.title, original.title);
    EXPECT_EQ(saved.levelshot, original.levelshot);
    EXPECT_EQ(saved.time_limit, original.time_limit);
    EXPECT_EQ(saved.gold_time, original.gold_time);
    EXPECT_EQ(saved.silver_time, original.silver_time);
    EXPECT_EQ(saved.bronze_time, original.bronze_time);
    EXPECT_EQ(saved.number_of_maps, 2);
    ASSERT_EQ(saved.doors.size(), 2u);
    for (size_t k = 0; k < 2; k++) {
        EXPECT_EQ(saved.doors[k].id, original.doors[k].id);
        EXPECT_EQ(saved.doors[k].type, original.doors[k].type);
        EXPECT_EQ(saved.doors[k].new_map, original.doors[k].new_map);
        EXPECT_EQ(saved.doors[k].spawn_x, original.doors[k].spawn_x);
        EXPECT_EQ(saved.doors[k].camera_lock_y, original.doors[k].camera_lock_y);
    }
    ASSERT_EQ(saved.enemies.size(), 2u);
    EXPECT_EQ(saved.enemies[0].x, 200);
    EXPECT_EQ(saved.enemies[1].type, yellow_bear_type);
    ASSERT_EQ(saved.power_ups.size(), 2u);
    EXPECT_EQ(saved.power_ups[1].type, power_up_key_type);

    for (int k = 1; k <= 2; k++) {
        SCOPED_TRACE(k);
        auto a = std::make_unique<map_class>(), b = std::make_unique<map_class>();
        ASSERT_EQ(a->load("levels and maps/painted.lv2", k), 0);
        ASSERT_EQ(b->load("levels and maps/original.lv2", k), 0);
        if (k == 1) {
            EXPECT_EQ(a->tiles[3][5].boundry, 9u);
            EXPECT_EQ(a->tiles[4][5].boundry, 9u);
            EXPECT_EQ(a->tiles[4][12].boundry, 0u);
            b->tiles[3][5].boundry = b->tiles[4][5].boundry = 9;
            b->tiles[4][12].boundry = 0;
        }
        EXPECT_EQ(b->title, k == 1 ? "First" : "Second");  // the fixture is read whole
        EXPECT_EQ(a->title, b->title);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_EQ(a->spawn_x, b->spawn_x);
        EXPECT_EQ(a->bg_color, b->bg_color);
        EXPECT_EQ(a->tile_index.size(), b->tile_index.size());
        EXPECT_EQ(a->ramps.size(), b->ramps.size());
        EXPECT_EQ(a->cameras.size(), b->cameras.size());
        EXPECT_EQ(memcmp(a->tiles, b->tiles, sizeof a->tiles), 0);
    }
}

TEST_F(save_test, a_second_save_changes_only_the_painted_lines)
{
    press_f4();  // the level as it came, in the writer's own layout
    std::string before = file_text(own);
    drawing_destination = paint_layer_1;
    pen_from_tile_index = 1;  // tile number 2
    s->tick();
    paint_cell(7, 2, 1);
    press_f4();
    std::vector<std::string> a = lines_of(before), b = lines_of(file_text(own));
    ASSERT_EQ(a.size(), b.size());
    int changed = 0;
    for (size_t k = 0; k < a.size(); k++)
        if (a[k] != b[k]) {
            changed++;
            EXPECT_NE(b[k].find("2 "), std::string::npos) << b[k];
        }
    EXPECT_EQ(changed, 1);  // the one line of ten layer-1 values holding cell (7, 2)
    EXPECT_EQ(current_map.tiles[7][2].layer[0], 2);
}

TEST_F(save_test, holding_f4_saves_once)
{
    int waits = s->key_waits();
    key[KEY_F4] = 1;
    for (int k = 0; k < 5; k++) s->tick();
    key[KEY_F4] = 0;
    EXPECT_EQ(s->key_waits(), waits + 1);
    s->tick();
    press_f4();
    EXPECT_EQ(s->key_waits(), waits + 2);
}

TEST_F(save_test, f4_does_nothing_outside_the_map_maker)
{
    struct { const char* name; bool disable_edits; bool maker; } cases[] = {
        {"map maker off", false, false},
        {"edits disabled", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = file_text(own);
        int waits = s->key_waits();
        F_disable_edits = c.disable_edits;
        F_map_maker_mode = c.maker;
        s->tick();
        press_f4();
        EXPECT_EQ(s->key_waits(), waits);
        EXPECT_EQ(file_text(own), before);
    }
}

TEST_F(save_test, a_door_unlocked_in_play_is_saved_locked)
{
    ASSERT_EQ(current_level.doors[0].type, door_locked);
    current_level.doors[0].type = door_unlocked;  // what a key does to it
    press_f4();
    EXPECT_EQ(help_message_text, "Level saved");
    EXPECT_EQ(current_level.doors[0].type, door_unlocked);  // stays open for the rest of the round
    level_class saved;
    ASSERT_EQ(saved.load("levels and maps/painted.lv2"), 0);
    EXPECT_EQ(saved.doors[0].type, door_locked);
    EXPECT_EQ(saved.doors[1].type, door_normal);
}

// A level part without "number of maps: " counts no map; the level still
// plays its map 1, and F4 must keep both of the file's maps.
TEST_F(save_test, a_level_without_a_number_of_maps_keeps_all_its_maps)
{
    std::string text = rich_level_text();
    text.erase(text.find("number of maps: 2\n"), 18);
    s->write_level("uncounted.lv2", text);
    s->write_level("original.lv2", text);
    s->start_level("uncounted.lv2");
    F_map_maker_mode = false;
    held_struct f2;
    f2.f2 = true;
    s->tick(f2);
    ASSERT_TRUE(F_map_maker_mode);
    ASSERT_EQ(current_level.number_of_maps, 0);
    std::string path = s->folder.root + "/levels and maps/uncounted.lv2";
    size_t size_before = file_text(path).size();
    press_f4();
    EXPECT_EQ(help_message_text, "Level saved");
    EXPECT_GT(file_text(path).size(), size_before / 2);
    for (int k = 1; k <= 2; k++) {
        SCOPED_TRACE(k);
        auto a = std::make_unique<map_class>(), b = std::make_unique<map_class>();
        ASSERT_EQ(a->load("levels and maps/uncounted.lv2", k), 0);
        ASSERT_EQ(b->load("levels and maps/original.lv2", k), 0);
        EXPECT_EQ(a->title, k == 1 ? "First" : "Second");
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->bg_color, b->bg_color);
        EXPECT_EQ(memcmp(a->tiles, b->tiles, sizeof a->tiles), 0);
    }
}

// Whether a key was waiting in the buffer when each box began its wait.
std::vector<bool> keys_waiting_at_box;
int answer_noting_the_buffer()
{
    keys_waiting_at_box.push_back(keypressed());
    return KEY_ESC << 8;
}

// A keyboard puts the F4 press into the key buffer as well: the box that
// reports the failed save must not take that press as its answer.
TEST_F(save_test, the_failure_box_is_not_answered_by_the_f4_that_started_the_save)
{
    ASSERT_EQ(remove(own.c_str()), 0);  // map 2 cannot be read again: the save fails
    keys_waiting_at_box.clear();
    set_key_wait_answer(answer_noting_the_buffer);
    clear_to_color(buffer, 0);
    simulate_keypress(KEY_F4 << 8);
    press_f4();
    set_key_wait_answer([] { return KEY_ESC << 8; });
    EXPECT_EQ(help_message_text, "unable to save map");
    ASSERT_FALSE(keys_waiting_at_box.empty());
    for (bool waiting : keys_waiting_at_box) EXPECT_FALSE(waiting);
    EXPECT_FALSE(keypressed());  // nor left for anything after it
    EXPECT_EQ(getpixel(screen, 101, 101), makecol(64, 16, 0));  // the box was shown
}

// Drops the capabilities that let root write where the permissions forbid it.
void drop_file_capabilities()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

TEST_F(save_test, an_unwritable_folder_keeps_the_old_file_and_says_so)
{
    std::string folder = s->folder.root + "/levels and maps";
    std::string before = file_text(own);
    pen_of_boundry = 1;
    s->tick();
    paint_cell(2, 2, 1);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    drop_file_capabilities();
    std::string probe = folder + "/probe";
    FILE* f = fopen(probe.c_str(), "w");
    if (f) fclose(f);
    ASSERT_EQ(f, nullptr) << "the folder could not be made unwritable";

    int waits = s->key_waits();
    press_f4();
    EXPECT_EQ(s->key_waits(), waits + 1);  // the writer's error box
    EXPECT_EQ(help_message_text, "unable to save map");
    EXPECT_EQ(file_text(own), before);
    EXPECT_EQ(current_map.tiles[2][2].boundry, 1u);  // the paint is still there to save later
    int temporary = 0;
    for (auto& e : std::filesystem::directory_iterator(folder))
        temporary += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(temporary, 0);
    chmod(folder.c_str(), 0755);

    // once the folder can be written again, F4 saves the paint
    s->tick();
    press_f4();
    EXPECT_EQ(help_message_text, "Level saved");
    auto m = std::make_unique<map_class>();
    ASSERT_EQ(m->load("levels and maps/painted.lv2", 1), 0);
    EXPECT_EQ(m->tiles[2][2].boundry, 1u);
}

}  // namespace
