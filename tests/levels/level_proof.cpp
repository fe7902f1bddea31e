/*
 * Maps a level file to its proof script, reads that script, and plays scripts one tick at a time
 * while recording what the run reached. read_level_proof finds the file through proof_script_path
 * and cleans it with strip_script_comments, which hands claim comments to read_claim.
 * proof_run_class::tick drives the session and updates result after each tick, and play loops tick
 * over script steps. tick must be called on the same session each time, since lives_before and
 * was_playing carry over between calls.
 */
#include "tests/levels/level_proof.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

std::string proof_script_folder() { return std::string(KELVORAN_SOURCE_DIR) + "/tests/levels"; }

std::string proof_script_path(const std::string& level_file)
{
    // stem drops both the folder and the extension, so "maps/02_x.lv2" gives "02_x".
    std::string stem = fs::path(level_file).stem().string();
    return proof_script_folder() + "/" + stem + ".run";
}

static std::string trimmed(const std::string& s)
{
    // A line made only of spaces, tabs and carriage returns trims to "".
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A comment line of its own may be a claim: "kills all", "multi-kill N", "chain N".
static void read_claim(const std::string& comment, proof_claims_struct& claims)
{
    std::istringstream in(comment);
    std::string word, rest;
    in >> word;
    if (word == "kills") {
        in >> rest;
        std::string more;
        // "kills all" counts only when nothing follows it, so "kills all now" claims nothing.
        if (rest == "all" && !(in >> more)) claims.kills_all = true;
        return;
    }
    int n = 0;
    std::string more;
    // The number must be positive and the last word: "chain 5" sets chain to 5, but "chain 0" or
    // "chain 5 x" claims nothing. A later claim of the same kind overwrites an earlier one.
    if ((word == "multi-kill" || word == "chain") && (in >> n) && n > 0 && !(in >> more))
        (word == "chain" ? claims.chain : claims.multi_kill) = n;
}

std::string strip_script_comments(const std::string& text, proof_claims_struct* claims)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            // Only a comment with nothing before its '#' is read as a claim, so "60 right # chain
            // 5" claims nothing.
            if (claims && trimmed(line.substr(0, hash)).empty()) read_claim(line.substr(hash + 1), *claims);
            line = line.substr(0, hash);
        }
        line = trimmed(line);
        if (!line.empty()) out += line + "\n";
    }
    return out;
}

level_proof_struct read_level_proof(const std::string& level_file)
{
    level_proof_struct proof;
    proof.level = level_file;
    proof.path = proof_script_path(level_file);
    std::ifstream in(proof.path, std::ios::binary);
    // A missing file leaves found false and the script empty.
    if (!in) return proof;
    std::stringstream text;
    text << in.rdbuf();
    proof.found = true;
    proof.script = strip_script_comments(text.str(), &proof.claims);
    return proof;
}

std::vector<std::string> shipped_playable_levels()
{
    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a missing folder yields an empty list instead of throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(build_dir() + "/levels and maps", ec)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() == ".lv2" && name != title_screen_level) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool proof_run_class::tick(game_session_class& s, const held_struct& held)
{
    if (over()) return false;
    // The first tick takes the life count as its baseline.
    if (lives_before < 0) lives_before = player_lives;
    s.tick(held);
    // The 10 ms timer: one hundredth of the round clock per tick at the 100-tick pace.
    ten_mili_seconds = ten_mili_seconds + 1;
    result.ticks++;
    // A death takes a life and restarts the level in pre_game_state; time up
    // takes a life in time_up_state. A one-up raises the lives, never lowers them.
    if (player_lives < lives_before || (was_playing && game_state == pre_game_state)) result.died = true;
    if (game_state == time_up_state) result.timed_up = true;
    lives_before = player_lives;
    if (game_state == playing_state) was_playing = true;
    // A tick that both loses a life and reaches the finish counts only as a death.
    if (game_state == finished_round_state && !result.finished && !result.died) {
        result.finished = true;
        result.finish_tick = result.ticks;
        result.completed_time = time_when_completed;
    }
    // These two keep the largest value seen over the run, while enemies_left and kill_all_time
    // hold the latest.
    result.most_in_one_tick = std::max(result.most_in_one_tick, simultanious_kill);
    result.longest_chain = std::max(result.longest_chain, current_chain);
    result.enemies_left = num_of_enemies_left;
    result.kill_all_time = time_to_kill_all_the_bears;
    return !over();
}

bool proof_run_class::play(const std::vector<script_step_struct>& steps, game_session_class& s)
{
    for (const script_step_struct& step : steps)
        for (int i = 0; i < step.ticks; i++)
            if (!tick(s, step.held)) return result.finished;
    return result.finished;
}
