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
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/ramp.h"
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

// The walking distance to the goal, in moves between cells, over a model of
// how the bear gets about: a state is a cell (the one the bear's feet are in)
// and how many cells it may still rise (4 when it stands on something or
// climbs, less as a jump rises, 0 once it falls). Sideways moves keep the
// rise, up moves spend one (free on ladders) and stop at ceilings, down moves
// fall (not through a top face unless it is a ladder).
const int jump_cells = 4;
const int far_away = 1 << 28;

struct cell_model_struct {
    int w = 0, h = 0;
    std::vector<int> code;
    std::vector<char> ramp;  // on or just over a ramp's surface

    void read_current_map()
    {
        w = get_map_width();
        h = get_map_height();
        code.assign((size_t)w * h, 0);
        ramp.assign((size_t)w * h, 0);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) code[(size_t)r * w + c] = block_type_at(c * 16 + 8, r * 16 + 8);
        for (const ramp_class& rp : current_map.ramps) {
            int dx = rp.get_top_map_x() - rp.get_bottom_map_x();
            if (dx == 0) continue;
            for (int c = rp.get_left_edge() / 16; c <= rp.get_right_edge() / 16; c++) {
                float y = rp.get_bottom_map_y() +
                          (c * 16 + 8 - rp.get_bottom_map_x()) * (float)(rp.get_top_map_y() - rp.get_bottom_map_y()) / dx;
                int row = (int)y / 16;
                for (int r = row - 1; r <= row; r++)
                    if (inside(c, r)) ramp[(size_t)r * w + c] = 1;
            }
        }
    }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < h; }
    int at(int c, int r) const { return inside(c, r) ? code[(size_t)r * w + c] : 0; }
    bool blocked(int c, int r) const
    {
        if (!inside(c, r)) return true;
        int k = at(c, r);
        return is_platform_block(k) && is_ceiling_block(k) && is_left_wall_block(k) && is_right_wall_block(k);
    }
    bool ladder(int c, int r) const { return at(c, r) == ladder_block; }
    bool supported(int c, int r) const
    {
        return ladder(c, r) || ramp[(size_t)r * w + c] || (inside(c, r + 1) && is_platform_block(at(c, r + 1)));
    }
    int state(int c, int r, int rise) const
    {
        if (supported(c, r)) rise = jump_cells;
        return ((r * w) + c) * (jump_cells + 1) + rise;
    }
    // the states one move from (c, r, rise)
    void moves(int c, int r, int rise, std::vector<int>& out) const
    {
        out.clear();
        for (int dc : {-1, 1})
            if (!blocked(c + dc, r)) out.push_back(state(c + dc, r, rise));
        bool climbing = ladder(c, r) || ladder(c, r - 1);
        if (!blocked(c, r - 1) && (rise > 0 || climbing) && (!is_ceiling_block(at(c, r - 1)) || ladder(c, r - 1)))
            out.push_back(state(c, r - 1, climbing ? jump_cells : rise - 1));
        if (!blocked(c, r + 1) && (!is_platform_block(at(c, r + 1)) || ladder(c, r + 1)))
            out.push_back(state(c, r + 1, ladder(c, r + 1) ? jump_cells : 0));
    }
};

// The moves of the current map reversed, and the distance fields searched
// from goals over them (one search from a goal gives every state's distance).
class distance_model_class {
public:
    // returns the moves from the bear's state to the nearest of the cells
    int distance(int key, const std::vector<std::pair<int, int>>& goal_cells)
    {
        refresh();
        std::map<int, std::vector<int>>::iterator f = fields.find(key);
        if (f == fields.end()) f = fields.emplace(key, field_from(goal_cells)).first;
        const std::vector<int>& field = f->second;
        int c = player.get_center_int() / 16, r = (player.get_bottom_edge_int() - 1) / 16;
        if (!model.inside(c, r)) return far_away;
        int rise = 0;
        if (player.on_ground || player.ladder_x != 0) {
            rise = jump_cells;
        } else if (player.y_velocity < 0) {
            float v = -player.y_velocity;
            rise = std::min(jump_cells, (int)(v * v / 0.3f / 16));
        }
        int best = far_away;
        for (int k = rise; k >= 0 && best == far_away; k--) best = std::min(best, field[model.state(c, r, k)]);
        return best;
    }
    const cell_model_struct& cells()
    {
        refresh();
        return model;
    }

private:
    int map_index = -1;
    cell_model_struct model;
    std::vector<std::vector<int>> into;
    std::map<int, std::vector<int>> fields;

