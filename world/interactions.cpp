// Stomps, contact damage and the power-up pickups of the current map.
#include "world/interactions.h"

#include <cstdlib>

#include "level/level.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/title_demo.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

const float stomp_bounce_speed = -5.5f;  // the bear's speed after landing on an enemy
const int killed_em_all_ticks = 300;     // the all-killed award's time on show
const int multi_kill_award_ticks = 250;  // the multi-kill award's time on show
const int pickup_points = 100;           // points for any power-up

static bool player_touches(const enemy_class& e)
{
    return player.ditect_collision(e.get_left_edge_int(), e.get_top_edge_int(), e.get_right_edge_int(),
                                   e.get_bottom_edge_int());
}

// The count of enemies left reached 0: the round time of it and the award.
static void all_enemies_gone()
{
    time_to_kill_all_the_bears = ellapsed_time;
    killed_em_all_counter = killed_em_all_ticks;
}

// An enemy that fell out of the map has no energy left but was never killed:
// no points, no puff, no number; it only leaves the count.  The count is the
// number of enemies of the level still alive, so it is brought down to that.
static void count_enemies_out_of_play()
{
    int alive = 0;
    for (const level_enemy_struct& placement : current_level.enemies)
        if (placement.enemy.alive()) alive++;
    if (alive >= num_of_enemies_left) return;
    num_of_enemies_left = alive;
    if (num_of_enemies_left == 0) all_enemies_gone();
}

// What a kill leaves behind and what it gives.
static void score_a_kill(const enemy_class& e)
{
    int cx = e.get_center_int(), cy = e.get_middle_int();
    poof_class puff;
    puff.set_coordinates(cx, cy);
    poofs.push_back(puff);
    if (the_player_earns()) assign_points(e.points);
    if (!blood_censored) make_drops(rand() % 7 + 2, (float)cx, (float)(cy + 10));
    num_of_enemies_left--;
    remove_finished_bears_left_notifs();
    num_of_bears_left_class number;
    number.place_here(cx, cy);
    number.number = num_of_enemies_left;
    bears_left_notif.push_back(number);
    play_random_splat_sound();
    if (num_of_enemies_left == 0) all_enemies_gone();
}

// Falling: every enemy overlapped is stomped and bounces the bear; the kills
// of one pass count once for the chain and, two or more, as a multi-kill.
static void stomp_pass(int map_number)
{
    int kills = 0, points = 0;
    for (level_enemy_struct& placement : current_level.enemies) {
        enemy_class& e = placement.enemy;
        if (!e.alive() || placement.map_number != map_number || !player_touches(e)) continue;
        e.take_and_react_to_damage(player.stomp_damage);
        if (e.dead()) {
            score_a_kill(e);
            points += e.points;
            if (++kills == 1) current_chain++;
        }
        if (player.ladder_x != 0) player.get_off_ladder();
        player.y_velocity = stomp_bounce_speed;
    }
    if (kills < 2) return;
    simultanious_kill = kills;
    award_counter = multi_kill_award_ticks;
    total_points_in_the_fer = points;
    if (the_player_earns()) player_score += points * kills;
}

// Not falling: each enemy touched hurts, unless the bear is still invincible
// or the enemy is still hurt itself.  Once the exit is reached the round is
// won: an enemy walking into the bear on the score screen takes nothing; nor
// does one that walks into it while the countdown holds it in place.
static void contact_pass(int map_number)
{
    if (player.invincibility_counter != 0 || round_is_finished() || countdown_holds_the_bear()) return;
    for (level_enemy_struct& placement : current_level.enemies) {
        enemy_class& e = placement.enemy;
        if (!e.alive() || placement.map_number != map_number || e.hurt_counter != 0 || !player_touches(e)) continue;
        player.take_and_react_to_damage(e.damage);
    }
}

void test_player_enemy_collisions()
{
    count_enemies_out_of_play();
    int map_number = current_level.get_current_map_index();
    if (player.y_velocity > 0)
        stomp_pass(map_number);
    else
        contact_pass(map_number);
}

// returns true when the power-up was of a kind that can be collected
static bool collect(const power_up_struct& p)
{
    switch (p.type) {
    case power_up_heart_type: play_heart_sound(); break;
    case power_up_key_type: play_key_sound(); break;
    case power_up_one_up_type: play_one_up_sound(); break;
    default: return false;
    }
    return true;
}

static void give_power_up(int type)
{
    if (type == power_up_heart_type) player.energy_up(5);
    if (type == power_up_key_type) player.pickup_key();
    if (type == power_up_one_up_type && the_player_earns()) player_lives++;
}

void test_player_power_up_collisions()
{
    int map_number = current_level.get_current_map_index();
    for (power_up_struct& p : current_level.power_ups) {
        if (!p.active || p.map_number != map_number) continue;
        int left = (int)p.x, top = (int)p.y;
        if (!player.ditect_collision(left, top, left + p.box_width, top + p.box_height)) continue;
        if (!collect(p)) continue;
        p.active = false;
        if (the_player_earns()) player_score += pickup_points;
        give_power_up(p.type);
        begin_drawing_picked_up_item(p.type, p.x, p.y);
    }
}
