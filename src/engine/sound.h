#pragma once

#include <string>
#include <string_view>
#include <vector>

// Sounds by name: "sound/<name>" with the ending .ogg, .wav or .mp3 where there is such a file, else the effect or tune
// that res/sound describes. Nothing is heard, rendered or opened until the host opens the device; a missing file,
// recipe or device is silent.
namespace sound {

// The host's call, once it knows that it may make a noise: tests and scripts never make it.
void openDevice();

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
bool isMusicHeard();                              // whether the device plays the current music

}  // namespace sound
