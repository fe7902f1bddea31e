// find_script: searches for a button script that takes the bear of a shipped
// level to its exit (or, with --kill, through every enemy of the map first),
// for level makers writing a proof (tools/levels/README.md, "Proving a level").
//
//   find_script LEVEL.lv2 [--from FILE.run] [--out FILE.run] [--kill]
//               [--goal X Y] [--beam N] [--steps N] [--jobs N]
//
// The tick is deterministic, so a state is the script that led to it. The
// search is a beam search over short button patterns: every step tries each
// pattern after each kept script and keeps the few best new states by a score
// (enemies left, then the walking distance to the goal over the map's cells).
// Each try runs in a forked copy of the game, started at the kept script's end,
// so nothing is played twice but the kept scripts themselves.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "level/tiles.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/levels/level_proof.h"
#include "world/player.h"

// ---- patterns ---------------------------------------------------------------

// The button patterns a step may add: walks and runs, hops and long jumps
// (each jump ends with a tick with the jump button up, so the next can jump
// again), waits and ladder climbs.
static const char* const patterns[] = {
    "15 right",       "15 right y",           "15 left",          "15 left y",
    "8 right b; 1 right", "20 right b; 1 right", "35 right y b; 1 right y",
    "8 left b; 1 left",   "20 left b; 1 left",   "35 left y b; 1 left y",
    "30 b; 1",        "15",                   "15 up",            "15 down",
    "1 b; 14",
};
static const int pattern_count = sizeof(patterns) / sizeof(patterns[0]);

struct search_options_struct {
    std::string level;
    std::string from;
    std::string out;
    bool kill = false;
    bool has_goal = false;
    int goal_x = 0, goal_y = 0;
    int beam = 6;
    int steps = 200;
    int jobs = 4;
};

// ---- the score ----------------------------------------------------------------

static bool blocked_cell(int code)
{
    return is_platform_block(code) && is_ceiling_block(code) && is_left_wall_block(code) &&
           is_right_wall_block(code);
}

// Walking cost from every cell of the current map to the goal: a step down or
// sideways costs 1, a step up 4 (up needs a jump, a ramp or a ladder). Solid
// cells are never entered.
static std::vector<int> goal_distances(const search_options_struct& o)
{
    const int w = get_map_width(), h = get_map_height();
    const int far_away = 1 << 28;
    std::vector<int> dist((size_t)w * h, far_away);
    typedef std::pair<int, int> entry;  // cost, cell
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            int code = block_type_at(c * 16 + 8, r * 16 + 8);
            bool goal = o.has_goal ? (c == o.goal_x / 16 && r == o.goal_y / 16) : code == exit_block;
            if (goal) {
                dist[(size_t)r * w + c] = 0;
                open.push(entry(0, r * w + c));
            }
        }
    while (!open.empty()) {
        entry e = open.top();
        open.pop();
        if (e.first != dist[e.second]) continue;
        int c = e.second % w, r = e.second / w;
        const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; k++) {
            int nc = c + dc[k], nr = r + dr[k];
            if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
            if (blocked_cell(block_type_at(nc * 16 + 8, nr * 16 + 8))) continue;
            // The bear moves from (nc, nr) into (c, r): up when the goal side is above.
            int cost = dr[k] == 1 ? 4 : 1;
            int& d = dist[(size_t)nr * w + nc];
            if (e.first + cost < d) {
                d = e.first + cost;
                open.push(entry(d, nr * w + nc));
            }
        }
    }
    return dist;
}

static int distance_to_goal(const search_options_struct& o)
{
    static int field_map = -1;
    static std::vector<int> field;
    if (field_map != current_level.get_current_map_index()) {
        field = goal_distances(o);
        field_map = current_level.get_current_map_index();
    }
    int c = player.get_center_int() / 16, r = player.get_middle_int() / 16;
    if (c < 0 || r < 0 || c >= get_map_width() || r >= get_map_height()) return 1 << 28;
    return field[(size_t)r * get_map_width() + c];
}

static int enemies_alive_on_this_map()
{
    int n = 0;
    for (const level_enemy_struct& e : current_level.enemies)
        if (e.map_number == current_level.get_current_map_index() && e.enemy.alive()) n++;
    return n;
}

