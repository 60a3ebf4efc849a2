#pragma once

#include <string_view>

class Text;
class View;

// Writes a hint in a bubble of the art's bubble shapes, at `font`, in balanced lines as a lesson's card wraps its
// words: the narrowest box, up to the layout's width for them, that keeps them in as many lines of like length, with no
// word left alone on the last line nor a name or a term broken over two. Where only a wider box keeps them so, the
// frame grows as much, away from its tail, which stays where it ends.
void writeBubbleWords(View& bubble, std::string_view words, double font);
// The same for words that the bubble's frame holds already, in a box of the layout's: `plain` words, not markup, may be
// parted after a clause by a break of their own.
void balanceBubbleWords(View& bubble, Text& words, bool plain);
