#pragma once

#include <cstdint>
#include <vector>

#include "base/state.h"
#include "engine/node.h"

// The engine's own bookkeeping of nodes: which ones need frames, and which ones wait to be freed.
class NodeTree {
public:
    static constexpr Scope scope = Scope::Process;
    ~NodeTree();

    void addLoose(Node* node) { loose_.emplace_back(node); }
    void animate(Node* node);
    void advance(double seconds);
    void freeLoose();
    void noteShown() { ++timesShown_; }
    std::uint64_t timesShown() const { return timesShown_; }

    static std::shared_ptr<void> keep(Node* node);
    static void enter(Node* root) { root->enterTree(); }

private:
    std::vector<Weak<Node>> loose_;
    std::vector<Weak<Node>> animated_;
    std::uint64_t timesShown_ = 0;
};
