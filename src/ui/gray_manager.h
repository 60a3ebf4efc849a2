#pragma once

#include "engine/node.h"

namespace helper::GrayManager {

// Greys or restores a node and those now below it, to show that it is locked or used up. Null does nothing.
void setGray(Node* root, bool on);

template <class T>
void setGray(const Weak<T>& root, bool on) {
    setGray(root.lock(), on);
}

}  // namespace helper::GrayManager
