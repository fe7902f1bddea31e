// The building blocks every sound effect is made of: tones and filtered noise
// bursts with envelopes, mixed into one mono track of floats.
#ifndef KELVORAN_TOOLS_SOUNDS_SYNTH_H
#define KELVORAN_TOOLS_SOUNDS_SYNTH_H

#include <cstdint>
#include <vector>

const int sound_rate = 22050;  // samples a second of every effect

enum class wave_kind { sine, triangle, square, saw };
enum class layer_kind { tone, noise };

// One voice of a sound.  Times are in seconds from the start of the sound,
// frequencies in Hz.  A tone glides from f0 to f1; a noise burst is white
// noise through a resonant low-pass whose cut-off glides from f0 to f1.
struct layer_struct {
    layer_kind kind = layer_kind::tone;
    wave_kind wave = wave_kind::sine;
    double start = 0, length = 0.1;
    double f0 = 440, f1 = 440;
    double volume = 1;
    double attack = 0.005;      // linear rise from silence
    double decay = 1;           // time constant of the exponential fall after the attack
    double tremolo_rate = 0;    // Hz of the loudness wobble (0: none)
    double tremolo_depth = 0;   // 0..1
    double resonance = 0.3;     // noise filter: 0 soft .. 0.9 ringing
    uint32_t seed = 1;          // noise generator start (fixed: the same file every build)

    // the same layer with its loudness wobbling at rate Hz
    layer_struct with_tremolo(double rate, double depth) const
    {
        layer_struct l = *this;
        l.tremolo_rate = rate;
        l.tremolo_depth = depth;
        return l;
    }
};

// returns a tone layer (wave from f0 to f1 Hz)
layer_struct tone(wave_kind wave, double start, double length, double f0, double f1,
                  double volume, double attack, double decay);
// returns a noise layer (low-pass cut-off from f0 to f1 Hz)
layer_struct noise(double start, double length, double f0, double f1, double volume,
                   double attack, double decay, double resonance, uint32_t seed);

// One sound effect: its file name under sounds/, its length and its voices.
struct sound_recipe_struct {
    const char* file;
    double length;
    std::vector<layer_struct> layers;
};

// called by the recipe renderer; adds one layer into out (out covers the sound)
void mix_layer(std::vector<float>& out, const layer_struct& layer);
// returns the mixed, unscaled track of a recipe, faded in and out at its ends
std::vector<float> render_recipe(const sound_recipe_struct& recipe);

// The loudest sample after scaling: about -1 dBFS, below the 16-bit full scale.
const double sound_peak_dbfs = -1.0;
// returns the track scaled so its loudest sample sits at sound_peak_dbfs
std::vector<int16_t> normalise_to_pcm16(const std::vector<float>& track);

#endif