static double distance_to_nearest_enemy()
{
    double best = 1e9;
    for (const level_enemy_struct& e : current_level.enemies) {
        if (e.map_number != current_level.get_current_map_index() || !e.enemy.alive()) continue;
        // A stomp comes from above: the place to be is over the enemy's head.
        double dx = e.enemy.get_center_int() - player.get_center_int();
        double dy = (e.enemy.get_top_edge_int() - 24) - player.get_middle_int();
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return best;
}

// What a try reached, sent back through a pipe.
struct outcome_struct {
    int entry = 0, pattern = 0;
    int finished = 0, dead = 0;
    int ticks = 0;
    int kill_all_time = -1;
    int enemies_left = 0;
    float energy = 0;
    double score = 0;
    int key[6] = {0, 0, 0, 0, 0, 0};  // the state, coarsely, to keep the beam varied
};

static double score_now(const search_options_struct& o, const proof_result_struct& r)
{
    if (r.finished) return -1e9 + r.ticks;
    double s = 0.01 * r.ticks;                    // of two equal places, the earlier
    s += 200.0 * (player.max_energy - player.energy);  // and the less hurt
    int alive = o.kill ? enemies_alive_on_this_map() : 0;
    if (alive > 0) return s + alive * 1e6 + distance_to_nearest_enemy();
    return s + distance_to_goal(o) * 16.0;
}

static outcome_struct outcome_now(const search_options_struct& o, const proof_run_class& run)
{
    outcome_struct out;
    out.finished = run.result.finished;
    out.dead = run.result.died || run.result.timed_up;
    out.ticks = run.result.ticks;
    out.kill_all_time = run.result.kill_all_time;
    out.enemies_left = run.result.enemies_left;
    out.energy = player.energy;
    out.score = score_now(o, run.result);
    out.key[0] = current_level.get_current_map_index();
    out.key[1] = (int)player.x / 6;
    out.key[2] = (int)player.y / 6;
    out.key[3] = num_of_enemies_left;
    out.key[4] = player.ladder_x != 0;
    out.key[5] = player.on_ground;
    return out;
}

// ---- forked tries -------------------------------------------------------------

static void play_pattern(int p, proof_run_class& run, game_session_class& s)
{
    for (const script_step_struct& step : parse_script(patterns[p]))
        for (int i = 0; i < step.ticks; i++)
            if (!run.tick(s, step.held)) return;
}

static bool write_all(int fd, const void* data, size_t n)
{
    const char* p = (const char*)data;
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= (size_t)k;
    }
    return true;
}

// In a forked copy at the base state: plays the kept script, then tries every
// pattern after it in a fork of its own and writes each outcome to fd.
static void try_entry(int entry, const std::vector<int>& kept, const search_options_struct& o,
                      proof_run_class run, game_session_class& s, int fd)
{
    for (int p : kept) play_pattern(p, run, s);
    for (int p = 0; p < pattern_count; p++) {
        pid_t child = fork();
        if (child == 0) {
            play_pattern(p, run, s);
            outcome_struct out = outcome_now(o, run);
            out.entry = entry;
            out.pattern = p;
            write_all(fd, &out, sizeof out);
            _exit(0);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }
}

// Runs the tries of every kept script, at most o.jobs at once; returns the outcomes.
static std::vector<outcome_struct> try_all(const std::vector<std::vector<int>>& beam,
                                           const search_options_struct& o, const proof_run_class& run,
                                           game_session_class& s)
{
    std::vector<outcome_struct> outcomes;
    size_t next = 0;
    while (next < beam.size()) {
        std::vector<std::pair<pid_t, int>> running;  // child, read end
        for (int j = 0; j < o.jobs && next < beam.size(); j++, next++) {
            int fds[2];
            if (pipe(fds) != 0) {
                perror("pipe");
                exit(1);
            }
            pid_t child = fork();
            if (child == 0) {
                close(fds[0]);
                try_entry((int)next, beam[next], o, run, s, fds[1]);
                _exit(0);
            }
            close(fds[1]);
            running.push_back({child, fds[0]});
        }
        for (auto& r : running) {
            outcome_struct out;
            while (read(r.second, &out, sizeof out) == (ssize_t)sizeof out) outcomes.push_back(out);
            close(r.second);
            waitpid(r.first, nullptr, 0);
        }
    }
    return outcomes;
}

// ---- the script ---------------------------------------------------------------

static std::string held_words(const held_struct& h)
{
    std::string w;
    const std::pair<bool, const char*> words[] = {{h.left, "left"}, {h.right, "right"}, {h.up, "up"},
                                                  {h.down, "down"}, {h.a, "a"},         {h.b, "b"},
                                                  {h.x, "x"},       {h.y, "y"}};
    for (const auto& word : words)
        if (word.first) w += std::string(" ") + word.second;
    return w;
}

static bool same_held(const held_struct& a, const held_struct& b) { return held_words(a) == held_words(b); }

// Steps as script lines, neighbours holding the same buttons merged.
static std::string script_lines(const std::vector<script_step_struct>& steps)
{
    std::vector<script_step_struct> merged;
    for (const script_step_struct& s : steps)
        if (!merged.empty() && same_held(merged.back().held, s.held))
            merged.back().ticks += s.ticks;
        else
            merged.push_back(s);
    std::string out;
    for (const script_step_struct& s : merged) out += std::to_string(s.ticks) + held_words(s.held) + "\n";
    return out;
}

static std::vector<script_step_struct> steps_of(const std::vector<int>& kept)
{
    std::vector<script_step_struct> steps;
    for (int p : kept)
        for (const script_step_struct& s : parse_script(patterns[p])) steps.push_back(s);
    return steps;
}

static bool read_options(int argc, char** argv, search_options_struct& o)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--from" && more) o.from = argv[++i];
        else if (a == "--out" && more) o.out = argv[++i];
        else if (a == "--kill") o.kill = true;
        else if (a == "--goal" && i + 2 < argc) {
            o.has_goal = true;
            o.goal_x = atoi(argv[++i]);
            o.goal_y = atoi(argv[++i]);
        } else if (a == "--beam" && more) o.beam = std::max(1, atoi(argv[++i]));
        else if (a == "--steps" && more) o.steps = std::max(1, atoi(argv[++i]));
        else if (a == "--jobs" && more) o.jobs = std::max(1, atoi(argv[++i]));
        else if (a[0] != '-' && o.level.empty()) o.level = a;
        else return false;
    }
    return !o.level.empty();
}

