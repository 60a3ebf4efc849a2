#pragma once

#include "engine/sound.h"
#include "engine/widgets/widget.h"

namespace GameSound {

inline void PlaySound(std::string_view name) { sound::playEffect(name); }
// `onTap` plays it unasked.
inline void PlayButtonDefault() { PlaySound(feedback::click.sound); }

}  // namespace GameSound
