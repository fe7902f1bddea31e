// The logic tick's states and transitions, driven through the real tick.
#include "shell/logic.h"

#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "shell/assets.h"
#include "shell/game_globals.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "tests/shell/tick_test_support.h"
#include "world/player.h"

namespace {

// ---- what runs in each state ------------------------------------------------

struct state_row_struct {
    int state;
    bool finished_reveal_over;  // finished_round_state with its counter at 0
    bool steered;      // the buttons move the bear
    bool demo;         // the title demo runs (its bear's energy is refilled)
    bool world;        // the world update runs
    bool clock;        // update_clocks runs
};

// finished_round_state has two rows because the reveal's counter decides steering: while it runs
// the buttons still move the bear, and at 0 they do not. The paused and time-up rows run no part,
// so every marker stays put.
const state_row_struct state_rows[] = {
    {title_screen_state, false, false, true, true, false},
    {pre_game_state, false, false, false, true, false},
    {playing_state, false, true, false, true, true},
    {finished_round_state, false, true, false, true, false},
    {finished_round_state, true, false, false, true, false},
    {paused_state, false, false, false, false, false},
    {time_up_state, false, false, false, false, false},
    {choose_level_state, false, false, true, true, false},
};

// Adds the reveal's mark so the two finished-round rows can be told apart in a failure message.
void PrintTo(const state_row_struct& r, std::ostream* os)
{
    *os << state_name(r.state) << (r.finished_reveal_over ? " (reveal over)" : "");
}

class StateTable : public TickTest, public ::testing::WithParamInterface<state_row_struct> {};

TEST_P(StateTable, OneTickWithRightHeld)
{
    const state_row_struct row = GetParam();
    enter(row.state);
    // Set after enter, which leaves the reveal counter running (one tick after entering it reads
    // 499), so this row begins with the reveal already over.
    if (row.finished_reveal_over) finished_round_counter = 0;
    // Each value is a marker only one part of the tick changes: energy 5 reaches the maximum only
    // through the demo's refill, move_direction becomes 6 only if right steers, award_counter goes
    // from 50 to 49 only if the world update ages it, and ellapsed_time goes from -1 to 777 only
    // if update_clocks copies the round clock.
    player.energy = 5;
    player.move_direction = 5;
    ten_mili_seconds = 777;
    ellapsed_time = -1;
    award_counter = 50;

    session.run("1 right");

    EXPECT_EQ(game_state, row.state);
    // Each comparison must equal its flag both ways: a part that should not run must also leave
    // its marker untouched.
    EXPECT_EQ(player.move_direction == 6, row.steered);
    EXPECT_EQ(player.energy == player.max_energy, row.demo);
    EXPECT_EQ(award_counter == 49, row.world);
    EXPECT_EQ(ellapsed_time == 777, row.clock);
}

INSTANTIATE_TEST_SUITE_P(EachState, StateTable, ::testing::ValuesIn(state_rows));

// ---- transitions --------------------------------------------------------------

struct transition_row_struct {
    const char* name;
    int from;
    void (*prepare)();  // the game as the trigger finds it (may be nullptr)
    // A tick count with the buttons held through those ticks, steps joined by semicolons; a bare
    // step such as "1;" lets go of every button so the next press is a new one.
    const char* script;
    int to;
    void (*check)();    // what is done on the way (may be nullptr)
};

void PrintTo(const transition_row_struct& r, std::ostream* os) { *os << r.name; }

// The lives: time running out costs one (3 to 2), and in time up A and B each take another, so
// that script ends at 0; a death in time up costs one more, ending at 1.
const transition_row_struct transition_rows[] = {
    {"countdown_end_starts_play", pre_game_state,
     [] { ten_mili_seconds = 4321; go_banner_counter = 0; }, "259", playing_state,
     [] {
         // Play starts the round clock from 0 whatever the countdown left in it, and shows the go
         // banner for 60 ticks.
         EXPECT_EQ(ten_mili_seconds, 0);
         EXPECT_EQ(time_left_in_round, 999999);
         EXPECT_EQ(go_banner_counter, 60);
     }},
    {"x_pauses_play", playing_state, [] { ten_mili_seconds = 400; }, "1 x", paused_state,
     [] {
         // The pause remembers the state it came from, opens its menu on the first item and keeps
         // the round clock's value at the moment of pausing, 400 here, so resuming can put it
         // back.
         EXPECT_EQ(pre_pause_gamestate, playing_state);
         EXPECT_EQ(menu_number, pause_menu_id);
         EXPECT_EQ(menu_focus, 1);
         EXPECT_EQ(clock_time_suspended_at, 400);
     }},
    {"x_resumes_play", paused_state, [] { ten_mili_seconds = 90000; }, "1; 1 x", playing_state,
     [] { EXPECT_EQ(ten_mili_seconds, clock_time_suspended_at); }},
    {"x_during_the_reveal_changes_nothing", finished_round_state, nullptr, "1 x", finished_round_state,
     [] { EXPECT_EQ(finished_round_counter, 499); }},
    {"x_after_the_reveal_pauses", finished_round_state,
     [] { finished_round_counter = 0; clock_time_suspended_at = -5; }, "1 x", paused_state,
     [] {
         EXPECT_EQ(pre_pause_gamestate, finished_round_state);
         EXPECT_EQ(menu_number, pause_menu_id);
         EXPECT_EQ(clock_time_suspended_at, -5);  // the clock is not held
     }},
    {"x_resumes_the_finished_round", finished_round_state, [] { finished_round_counter = 0; },
     "1 x; 1; 1 x", finished_round_state, nullptr},
    {"time_runs_out", playing_state,
     [] { no_time_limits = false; ten_mili_seconds = 999999; }, "1", time_up_state,
     [] { EXPECT_EQ(player_lives, 2); }},
    {"no_input_leads_out_of_time_up", time_up_state, nullptr, "1 a; 1; 1 b; 1 x; 1 up; 1 right; 1 y",
     time_up_state, [] { EXPECT_EQ(player_lives, 0); }},  // 2 after time up, A and B one each
    {"holding_x_pauses_once", playing_state, nullptr, "40 x", paused_state, nullptr},
    {"a_death_in_play_restarts", playing_state, [] { player.energy = 0; }, "1", pre_game_state,
     [] { EXPECT_EQ(player_lives, 2); }},
    {"a_death_in_the_countdown_restarts", pre_game_state, [] { player.energy = 0; }, "1", pre_game_state,
     [] { EXPECT_EQ(player_lives, 2); EXPECT_EQ(pre_game_counter, 258); }},
    {"a_death_in_the_reveal_restarts", finished_round_state, [] { player.energy = -3; }, "1", pre_game_state,
     [] { EXPECT_EQ(player_lives, 2); }},
    {"a_death_while_paused_restarts", paused_state, [] { player.energy = 0; }, "1", pre_game_state,
     [] { EXPECT_EQ(player_lives, 2); }},
    {"a_death_in_time_up_restarts", time_up_state, [] { player.energy = 0; }, "1", pre_game_state,
     [] { EXPECT_EQ(player_lives, 1); }},  // one for the time, one for the death
    {"the_title_bear_never_dies", title_screen_state, [] { player.energy = 0; }, "1", title_screen_state,
     [] { EXPECT_EQ(player_lives, 3); }},
    {"the_chooser_bear_never_dies", choose_level_state, [] { player.energy = 0; }, "1",
     choose_level_state, [] { EXPECT_EQ(player_lives, 3); }},
};

class TransitionTable : public TickTest, public ::testing::WithParamInterface<transition_row_struct> {};

TEST_P(TransitionTable, TriggerLeadsToItsState)
{
    const transition_row_struct row = GetParam();
    enter(row.from);
    if (row.prepare) row.prepare();
    session.run(row.script);
    EXPECT_EQ(game_state, row.to) << state_name(game_state);
    if (row.check) row.check();
}

INSTANTIATE_TEST_SUITE_P(EachTrigger, TransitionTable, ::testing::ValuesIn(transition_rows),
                         [](const ::testing::TestParamInfo<transition_row_struct>& info) {
                             return std::string(info.param.name);
                         });

// ---- F6 -----------------------------------------------------------------------

class F6InEveryState : public TickTest, public ::testing::WithParamInterface<int> {};

TEST_P(F6InEveryState, TogglesTheBackgroundsOncePerPressWithTheHelpLine)
{
    enter(GetParam());
    int state = game_state;
    // F6 sets the counter to 300 between the tick's two ageings of the help line; the second is
    // skipped while paused, so after the one tick it reads 300 in the pause and 299 elsewhere.
    int full = state == paused_state ? 300 : 299;  // the second ageing of the tick skips the pause

    session.run("1 f6");
    EXPECT_FALSE(F_draw_backgrounds);
    EXPECT_EQ(help_message_text, "Background Off");
    EXPECT_EQ(help_message_counter, full);
    EXPECT_EQ(help_message_color, makecol(255, 255, 255));

    session.run("5 f6");  // held: no second toggle
    EXPECT_FALSE(F_draw_backgrounds);

    session.run("1; 1 f6");
    EXPECT_TRUE(F_draw_backgrounds);
    EXPECT_EQ(help_message_text, "Background On");
    EXPECT_EQ(game_state, state);
}

INSTANTIATE_TEST_SUITE_P(EachState, F6InEveryState, ::testing::ValuesIn(every_state),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(state_name(info.param));
                         });

