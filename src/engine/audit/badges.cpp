#include <algorithm>
#include <optional>

#include "base/state.h"
#include "base/strings.h"
#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

// Where a picture shows, on a coarse grid over its natural size: what a badge that marks it must touch.
struct InkMask {
    int width = 0, height = 0;
    std::vector<bool> inked;  // rows from the top

    // Whether any cell in a part of the picture, in fractions of its width and height from its top left, shows.
    bool inks(double left, double top, double right, double bottom) const {
        const auto cell = [](double share, int cells) { return std::clamp(static_cast<int>(share * cells), 0, cells); };
        const int fromX = cell(left, width), toX = std::max(cell(right, width), fromX + 1);
        const int fromY = cell(top, height), toY = std::max(cell(bottom, height), fromY + 1);
        for (int y = fromY; y < std::min(toY, height); ++y) {
            for (int x = fromX; x < std::min(toX, width); ++x) {
                if (inked[static_cast<std::size_t>(y * width + x)]) return true;
            }
        }
        return false;
    }
};

struct InkMasks {
    TextMap<InkMask> byPath;
};

const InkMask& inkOf(const std::string& path) {
    constexpr float pixelsPerPoint = 0.5;
    constexpr std::uint8_t shows = 128;  // of a texel's opacity
    auto& masks = state<InkMasks>().byPath;
    if (const auto found = masks.find(path); found != masks.end()) return found->second;
    const art::Pixels pixels = art::render(path, pixelsPerPoint);
    InkMask mask{pixels.width, pixels.height, std::vector<bool>(pixels.rgba.size() / 4)};
    for (std::size_t i = 0; i < mask.inked.size(); ++i) mask.inked[i] = pixels.rgba[4 * i + 3] >= shows;
    return masks.emplace(path, std::move(mask)).first->second;
}

// What a control or image draws as its face: its picture, and where, in world coordinates. A nine-sliced picture fills
// its box, its edges at their natural size times the owner's scale and its middle stretched.
struct Face {
    std::string path;
    Rect box;
    Insets edges;  // of its nine slices, in its natural points
    Size natural;
    double scale;  // world points to a natural point
};

std::optional<Face> faceOf(const Widget& owner) {
    Picture picture;
    Rect box;
    if (const auto* image = as<ImageView>(&owner)) {
        picture = image->getPicture();
        box = image->inkBox();
    } else if (as<Button>(&owner) && !owner.shownPictures().empty()) {
        picture = Picture(owner.shownPictures().front());
        box = fittedBox(picture, owner.contentBox());
    }
    if (!picture || box.isEmpty() || picture.size().isEmpty()) return std::nullopt;
    const Transform world = owner.toWorld();
    return Face{picture.path(), world.apply(box), picture.insets(), picture.size(), world.largestScale()};
}

// Where a point `offset` into a face of `length` falls on its picture, as a share of the picture's natural length: on
// an edge of the nine slices as far in as on the picture at its scale, in the middle as far in proportion.
double shareOnPicture(double offset, double length, double nearEdge, double farEdge, double natural, double scale) {
    offset = std::clamp(offset, 0.0, length);
    const double nearDrawn = nearEdge * scale, farDrawn = farEdge * scale;
    if (nearEdge + farEdge <= 0 || nearDrawn + farDrawn >= length || natural <= nearEdge + farEdge)
        return offset / length;
    if (offset <= nearDrawn) return offset / scale / natural;
    if (offset >= length - farDrawn) return 1 - (length - offset) / scale / natural;
    const double middle = (offset - nearDrawn) / (length - nearDrawn - farDrawn);
    return (nearEdge + middle * (natural - nearEdge - farEdge)) / natural;
}

// Whether a part of the face, in world coordinates, lies on what its picture draws.
bool inksOn(const Face& face, const Rect& part) {
    const Rect& box = face.box;
    const auto across = [&](double x) {
        return shareOnPicture(x - box.x, box.width, face.edges.left, face.edges.right, face.natural.width, face.scale);
    };
    const auto down = [&](double y) {
        return shareOnPicture(box.top() - y, box.height, face.edges.top, face.edges.bottom, face.natural.height,
                              face.scale);
    };
    return inkOf(face.path).inks(across(part.x), down(part.top()), across(part.right()), down(part.y));
}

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

// A badge stands on its owner, the control or picture that it marks, at an upper corner, inside what the window and
// its owner's list show of it. It pulses, as much as a tenth larger at each side.
void checkBadge(const Badge& badge, Faults& faults) {
    constexpr double pulseShare = 0.1;  // of its size
    const Rect rest = badge.box.inset(pulseShare * std::min(badge.box.width, badge.box.height));
    const Widget* owner = ownerOf(*badge.node);
    const Rect ownerBox = owner ? owner->worldBox() : rest;
    // A row scrolled partly out of its list shows its badge as partly as itself.
    if (!rest.intersects(badge.room) || !badge.room.inset(-tolerance).contains(ownerBox)) return;
    if (!director::visibleRect().inset(-tolerance).contains(rest))
        return faults("the badge {} lies outside the window; set it on its owner, inside the window",
                      nameOf(*badge.node));
    if (badge.clipper && !badge.room.inset(-tolerance).contains(rest))
        return faults("the badge {} is cut off by {}; set it inside its owner's room", nameOf(*badge.node),
                      nameOf(*badge.clipper));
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

constexpr Rule RULES[] = {
    {"badge-place", Family::Badges, false, checkBadges},
    {"badge-off-picture", Family::Badges, false, checkBadgesOnPictures},
};

}  // namespace

std::span<const Rule> badgeRules() { return RULES; }

}  // namespace audit

void auditAsLowBadge(const Node& badge) {
    auto& nodes = state<audit::LowBadges>().nodes;
    std::erase_if(nodes, [&](const Weak<const Node>& each) { return !each || each == &badge; });
    nodes.emplace_back(&badge);
}
