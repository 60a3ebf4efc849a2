#pragma once

class Text;

// A name too long for its room is drawn narrower at its full size, down to `narrowest` of its width, so that it reads
// as the equal of the names beside it; only one too long even for that shrinks as well.
void narrowToFit(Text& name, double room, double narrowest = 0.72);
