// Effect lists.  Only the lists and the emptying for now; the effects'
// movement and drawing join with the stomps and pickups.
#include "world/effects.h"

#include "level/level.h"

std::vector<poof_class> poofs;
std::vector<blood_drop_class> blood_drops;
std::vector<picked_up_item_struct> picked_up_item;
std::vector<num_of_bears_left_class> bears_left_notif;
std::vector<draw_one_up_class> draw_one_ups;

void blood_drop_class::update_pos() {}
void update_poofs() {}
void draw_poofs(BITMAP*) {}
void make_drops(int, float, float) {}
void make_drops2(int, float, float) {}
void update_blood_drops() {}
void draw_blood_drops(BITMAP*) {}
void begin_drawing_picked_up_item(int, float, float) {}
void _recalc_picked_up_item_pos(picked_up_item_struct*) {}
void update_picked_up_items() {}
void draw_picked_up_items() {}

void empty_the_bad_bear_vector() { while (!current_level.enemies.empty()) current_level.enemies.pop_back(); }
void empty_the_power_up_vector() { while (!current_level.power_ups.empty()) current_level.power_ups.pop_back(); }
void empty_the_blood_drop_vector() { while (!blood_drops.empty()) blood_drops.pop_back(); }
void empty_the_poofs_vector() { while (!poofs.empty()) poofs.pop_back(); }
void empty_the_1_ups_vector() {}

void empty_all_the_vectors()
{
    empty_the_bad_bear_vector();
    empty_the_blood_drop_vector();
    empty_the_1_ups_vector();
    empty_the_poofs_vector();
    empty_the_power_up_vector();
}

void empty_the_effects_vectors()
{
    empty_the_blood_drop_vector();
    empty_the_1_ups_vector();
    empty_the_poofs_vector();
}
