#pragma once

// The host's one sound switch: muted, neither music nor effects are heard.
namespace AudioMgr {

bool getMuteFlag();
void setMuteFlag(bool muted);

}  // namespace AudioMgr
