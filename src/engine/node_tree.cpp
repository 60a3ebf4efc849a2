/*
 * Keeps weak handles to nodes in two lists: `advance` steps the running ones, and `freeLoose`
 * deletes those without a parent, unless they are kept and not yet released.
 */
#include "engine/node_tree.h"

#include <utility>

void detail::freeUnlessAdopted(Node* node) { state<NodeTree>().addLoose(node); }

std::shared_ptr<void> keepAlive(Node* node) { return NodeTree::keep(node); }

NodeTree::~NodeTree() { freeLoose(); }

void NodeTree::animate(Node* node) {
    if (node->running_ && node->needsFrames() && !std::exchange(node->animated_, true)) animated_.emplace_back(node);
}

void NodeTree::advance(double seconds) {
    // Nodes that join during the loop start on the next frame.
    for (std::size_t i = 0, count = animated_.size(); i < count; ++i) {
        Node* node = animated_[i].lock();
        if (node && node->running_) node->advance(seconds);
    }
    // Clearing the flag as a node leaves the list lets a later `animate` add it again.
    std::erase_if(animated_, [](const Weak<Node>& handle) {
        Node* node = handle.lock();
        if (node) node->animated_ = node->running_ && node->needsFrames();
        return !node || !node->animated_;
    });
}

void NodeTree::freeLoose() {
    while (!loose_.empty()) {
        // The list is swapped out first, as a destructor may add more loose nodes; the outer loop
        // then takes those.
        for (const Weak<Node>& node : std::exchange(loose_, {})) {
            if (node.isReadable() && !node->parent_ && (!node->kept_ || node->isReleased())) delete node.get();
        }
    }
}

std::shared_ptr<void> NodeTree::keep(Node* node) {
    node->kept_ = true;
    // The deleter runs when the last copy of the pointer goes; a node with a parent then stays
    // alive.
    return {node, [handle = weak(node)](void*) {
                Node* kept = handle.lock();
                if (!kept) return;
                kept->kept_ = false;
                if (!kept->parent_) delete kept;
            }};
}
