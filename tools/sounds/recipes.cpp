// Each effect is a short list of layers: tones (wave, start, length, glide
// from-to Hz, volume, attack, decay) and noise bursts (start, length, filter
// cut-off from-to Hz, volume, attack, decay, resonance, seed).
#include "tools/sounds/recipes.h"

using W = wave_kind;

// Notes used by the jingles.
static const double C5 = 523.25, E5 = 659.26, Fs5 = 739.99, G5 = 783.99, A5 = 880.0;
static const double B5 = 987.77, C6 = 1046.5, E6 = 1318.5, G6 = 1568.0;

// A struck metal bar or bell: partials at the given ratios, the higher ones quieter and shorter.
static void add_strike(std::vector<layer_struct>& layers, double start, double length, double f,
                       const std::vector<double>& ratios, double volume, double decay)
{
    double v = volume, d = decay;
    for (double r : ratios) {
        layers.push_back(tone(W::sine, start, length, f * r, f * r, v, 0.001, d));
        v *= 0.6;
        d *= 0.7;
    }
}

// A plain note of the menu jingles: a wave with a quiet octave above for brightness.
static void add_note(std::vector<layer_struct>& layers, W wave, double start, double length, double f,
                     double volume, double decay)
{
    layers.push_back(tone(wave, start, length, f, f, volume, 0.004, decay));
    layers.push_back(tone(W::sine, start, length, 2 * f, 2 * f, volume * 0.25, 0.004, decay * 0.6));
}

static sound_recipe_struct menu_pop()
{
    return {"pop.wav", 0.12, {
        tone(W::sine, 0.0, 0.12, 1200, 380, 1.0, 0.002, 0.035),
        noise(0.0, 0.02, 4000, 1500, 0.3, 0.001, 0.006, 0.2, 3),
    }};
}

// Pause steps down, unpause steps back up.
static sound_recipe_struct two_steps(const char* file, double first, double second)
{
    sound_recipe_struct r{file, 0.32, {}};
    add_note(r.layers, W::triangle, 0.0, 0.12, first, 0.8, 0.08);
    add_note(r.layers, W::triangle, 0.13, 0.19, second, 0.8, 0.09);
    return r;
}

static sound_recipe_struct start_game()
{
    sound_recipe_struct r{"start_game.wav", 0.7, {}};
    const double notes[] = {G5, C6, E6};
    for (int i = 0; i < 3; i++) add_note(r.layers, W::square, 0.08 * i, 0.09, notes[i], 0.35, 0.07);
    add_note(r.layers, W::square, 0.24, 0.46, G6, 0.35, 0.2);
    r.layers.push_back(tone(W::triangle, 0.24, 0.46, G5, G5, 0.4, 0.01, 0.25));
    return r;
}

// Kill sounds: wet squishes, each a noise burst whose cut-off drops, over a falling thump.
static std::vector<sound_recipe_struct> splats()
{
    return {
        {"splat1.wav", 0.30, {
            noise(0.0, 0.30, 2500, 250, 1.0, 0.003, 0.09, 0.5, 101),
            tone(W::sine, 0.0, 0.20, 220, 70, 0.6, 0.003, 0.06),
        }},
        {"splat2.wav", 0.40, {  // a double squish
            noise(0.0, 0.18, 1800, 400, 0.9, 0.002, 0.05, 0.6, 202),
            noise(0.12, 0.28, 1200, 180, 0.8, 0.01, 0.08, 0.7, 203),
            tone(W::sine, 0.0, 0.25, 160, 55, 0.5, 0.003, 0.07),
        }},
        {"splat3.wav", 0.25, {  // short and bright
            noise(0.0, 0.25, 4000, 600, 1.0, 0.001, 0.05, 0.3, 303),
            tone(W::triangle, 0.0, 0.12, 300, 120, 0.4, 0.002, 0.04),
        }},
        {"splat5.wav", 0.45, {  // a heavy, ringing gloop
            noise(0.0, 0.45, 1500, 120, 1.0, 0.008, 0.14, 0.85, 505),
            tone(W::sine, 0.02, 0.35, 140, 45, 0.7, 0.005, 0.1).with_tremolo(18, 0.5),
        }},
        {"splat8.wav", 0.35, {  // a slap, then a gurgle
            noise(0.0, 0.06, 5000, 2000, 0.8, 0.001, 0.02, 0.2, 808),
            noise(0.03, 0.32, 900, 200, 0.9, 0.01, 0.09, 0.75, 809).with_tremolo(30, 0.6),
            tone(W::sine, 0.0, 0.15, 260, 90, 0.5, 0.002, 0.05),
        }},
    };
}

// The kill sound without blood: a cartoon poof, air rushing out and settling.
static sound_recipe_struct poof()
{
    return {"destroy.wav", 0.42, {
        noise(0.0, 0.16, 500, 2500, 1.0, 0.03, 0.2, 0.2, 1001),
        noise(0.10, 0.32, 2500, 400, 0.9, 0.01, 0.1, 0.2, 1002),
        tone(W::sine, 0.0, 0.20, 180, 90, 0.3, 0.01, 0.08),
    }};
}

