#pragma once

#include <tuple>
#include <utility>

#include "engine/node.h"

// The walker who says `speech`, a bubble on the walkers' layer that stands where its speaker's figure does: the walker
// beside it on that layer whose figure stands nearest.
inline Node& walkerOf(const Node& speech) {
    const Vec2 at = speech.convertToWorldSpace({0, 0});
    Node* nearest = nullptr;
    double nearestAway = 0;
    for (Node* walker : speech.getParent()->children()) {
        const Node* figure = walker->findDescendant("arma");
        if (!figure) continue;
        const double away = (figure->convertToWorldSpace({0, 0}) - at).length();
        if (!nearest || away < nearestAway) std::tie(nearest, nearestAway) = std::pair(walker, away);
    }
    return nearest ? *nearest : *speech.getParent();
}
