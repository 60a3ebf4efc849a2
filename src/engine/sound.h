#pragma once

#include <string>
#include <string_view>
#include <vector>

// Sounds by name, from "sound/<name>" with the ending .ogg, .wav or .mp3. A missing file or device is silent.
namespace sound {

void playEffect(std::string_view name);
void playMusic(std::string_view name, bool loop = true);  // the music that is playing goes on
void stopMusic();

// Both are on at first. Music that was asked for while off starts when it is switched on.
void setEffectsEnabled(bool enabled);
void setMusicEnabled(bool enabled);
bool areEffectsEnabled();
bool isMusicEnabled();

// What was asked for, audible or not.
const std::string& currentMusic();
const std::vector<std::string>& recentEffects();  // the latest last

}  // namespace sound
