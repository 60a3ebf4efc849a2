#pragma once

#include "engine/node.h"

// A celebration's entry: the panel drops in from above while its mask rises from below, in 0.1 s, and then the
// fireworks go off around `burst`.
void dropInWithFireworks(Node* panel, Node* mask, const Weak<Node>& burst, double scale = 1.5);