// ---- single steps in their places ---------------------------------------------

// The game ships with these: no time limit, no all-killed award, chain
// awards, no edits, blood, backgrounds on, no debug view or map maker.
TEST(BuildSettings, StartAtTheirDefaults)
{
    reset_game_globals();  // as a fresh start of the program has them, whatever ran before
    EXPECT_TRUE(no_time_limits);
    EXPECT_TRUE(no_killed_em_all);
    EXPECT_FALSE(no_chain_awards);
    EXPECT_TRUE(F_disable_edits);
    EXPECT_FALSE(blood_censored);
    EXPECT_TRUE(F_draw_backgrounds);
    EXPECT_FALSE(F_debug_mode);
    EXPECT_FALSE(F_map_maker_mode);
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(player_lives, 3);
}

TEST_F(TickTest, FunctionKeysOfTheEditorDoNothingWithEditsDisabled)
{
    play();
    // The empty tick between them releases F1, so F2 arrives as a fresh press; neither may switch
    // anything while edits are disabled.
    session.run("1 f1; 1; 1 f2");
    EXPECT_FALSE(F_debug_mode);
    EXPECT_FALSE(F_map_maker_mode);
}

TEST_F(TickTest, WithEditsF1AndF2SwitchTheDebugViewAndTheMapMakerInTurn)
{
    // Edits are enabled before play and the flag is set back at the end; the checks are EXPECTs,
    // so a failure does not skip that line.
    F_disable_edits = false;
    play();
    session.run("1 f1");
    EXPECT_TRUE(F_debug_mode);
    session.run("3 f1");  // held
    EXPECT_TRUE(F_debug_mode);
    session.run("1; 1 f2");
    EXPECT_TRUE(F_map_maker_mode);
    EXPECT_FALSE(F_debug_mode);
    session.run("1; 1 f1");
    EXPECT_TRUE(F_debug_mode);
    EXPECT_FALSE(F_map_maker_mode);
    F_disable_edits = true;
}

