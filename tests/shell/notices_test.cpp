#include "shell/notices.h"

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/font_text.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/support/boxes.h"
#include "tests/support/headless.h"
#include "world/player.h"
#include "world/score.h"

TEST(ErrorBoxLayout, HundredPixelTextOnTheGameScreen)
{
    error_box_layout_struct b = error_box_layout(100, 8, 320, 240);
    EXPECT_EQ(b.x1, 90);
    EXPECT_EQ(b.x2, 220);
    EXPECT_EQ(b.y1, 100);
    EXPECT_EQ(b.y2, 140);
    EXPECT_EQ(b.text_x, 160);
    EXPECT_EQ(b.text_y, 120 - 4 - 7);
}

TEST(ErrorBoxLayout, OddWidthsHalveTowardZero)
{
    // 20 pixels left of the text and 10 right of it, halved separately.
    struct { int w, x1, x2; } rows[] = {{0, 140, 170}, {1, 140, 170}, {3, 139, 171}, {301, -10, 320}};
    for (auto r : rows) {
        error_box_layout_struct b = error_box_layout(r.w, 8, 320, 240);
        EXPECT_EQ(b.x1, r.x1) << r.w;
        EXPECT_EQ(b.x2, r.x2) << r.w;
    }
}

TEST(Formatting, CutsAt511AndKeepsPercentSignsOfArguments)
{
    std::string long_arg(900, 'x');
    EXPECT_EQ(gimme_a_string("%s", long_arg.c_str()).size(), 511u);
    EXPECT_EQ(gimme_a_string("No Sample: %s", "sounds/100%_d.wav"), "No Sample: sounds/100%_d.wav");
    EXPECT_STREQ(gimme_a_char("%d-%d", 4, 2), "4-2");
}

class NoticesTest : public HeadlessTest {};

// What a bitmap font is handed for a text of the notices: one character per
// UTF-8 letter, the font's own where it has one a byte can name, else '?';
// each byte of malformed UTF-8 a '?'.  The built-in font holds 0x20-0x7F,
// 0xA1-0xFF, 0x100-0x17F and the euro sign.  A letter it lacks is never
// handed over as its low byte: "К" (U+041A) would be the control 0x1A.
TEST_F(NoticesTest, TextInFontShowsEachLetterOnceOrAQuestionMark)
{
    FONT* ascii = extract_font_range(font, ' ', '~');
    ASSERT_NE(ascii, nullptr);
    struct { const char* what; FONT* f; std::string text, shown; } rows[] = {
        {"ASCII", font, "Level 1: 100% go!", "Level 1: 100% go!"},
        {"letters the font has", font, "T\xc3\xa9l\xc3\xa9" "chargements", "T\xe9l\xe9" "chargements"},
        {"a byte that is no UTF-8", font, "jeux_\xff", "jeux_?"},
        {"a sequence cut by a letter", font, "\xe3\x82x", "??x"},
        // "Кельворан": two bytes a letter, low bytes 0x1A, 0x35, 0x3B ...
        {"Cyrillic letters the font lacks", font,
         "\xd0\x9a\xd0\xb5\xd0\xbb\xd1\x8c\xd0\xb2\xd0\xbe\xd1\x80\xd0\xb0\xd0\xbd", "?????????"},
        // "ゲーム": three bytes a letter, low bytes 0xB2, 0xFC, 0xE0
        {"Japanese letters the font lacks", font, "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0", "???"},
        {"a letter of four bytes", font, "\xf0\x9d\x84\x9e!", "?!"},  // U+1D11E, low byte 0x1E
        {"a letter the font has past 255", font, "\xc4\x81", "?"},      // U+0101: no byte names it
        {"the no-break space, below the font's 0xA1", font, "a\xc2\xa0" "b", "a?b"},
        {"\"\xc3\xa9\" in a font of ASCII only", ascii, "caf\xc3\xa9", "caf?"},
    };
    for (auto& r : rows) EXPECT_EQ(text_in_font(r.f, r.text), r.shown) << r.what;
    destroy_font(ascii);
}

