#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/state.h"
#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

// The nearest control or picture that holds it, which it marks.
const Widget* ownerOf(const Node& badge) {
    for (const Node* above = badge.getParent(); above; above = above->getParent()) {
        const auto* widget = as<Widget>(above);
        if (widget && isDrawn(*widget) && !isBadge(*widget)) return widget;
    }
    return nullptr;
}

// The badges that the game sets low on their owners (`auditAsLowBadge`).
struct LowBadges {
    std::vector<Weak<const Node>> nodes;
};

bool isLowOnPurpose(const Node& badge) {
    return std::ranges::any_of(state<LowBadges>().nodes,
                               [&](const Weak<const Node>& each) { return each && badge.isWithin(each.get()); });
}

// Where each badge picture draws, by its path, in shares of its width and height from its top left: its disc or tag
// without the clear margin round it, to the edge of its rim.
struct BadgeDrawings {
    std::map<std::string, std::optional<Rect>, std::less<>> byPath;
};

std::optional<Rect> drawnShareOf(const std::string& path) {
    constexpr float pixelsPerPoint = 2;  // fine enough to see a rim a point wide
    constexpr std::uint8_t seen = 96;    // of a pixel's opacity
    auto& known = state<BadgeDrawings>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    const art::Pixels pixels = art::render(path, pixelsPerPoint);
    int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.rgba[4 * (static_cast<std::size_t>(y) * pixels.width + x) + 3] < seen) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const double width = pixels.width, height = pixels.height;
    return known[path] = right < 0 ? std::nullopt
                                   : std::optional<Rect>(Rect{left / width, top / height, (right + 1 - left) / width,
                                                              (bottom + 1 - top) / height});
}

// What a badge draws, in world coordinates, as large as it grows.
Rect drawnPart(const Badge& badge) {
    const std::vector<std::string> pictures = badge.node->shownPictures();
    const std::optional<Rect> share = pictures.empty() ? std::nullopt : drawnShareOf(pictures.front());
    if (!share) return badge.box;
    const Rect& box = badge.box;  // its y grows upwards, the picture's rows downwards
    return {box.x + share->x * box.width, box.top() - share->top() * box.height, share->width * box.width,
            share->height * box.height};
}

// Where the edge of the list or frame that clips a badge cuts into what it draws, at the largest that it grows, and
// how deep: a red point cut flat along its top, or a "new" mark along its side.
Cut cutOf(const Badge& badge) {
    constexpr double hair = 0.75;  // points, of a drawing's soft edge that a clip may take unseen
    return deepestCut(drawnPart(badge), badge.room, hair);
}

// A badge stands on its owner, the control or picture that it marks, at an upper corner, inside what the window and
// its owner's list show of it, whole as it pulses. It pulses, as much as a tenth larger at each side.
void checkBadge(const Badge& badge, Faults& faults) {
    constexpr double pulseShare = 0.1;  // of its size
    const Rect rest = badge.box.inset(pulseShare * std::min(badge.box.width, badge.box.height));
    const Widget* owner = ownerOf(*badge.node);
    const Rect ownerBox = owner ? owner->worldBox() : rest;
    // A row scrolled partly out of its list shows its badge as partly as itself.
    if (!rest.intersects(badge.room) || !badge.room.inset(-tolerance).contains(ownerBox)) return;
    // Its disc, as large as it grows, stays whole: the window's edge would cut it flat, as it does a tab's point at
    // the window's side.
    constexpr double hair = 0.75;  // points, of a drawing's soft edge that the window may take unseen
    if (!director::visibleRect().inset(-hair).contains(drawnPart(badge)))
        return faults("the badge {} lies outside the window; set it on its owner, inside the window",
                      nameOf(*badge.node));
    if (const Cut cut = badge.clipper ? cutOf(badge) : Cut{}; cut.depth > 0)
        return faults(
            "the badge {} is cut off along its {} by {}, {:.1f} points into what it draws as it grows; set it "
            "inside its owner's room, or leave the list room beside its rows",
            nameOf(*badge.node), cut.side, nameOf(*badge.clipper), cut.depth);
    if (owner && !rest.intersects(ownerBox))
        return faults("the badge {} lies off {}, which it marks; set it on its corner", nameOf(*badge.node),
                      nameOf(*owner));
    // A control at the window's upper edge, as the back button, leaves no room above for its badge.
    const bool atTopEdge = ownerBox.top() >= director::visibleRect().top() - tolerance;
    if (owner && !atTopEdge && rest.top() < ownerBox.center().y && !isLowOnPurpose(*badge.node))
        faults("the badge {} lies in the lower half of {}, where no player looks for it; set it at an upper corner",
               nameOf(*badge.node), nameOf(*owner));
}

void checkBadges(Scene& scene, Faults& faults) {
    for (const Badge& badge : scene.survey.badges) checkBadge(badge, faults);
}

// A badge that lies on its owner's box but beside what the owner draws there, as beside a round picture in a square
// box, reads as a mark of nothing.
void checkOnPicture(const Badge& badge, Faults& faults) {
    const Widget* owner = ownerOf(*badge.node);
    const std::optional<Face> face = owner ? faceOf(*owner) : std::nullopt;
    // One off its owner's box, or out of view, the badge-place rule tells.
    if (!face || !badge.box.intersects(badge.room) || !badge.box.intersects(owner->worldBox())) return;
    const Rect touched = badge.box.intersection(face->box.inset(-tolerance));
    if (touched.isEmpty() || !inksOn(*face, touched))
        faults("the badge {} floats beside the picture of {}; set it on that picture's upper corner",
               nameOf(*badge.node), nameOf(*owner));
}