static sound_recipe_struct one_up()
{
    sound_recipe_struct r{"1-up.wav", 0.56, {}};
    const double notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; i++) add_note(r.layers, W::square, 0.055 * i, 0.08, notes[i], 0.3, 0.06);
    add_note(r.layers, W::square, 0.275, 0.285, G6, 0.3, 0.12);
    return r;
}

// Three shakes of a key ring: inharmonic partials, each with a tiny tick.
static sound_recipe_struct key_jingle()
{
    sound_recipe_struct r{"pickup_key.wav", 0.4, {}};
    const double metal[] = {1.0, 1.47, 2.09, 2.56};
    const double starts[] = {0.0, 0.06, 0.13};
    const double bars[] = {1800, 2150, 1950};
    for (int i = 0; i < 3; i++) {
        add_strike(r.layers, starts[i], 0.27, bars[i], {metal[0], metal[1], metal[2], metal[3]}, 0.6, 0.07);
        r.layers.push_back(noise(starts[i], 0.02, 7000, 5000, 0.3, 0.001, 0.005, 0.1, 40 + i));
    }
    return r;
}

static sound_recipe_struct door_open()
{
    return {"door_open.wav", 0.5, {
        noise(0.0, 0.03, 5000, 2000, 0.6, 0.001, 0.008, 0.2, 51),            // the latch
        tone(W::saw, 0.03, 0.45, 180, 260, 0.45, 0.05, 0.4).with_tremolo(22, 0.7),  // the creak
        tone(W::sine, 0.03, 0.45, 360, 520, 0.15, 0.05, 0.3),
    }};
}

static sound_recipe_struct door_close()
{
    return {"door_close.wav", 0.35, {
        tone(W::sine, 0.0, 0.30, 110, 45, 1.0, 0.003, 0.08),                 // the thud
        noise(0.0, 0.10, 800, 150, 0.6, 0.002, 0.04, 0.4, 61),
        noise(0.08, 0.03, 6000, 3000, 0.35, 0.001, 0.008, 0.2, 62),           // the latch
    }};
}

// A locked door: the handle rattles against a low buzz.
static sound_recipe_struct door_locked()
{
    sound_recipe_struct r{"door_locked.wav", 0.4, {
        tone(W::square, 0.0, 0.38, 98, 92, 0.45, 0.005, 0.5).with_tremolo(24, 0.9),
        tone(W::saw, 0.0, 0.38, 147, 139, 0.25, 0.005, 0.4),
    }};
    for (int i = 0; i < 4; i++)
        r.layers.push_back(noise(0.08 * i, 0.04, 4500, 2500, 0.5, 0.001, 0.01, 0.5, 70 + i));
    return r;
}

// A cash register: the drawer's clack, then two rings of the bell.
static sound_recipe_struct ching()
{
    sound_recipe_struct r{"ching.wav", 0.75, {
        noise(0.0, 0.04, 6000, 3000, 0.6, 0.001, 0.01, 0.2, 81),
    }};
    add_strike(r.layers, 0.03, 0.72, 2093, {1.0, 2.0, 2.76, 4.07}, 0.8, 0.25);
    add_strike(r.layers, 0.10, 0.65, 2637, {1.0, 2.0, 2.76}, 0.6, 0.22);
    return r;
}

// The heart: two soft sine notes a fifth apart.
static sound_recipe_struct heart_chime()
{
    sound_recipe_struct r{"crappy_heart_sound.wav", 0.6, {}};
    r.layers.push_back(tone(W::sine, 0.0, 0.3, A5, A5, 0.7, 0.01, 0.12));
    r.layers.push_back(tone(W::sine, 0.0, 0.3, 2 * A5, 2 * A5, 0.15, 0.01, 0.06));
    r.layers.push_back(tone(W::sine, 0.15, 0.45, E6, E6, 0.7, 0.01, 0.16));
    r.layers.push_back(tone(W::sine, 0.15, 0.45, 2 * E6, 2 * E6, 0.15, 0.01, 0.08));
    return r;
}

static sound_recipe_struct jump()
{
    return {"jump.wav", 0.18, {
        tone(W::square, 0.0, 0.18, 280, 900, 0.4, 0.003, 0.1),
        tone(W::triangle, 0.0, 0.18, 280, 900, 0.5, 0.003, 0.1),
    }};
}

std::vector<sound_recipe_struct> sound_recipes()
{
    std::vector<sound_recipe_struct> all = {
        menu_pop(),
        two_steps("pause.wav", B5, Fs5),
        start_game(),
        two_steps("unpause.wav", Fs5, B5),
    };
    for (const sound_recipe_struct& s : splats()) all.push_back(s);
    for (const sound_recipe_struct& s : {poof(), one_up(), key_jingle(), door_open(), door_close(),
                                         door_locked(), ching(), heart_chime(), jump()})
        all.push_back(s);
    return all;
}
