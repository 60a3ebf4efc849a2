#pragma once

#include "ui/game_effect.h"

// The round fight button, the red disc of the stage's detail and of the line-up, plays its crossed swords in the
// upper part of its face, over the two lines of its words, which so keep their size within the face.
inline void addFightDiscSwords(GameEffect::Target button) {
    constexpr double scale = 0.7;
    constexpr Vec2 atTheFacesTop{90, 127};
    GameEffect::addButtonFightEffect(button, scale, atTheFacesTop);
}
