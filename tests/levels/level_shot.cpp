// level_shot: plays a level's script and saves the composed frame at the
// ticks asked for, to look at a level as it plays.
//
//   level_shot LEVEL.lv2 SCRIPT.run OUT_PREFIX TICK [TICK ...]
//
// writes OUT_PREFIX_TICK.bmp for each tick (the frame after that many ticks
// of the script); a tick past the script's end holds nothing more.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/logic.h"
#include "tests/levels/level_proof.h"
#include "world/camera.h"
#include "world/player.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: level_shot LEVEL.lv2 SCRIPT.run OUT_PREFIX TICK [TICK ...]\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        fprintf(stderr, "level_shot: cannot read %s\n", argv[2]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<int> shots;
    for (int i = 4; i < argc; i++) shots.push_back(atoi(argv[i]));
    std::sort(shots.begin(), shots.end());

    game_session_class s;
    s.compose_frames = true;
    s.start();
    s.start_level(argv[1]);
    std::vector<script_step_struct> steps = parse_script(strip_script_comments(text.str(), nullptr));
    proof_run_class run;
    int tick = 0;
    size_t step = 0, shot = 0;
    int left_in_step = steps.empty() ? 0 : steps[0].ticks;
    while (shot < shots.size()) {
        held_struct held;
        while (step < steps.size() && left_in_step == 0 && ++step < steps.size()) left_in_step = steps[step].ticks;
        if (step < steps.size() && left_in_step > 0) {
            held = steps[step].held;
            left_in_step--;
        }
        if (run.over()) s.tick(held);
        else run.tick(s, held);
        tick++;
        for (; shot < shots.size() && shots[shot] == tick; shot++) {
            std::string name = std::string(argv[3]) + "_" + std::to_string(tick) + ".bmp";
            save_bitmap(name.c_str(), s.frame(), nullptr);
            printf("%s: player %.0f %.0f, camera %.0f %.0f, state %d\n", name.c_str(), player.x, player.y, camera.x, camera.y,
                   game_state);
        }
    }
    return 0;
}
