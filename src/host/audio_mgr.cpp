#include "host/audio_mgr.h"

#include "engine/sound.h"

namespace AudioMgr {

bool getMuteFlag() { return !sound::areEffectsEnabled() && !sound::isMusicEnabled(); }

void setMuteFlag(bool muted) {
    sound::setEffectsEnabled(!muted);
    sound::setMusicEnabled(!muted);
}

}  // namespace AudioMgr
