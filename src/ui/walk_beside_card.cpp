#include "ui/walk_beside_card.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/node.h"
#include "routes/guide.h"

namespace {

constexpr double ROOM_BEFORE_CARD = 6;  // between a figure that turns before the card and the card
constexpr double CARD_SWAY = 10;        // points that a card's placing moves it to and fro as those beside it move
constexpr double LEAST_SIDE = 40;       // shorter than this, a side of the card leaves no walk
constexpr double LEAST_SHARE = 90;      // a share shorter than this is stood in rather than paced to and fro

}  // namespace

std::optional<Rect> shownCardOn(const Node& parent) {
    const std::optional<Rect> card = routes::guide::shownTip();
    if (!card) return std::nullopt;
    return boxOn(parent, *card);
}

Rect boxOn(const Node& parent, const Rect& world) {
    const Vec2 lower = parent.convertToNodeSpace(world.origin());
    const Vec2 upper = parent.convertToNodeSpace(Vec2(world.right(), world.top()));
    return Rect(lower, Size(upper.x - lower.x, upper.y - lower.y));
}

namespace {

// How many of `count` walkers walk on the left, when the sides are as long as `left` and `right`: a side takes its
// share of them by its length, a side too short none.
std::size_t countOnLeft(std::size_t count, double left, double right) {
    if (right < LEAST_SIDE) return count;
    if (left < LEAST_SIDE) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(count) * left / (left + right)));
}

// Of `count` walkers on `side`, the `index`th from its left: his own share of it, `apart` from the next, so that two
// who turn at the ends that face each other stand no nearer, or where the shares are too short to walk, his place in a
// row that stands along all of it; one alone waits at `byCard`, the end beside the card.
Stretch shareOf(const Stretch& side, std::size_t index, std::size_t count, double byCard, double apart) {
    const double share = (side.length() - apart * (count - 1.0)) / static_cast<double>(count);
    if (share >= LEAST_SHARE) {
        const double from = side.from + static_cast<double>(index) * (share + apart);
        return {from, from + share};
    }
    const double at = count == 1 ? byCard : side.from + side.length() * static_cast<double>(index) / (count - 1.0);
    return {at, at};
}

}  // namespace

namespace {

// Of the walkers at `at`, those that take a share beside the card: all but the followers, or all where all follow.
std::vector<std::size_t> leadersOf(const std::vector<double>& at, const std::vector<bool>& follows) {
    std::vector<std::size_t> leaders;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (i >= follows.size() || !follows[i]) leaders.push_back(i);
    }
    if (leaders.empty()) {
        leaders.resize(at.size());
        std::iota(leaders.begin(), leaders.end(), 0);
    }
    // From the left, in the order in which they stand, so that none passes another on his way to his place.
    std::ranges::stable_sort(leaders, [&at](std::size_t one, std::size_t other) { return at[one] < at[other]; });
    return leaders;
}

}  // namespace

std::optional<std::vector<Stretch>> stretchesBesideCard(const Stretch& whole, const Rect& card,
                                                        const std::vector<double>& at, double halfWidth, double apart,
                                                        const std::vector<bool>& follows) {
    const double keep = halfWidth + ROOM_BEFORE_CARD;
    const Stretch left{whole.from, std::min(whole.to, card.x - keep)};
    const Stretch right{std::max(whole.from, card.right() + keep), whole.to};
    if (left.length() < LEAST_SIDE && right.length() < LEAST_SIDE) return std::nullopt;
    const std::vector<std::size_t> leaders = leadersOf(at, follows);
    const auto holds = [apart](const Stretch& side) {
        return side.length() < LEAST_SIDE ? 0.0 : std::floor(side.length() / apart) + 1;
    };
    if (apart > 0 && holds(left) + holds(right) < static_cast<double>(leaders.size())) return std::nullopt;
    const std::size_t onLeft = countOnLeft(leaders.size(), left.length(), right.length());
    std::vector<Stretch> stretches(at.size());
    for (std::size_t rank = 0; rank < leaders.size(); ++rank) {
        stretches[leaders[rank]] = rank < onLeft
                                       ? shareOf(left, rank, onLeft, left.to, apart)
                                       : shareOf(right, rank - onLeft, leaders.size() - onLeft, right.from, apart);
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (std::ranges::count(leaders, i)) continue;
        const std::size_t nearest = *std::ranges::min_element(leaders, [&at, i](std::size_t one, std::size_t other) {
            return std::abs(at[one] - at[i]) < std::abs(at[other] - at[i]);
        });
        stretches[i] = stretches[nearest];
    }
    return stretches;
}

bool nearlyTheSameCard(const std::optional<Rect>& card, const std::optional<Rect>& other) {
    if (!card || !other) return card == other;
    const auto near = [](double one, double two) { return std::abs(one - two) <= CARD_SWAY; };
    return near(card->x, other->x) && near(card->right(), other->right()) && near(card->y, other->y) &&
           near(card->top(), other->top());
}
