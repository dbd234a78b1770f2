// Effects: the recipe of every sound effect the game plays by name, with its loudness
// category and number of variants (an entry of the sound table draws one variant per play).
#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace soundsynth {

struct EffectRecipe {
  std::string name;      // the name the game plays
  std::string category;  // loudness category (Loudness.h)
  int variants;          // 1: file <name>; more: <name>_1 .. <name>_N
  std::string use;       // when the game plays it
  std::function<Mono(Rng&, int variant)> make;
};

// Fixed effects, weapon and object sounds, movement, then the voice effects in their male
// (no prefix) and female ("F" prefix) forms.
std::vector<EffectRecipe> EffectRecipes();

}  // namespace soundsynth
