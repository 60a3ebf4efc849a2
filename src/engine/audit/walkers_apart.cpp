#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double heapShare = 0.5;  // of the narrower and the shorter of two walkers, that one may stand over
// Of the taller, that a walker of his kind is at least: a pet at a hero's feet reads as his.
constexpr double likeHeight = 2. / 3;
constexpr double bandShare = 1. / 20;       // of the shorter's height, that feet level in one band may differ by
constexpr double hiddenHeadShare = 1. / 8;  // of a walker's head, that a button's picture may lie over
constexpr double mostOfWalkUnder = 1. / 2;  // of a walker's walk, that he may spend with more of it under a button

// A figure that walks about the screen, where he stands now and along the walk that he says he walks: to and fro along
// a strip, or about a loop, as the homestead's.
struct Walker {
    std::size_t order;  // of the widgets seen before him
    const Node* node;
    const Figure* figure;
    Rect now;
    Rect walk;    // what his drawing passes over along his walk, facing either way
    double feet;  // how high on the screen he stands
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

std::vector<Walker> walkersOf(const std::vector<Seen>& shown) {
    std::vector<Walker> walkers;
    for (std::size_t order = 0; order < shown.size(); ++order) {
        const Seen& seen = shown[order];
        if (!isWalker(seen)) continue;
        const Figure* figure = figureIn(*seen.widget);
        if (!figure) continue;
        const Rect now = figure->toWorld().apply(figure->drawnBox());
        if (now.isEmpty()) continue;
        walkers.push_back({order, seen.widget, figure, now, figureShown(*figure), figure->convertToWorldSpace({}).y,
                           seen.widget->getNumberOfRunningActions() > 0, figure->toWorld().a > 0});
    }
    return walkers;
}

// What the player sees, under the tutorial's clear cover too, where heroes wait beside its card.
std::vector<Seen> seenWithClearCover(const Survey& survey) {
    std::vector<Seen> seen = survey.underClearCover;
    seen.insert(seen.end(), survey.seen.begin(), survey.seen.end());
    return seen;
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

// Two who cross, facing each other, with their feet level: one walks through the other rather than behind him.
bool throughEachOther(const Walker& one, const Walker& other) {
    const double shorter = std::min(one.now.height, other.now.height);
    return one.walking && other.walking && one.facesRight != other.facesRight &&
           std::abs(one.feet - other.feet) <= bandShare * shorter;
}

// Two walkers of a kind who stand over each other, walking the same way or standing still, where their walks leave
// them room to stand apart: a heap of heroes pacing one strip beside a lesson card, which a player sees as one tangle.
// Walkers who cross, facing each other, pass in a moment, one behind the other; in one band, feet level, they walk
// through each other, as two heroes of the city's walk once did where its line folds at an end.
void checkWalkersApart(Scene& scene, Faults& faults) {
    const std::vector<Walker> walkers = walkersOf(seenWithClearCover(scene.survey));
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Walker& one = walkers[j];
            const Walker& other = walkers[i];
            const bool together = one.walking == other.walking && (!one.walking || one.facesRight == other.facesRight);
            if (!(together || throughEachOther(one, other)) || !standOver(one, other) || !haveRoom(one, other))
                continue;
            faults(
                "the walker {} ({}) stands over the walker {} ({}), where their walks leave them room apart; deal "
                "them stretches or bands of their own",
                nameOf(*other.node), other.figure->figureName(), nameOf(*one.node), one.figure->figureName());
        }
    }
}

// The upper half of what he draws, his weapon's reach to either side left out.
Rect headOf(const Rect& drawn) {
    return {drawn.x + drawn.width / 4, drawn.y + drawn.height / 2, drawn.width / 2, drawn.height / 2};
}

// How much of his walk a walker spends with his head behind `picture`, from 0 to 1: all of it or none where he waits.
double shareOfWalkUnder(const Walker& walker, const Rect& picture) {
    const Rect head = headOf(walker.now);
    const double high = std::min(head.top(), picture.top()) - std::max(head.y, picture.y);
    if (high <= 0) return 0;
    // How far across his head the picture lies where it hides that share of it.
    const double across = hiddenHeadShare * head.width * head.height / high;
    if (across >= std::min(head.width, picture.width)) return 0;
    const double from = walker.walk.x + walker.now.width / 2, to = walker.walk.right() - walker.now.width / 2;
    const double underFrom = picture.x - head.width / 2 + across, underTo = picture.right() + head.width / 2 - across;
    if (to - from <= tolerance) return head.center().x > underFrom && head.center().x < underTo ? 1 : 0;
    return std::max(0.0, std::min(to, underTo) - std::max(from, underFrom)) / (to - from);
}

// A button that floats over the walk, as one picture with what it holds, drawn over the head of a walker who waits
// under it or paces a stretch that keeps him there, as the red bag over a hero beside a lesson card; one who walks on
// passes under it in a moment.
void checkHeadsUnderButtons(Scene& scene, Faults& faults) {
    const std::vector<Seen> seen = seenWithClearCover(scene.survey);
    for (const Walker& walker : walkersOf(seen)) {
        for (std::size_t i = walker.order + 1; i < seen.size(); ++i) {
            const Seen& over = seen[i];
            if (!as<Button>(over.widget) || over.stack != over.widget || !over.drawn || walksAbout(*over.widget) ||
                over.widget->isWithin(walker.node))
                continue;
            if (shareOfWalkUnder(walker, grownBox(*over.widget)) <= mostOfWalkUnder) continue;
            faults(
                "the button {} lies over the head of the walker {} ({}), who waits or paces under it; let him "
                "wait where nothing floats over him",
                nameOf(*over.widget), nameOf(*walker.node), walker.figure->figureName());
        }
    }
}

constexpr Rule RULES[] = {
    {"walker-over-walker", Family::Geometry, false, checkWalkersApart},
    {"head-under-button", Family::Geometry, false, checkHeadsUnderButtons},
};

}  // namespace

std::span<const Rule> walkerRules() { return RULES; }

}  // namespace audit