    void refresh()
    {
        if (map_index == current_level.get_current_map_index()) return;
        map_index = current_level.get_current_map_index();
        fields.clear();
        model.read_current_map();
        const cell_model_struct& m = model;
        into.assign((size_t)m.w * m.h * (jump_cells + 1), std::vector<int>());
        std::vector<int> next;
        for (int r = 0; r < m.h; r++)
            for (int c = 0; c < m.w; c++) {
                if (m.blocked(c, r)) continue;
                for (int rise = 0; rise <= jump_cells; rise++) {
                    int from = m.state(c, r, rise);
                    if (from % (jump_cells + 1) != rise) continue;  // a supported cell has one state
                    m.moves(c, r, rise, next);
                    for (int to : next) into[to].push_back(from);
                }
            }
    }
    std::vector<int> field_from(const std::vector<std::pair<int, int>>& goal_cells) const
    {
        std::vector<int> dist(into.size(), far_away);
        std::queue<int> open;
        for (const std::pair<int, int>& g : goal_cells) {
            if (!model.inside(g.first, g.second)) continue;
            for (int rise = 0; rise <= jump_cells; rise++) {
                int s = ((g.second * model.w) + g.first) * (jump_cells + 1) + rise;
                if (dist[s] == 0) continue;
                dist[s] = 0;
                open.push(s);
            }
        }
        while (!open.empty()) {
            int s = open.front();
            open.pop();
            for (int from : into[s])
                if (dist[from] == far_away) {
                    dist[from] = dist[s] + 1;
                    open.push(from);
                }
        }
        return dist;
    }
};

static distance_model_class distances;

static int distance_to_goal(const search_options_struct& o)
{
    std::vector<std::pair<int, int>> goal;
    if (o.has_goal) {
        goal.push_back({o.goal_x / 16, o.goal_y / 16});
    } else {
        const cell_model_struct& m = distances.cells();
        for (int r = 0; r < m.h; r++)
            for (int c = 0; c < m.w; c++)
                if (m.at(c, r) == exit_block) goal.push_back({c, r});
    }
    return distances.distance(-1, goal);
}

static int enemies_alive_on_this_map()
{
    int n = 0;
    for (const level_enemy_struct& e : current_level.enemies)
        if (e.map_number == current_level.get_current_map_index() && e.enemy.alive()) n++;
    return n;
}

