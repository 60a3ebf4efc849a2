#pragma once

// The host's one sound switch: muted, neither music nor effects are heard.
namespace AudioMgr {

bool getMuteFlag();
void setMuteFlag(bool muted);

// The background music is silent while a voice message plays; resuming leaves it off when the player muted the sound
// meanwhile.
void pauseMusic();
void resumeMusic();

}  // namespace AudioMgr
