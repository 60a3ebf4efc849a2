#pragma once

#include <string>
#include <vector>

class Node;

// What a player would see as broken among the controls and pictures of a scene, above its topmost cover: a plain
// picture drawn far smaller than its box, a button that does nothing, two rows of a list that differ but show one
// picture, a chosen row scrolled out of its list, and a dialog's words that lie bare over the words that its cover
// dims.
void auditControls(const Node& scene, std::vector<std::string>& faults);