// Moves to the nearest living enemy of the map: to the cell over its head,
// where a stomp comes from.
static int distance_to_nearest_enemy()
{
    int best = far_away;
    for (level_enemy_struct& e : current_level.enemies) {
        if (e.map_number != current_level.get_current_map_index() || !e.enemy.alive()) continue;
        int c = e.enemy.get_center_int() / 16, r = (e.enemy.get_top_edge_int() - 8) / 16;
        best = std::min(best, distances.distance(r * 1000 + c, {{c, r}}));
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
    int most_in_one_tick = 0, longest_chain = 0;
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
    if (alive > 0) return s + alive * 1e6 + std::min(distance_to_nearest_enemy(), 100000) * 16.0;
    int d = distance_to_goal(o);
    if (d == far_away) d = 100000;  // nowhere the model reaches the goal from
    return s + d * 16.0;
}

static outcome_struct outcome_now(const search_options_struct& o, const proof_run_class& run)
{
    outcome_struct out;
    out.finished = run.result.finished;
    out.dead = run.result.died || run.result.timed_up;
    // With --kill the exit counts only once no enemy is left.
    if (o.kill && run.result.finished && num_of_enemies_left > 0) out.dead = 1;
    out.ticks = run.result.ticks;
    out.kill_all_time = run.result.kill_all_time;
    out.enemies_left = run.result.enemies_left;
    out.energy = player.energy;
    out.most_in_one_tick = run.result.most_in_one_tick;
    out.longest_chain = run.result.longest_chain;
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

// Plays the start: the given script, or the countdown with nothing held.
// returns false when the script cannot be read
static bool play_the_start(const search_options_struct& o, proof_run_class& run, game_session_class& s,
                           std::vector<script_step_struct>& prefix)
{
    if (o.from.empty()) {
        script_step_struct wait;
        wait.ticks = 0;
        for (held_struct none; game_state == pre_game_state && wait.ticks < 1000; wait.ticks++) run.tick(s, none);
        prefix.push_back(wait);
        return true;
    }
    std::ifstream in(o.from, std::ios::binary);
    if (!in) {
        fprintf(stderr, "find_script: cannot read %s\n", o.from.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    prefix = parse_script(strip_script_comments(text.str(), nullptr));
    run.play(prefix, s);
    if (run.over()) fprintf(stderr, "find_script: the start script already ends the run\n");
    return true;
}

// The best new states of one step: the outcomes by score, dead ones and
// repeats of a kept state left out, at most o.beam, ending at the first finish.
static void keep_the_best(std::vector<outcome_struct>& outcomes, const std::vector<std::vector<int>>& beam,
                          const search_options_struct& o, std::vector<std::vector<int>>& next,
                          std::vector<outcome_struct>& kept_outcomes)
{
    std::sort(outcomes.begin(), outcomes.end(),
              [](const outcome_struct& a, const outcome_struct& b) { return a.score < b.score; });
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
}

// The beam search from the start; best_kept gets the patterns of the best
// state found, best_seen what it reached.
static void search(const search_options_struct& o, const proof_run_class& run, game_session_class& s,
                   std::vector<int>& best_kept, outcome_struct& best_seen)
{
    std::vector<std::vector<int>> beam(1);
    best_seen.score = 1e18;
    int since_better = 0;
    for (int step = 0; step < o.steps && !run.over(); step++) {
        std::vector<outcome_struct> outcomes = try_all(beam, o, run, s);
        std::vector<std::vector<int>> next;
        std::vector<outcome_struct> kept_outcomes;
        keep_the_best(outcomes, beam, o, next, kept_outcomes);
        if (next.empty()) {
            fprintf(stderr, "find_script: every try dies\n");
            return;
        }
        const outcome_struct& lead = kept_outcomes[0];
        if (lead.score < best_seen.score - 1.0 || lead.finished) {
            best_seen = lead;
            best_kept = next[0];
            since_better = 0;
        } else if (++since_better > 40) {
            fprintf(stderr, "find_script: no progress for 40 steps; writing the best script found\n");
            return;
        }
        fprintf(stderr, "step %d: %d ticks, score %.1f, enemies left %d, energy %.0f%s\n", step + 1, lead.ticks,
                lead.score, lead.enemies_left, lead.energy, lead.finished ? ", at the exit" : "");
        if (lead.finished) return;
        beam = next;
    }
}

// The whole script with its claim lines, to the --out file or standard output.
static void write_script(const search_options_struct& o, const std::vector<script_step_struct>& prefix,
                         const std::vector<int>& best_kept, const outcome_struct& best_seen)
{
    std::string text = "# " + o.level + ": found by find_script\n";
    if (best_seen.finished && o.kill && best_seen.enemies_left == 0) text += "# kills all\n";
    // The awards the game shows: a multi-kill of 3 or more, a chain of 5 or more.
    if (best_seen.finished && best_seen.most_in_one_tick >= 3)
        text += "# multi-kill " + std::to_string(best_seen.most_in_one_tick) + "\n";
    if (best_seen.finished && best_seen.longest_chain >= 5)
        text += "# chain " + std::to_string(best_seen.longest_chain) + "\n";
    text += script_lines(prefix) + script_lines(steps_of(best_kept));
    if (o.out.empty()) {
        fputs(text.c_str(), stdout);
    } else {
        std::ofstream out(o.out, std::ios::binary);
        out << text;
    }
    fprintf(stderr, "%s after %d ticks", best_seen.finished ? "at the exit" : "not at the exit", best_seen.ticks);
    if (best_seen.kill_all_time >= 0) fprintf(stderr, ", every enemy killed at %d hundredths", best_seen.kill_all_time);
    fprintf(stderr, "; the largest multi-kill %d, the longest chain %d\n", best_seen.most_in_one_tick,
            best_seen.longest_chain);
}

int main(int argc, char** argv)
{
    search_options_struct o;
    if (!read_options(argc, argv, o)) {
        fprintf(stderr, "usage: find_script LEVEL.lv2 [--from FILE.run] [--out FILE.run] [--kill]\n"
                        "                   [--goal X Y] [--beam N] [--steps N] [--jobs N]\n");
        return 2;
    }
    // As the proof plays: the time limit in force, the all-killed award counted.
    no_time_limits = false;
    no_killed_em_all = false;
    game_session_class s;
    s.start();
    s.start_level(o.level);

    proof_run_class run;
    std::vector<script_step_struct> prefix;
    if (!play_the_start(o, run, s, prefix)) return 1;
    std::vector<int> best_kept;
    outcome_struct best_seen;
    best_seen.finished = run.result.finished;
    search(o, run, s, best_kept, best_seen);
    write_script(o, prefix, best_kept, best_seen);
    return best_seen.finished ? 0 : 1;
}