TEST_F(NoticesTest, ErrorBoxIsOnTheScreenBeforeTheKeyWait)
{
    int waits = key_waits_so_far();
    clear_to_color(screen, 0);
    my_error_message("file \"%s\" is gone", "a%sb.lv2");
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    // The box colour fills the rows 100 to 140 around the centre.
    EXPECT_EQ(getpixel(screen, 160, 100), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(screen, 160, 99), 0);
    EXPECT_EQ(getpixel(screen, 160, 141), 0);
    // The text (built-in font when the datafile is not loaded) is in (255, 160, 128).
    int text = 0;
    for (int y = 100; y <= 140; y++)
        for (int x = 0; x < 320; x++) text += getpixel(screen, x, y) == makecol(255, 160, 128);
    EXPECT_GT(text, 20);
}

TEST_F(NoticesTest, SecondFormDrawsStraightOnTheScreen)
{
    clear_to_color(screen, 0);
    clear_to_color(buffer, 0);
    my_error_message2("Cannot load the font");
    EXPECT_EQ(getpixel(screen, 160, 100), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(buffer, 160, 100), 0);
}

// What the library's message box was asked to show, without a display.
static std::vector<std::string> library_messages;
static void record_library_message(const char* text) { library_messages.push_back(text); }
// Whether a key was waiting in the buffer when each wait began.
static std::vector<bool> keys_waiting;
static int answer_noting_the_buffer()
{
    keys_waiting.push_back(keypressed());
    return KEY_ESC << 8;
}

// While a graphics mode is set the message is the game's own box, answered by
// a key; before a mode (no screen yet) it is the library's box, with no wait.
TEST_F(NoticesTest, ShowMessageUsesTheGameBoxOnceAModeIsSet)
{
    void (*saved_message)(const char*) = system_driver->message;
    system_driver->message = record_library_message;
    const char* text = "map: map not found in lv2 file\nlevels and maps/100%.lv2";
    struct { const char* what; bool mode_set; } cases[] = {{"in a mode", true}, {"before a mode", false}};
    for (auto& c : cases) {
        library_messages.clear();
        clear_to_color(buffer, 0);
        clear_to_color(screen, 0);
        BITMAP* the_screen = screen;
        if (!c.mode_set) screen = nullptr;
        int waits = key_waits_so_far();
        show_message("map: map not found in lv2 file\n%s", "levels and maps/100%.lv2");
        screen = the_screen;
        if (c.mode_set) {
            EXPECT_TRUE(library_messages.empty()) << c.what;
            EXPECT_EQ(key_waits_so_far(), waits + 1) << c.what;
            EXPECT_TRUE(shows_error_box(screen, text)) << c.what;  // presented before the wait
            EXPECT_TRUE(shows_error_box(buffer, text)) << c.what;
        } else {
            EXPECT_EQ(library_messages, std::vector<std::string>{text}) << c.what;
            EXPECT_EQ(key_waits_so_far(), waits) << c.what;
            EXPECT_EQ(getpixel(screen, 160, 120), 0) << c.what;
        }
    }
    system_driver->message = saved_message;
}

// A text of two lines: a box line for each, the box one line taller, the
// second line under the first; one line keeps the box as it always was.
TEST_F(NoticesTest, EachLineOfTheTextHasItsLineInTheBox)
{
    error_box_layout_struct one = draw_error_box(buffer, "map: map not found in lv2 file");
    clear_to_color(buffer, 0);
    error_box_layout_struct two = draw_error_box(buffer, "map: map not found in lv2 file\nx");
    EXPECT_EQ(one.y2, 140);
    EXPECT_EQ(two.y1, one.y1);
    EXPECT_EQ(two.y2, one.y2 + one.line_step);
    EXPECT_EQ(two.x1, one.x1);  // the widest line sets the width
    EXPECT_EQ(two.x2, one.x2);
    auto text_pixels_in_rows = [](int y1, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = 0; x < 320; x++) n += getpixel(buffer, x, y) == makecol(255, 160, 128);
        return n;
    };
    EXPECT_GT(text_pixels_in_rows(two.text_y, two.text_y + two.line_step - 1), 50);
    int second = text_pixels_in_rows(two.text_y + two.line_step, two.y2);
    EXPECT_GT(second, 3);   // the "x"
    EXPECT_LT(second, 40);  // and nothing of the first line
}

