#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <fmt/ranges.h>

#include "base/state.h"
#include "engine/art/art.h"
#include "engine/audit/picture_looks.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr double leastFillShare = 0.25;  // of its box, that a plain picture fills at least in each direction
constexpr double barShape = 4;           // times as long as it is thick, a picture is drawn as a bar
constexpr double smallestBox = 12;       // points, along which a picture drawn small is noticed

// What the audit learnt of pictures by drawing them, by their paths.
struct PlainPictures {
    std::map<std::string, bool, std::less<>> byPath;
};

bool isShownNode(const Node& node) { return node.isVisible() && node.getOpacity() != 0; }

// In drawing order, as the audit sees the scene.
void visit(const Node& node, Rect clip, std::vector<Shown>& out) {
    if (!isShownNode(node)) return;
    const Rect box = node.worldBox();
    const Rect inside = node.isClippingEnabled() ? clip.intersection(box) : clip;
    auto child = node.children().begin();
    for (; child != node.children().end() && (*child)->getLocalZOrder() < 0; ++child) visit(**child, inside, out);
    out.push_back({&node, dynamic_cast<const Widget*>(&node), box, box.intersection(clip)});
    for (; child != node.children().end(); ++child) visit(**child, inside, out);
}

bool hidesWhatIsUnder(const Shown& seen) {
    if (!seen.widget) return false;
    if (seen.widget->classes() & coverClass) return true;
    const auto* panel = dynamic_cast<const Panel*>(seen.widget);
    const bool blocks =
        (panel && panel->isOpaque()) || (seen.widget->isTouchEnabled() && seen.widget->isSwallowTouches());
    return blocks && seen.shown.inset(-tolerance).contains(director::visibleRect());
}

}  // namespace

// What a player sees and touches: from the topmost cover up.
const std::vector<Shown>& Scene::onTop() {
    if (onTop_) return *onTop_;
    std::vector<Shown> all;
    visit(node, Rect{-1e6, -1e6, 2e6, 2e6}, all);
    const auto cover = std::find_if(all.rbegin(), all.rend(), hidesWhatIsUnder);
    all.erase(all.begin(), cover.base());
    return *(onTop_ = std::move(all));
}

