// The recipe of every sound effect the game plays, by file name.
#ifndef KELVORAN_TOOLS_SOUNDS_RECIPES_H
#define KELVORAN_TOOLS_SOUNDS_RECIPES_H

#include <vector>

#include "tools/sounds/synth.h"

// called by the sound tool and its tests; returns every effect, in a fixed order
std::vector<sound_recipe_struct> sound_recipes();

#endif
