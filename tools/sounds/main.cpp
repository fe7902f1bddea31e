// kelvoran_sounds <folder>: synthesises every sound effect into <folder> as
// 16-bit mono WAV files.  Fails (exit 1) when a file cannot be written or a
// sound would not fit the 16-bit range.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sounds/recipes.h"
#include "tools/sounds/wav.h"

// A sound that reached full scale would clip when mixed; the normaliser never lets it.
static bool fits_below_full_scale(const std::vector<int16_t>& pcm)
{
    for (int16_t s : pcm)
        if (s >= 32767 || s <= -32767) return false;
    return !pcm.empty();
}

static bool all_finite(const std::vector<float>& track)
{
    for (float v : track)
        if (!std::isfinite(v)) return false;
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: kelvoran_sounds <output folder>\n");
        return 1;
    }
    for (const sound_recipe_struct& recipe : sound_recipes()) {
        std::vector<float> track = render_recipe(recipe);
        if (!all_finite(track)) {
            fprintf(stderr, "kelvoran_sounds: %s does not render to finite samples\n", recipe.file);
            return 1;
        }
        std::vector<int16_t> pcm = normalise_to_pcm16(track);
        if (!fits_below_full_scale(pcm)) {
            fprintf(stderr, "kelvoran_sounds: %s is silent or reaches full scale\n", recipe.file);
            return 1;
        }
        std::string path = std::string(argv[1]) + "/" + recipe.file;
        if (write_wav(path, pcm, sound_rate) != 0) {
            fprintf(stderr, "kelvoran_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