TEST_F(TickTest, TheHelpLineLastsHalfAsLongOutsideThePause)
{
    play();
    start_help_message("in play", makecol(255, 255, 255));
    // Outside the pause the counter ages twice a tick: 300 less 2 times 149 leaves 2, and one tick
    // more reaches 0. In the pause it ages once: 300 less 299 leaves 1.
    session.run("149");
    EXPECT_EQ(help_message_counter, 2);
    session.run("1");
    EXPECT_EQ(help_message_counter, 0);

    session.run("1 x");
    start_help_message("paused", makecol(255, 255, 255));
    session.run("299");
    EXPECT_EQ(help_message_counter, 1);
    EXPECT_EQ(game_state, paused_state);
}

TEST_F(TickTest, ALandingShowsAChainOfTwoOrMoreAndClearsIt)
{
    play();
    session.run("30");
    ASSERT_TRUE(player.on_ground);
    current_chain = 3;
    session.run("1");
    EXPECT_EQ(chain_award, 3);
    EXPECT_EQ(chain_award_counter, 149);  // 150, then the award timers of the same tick
    EXPECT_EQ(current_chain, 0);

    current_chain = 1;  // a single kill is no chain
    session.run("1");
    // A chain of 1 is cleared but not shown, so the award still holds the earlier 3.
    EXPECT_EQ(chain_award, 3);
    EXPECT_EQ(current_chain, 0);

    no_chain_awards = true;
    current_chain = 4;
    session.run("1");
    EXPECT_EQ(current_chain, 4);
    no_chain_awards = false;
}

