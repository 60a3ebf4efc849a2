#pragma once

#include <string_view>

class Node;
class Text;

// Centres the mark on the run of blanks that follows `lead` on the label's first line, as a label that leaves room
// for a number or an icon in its words asks. The mark and the label share a parent.
void placeInGap(Text& label, Node& mark, std::string_view lead);
