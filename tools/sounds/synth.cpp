// Oscillators, a noise generator, a state-variable filter and envelopes.
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>

static const double two_pi = 6.283185307179586;
static const double edge_fade = 0.004;  // seconds of fade at every layer's end: no clicks

layer_struct tone(wave_kind wave, double start, double length, double f0, double f1,
                  double volume, double attack, double decay)
{
    layer_struct l;
    l.kind = layer_kind::tone;
    l.wave = wave;
    l.start = start;
    l.length = length;
    l.f0 = f0;
    l.f1 = f1;
    l.volume = volume;
    l.attack = attack;
    l.decay = decay;
    return l;
}

layer_struct noise(double start, double length, double f0, double f1, double volume,
                   double attack, double decay, double resonance, uint32_t seed)
{
    layer_struct l = tone(wave_kind::sine, start, length, f0, f1, volume, attack, decay);
    l.kind = layer_kind::noise;
    l.resonance = resonance;
    l.seed = seed;
    return l;
}

// A small xorshift generator: the same seed gives the same noise everywhere.
class noise_class {
public:
    explicit noise_class(uint32_t seed) : state(seed ? seed : 1) {}
    // returns white noise in -1..1
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double)state / 2147483648.0 - 1.0;
    }
private:
    uint32_t state;
};

// Resonant low-pass in the trapezoidal state-variable form: stable at every
// cut-off and resonance, so a sweep can never blow up.
class low_pass_class {
public:
    explicit low_pass_class(double resonance) : damping(2.0 * (1.0 - std::clamp(resonance, 0.0, 0.95))) {}
    double next(double in, double cutoff)
    {
        double g = std::tan(0.5 * two_pi * std::clamp(cutoff, 10.0, 0.45 * sound_rate) / sound_rate);
        double a1 = 1.0 / (1.0 + g * (g + damping));
        double a2 = g * a1, a3 = g * a2;
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v2;
    }
private:
    double damping;
    double ic1 = 0, ic2 = 0;
};

static double wave_value(wave_kind wave, double phase)
{
    double p = phase - std::floor(phase);
    switch (wave) {
    case wave_kind::sine: return std::sin(two_pi * p);
    case wave_kind::triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case wave_kind::square: return p < 0.5 ? 1 : -1;
    case wave_kind::saw: return 2 * p - 1;
    }
    return 0;
}

// Loudness at time t into a layer: attack, exponential fall, wobble and a short fade at the end.
static double envelope(const layer_struct& l, double t)
{
    double e = t < l.attack ? t / l.attack : std::exp(-(t - l.attack) / l.decay);
    double left = l.length - t;
    if (left < edge_fade) e *= std::max(0.0, left / edge_fade);
    if (l.tremolo_rate > 0)
        e *= 1.0 - l.tremolo_depth * 0.5 * (1.0 - std::cos(two_pi * l.tremolo_rate * t));
    return e;
}

// Exponential glide: equal pitch steps in equal times.
static double glide(const layer_struct& l, double t)
{
    double k = std::clamp(t / l.length, 0.0, 1.0);
    return l.f0 * std::pow(l.f1 / l.f0, k);
}

void mix_layer(std::vector<float>& out, const layer_struct& l)
{
    int first = (int)std::lround(l.start * sound_rate);
    int count = (int)std::lround(l.length * sound_rate);
    double phase = 0;
    noise_class random(l.seed);
    low_pass_class filter(l.resonance);
    for (int i = 0; i < count && first + i < (int)out.size(); i++) {
        if (first + i < 0) continue;
        double t = (double)i / sound_rate;
        double f = glide(l, t);
        double v;
        if (l.kind == layer_kind::tone) {
            v = wave_value(l.wave, phase);
            phase += f / sound_rate;
        } else {
            v = filter.next(random.next(), f);
        }
        out[first + i] += (float)(v * l.volume * envelope(l, t));
    }
}

std::vector<float> render_recipe(const sound_recipe_struct& recipe)
{
    std::vector<float> out((size_t)std::lround(recipe.length * sound_rate), 0.0f);
    for (const layer_struct& l : recipe.layers) mix_layer(out, l);
    // The whole sound starts and ends in silence whatever its layers do.
    int fade = (int)(edge_fade * sound_rate);
    for (int i = 0; i < fade && i < (int)out.size(); i++) {
        float k = (float)i / fade;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
    return out;
}

std::vector<int16_t> normalise_to_pcm16(const std::vector<float>& track)
{
    float peak = 0;
    for (float v : track) peak = std::max(peak, std::fabs(v));
    double scale = peak > 0 ? std::pow(10.0, sound_peak_dbfs / 20.0) * 32767.0 / peak : 0;
    std::vector<int16_t> pcm(track.size());
    for (size_t i = 0; i < track.size(); i++) pcm[i] = (int16_t)std::lround(track[i] * scale);
    return pcm;
}
