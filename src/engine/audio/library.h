#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/score.h"
#include "engine/audio/synth.h"

// The sounds that the game makes itself: effects from res/sound/effects/*.json, tunes from res/sound/music/*.json.
namespace audio {

// Every effect by name. A file that cannot be read throws, naming it.
std::map<std::string, EffectRecipe> readEffectRecipes();

// The tune of that name, or of the tune that its `like` names; none when no file has the name.
std::optional<Score> readScore(std::string_view name);
std::vector<std::string> scoreNames();

}  // namespace audio
