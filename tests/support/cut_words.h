#pragma once

#include <vector>

class Node;
class Text;

// The words drawn before the dialog that holds `cover`, out of it, whose line the sides of the dialog's frames run
// across, leaving some of it beside them: what a player would read torn there, were it not faded.
std::vector<const Text*> wordsCutBeside(const Node& cover);

// Its opacity as seen, its holders' included.
int seenOpacity(const Node& node);