int main(int argc, char** argv)
{
    search_options_struct o;
    if (!read_options(argc, argv, o)) {
        fprintf(stderr, "usage: find_script LEVEL.lv2 [--from FILE.run] [--out FILE.run] [--kill]\n"
                        "                   [--goal X Y] [--beam N] [--steps N] [--jobs N]\n");
        return 2;
    }
    no_time_limits = false;
    no_killed_em_all = false;
    game_session_class s;
    s.start();
    s.start_level(o.level);

    // The start: the given script, or the countdown.
    std::vector<script_step_struct> prefix;
    if (!o.from.empty()) {
        std::ifstream in(o.from, std::ios::binary);
        if (!in) {
            fprintf(stderr, "find_script: cannot read %s\n", o.from.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        prefix = parse_script(strip_script_comments(text.str(), nullptr));
    }
    proof_run_class run;
    if (o.from.empty()) {
        script_step_struct wait;
        wait.ticks = 0;
        for (held_struct none; game_state == pre_game_state && wait.ticks < 1000; wait.ticks++) run.tick(s, none);
        prefix.push_back(wait);
    } else {
        run.play(prefix, s);
    }
    if (run.over()) fprintf(stderr, "find_script: the start script already ends the run\n");

    std::vector<std::vector<int>> beam(1);
    std::vector<int> best_kept;
    outcome_struct best_seen;
    best_seen.score = 1e18;
    int since_better = 0;
    bool done = run.over();
    for (int step = 0; step < o.steps && !done; step++) {
        std::vector<outcome_struct> outcomes = try_all(beam, o, run, s);
        std::sort(outcomes.begin(), outcomes.end(),
                  [](const outcome_struct& a, const outcome_struct& b) { return a.score < b.score; });
        std::vector<std::vector<int>> next;
        std::vector<outcome_struct> kept_outcomes;
        for (const outcome_struct& out : outcomes) {
            if (out.dead || (int)next.size() >= o.beam) continue;
            bool seen = false;
            for (const outcome_struct& k : kept_outcomes) seen = seen || memcmp(k.key, out.key, sizeof out.key) == 0;
            if (seen) continue;
            std::vector<int> kept = beam[out.entry];
            kept.push_back(out.pattern);
            next.push_back(kept);
            kept_outcomes.push_back(out);
            if (out.finished) break;
        }
        if (next.empty()) {
            fprintf(stderr, "find_script: every try dies\n");
            break;
        }
        const outcome_struct& lead = kept_outcomes[0];
        if (lead.score < best_seen.score - 1.0 || lead.finished) {
            best_seen = lead;
            best_kept = next[0];
            since_better = 0;
        } else if (++since_better > 40) {
            fprintf(stderr, "find_script: no progress for 40 steps; writing the best script found\n");
            break;
        }
        fprintf(stderr, "step %d: %d ticks, score %.1f, enemies left %d, energy %.0f%s\n", step + 1, lead.ticks,
                lead.score, lead.enemies_left, lead.energy, lead.finished ? ", at the exit" : "");
        done = lead.finished;
        beam = next;
    }

    std::string text = "# " + o.level + ": found by find_script\n";
    if (best_seen.finished && o.kill && best_seen.enemies_left == 0) text += "# kills all\n";
    text += script_lines(prefix) + script_lines(steps_of(best_kept));
    if (o.out.empty()) {
        fputs(text.c_str(), stdout);
    } else {
        std::ofstream out(o.out, std::ios::binary);
        out << text;
    }
    fprintf(stderr, "%s after %d ticks", best_seen.finished ? "at the exit" : "not at the exit", best_seen.ticks);
    if (best_seen.kill_all_time >= 0) fprintf(stderr, ", every enemy killed at %d hundredths", best_seen.kill_all_time);
    fprintf(stderr, "\n");
    return best_seen.finished ? 0 : 1;
}
