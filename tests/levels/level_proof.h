// A level's proof: a button script (tests/levels/NAME.run) that the session
// driver plays from load_level to the exit, with the round clock advancing one
// hundredth per tick as the 10 ms timer does at the 100-tick pace.
//
//   game_session_class s;
//   s.start();
//   s.start_level("02_ramps_and_planks.lv2");
//   proof_run_class run;
//   run.play(parse_script(read_level_proof("02_ramps_and_planks.lv2").script), s);
//   EXPECT_TRUE(run.result.finished && !run.result.died);
//
// Script file: the session driver's script lines ("60 right", "1 right b",
// "200 right y"); '#' starts a comment. Comment lines of their own make
// claims the proof checks: "# kills all" (every enemy of the level killed
// before the exit), "# multi-kill N" (N or more enemies in one tick) and
// "# chain N" (N or more kills in one fall).
#ifndef KELVORAN_TESTS_LEVELS_LEVEL_PROOF_H
#define KELVORAN_TESTS_LEVELS_LEVEL_PROOF_H

#include <string>
#include <vector>

#include "tests/support/session.h"

// What a script claims.
struct proof_claims_struct {
    bool kills_all = false;  // "# kills all"
    int multi_kill = 0;      // "# multi-kill N"
    int chain = 0;           // "# chain N"
};

// A level's script as read from its file.
struct level_proof_struct {
    std::string level;       // the level's file name, "02_ramps_and_planks.lv2"
    std::string path;        // the script's path
    std::string script;      // the script without its comments, one entry a line
    bool found = false;      // the script file was read
    proof_claims_struct claims;
};

// returns the folder of the proof scripts (tests/levels of the source tree)
std::string proof_script_folder();
// returns the script path of a level file: "02_x.lv2" -> <folder>/02_x.run
std::string proof_script_path(const std::string& level_file);
// reads a level's script; found is false when there is no such file
level_proof_struct read_level_proof(const std::string& level_file);
// returns the script text without comments; fills claims (when given) from the claim lines
std::string strip_script_comments(const std::string& text, proof_claims_struct* claims);
// returns the playable levels of the built "levels and maps" (every .lv2 but
// the title level), sorted by name
std::vector<std::string> shipped_playable_levels();

// What a played script reached.
struct proof_result_struct {
    bool finished = false;        // finished_round_state reached
    bool died = false;            // a life was lost or the level restarted
    bool timed_up = false;        // time_up_state entered
    int ticks = 0;                // ticks played
    int finish_tick = -1;         // tick of the finish, counted from 1
    int completed_time = -1;      // time_when_completed at the finish, hundredths
    int enemies_left = -1;        // num_of_enemies_left at the end
    int kill_all_time = -1;       // time_to_kill_all_the_bears at the end
    int most_in_one_tick = 0;     // the largest multi-kill (simultanious_kill)
    int longest_chain = 0;        // the most kills in one fall (current_chain)
};

// Plays ticks and watches them: it stops at the finish or at the first death.
class proof_run_class {
public:
    proof_result_struct result;

    // one tick with held, the clock advanced after it; returns false once the
    // run is over (finished or died), when nothing more is played
    bool tick(game_session_class& s, const held_struct& held);
    // plays the steps until they end or the run is over; returns result.finished
    bool play(const std::vector<script_step_struct>& steps, game_session_class& s);
    // true once the run is over
    bool over() const { return result.finished || result.died || result.timed_up; }

private:
    bool was_playing = false;
    int lives_before = -1;
};

#endif
