#pragma once

#include <string_view>

struct Size;
class Text;
class View;

// Writes a hint in a bubble of the art's bubble shapes, at `font`, in balanced lines within the layout's box for them:
// of the widths within the box, the one whose lines read best, with no word left alone on the last line, nor a name, a
// term or a clause parted over two, and, of those that read as well, the narrowest. The frame stays as the layout
// draws it; where the box leaves no wrap whole, the words take the one with the fewest faults.
void writeBubbleWords(View& bubble, std::string_view words, double font);
// The same for words already shown, within `box`, the room that the bubble's layout gives them: `plain` words, not
// markup, may be parted after a clause by a break of their own.
void balanceBubbleWords(Text& words, Size box, bool plain);