TEST_F(TickTest, TheAllKilledAwardCountsDownOnlyWhenItIsShown)
{
    play();
    killed_em_all_counter = 10;
    session.run("3");
    // While the award is off its counter holds at 10; turned on, it drops one a tick, 10 to 7
    // after three ticks, and stops at 0 rather than going below after twenty more.
    EXPECT_EQ(killed_em_all_counter, 10);
    no_killed_em_all = false;
    session.run("3");
    EXPECT_EQ(killed_em_all_counter, 7);
    session.run("20");
    EXPECT_EQ(killed_em_all_counter, 0);
    no_killed_em_all = true;
}

TEST_F(TickTest, TheScoreRevealRunsDownToZeroAndTheBearCoastsToAHalt)
{
    enter(finished_round_state);
    session.run("499 right");
    // The reveal counter starts at 500, so 499 ticks leave 1 and right still steers the bear; ten
    // more run it to 0, and the bear, no longer steered, comes to rest with move_direction 5.
    EXPECT_EQ(finished_round_counter, 1);
    EXPECT_EQ(player.move_direction, 6);
    session.run("10 right");
    EXPECT_EQ(finished_round_counter, 0);
    EXPECT_EQ(player.move_direction, 5);
}

TEST_F(TickTest, TheCountdownHoldsTheBearAndPlayLetsItWalk)
{
    session.start_level("flat.lv2");
    session.run("30");  // settle on the floor
    float x = player.x;
    session.run("200 right");
    // 30 and 200 ticks are still inside the 259-tick countdown, so holding right does not move the
    // bear; 29 more end it at tick 259.
    EXPECT_FLOAT_EQ(player.x, x);
    session.run("29 right");
    ASSERT_EQ(game_state, playing_state);
    session.run("60 right");
    EXPECT_GT(player.x, x + 40);
    EXPECT_TRUE(player.facing_right);
}

TEST_F(TickTest, UpOverALadderInPlayPutsTheBearOnIt)
{
    fixture_level_struct level;
    level.spawn_x = 160;  // centre in column 10
    for (int row = 4; row <= 11; row++) level.codes.push_back({10, row, 17});
    session.write_level("ladder.lv2", level.text());
    session.start_level("ladder.lv2");
    session.run("259");
    ASSERT_EQ(game_state, playing_state);
    session.run("1 up");
    // The spawn x of 160 puts the bear's centre in column 10, so up takes the ladder there and its
    // x snaps to 10 * 16 + 7 = 167; further ticks of up climb, lowering y.
    EXPECT_EQ(player.ladder_x, 10 * 16 + 7);
    float y = player.y;
    session.run("10 up");
    EXPECT_LT(player.y, y);
}

}  // namespace
