#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/figure.h"
#include "engine/readable.h"

namespace audit {

namespace {

constexpr double heapShare = 0.5;  // of the narrower and the shorter of two walkers, that one may stand over
// Of the taller, that a walker of his kind is at least: a pet at a hero's feet reads as his.
constexpr double likeHeight = 2. / 3;

// A figure that walks about the screen, where he stands now and along the walk that he says he walks: to and fro along
// a strip, or about a loop, as the homestead's.
struct Walker {
    const Node* node;
    const Figure* figure;
    Rect now;
    Rect walk;  // what his drawing passes over along his walk, facing either way
    bool walking;
    bool facesRight;
};

const Figure* figureIn(const Node& node) {
    if (const auto* figure = dynamic_cast<const Figure*>(&node); figure && figure->isVisible()) return figure;
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        if (const Figure* found = figureIn(*child)) return found;
    }
    return nullptr;
}

std::vector<Walker> walkersOf(const Survey& survey) {
    std::vector<Walker> walkers;
    for (const Seen& seen : survey.seen) {
        if (!isWalker(seen)) continue;
        const Figure* figure = figureIn(*seen.widget);
        if (!figure) continue;
        const Rect now = figure->toWorld().apply(figure->drawnBox());
        if (now.isEmpty()) continue;
        walkers.push_back({seen.widget, figure, now, figureShown(*figure), seen.widget->getNumberOfRunningActions() > 0,
                           figure->toWorld().a > 0});
    }
    return walkers;
}

// Along their walks the two can stand side by side, the one wholly left of the other.
bool haveRoom(const Walker& one, const Walker& other) {
    const auto leftOf = [](const Walker& left, const Walker& right) {
        return left.walk.x + left.now.width <= right.walk.right() - right.now.width + tolerance;
    };
    return leftOf(one, other) || leftOf(other, one);
}

bool standOver(const Walker& one, const Walker& other) {
    const Rect common = one.now.intersection(other.now);
    const double taller = std::max(one.now.height, other.now.height);
    const double shorter = std::min(one.now.height, other.now.height);
    return shorter >= likeHeight * taller && common.width > heapShare * std::min(one.now.width, other.now.width) &&
           common.height > heapShare * shorter;
}

// Two walkers of a kind who stand over each other, walking the same way or standing still, where their walks leave
// them room to stand apart: a heap of heroes pacing one strip beside a lesson card, which a player sees as one tangle.
// Walkers who cross, facing each other, pass in a moment.
void checkWalkersApart(Scene& scene, Faults& faults) {
    const std::vector<Walker> walkers = walkersOf(scene.survey);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Walker& one = walkers[j];
            const Walker& other = walkers[i];
            const bool together = one.walking == other.walking && (!one.walking || one.facesRight == other.facesRight);
            if (!together || !standOver(one, other) || !haveRoom(one, other)) continue;
            faults(
                "the walker {} ({}) stands over the walker {} ({}), where their walks leave them room apart; deal "
                "them stretches of their own",
                nameOf(*other.node), other.figure->figureName(), nameOf(*one.node), one.figure->figureName());
        }
    }
}

constexpr Rule RULES[] = {
    {"walker-over-walker", Family::Geometry, false, checkWalkersApart},
};

}  // namespace

std::span<const Rule> walkerRules() { return RULES; }

}  // namespace audit
