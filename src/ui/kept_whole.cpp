#include "ui/kept_whole.h"

#include <algorithm>

#include "engine/art/art.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"

namespace {

// Of the box of an entry's picture, the rim that the edge may graze and leave it in view: the round of an icon lies
// within it. Its words it may not graze.
constexpr double GRAZED_RIM = 6;          // points
constexpr Size LARGEST_UNIT{160, 160};    // points: a cell or an icon, not a strip of them
constexpr Size LARGEST_BUTTON{400, 200};  // points: a speech bubble's, not a cover's

// In the window, where the words of a worded button or a label lie, or the picture whose art writes words.
std::optional<Rect> wordsOf(const Node& node) {
    if (std::ranges::any_of(node.shownPictures(), [](const std::string& path) { return art::writesWords(path); }))
        return node.worldBox();
    if (const auto* button = dynamic_cast<const Button*>(&node); button && !button->getString().empty())
        return button->toWorld().apply(button->captionBox());
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty())
        return text->toWorld().apply(text->inkBox());
    return std::nullopt;
}

// In the window: all that an entry shows, and where its words lie, as a caption hung under its icon.
struct Reach {
    Rect box;
    std::optional<Rect> words;

    void addWords(const Rect& more) { words = words ? words->united(more) : more; }
};

void gather(const Node& node, Reach& reach) {
    reach.box = reach.box.united(node.worldBox());
    if (const std::optional<Rect> words = wordsOf(node)) reach.addWords(*words);
    for (const Node* child : node.children()) {
        if (child->isVisible() && child->getOpacity() > 0) gather(*child, reach);
    }
}

Reach reachOf(const Node& entry) {
    Reach reach{entry.worldBox()};
    gather(entry, reach);
    return reach;
}

bool reachesAcross(const Rect& box, double edge, double rim) { return box.x < edge - rim && box.right() > edge; }

// Its middle lies in the other's height, as a purse's figure on its pill: not an entry of the row under another's
// caption.
bool isInLine(const Rect& box, const Rect& other) {
    const double middle = box.center().y;
    return other.y < middle && middle < other.top();
}

// A cell, an icon or a button, which the words it holds are a part of.
bool isAUnit(const Node& node) {
    const Size largest = dynamic_cast<const Button*>(&node) ? LARGEST_BUTTON : LARGEST_UNIT;
    const Size size = node.worldBox().size();
    return size.width <= largest.width && size.height <= largest.height;
}

// The words, and what holds them below the screen up to a button or an icon's size, as a speech bubble's button.
Node* unitOf(Node& words, const Node& screen) {
    Node* unit = &words;
    for (Node* holder = words.getParent(); holder && holder != &screen && isAUnit(*holder);
         holder = holder->getParent())
        unit = holder;
    return unit;
}

void gatherCut(Node& node, const Node& screen, double edge, std::vector<Node*>& units) {
    if (!node.isVisible() || node.getOpacity() == 0 || node.isStacked()) return;
    const std::optional<Rect> words = wordsOf(node);
    const bool isBackdrop = dynamic_cast<const ImageView*>(&node) && !isAUnit(node);  // a poster's, a title's
    if (words && !isBackdrop && reachesAcross(*words, edge, 0)) {
        Node* unit = unitOf(node, screen);
        if (std::ranges::find(units, unit) == units.end()) units.push_back(unit);
        return;
    }
    for (Node* child : node.children()) gatherCut(*child, screen, edge, units);
}

}  // namespace

std::vector<Node*> KeptWholeBeside::wordsCutBy(Node& screen, double edge) {
    std::vector<Node*> units;
    if (screen.isShown()) gatherCut(screen, screen, edge, units);
    return units;
}

std::vector<Rect> KeptWholeBeside::keep(std::span<Node* const> entries, std::optional<double> edge) {
    for (const Hidden& each : hidden_) {
        if (Node* node = each.node.lock()) {
            node->setOpacity(each.opacity);
            node->setTouchEnabled(each.touchable);
        }
    }
    hidden_.clear();
    std::vector<Rect> cut;
    if (!edge) return cut;
    const auto isCut = [&](const Reach& reach) {
        if (reachesAcross(reach.box, *edge, GRAZED_RIM) || (reach.words && reachesAcross(*reach.words, *edge, 0)))
            return true;
        return std::ranges::any_of(cut, [&](const Rect& hidden) {
            return isInLine(reach.box, hidden) && reach.box.x < hidden.right() && reach.box.right() > *edge;
        });
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (Node* entry : entries) {
            if (!entry->isShown() || entry->getOpacity() == 0) continue;
            const Reach reach = reachOf(*entry);
            if (!isCut(reach)) continue;
            hidden_.push_back({entry, entry->getOpacity(), entry->isTouchEnabled()});
            entry->setOpacity(0);
            entry->setTouchEnabled(false);
            cut.push_back(reach.box);
            grew = true;
        }
    }
    return cut;
}
