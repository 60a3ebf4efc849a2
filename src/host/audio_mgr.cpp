/*
 * Switches sound for the host and remembers whether a pause, not the player, turned the music off.
 */
#include "host/audio_mgr.h"

#include <utility>

#include "base/state.h"
#include "engine/sound.h"

namespace {

struct MusicPause {
    static constexpr Scope scope = Scope::Process;
    bool paused = false;
};

}  // namespace

namespace AudioMgr {

bool getMuteFlag() { return !sound::areEffectsEnabled() && !sound::isMusicEnabled(); }

void setMuteFlag(bool muted) {
    // Forgets a pending pause, so a later resumeMusic() cannot undo the player's choice.
    state<MusicPause>().paused = false;
    sound::setEffectsEnabled(!muted);
    sound::setMusicEnabled(!muted);
}

void pauseMusic() {
    // Music already off is not marked as paused.
    if (!sound::isMusicEnabled()) return;
    state<MusicPause>().paused = true;
    sound::setMusicEnabled(false);
}

void resumeMusic() {
    if (std::exchange(state<MusicPause>().paused, false)) sound::setMusicEnabled(true);
}

}  // namespace AudioMgr