void checkBadgesOnPictures(Scene& scene, Faults& faults) {
    for (const Badge& badge : scene.survey.badges) checkOnPicture(badge, faults);
}

// Whether a widget is one that a player reads or taps apart from the badge's owner: words, a control or an icon that
// is not the owner, part of it, or what the owner stands on.
bool isNeighbourOf(const Seen& other, const Badge& badge, const Widget* owner) {
    // What the badge's own holder holds, as a chest's picture beside its point, is what it marks.
    const Node* holder = badge.node->getParent();
    while (holder && !as<Widget>(holder)) holder = holder->getParent();
    if (isBadge(*other.widget) || badge.node->isWithin(other.widget) || other.stack ||
        (holder && other.widget->isWithin(holder)))
        return false;
    if (owner && (other.widget->isWithin(owner) || other.shown.inset(-tolerance).contains(owner->worldBox())))
        return false;
    return other.text || isIcon(other) || (other.drawn && other.widget->isControl());
}

bool turns(const Transform& world) { return std::abs(world.b) > 1e-6 || std::abs(world.c) > 1e-6; }

// A badge marks its owner alone: one that lies over or under the words, control or icon of its screen beside it
// reads as theirs, or is lost under them. Another screen laid over it, as a chat panel slid over the city, hides it
// with the rest of its screen.
void checkOverNeighbours(Scene& scene, Faults& faults) {
    constexpr double coveredShare = 0.25;  // of the badge, that may lie over a neighbour's corner
    for (const Badge& badge : scene.survey.badges) {
        const Rect rest = badge.box.intersection(badge.room);
        const Widget* owner = ownerOf(*badge.node);
        const Node* screen = bandOf(*badge.node);
        // Of a neighbour's words, what the badge covers of them; of a neighbour that draws a picture, what it covers of
        // the picture's box, where it must show ink; of any other, of its own box, without the caption hung under it.
        const auto covers = [&](const Seen& other) {
            const std::optional<Face> face = other.text ? std::nullopt : faceOf(*other.widget);
            const Rect own = other.text ? other.shown : face ? face->box : other.widget->worldBox();
            const Rect common = rest.intersection(other.shown.intersection(own));
            return common.width > tolerance && common.height > tolerance &&
                   areaOf(common) > coveredShare * areaOf(rest) && (!face || inksOn(*face, common));
        };
        // A swaying entry is judged upright, as it rests between its swings.
        const Node* holder = badge.node->getParent();
        if (holder && turns(holder->toWorld())) continue;
        for (const Seen& other : scene.survey.seen) {
            if (bandOf(*other.widget) != screen || turns(other.widget->toWorld()) ||
                !isNeighbourOf(other, badge, owner) || !covers(other))
                continue;
            faults("the badge {} lies over {}, which it does not mark; set it clear of its owner's neighbours",
                   nameOf(*badge.node), nameOf(*other.widget));
            break;
        }
    }
}

// The words that a widget seen writes, as far as they show: a label's, or a button's title.
std::optional<Rect> wordsOf(const Seen& seen) {
    if (seen.text) return seen.shown;
    const auto* button = as<Button>(seen.widget);
    if (!button || button->getString().empty()) return std::nullopt;
    return button->toWorld().apply(button->captionBox()).intersection(seen.shown);
}

// A badge a hair from the words on its line, as at the end of a name, reads as part of them: the name and its point.
// One laid on its own owner's words on their line, as a tab's point on the last letters of its title, hides them;
// `badge-over` judges one laid on another's.
void checkAgainstWords(Scene& scene, Faults& faults) {
    constexpr double clearGap = 3;         // points, between the badge's disc as it grows and the words
    constexpr double sameLineShare = 0.5;  // of the words' height, that the disc spans
    for (const Badge& badge : scene.survey.badges) {
        const Node* holder = badge.node->getParent();
        const Rect disc = drawnPart(badge);
        if ((holder && turns(holder->toWorld())) || !disc.intersects(badge.room)) continue;
        const Node* screen = bandOf(*badge.node);
        for (const Seen& other : scene.survey.seen) {
            const bool owners = badge.node->isWithin(other.widget);
            const std::optional<Rect> written = owners       ? wordsOf(other)
                                                : other.text ? std::optional{other.shown}
                                                             : std::nullopt;
            if (!written || written->isEmpty() || bandOf(*other.widget) != screen || turns(other.widget->toWorld()))
                continue;
            const Rect& words = *written;
            const double spanned = std::min(disc.top(), words.top()) - std::max(disc.y, words.y);
            const double gap = std::max(words.x - disc.right(), disc.x - words.right());
            if (spanned < sameLineShare * words.height || (gap < 0 && !owners) || gap >= clearGap) continue;
            if (gap < 0) {
                faults("the badge {} lies on the words of its own {}; give them room beside it", nameOf(*badge.node),
                       nameOf(*other.widget));
            } else {
                faults(
                    "the badge {} stands {:.1f} points from the words of {} and reads as part of them; leave it a "
                    "clear gap",
                    nameOf(*badge.node), gap, nameOf(*other.widget));
            }
            break;
        }
    }
}

constexpr Rule RULES[] = {
    {"badge-place", Family::Badges, false, checkBadges},
    {"badge-off-picture", Family::Badges, false, checkBadgesOnPictures},
    {"badge-over", Family::Badges, false, checkOverNeighbours},
    {"badge-against-words", Family::Badges, false, checkAgainstWords},
};

}  // namespace

std::span<const Rule> badgeRules() { return RULES; }

}  // namespace audit

void auditAsLowBadge(const Node& badge) {
    auto& nodes = state<audit::LowBadges>().nodes;
    std::erase_if(nodes, [&](const Weak<const Node>& each) { return !each || each == &badge; });
    nodes.emplace_back(&badge);
}