// The game never reads the key buffer while it plays: a key typed before a
// box (the confirm that started a level, the up that opened a door) must not
// answer it.  Every box of the game waits on an emptied buffer.
TEST_F(NoticesTest, NoBoxIsAnsweredByAKeyTypedBeforeIt)
{
    struct { const char* what; void (*show)(); } boxes[] = {
        {"my_error_message", [] { my_error_message("the door leads nowhere"); }},
        {"my_error_message2", [] { my_error_message2("Cannot load the font"); }},
        {"show_message", [] { show_message("this door points to a map that is not there"); }},
    };
    set_key_wait_answer(answer_noting_the_buffer);
    for (auto& b : boxes) {
        keys_waiting.clear();
        simulate_keypress(KEY_ENTER << 8 | '\r');
        b.show();
        ASSERT_EQ(keys_waiting.size(), 1u) << b.what;
        EXPECT_FALSE(keys_waiting[0]) << b.what;
        EXPECT_FALSE(keypressed()) << b.what;
    }
}

// A box waits for one key, whichever: F12 answers it as any other key does
// and writes no screenshot of it.
static int answers_given = 0;
static int answer_f12_then_escape() { return answers_given++ == 0 ? KEY_F12 << 8 : KEY_ESC << 8; }

TEST_F(NoticesTest, F12AnswersABoxAsAnyKeyDoes)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvoran-notices-shot";
    std::filesystem::create_directories(folder);
    static std::string exe;
    exe = (folder / "kelvoran").string();
    arg_string = exe.c_str();
    std::filesystem::remove(folder / "screenshot.bmp");
    answers_given = 0;
    set_key_wait_answer(answer_f12_then_escape);
    clear_to_color(buffer, 0);
    int waits = key_waits_so_far();
    show_message("the door leads nowhere");
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_EQ(answers_given, 1) << "the F12 answered";
    EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.bmp"));
    std::filesystem::remove_all(folder);
}

TEST_F(NoticesTest, HelpLineLasts150TicksInPlayAnd300Paused)
{
    struct { int state; int ticks; } rows[] = {{playing_state, 150}, {title_screen_state, 150}, {paused_state, 300}};
    // The bear stands on a floor: a bear fallen out of the map would start a level.
    current_map.clear();
    for (int c = 0; c < current_map.width; c++) current_map.tiles[c][12].boundry = 1;
    player.x = 48;
    player.y = (float)(12 * 16 - player.height - 1);
    player.y_velocity = 0;
    for (auto r : rows) {
        game_state = r.state;
        // Started inside a tick (as F6 does), between its two updates.
        start_help_message("Background Off", makecol(255, 255, 255));
        if (r.state != paused_state) update_help_message();
        int shown = help_message_counter > 0;
        for (int tick = 0; tick < 400; tick++) {
            do_logic();
            if (help_message_counter > 0) shown++;
        }
        EXPECT_EQ(shown, r.ticks) << "state " << r.state;
    }
    update_help_message();
    EXPECT_EQ(help_message_counter, 0);
    current_map.clear();
}

TEST_F(NoticesTest, AssignPointsAddsEvenNegativeOnes)
{
    player_score = 100;
    assign_points(-50);
    EXPECT_EQ(player_score, 50);
    assign_points(250);
    EXPECT_EQ(player_score, 300);
}

TEST(Coord, PacksTheFirstArgumentInTheLowHalf)
{
    EXPECT_EQ(coord(1, 2), (uint64_t)2 << 32 | 1);
    EXPECT_EQ(coord(-1, 0), (uint64_t)0xffffffffu);
    EXPECT_EQ(coord(1.0f, 0.0f), (uint64_t)0x3f800000u);
    EXPECT_DOUBLE_EQ((double)point_on_a_line_y(0, 0, 10, 20, 5.0f), 10.0);
}

// The differences are taken in long double: ends far apart in int never overflow.
TEST(Utilities, PointOnALineTakesItsDifferencesWide)
{
    struct { int x1, y1, x2, y2; float x; long double y; } rows[] = {
        {1, INT_MAX, 0, INT_MIN, 1.0f, (long double)INT_MAX},  // y1 - y2 passes the int range
        {INT_MAX, 0, INT_MIN, 2, 0.0f, 1.0L},                  // so does x1 - x2
        {0, 0, 10, 20, 5.0f, 10.0L},
        {-4, 8, 4, 0, 0.0f, 4.0L},
    };
    for (auto r : rows)
        EXPECT_NEAR((double)point_on_a_line_y(r.x1, r.y1, r.x2, r.y2, r.x), (double)r.y, 1e-6)
            << r.x1 << " " << r.y1 << " " << r.x2 << " " << r.y2;
}