namespace {

// Drawn in one colour, by its look at a small size.
bool isPlainColour(const std::string& path) {
    auto& known = state<PlainPictures>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    const art::PictureInfo info = art::describe(path);
    const float longest = std::max({info.width, info.height, 1.0f});
    const art::Pixels pixels = art::render(path, 24 / longest);
    std::optional<std::array<int, 3>> first;
    bool plain = true;
    for (std::size_t i = 0; plain && i + 3 < pixels.rgba.size(); i += 4) {
        if (pixels.rgba[i + 3] < 128) continue;
        const std::array<int, 3> colour{pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
        if (!first) first = colour;
        for (int c = 0; c < 3; ++c) plain = plain && std::abs(colour[c] - (*first)[c]) <= 8;
    }
    return known[path] = plain && first.has_value();
}

bool isBar(const Picture& picture) {
    const Size size = picture.size();
    return std::min(size.width, size.height) > 0 &&
           std::max(size.width, size.height) >= barShape * std::min(size.width, size.height);
}

// A plain colour or a bar that keeps its shape in a box of another fills a sliver of it, as a dot on a line.
void checkFill(const Shown& seen, Faults& faults) {
    const auto* image = dynamic_cast<const ImageView*>(seen.widget);
    if (!image || !image->getPicture() || seen.shown.isEmpty()) return;
    const Rect box = image->contentBox(), ink = image->inkBox();
    const bool thin = (box.width >= smallestBox && ink.width < leastFillShare * box.width) ||
                      (box.height >= smallestBox && ink.height < leastFillShare * box.height);
    if (!thin || !(isBar(image->getPicture()) || isPlainColour(image->getPicture().path()))) return;
    faults("{} draws {} at {:.0f}x{:.0f} in its box of {:.0f}x{:.0f}; stretch it to its box", nameOf(*image),
           image->getPicture().path(), ink.width, ink.height, box.width, box.height);
}

bool isTouchable(const Widget& widget) {
    if (!widget.isTouchEnabled()) return false;
    for (const Node* node = &widget; node; node = node->getParent()) {
        const auto* each = dynamic_cast<const Widget*>(node);
        if (each && !each->isEnabled()) return false;
    }
    return true;
}

// The layout file that a widget came from, or nothing for one made in code or from a text.
std::string_view layoutOf(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(each);
        if (widget && !widget->layoutFile().empty()) return widget->layoutFile();
    }
    return {};
}

// Buttons that do nothing on purpose, by their paths, each with the reason.
constexpr std::pair<std::string_view, std::string_view> QUIET_BUTTONS[] = {
    {"ActivityMainLayer.center.Node_Activities.button_preview",
     "the flash hero panel gives its preview button no action"},
};

bool isQuiet(const Button& button) {
    const std::string path = button.path();
    return std::ranges::any_of(QUIET_BUTTONS, [&](const auto& quiet) { return path.ends_with(quiet.first); });
}

// A list that tells which of its items was tapped may take its buttons' taps.
bool hasAction(const Button& button) {
    return static_cast<bool>(button.callback()) || dynamic_cast<const ListView*>(button.getParent()) || isQuiet(button);
}

// A button that carries a figure about the screen, as the city's pet, reads as that figure, not as a control: a tap
// on it that does nothing is no dead button.
void checkAction(const Shown& seen, Faults& faults) {
    const auto* button = dynamic_cast<const Button*>(seen.widget);
    if (!button || seen.shown.isEmpty() || !director::visibleRect().intersects(seen.shown) || !isTouchable(*button) ||
        layoutOf(*button).find('/') == std::string_view::npos || hasAction(*button) || walksAbout(*button))
        return;
    faults("{} does nothing when tapped; give it its action, or hide it", nameOf(*button));
}

bool isMark(const std::string& path) {
    for (const std::string_view mark : {"red_dot", "green_dot", "common_item/new", "bottom_green"}) {
        if (path.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

// A row of a list: its words without their numbers, and the looks of its icons.
struct Cell {
    const Node* node;
    std::string caption;
    std::vector<const PictureLook*> looks;
};

// The pictures of a widget that tell a row from another: not the ground that the row stands on, nor the face of a
// button that its words are written on, nor a panel's backing or a mark.
std::vector<std::string> iconsOf(const Widget& widget, double groundArea) {
    const auto* button = dynamic_cast<const Button*>(&widget);
    if (!button && !dynamic_cast<const ImageView*>(&widget)) return {};
    std::vector<std::string> pictures = widget.shownPictures();
    const bool writtenOn = button && !button->getString().empty() && !button->hasCaptionBelow();
    if (!pictures.empty() && (writtenOn || areaOf(widget.worldBox()) >= groundArea)) pictures.erase(pictures.begin());
    std::erase_if(pictures, isMark);
    return pictures;
}

void readCell(const Node& node, double groundArea, Cell& cell) {
    if (!isShownNode(node)) return;
    if (const auto* text = dynamic_cast<const Text*>(&node)) cell.caption += text->getString() + "|";
    if (const auto* button = dynamic_cast<const Button*>(&node)) cell.caption += button->getString() + "|";
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) {
        for (const std::string& path : iconsOf(*widget, groundArea)) cell.looks.push_back(&lookOf(path));
    }
    for (const Node* child : node.children()) readCell(*child, groundArea, cell);
}

Cell cellOf(const Node& item) {
    constexpr double groundShare = 0.5;  // of the row, that a picture under all of it covers at least
    Cell cell{&item, {}, {}};
    readCell(item, groundShare * areaOf(item.worldBox()), cell);
    std::erase_if(cell.caption, [](char c) { return c >= '0' && c <= '9'; });
    std::ranges::sort(cell.looks, {}, &PictureLook::exact);
    return cell;
}

// A button that takes the taps of the whole cell it frames, as a goods cell of a store's grid.
bool isFramingButton(const Node& node, double cellArea) {
    constexpr double frameShare = 0.8;  // of the cell, that its frame covers at least
    if (dynamic_cast<const Button*>(&node) && areaOf(node.worldBox()) >= frameShare * cellArea) return true;
    return std::ranges::any_of(node.children(), [&](const Node* child) { return isFramingButton(*child, cellArea); });
}

// The entries of a list or a grid that a player taps as one: buttons, or cells that a button frames.
std::vector<const Node*> entriesOf(const ScrollView& view) {
    std::vector<const Node*> entries;
    const auto* list = dynamic_cast<const ListView*>(&view);
    for (const Node* item : list ? list->getItems() : view.children()) {
        if (!isShownNode(*item)) continue;
        const bool framed = !list && isFramingButton(*item, areaOf(item->worldBox()));
        if (dynamic_cast<const Button*>(item) || framed) entries.push_back(item);
    }
    return entries;
}

// An entry by its name and its first words, which tell apart the unnamed cells of a grid.
std::string entryName(const Cell& cell) {
    const std::size_t start = cell.caption.find_first_not_of('|');
    const std::string_view words = start == std::string::npos ? "" : std::string_view(cell.caption).substr(start);
    return fmt::format("{} \"{}\"", nameOf(*cell.node), words.substr(0, words.find('|')));
}

bool sameLooks(const Cell& one, const Cell& other) {
    return std::ranges::equal(one.looks, other.looks, [](const auto* a, const auto* b) { return *a == *b; });
}

// Each picture of one cell looks like a picture of the other, none taken twice.
bool looksAlike(const Cell& one, const Cell& other) {
    if (one.looks.size() != other.looks.size()) return false;
    std::vector<bool> taken(other.looks.size());
    for (const PictureLook* look : one.looks) {
        std::size_t i = 0;
        while (i < other.looks.size() && (taken[i] || !lookAlike(*look, *other.looks[i]))) ++i;
        if (i == other.looks.size()) return false;
        taken[i] = true;
    }
    return true;
}

// The pictures of one cell that the other does not show as they are.
std::string unlikePictures(const Cell& one, const Cell& other) {
    std::vector<std::string> paths;
    for (const auto& [cell, against] : {std::pair{&one, &other}, std::pair{&other, &one}}) {
        for (const PictureLook* look : cell->looks) {
            if (std::ranges::none_of(against->looks, [&](const PictureLook* each) { return *each == *look; }))
                paths.push_back(look->path);
        }
    }
    return fmt::to_string(fmt::join(paths, " and "));
}

// Entries of a list of buttons that differ show pictures of their own, which a player tells apart at a glance,
// unless every entry shows the same, as like items do.
void checkRepeats(const Shown& seen, Faults& faults) {
    const auto* list = dynamic_cast<const ScrollView*>(seen.widget);
    if (!list || seen.shown.isEmpty()) return;
    std::vector<Cell> cells;
    for (const Node* item : entriesOf(*list)) {
        Cell cell = cellOf(*item);
        if (!cell.looks.empty()) cells.push_back(std::move(cell));
    }
    const bool varies = std::ranges::any_of(cells, [&](const Cell& cell) { return !sameLooks(cell, cells[0]); });
    if (!varies) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            if (cells[i].caption == cells[j].caption || !looksAlike(cells[i], cells[j])) continue;
            if (sameLooks(cells[i], cells[j]))
                return faults("{} and {} of {} show the same pictures; give each entry its own", entryName(cells[i]),
                              entryName(cells[j]), nameOf(*list));
            return faults("{} and {} of {} show pictures that look alike ({}); give each entry its own",
                          entryName(cells[i]), entryName(cells[j]), nameOf(*list), unlikePictures(cells[i], cells[j]));
        }
    }
}

bool isChosen(const Widget& widget) {
    const auto* button = dynamic_cast<const Button*>(&widget);
    return widget.isHighlighted() || (button && button->isLight());
}

void findChosen(const Node& node, std::vector<const Widget*>& chosen) {
    if (!isShownNode(node)) return;
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if (widget && isChosen(*widget)) chosen.push_back(widget);
    for (const Node* child : node.children()) findChosen(*child, chosen);
}

// The row or tab that the player chose stays in view of its list.
void checkChosenInView(const Shown& seen, Faults& faults) {
    const auto* view = dynamic_cast<const ScrollView*>(seen.widget);
    if (!view || seen.shown.isEmpty()) return;
    std::vector<const Widget*> chosen;
    for (const Node* child : view->children()) findChosen(*child, chosen);
    for (const Widget* each : chosen) {
        const Rect box = each->worldBox();
        if (areaOf(box.intersection(seen.shown)) >= 0.5 * areaOf(box)) continue;
        faults("{}, which is chosen, lies out of view of {}; scroll it into view", nameOf(*each), nameOf(*view));
    }
}

bool isGround(const Shown& seen) {
    if (!seen.widget) return !seen.node->shownPictures().empty();
    const auto* panel = dynamic_cast<const Panel*>(seen.widget);
    const auto* image = dynamic_cast<const ImageView*>(seen.widget);
    return (panel && panel->isOpaque()) || (image && image->getPicture());
}

// The words of a dialog stand on a panel of their own where they lie over words that its cover dims: one under most
// of their box, which may be wider than its lines.
void checkOverDimmed(Scene& scene, Faults& faults) {
    const std::vector<Shown>& top = scene.onTop();
    constexpr double groundShare = 0.75;  // of the words' box
    std::optional<std::vector<Rect>> dimmed;
    for (std::size_t i = 0; i < top.size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(top[i].widget);
        if (!text || text->getString().empty() || top[i].shown.isEmpty() || noticeLayerOf(*text) || isWithinCopy(*text))
            continue;
        if (!dimmed) dimmed = readableBoxes(scene.node).dimmed;
        const Rect words = top[i].shown.inset(tolerance);
        if (std::ranges::none_of(*dimmed, [&](const Rect& box) { return box.intersects(words); })) continue;
        const bool onGround =
            std::any_of(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(i), [&](const Shown& under) {
                return isGround(under) && under.shown.contains(top[i].shown.center()) &&
                       areaOf(under.shown.intersection(top[i].shown)) >= groundShare * areaOf(top[i].shown);
            });
        if (!onGround)
            faults("{} lies bare over words that the cover dims; set it on a panel of its own", nameOf(*text));
    }
}

constexpr double tabGapShare = 0.5;  // of a tab's height, that tabs side by side leave between them at most

bool isDisabledTab(const Button& button) { return button.greysOnlyItsTitle() && !button.getString().empty(); }

// In one row or one column.
bool inLineWith(const Button& one, const Button& other) {
    const Rect a = one.worldBox(), b = other.worldBox();
    return std::abs(a.y - b.y) < tolerance || std::abs(a.x - b.x) < tolerance;
}

// Side by side as tabs stand, with little room between them.
bool isNextTo(const Button& one, const Button& other) {
    const Rect a = one.worldBox(), b = other.worldBox();
    const double room = tabGapShare * std::min(a.height, a.width);
    const double across = std::max(a.x, b.x) - std::min(a.right(), b.right());
    const double down = std::max(a.y, b.y) - std::min(a.top(), b.top());
    return std::abs(a.y - b.y) < tolerance ? across < room : down < room;
}

// Of tabs side by side one is the chosen one, lit: one disabled among tabs of which none is lit is the chosen tab
// drawn disabled, its title pale on its face.
void checkChosenTab(const Seen& seen, Faults& faults) {
    const auto* tab = dynamic_cast<const Button*>(seen.widget);
    if (!tab || !isDisabledTab(*tab) || !tab->getParent()) return;
    bool besideOne = false;
    for (const Node* sibling : tab->getParent()->children()) {
        const auto* other = dynamic_cast<const Button*>(sibling);
        if (!other || other == tab || !other->isVisible() || other->getString().empty() ||
            other->getContentSize() != tab->getContentSize() || !inLineWith(*tab, *other))
            continue;
        if (other->isLight() || other->isHighlighted() || isDisabledTab(*other)) return;
        besideOne |= isNextTo(*tab, *other);
    }
    if (besideOne)
        faults(
            "{} is a tab drawn disabled beside tabs of which none is chosen; light the chosen tab with "
            "setLight(true) rather than disabling it",
            nameOf(*tab));
}

// Each of these judges every shown node from the topmost cover up, one at a time.
template <void (*check)(const Shown&, Faults&)>
void eachShown(Scene& scene, Faults& faults) {
    for (const Shown& shown : scene.onTop()) check(shown, faults);
}

void checkChosenTabs(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) checkChosenTab(seen, faults);
}

constexpr Rule RULES[] = {
    {"sliver", Family::Controls, false, eachShown<checkFill>},
    {"does-nothing", Family::Controls, false, eachShown<checkAction>},
    {"same-pictures", Family::Controls, false, eachShown<checkRepeats>},
    {"chosen-out-of-view", Family::Controls, false, eachShown<checkChosenInView>},
    {"bare-over-dimmed", Family::Controls, false, checkOverDimmed},
    {"chosen-tab-disabled", Family::Controls, false, checkChosenTabs},
};

}  // namespace

std::span<const Rule> controlRules() { return RULES; }

}  // namespace audit
