// The title menu, the pause menu and the round scores, drawn over the game
// picture the frame has already built.
#include "render/screens.h"

#include <cstdio>
#include <string>

#include "level/level.h"
#include "level/level_writer.h"
#include "platform/i_blend.h"
#include "render/text.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "shell/triggers.h"

const char* const version_number = "Beta v.23";

namespace {

const int menu_centre_x = 220;  // the title menu's column, right of the screen's centre
const int menu_top = 110;
const int menu_gap = 5;
const int faint_item_alpha = 64;

// Where a title menu item stands; an absent picture has no box.
struct menu_item_box_struct {
    BITMAP* picture;
    int l, t, r, h;
};

menu_item_box_struct title_item_box(int i)
{
    BITMAP* pictures[4] = {title_new_game, title_load_game, title_options, title_exit};
    BITMAP* p = pictures[i - 1];
    int w = p ? p->w : 0, h = p ? p->h : 0;
    return menu_item_box_struct{p, menu_centre_x - w / 2, menu_top + (i - 1) * (h + menu_gap), menu_centre_x + w / 2, h};
}

// The version at the bottom right: four black copies below, above, right
// and left of the white face.
void draw_version_text()
{
    FONT* f = font_or_builtin(font_x_small);
    int x = SCREEN_W - text_length(f, version_number) - 5, y = SCREEN_H - text_height(f) - 3;
    const int offsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& o : offsets) textout_ex(buffer, f, version_number, x + o[0], y + o[1], makecol(0, 0, 0), -1);
    textout_ex(buffer, f, version_number, x, y, makecol(255, 255, 255), -1);
}

// Items 2 and 3 do nothing yet: the focused one is crossed out in red, each
// diagonal two pixels thick.
void draw_cross(const menu_item_box_struct& b)
{
    int red = makecol(255, 0, 0);
    line(buffer, b.l + 2, b.t + 2, b.r - 2, b.t + b.h - 4, red);
    line(buffer, b.l + 2, b.t + 3, b.r - 2, b.t + b.h - 3, red);
    line(buffer, b.r - 2, b.t + 2, b.l + 2, b.t + b.h - 4, red);
    line(buffer, b.r - 2, b.t + 3, b.l + 2, b.t + b.h - 3, red);
}

// The pulsing double frame around the focused item.
void draw_focus_frame(const menu_item_box_struct& b)
{
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(255, 255, 255, hilight_transparency);
    int yellow = makecol(255, 255, 0);
    rect(buffer, b.l - 2, b.t - 2, b.r + 2, b.t + b.h + 1, yellow);
    rect(buffer, b.l - 3, b.t - 3, b.r + 3, b.t + b.h + 2, yellow);
    solid_mode();
}

void draw_title_menu()
{
    for (int i = 1; i <= 4; i++) {
        menu_item_box_struct b = title_item_box(i);
        if (!b.picture) continue;
        if (i == menu_focus)
            draw_sprite(buffer, b.picture, b.l, b.t);
        else
            fblend_trans(b.picture, buffer, b.l, b.t, faint_item_alpha);
    }
    if (menu_focus < 1 || menu_focus > 4) return;
    menu_item_box_struct focused = title_item_box(menu_focus);
    if (!focused.picture) return;
    if (menu_focus == 2 || menu_focus == 3) draw_cross(focused);
    draw_focus_frame(focused);
}

std::string time_text(int t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d:%d:%d", get_min(t), get_sec(t), get_hun_sec(t));
    return text;
}

std::string kills_text()
{
    return std::to_string(total_enemies_killed) + "/" + std::to_string(current_level.enemies.size());
}

// One score row: the label ending at x 180, the value starting at x 200.
void draw_score_row(int y, const char* label, const std::string& value)
{
    const int face = makecol(255, 229, 0), black = makecol(0, 0, 0);
    write_outline_alfont_text(180, y, new_font, 18, face, label, align_right, black, false);
    write_outline_alfont_text(200, y, new_font, 18, face, value, align_left, black, false);
}

}  // namespace

const char* credit_line_text()
{
    static const std::string text = std::string("By the Kelvoran developers - ") + level_file_web_address;
    return text.c_str();
}

int pmit(int focus, int index) { return focus == index ? makecol(255, 255, 0) : makecol(255, 255, 255); }

void draw_menus()
{
    if (!buffer) return;
    draw_version_text();
    if (menu_number != title_menu_id) return;
    draw_title_menu();
    write_outline_center(SCREEN_W / 2, SCREEN_H - 17, font_small, makecol(255, 255, 255), "%s", credit_line_text());
}

void draw_pause_menu()
{
    if (!buffer) return;
    draw_version_text();
    fblend_rect_trans(buffer, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0), 127);
    if (paused_banner) draw_sprite(buffer, paused_banner, SCREEN_W / 2 - paused_banner->w / 2, SCREEN_H / 3 - 5);
    if (!new_font) return;
    alfont_set_font_size(new_font, 12);
    const int cx = SCREEN_W / 2, h = alfont_text_height(new_font);
    const char* lines[3] = {"Back to the game", "Restart this Level", "Exit to Title Screen"};
    int y = SCREEN_H / 3 + 30;
    for (int item = 1; item <= 3; item++) {
        rectfill(buffer, cx - 85, y, cx + 85, y + h, makecol(0, 0, 0));
        alfont_textprintf_centre_aa(buffer, new_font, cx, y, pmit(menu_focus, item), "%s", lines[item - 1]);
        y += h + 5;
    }
}

void draw_finished_round_scores()
{
    if (game_state != finished_round_state || !buffer) return;
    struct row_struct {
        const char* label;
        std::string value;
        bool shown;
    } rows[3] = {
        {"Finished time:", time_text(time_when_completed), true},
        {"Enemies killed:", kills_text(), true},
        // Only when a kill-all time was taken: a level without enemies has none.
        {"Time to Kill em all:", time_text(time_to_kill_all_the_bears),
         num_of_enemies_left == 0 && time_to_kill_all_the_bears >= 0},
    };
    // Row n (counting drawn rows from 1) waits until the counter, falling
    // from 500, is below 500 - 62 n.
    int y = SCREEN_H / 3 + 20, n = 1;
    for (const row_struct& row : rows) {
        if (!row.shown) continue;
        if (finished_round_counter >= 500 - 62 * n) break;
        draw_score_row(y, row.label, row.value);
        y += 20;
        n++;
    }
    if (finished_round_counter <= 0)
        write_outline_center_alfont_aa(SCREEN_W / 2, y + 20, new_font, 18, makecol(255, 255, 255), "%s",
                                       "press pause button...");
}
