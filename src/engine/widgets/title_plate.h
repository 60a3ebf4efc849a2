#pragma once

#include <span>

#include "engine/geometry.h"

// Whether a title's words peek out above a dialog drawn over them: the top edge of one of its frames runs across them,
// or just under them, its sides reaching past theirs, and no frame hides them whole; as the title of a box peeking
// above the ribbon of a question asked over it, which reads as a torn label, or standing on the frame of a notice of
// about its size, which reads as a second title over the notice's own. In world coordinates.
bool peeksAboveFrames(const Rect& words, std::span<const Rect> frames);
