#include "engine/layout/layout_loader.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "base/state.h"
#include "engine/director.h"
#include "engine/layout/elements.h"
#include "engine/layout/measures.h"
#include "engine/layout/timeline.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"

namespace {

using Kind = LayoutBox::Kind;

constexpr Vec2 usualGap{12, 8};
constexpr Vec2 backingPadding{16, 8};
constexpr Size usualWindow{720, 520};
constexpr Size narrowestPlaque{300, 52};
constexpr double plaqueEnds = 110;                 // both ornaments together
constexpr double topBarHeight = 66, footRoom = 4;  // of the design's height
// A dialog scaled to fit under the bar keeps its frame's foot so far over the window's, its border and corner
// ornaments whole in sight rather than pressed against the edge.
constexpr double fitFootRoom = 12;
// How far under the bar's strip a dialog's frame keeps: its border draws 2 points past its box, and the city's power
// button hangs 4 points below the purses' strip, so 7 keeps the frame's corner a point clear of it.
constexpr double barRoom = 7;
// The bar's left corner, the role's portrait, name, rank and power, hangs lower: 87 points over the window's first 334.
// What a dialog draws under it keeps its box a point below, its border's ink at most a point over the corner's foot.
constexpr double cornerWidth = 334, cornerDepth = 87 + 1;
// A title's plate draws nothing near its top within so far of its ends: its wings' tips stand at its middle.
constexpr double plaqueTips = 11;

using Piece = Panel::BarBand::Piece;

// How far below the window's top a piece of a dialog's top keeps: under the strip, or under the corner where its left
// end stands over it (`left` in the window's design units).
double ceilingOver(double left) { return left < cornerWidth ? cornerDepth : topBarHeight + barRoom; }

// Where an element is built.
struct Site {
    Node& parent;
    Size room;
    Spot spot = {};         // for an element without `at`
    bool isInLine = false;  // a row, column, grid or list places it
};

enum class Motion { Pulse, Bob, Spin, Blink };

Action actionOf(Motion motion) {
    const auto swing = [](Action there, Action back) {
        return act::sequence({act::easeSineInOut(there), act::easeSineInOut(back)});
    };
    switch (motion) {
        case Motion::Pulse: return swing(act::scaleBy(0.6, 1.08), act::scaleBy(0.6, 1 / 1.08));
        case Motion::Bob: return swing(act::moveBy(0.8, {0, 8}), act::moveBy(0.8, {0, -8}));
        case Motion::Blink: return swing(act::fadeTo(0.8, 110), act::fadeTo(0.8, 255));
        default: return act::rotateBy(8, 360);
    }
}

void applyCommonAttributes(Node& node, Attributes& attributes) {
    if (const auto name = attributes.text("name")) node.setName(*name);
    if (const auto tag = attributes.integer("tag")) node.setTag(*tag);
    if (const auto zOrder = attributes.integer("z")) node.setLocalZOrder(*zOrder);
    if (const auto anchor = readAnchor(attributes)) node.setAnchorPoint(*anchor);
    if (const auto scale = readPair(attributes, "scale")) node.setScale(scale->x, scale->y);
    if (const auto rotation = attributes.number("rotation")) node.setRotation(*rotation);
    if (const auto opacity = attributes.integer("opacity")) node.setOpacity(*opacity);
    if (const auto visible = attributes.flag("visible")) node.setVisible(*visible);
    if (const auto grey = attributes.flag("grey")) node.setGreyTree(*grey);
    if (const auto clips = attributes.flag("clip")) node.setClippingEnabled(*clips);
    if (const auto touchable = attributes.flag("touch")) node.setTouchEnabled(*touchable);
    if (const auto swallows = attributes.flag("swallow")) node.setSwallowTouches(*swallows);
    if (const auto stacked = attributes.flag("stacked")) node.setStacked(*stacked);
    if (const auto motion = attributes.choice<Motion>("motion", {"pulse", "bob", "spin", "blink"})) {
        node.runAction(act::repeatForever(actionOf(*motion)));
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    if (const auto enabled = attributes.flag("enabled"); enabled && widget) widget->setEnabled(*enabled);
    if (const auto read = attributes.flag("read"); read && widget) widget->setReadPicture(*read);
    const auto backdrop = attributes.choice<Backdrop>("on", {"light", "dark", "art"});
    if (backdrop && widget) widget->setBackdrop(*backdrop);
}

// A node without a size of its own, such as an effect, stands in the middle of the size that the layout gives.
LayoutBox leafOf(Node* node, Spot spot, Size given = {}) {
    LayoutBox box{.spot = spot, .node = node, .followsNode = true, .scale = {node->getScaleX(), node->getScaleY()}};
    const Vec2 anchor = node->getAnchorPoint();
    const bool isPoint = node->getContentSize() == Size() && given != Size();
    box.anchor = isPoint ? Vec2(0.5, 0.5)
                         : Vec2(box.scale.x < 0 ? 1 - anchor.x : anchor.x, box.scale.y < 0 ? 1 - anchor.y : anchor.y);
    box.size = isPoint ? given : box.measure();
    box.followsNode = false;
    return box;
}

Spot spotOf(Attributes& attributes, const Site& site) {
    const auto spot = readSpot(attributes);
    if (spot && site.isInLine) attributes.element().fail("a row, column, grid or list places it: drop `at`");
    return spot.value_or(site.spot);
}

Spot alignedAt(Vec2 share, Vec2 offset = {}) { return {share, offset, share}; }

// Panels, lists and bands, and pictures that are frames or grounds; a scaled node keeps its size.
bool isStretchy(const LayoutElement& element, const Node& node) {
    if (node.getScaleX() != 1 || node.getScaleY() != 1) return false;
    static constexpr std::array<std::string_view, 6> bands{"Panel", "ListView", "ScrollView",
                                                           "Bar",   "Slider",   "EditBox"};
    if (std::ranges::find(bands, element.tag) != bands.end()) return true;
    const auto fit = element.attributes.find("fit");
    const bool fills = fit != element.attributes.end() && fit->second != "contain";
    return element.tag == "Image" && (element.attributes.contains("style") || fills);
}

bool stretchesItself(const Widget& widget) {
    return std::ranges::any_of(widget.arrangements(), [](const auto& arrangement) { return arrangement->stretches(); });
}

std::optional<Kind> setKindOf(std::string_view tag) {
    if (tag == "Row") return Kind::Row;
    if (tag == "Column") return Kind::Column;
    if (tag == "Grid") return Kind::Grid;
    return tag == "Group" || tag == "Window" || tag == "Space" ? std::optional(Kind::Group) : std::nullopt;
}

void readLine(LayoutBox& box, Attributes& attributes) {
    box.gap = readPair(attributes, "gap").value_or(usualGap);
    box.collapses = attributes.flag("collapse").value_or(false);
    if (box.kind == Kind::Grid) {
        box.columns.clear();
        for (const double columns : attributes.numbers("columns"))
            box.columns.push_back(std::max(1, static_cast<int>(columns)));
        if (box.columns.empty()) box.columns.push_back(1);
        box.maxRows = std::max(0, attributes.integer("rows").value_or(0));
        box.indent = attributes.number("indent").value_or(0);
        box.wordsGap = attributes.number("wordsGap").value_or(0);
        return;
    }
    const bool isRow = box.kind == Kind::Row;
    const auto align = attributes.choice<int>("align", {isRow ? "bottom" : "left", "center", isRow ? "top" : "right"});
    box.align = align ? *align / 2.0 : isRow ? 0.5 : box.spot.pivot.x;
    const auto justify = attributes.choice<LayoutBox::Justify>("justify", {"start", "center", "end", "spread", "fill"});
    box.justify =
        justify.value_or(isRow && box.spot.pivot.x == 0.5 ? LayoutBox::Justify::Center : LayoutBox::Justify::Start);
}

// A dialog that leaves the screen under it undimmed keeps its title's plate and its close button within its frame,
// off what that screen shows about it.
bool keepsWithin(Attributes& attributes) { return attributes.flag("keepWithin").value_or(false); }

// Whether it has a title: its plate is then the window's first box.
bool addWindowTitle(LayoutBox& window, Attributes& attributes, Node& parent) {
    const auto words = readText(attributes, "title", "titleKey"), name = attributes.text("titleName");
    if (!words && !name) return false;
    auto* plaque = parent.add<Panel>();
    auto* title = parent.add<Text>(words.value_or(""), "title");
    const double wanted = words ? title->getTextSize().width + plaqueEnds + 20 : window.size.width * 0.55;
    const double width = std::min(std::max(wanted, narrowestPlaque.width), window.size.width - plaqueEnds);
    plaque->setStyle("title");
    plaque->setContentSize(width, narrowestPlaque.height);
    title->setName(name.value_or(""));
    title->setMaxWidth(width - plaqueEnds);
    const Spot onTopEdge{{0.5, 1}, {0, keepsWithin(attributes) ? -narrowestPlaque.height / 2 : -10}};
    window.children.push_back(leafOf(plaque, onTopEdge));
    window.children.push_back(leafOf(title, onTopEdge));
    return true;
}

// A window's close button on its frame's top right corner, or within the frame.
Spot closeSpot(const Size& close, bool within) {
    constexpr double onCorner = 16, withinBorder = 8;  // from the frame's corner to the middle, or to the button
    const double inset = within ? close.width / 2 + withinBorder : onCorner;
    return {{1, 1}, {-inset, -inset}};
}

// The close button's box among the window's, if it has one.
LayoutBox* addWindowClose(LayoutBox& window, Attributes& attributes, Node& parent) {
    const auto name = attributes.text("close");
    if (!name) return nullptr;
    auto* close = parent.add<Button>("", "close");
    close->setName(*name);
    const bool within = keepsWithin(attributes) || attributes.flag("closeWithin").value_or(false);
    window.children.push_back(leafOf(close, closeSpot(close->getContentSize(), within)));
    return &window.children.back();
}

// What a window standing at `origin` of its panel holds at its top, in the panel's units: its frame's top edge, and
// what rises above it (its title's plate from its wing's tip, its close button).
std::vector<Piece> topPiecesOf(const LayoutBox& window, const LayoutBox* plate, Vec2 origin) {
    const Size size = window.size;
    std::vector<Piece> pieces{{origin.x, origin.y + size.height}};
    for (const LayoutBox& child : window.children) {
        const Vec2 at = origin + child.spot.originOf(child.size, size);
        const double tips = &child == plate ? plaqueTips : 0;
        if (at.y + child.size.height > origin.y + size.height)
            pieces.push_back({at.x + tips, at.y + child.size.height});
    }
    return pieces;
}

// How far what a window holds, as its title's plate and its close button, rises above its frame.
double riseAbove(const LayoutBox& window) {
    double rise = 0;
    for (const LayoutBox& child : window.children) {
        const double top = child.spot.originOf(child.size, window.size).y + child.size.height;
        rise = std::max(rise, top - window.size.height);
    }
    return rise;
}

// A window that its layout does not place stands as a dialog does (`dialogBottom`), with its close button within its
// frame where the frame reaches into the top bar: wherever it opens, the bar's purses and back button stay clear of
// it as far as the window has room. One taller than the room under the bar stays in the middle of its panel, with what
// the layout placed about it there, and the panel fits it under the bar where the window pins it.
void placeUnderTopBar(LayoutBox& window, LayoutBox* close, const LayoutBox* plate, Size room, Node& parent) {
    const double height = window.size.height, rise = riseAbove(window);
    if (room.height != director::designSize.height || height <= 0) return;
    const double left = (room.width - window.size.width) / 2, bottom = dialogBottom(height, rise, room.height);
    // In the narrowest window the panel stands as laid out; where the corner would press on the dialog there, the
    // window's own width tells where it stands.
    const auto underCorner = [&](const Piece& piece) { return room.height - piece.top < ceilingOver(piece.left); };
    const bool pressed = std::ranges::any_of(topPiecesOf(window, plate, {left, bottom}), underCorner);
    auto* panel = dynamic_cast<Panel*>(&parent);
    if (panel && (pressed || height + rise > room.height - topBarHeight - barRoom - footRoom)) {
        const double middle = (room.height - height) / 2;
        window.spot = {{0.5, 0}, {0, middle}, {0.5, 0}};
        return panel->keepUnderTopBar({middle, middle + height + rise, topPiecesOf(window, plate, {left, middle})});
    }
    if (reachesIntoTopBar(bottom, height, room.height) && close) close->spot = closeSpot(close->size, true);
    window.spot = {{0.5, 0}, {0, bottom}, {0.5, 0}};
}

// Builds the elements of one layout; the templates of list items keep it alive.
class Builder {
public:
    Builder(std::shared_ptr<const LayoutElement> layout, LayoutWidth width)
        : layout_(std::move(layout)), width_(width) {}

    void buildRoot(Panel& root) const {
        atPlaceOf(*layout_, [&] {
            Attributes attributes(*layout_);
            root.setLayoutFile(fileOf(*layout_));
            root.setContentSize(readSize(attributes, "size", director::designSize).value_or(director::designSize));
            applyPanelLook(root, attributes);
            applyCommonAttributes(root, attributes);
            attributes.rejectUnknown();
        });
        fill(root, *layout_);
    }

private:
    static std::string fileOf(const LayoutElement& element) {
        return element.place.substr(0, element.place.rfind(':'));
    }

    // An error of the theme or of a widget does not know where in the layout it arose.
    template <class Work>
    static void atPlaceOf(const LayoutElement& element, Work work) {
        try {
            work();
        } catch (const Error& error) {
            if (std::string_view(error.what()).find(": <") != std::string_view::npos) throw;
            element.fail(error.what());
        }
    }

    LayoutBox build(const LayoutElement& element, const Site& site) const {
        LayoutBox box;
        atPlaceOf(element, [&] {
            Attributes attributes(element);
            const auto kind = setKindOf(element.tag);
            box = kind ? buildSet(*kind, attributes, site) : buildLeaf(attributes, site);
            attributes.rejectUnknown();
        });
        return box;
    }

    LayoutBox buildLeaf(Attributes& attributes, const Site& site) const {
        const Spot spot = spotOf(attributes, site);
        const auto size = readSize(attributes, "size", site.room);
        Node* node = makeElementNode(attributes, {size, site.room, spot.pivot});
        applyCommonAttributes(*node, attributes);
        if (!node->getName().empty() && site.parent.getChildByName(node->getName())) {
            attributes.element().fail("another child of the same node is named " + node->getName());
        }
        fill(*node, attributes.element());
        site.parent.addChild(node);
        LayoutBox box = leafOf(node, spot, size.value_or(Size()));
        box.followsNode = site.isInLine && dynamic_cast<Widget*>(node);
        box.stretches = attributes.flag("stretch").value_or(isStretchy(attributes.element(), *node));
        return box;
    }

    LayoutBox buildSet(Kind kind, Attributes& attributes, const Site& site) const {
        const std::string& tag = attributes.element().tag;
        const bool placed = attributes.element().attributes.contains("at");
        const Size usual = tag == "Window" ? usualWindow : tag == "Group" ? site.room : Size();
        LayoutBox box{.kind = kind, .spot = spotOf(attributes, site)};
        box.size = readSize(attributes, "size", site.room).value_or(usual);
        box.stretches = attributes.flag("stretch").value_or(tag == "Group" || tag == "Window");
        if (kind != Kind::Group) readLine(box, attributes);
        const bool isBacked = addBacking(box, attributes, site.parent);
        box.padding =
            readPair(attributes, "padding").value_or(isBacked && kind != Kind::Group ? backingPadding : Vec2());
        const Size room((box.size.width > 0 ? box.size.width : site.room.width) - 2 * box.padding.x,
                        (box.size.height > 0 ? box.size.height : site.room.height) - 2 * box.padding.y);
        const Spot inLine = alignedAt({kind == Kind::Column ? box.align : kind == Kind::Row ? 0 : 0.5, 0.5});
        const Site inside{site.parent, room, kind == Kind::Group ? Spot() : inLine, kind != Kind::Group};
        const bool titled = tag == "Window" && addWindowTitle(box, attributes, site.parent);
        for (const LayoutElement& child : attributes.element().children) box.children.push_back(build(child, inside));
        if (tag != "Window") return box;
        LayoutBox* close = addWindowClose(box, attributes, site.parent);
        const LayoutBox* plate = titled ? &box.children.front() : nullptr;
        if (!placed && !site.isInLine) placeUnderTopBar(box, close, plate, site.room, site.parent);
        return box;
    }

    // A window's frame keeps a tap from a cover that closes on one.
    static bool addBacking(LayoutBox& box, Attributes& attributes, Node& parent) {
        const bool isWindow = attributes.element().tag == "Window";
        auto* backing = make<Panel>();
        if (isWindow) backing->setStyle("window");
        if (!applyPanelLook(*backing, attributes) && !isWindow) return false;
        backing->setName(attributes.text("frameName").value_or(""));
        backing->setTouchEnabled(isWindow);
        parent.addChild(backing);
        box.node = backing;
        return backing->isOpaque();
    }

    void fill(Node& node, const LayoutElement& element) const {
        if (auto* list = dynamic_cast<ListView*>(&node)) return fillList(*list, element);
        auto* scroller = dynamic_cast<ScrollView*>(&node);
        if (scroller && element.children.size() == 1 && !element.attributes.contains("inner")) {
            return fillFittedScroller(*scroller, element.children[0]);
        }
        auto* widget = dynamic_cast<Widget*>(&node);
        const Size room = widget ? widget->roomFor({}) : node.getContentSize();
        const bool stretches = widget && width_ == LayoutWidth::Stretches;
        LayoutBox level{.kind = Kind::Group, .spot = alignedAt({0, 0}), .size = room};
        for (const LayoutElement& child : element.children) {
            if (child.tag == "Timeline") {
                node.add<Timeline>(child);
                continue;
            }
            LayoutBox box = build(child, {node, room});
            if (stretches) {
                level.children.push_back(std::move(box));
                continue;
            }
            box.place(box.spot.originOf(box.measure(), room));
            if (widget && box.kind != Kind::Leaf)
                widget->addArrangement(std::make_shared<Arrangement>(std::move(box), room));
        }
        // One arrangement for all, since what stretches decides where the rest stands.
        if (stretches && !level.children.empty())
            widget->addArrangement(Arrangement::stretching(std::move(level), room));
    }

    void fillFittedScroller(ScrollView& scroller, const LayoutElement& content) const {
        const bool sideways = scroller.getDirection() == ScrollDirection::Horizontal;
        LayoutBox box = build(content, {scroller, scroller.getContentSize(), alignedAt({0, sideways ? 0.5 : 1})});
        box.followsNode = box.kind == Kind::Leaf;
        scroller.setFitsContent(true);
        scroller.addArrangement(std::make_shared<Arrangement>(std::move(box), std::nullopt));
    }

    void fillList(ListView& list, const LayoutElement& element) const {
        const Size room = list.getContentSize();
        if (width_ == LayoutWidth::Stretches) list.growsFrom(room.width);
        for (const LayoutElement& child : element.children) {
            Node* item = buildItem(child, room);  // also for a template, so that its faults show at once
            if (child.tag != "Item") {
                list.pushBackCustomItem(item);
                continue;
            }
            list.setItemFactory(
                [builder = *this, &child, room] { return static_cast<Widget*>(builder.buildItem(child, room)); });
        }
    }

    Node* buildItem(const LayoutElement& element, Size room) const {
        if (setKindOf(element.tag)) element.fail("a list's item must be a node: put it in a <Panel>");
        Node* item = build(element, {*make<Node>(), room, alignedAt({0, 0.5}), true}).node.get();
        item->detach();
        if (auto* widget = dynamic_cast<Widget*>(item)) widget->setLayoutFile(element.place);
        return item;
    }

    std::shared_ptr<const LayoutElement> layout_;
    LayoutWidth width_;
};

// A child that can stretch and filled the node: a page that code put in, or a row of a column.
bool isPageOf(const Node& node, const Node& child, double width) {
    const auto* page = dynamic_cast<const Widget*>(&child);
    const double left = child.getPositionX() - child.getAnchorPoint().x * child.getContentSize().width;
    return page && stretchesItself(*page) && std::abs(child.getContentSize().width - width) < 0.5 &&
           std::abs(left) < 0.5 && child.getScaleX() == 1 && &node == child.getParent();
}

}  // namespace

Panel* readLayoutFile(std::string_view path, LayoutWidth width) {
    auto* root = make<Panel>();
    loadLayoutInto(*root, path, width);
    return root;
}

void loadLayoutInto(Panel& root, std::string_view path, LayoutWidth width) {
    Builder(state<LayoutTemplateCache>().get(path), width).buildRoot(root);
}

void prepareLayout(std::string_view path) {
    try {
        state<LayoutTemplateCache>().get(path);
    } catch (const std::exception&) {
    }
}

Panel* layoutFromText(std::string_view xml, const std::string& name, LayoutWidth width) {
    auto* root = make<Panel>();
    Builder(std::make_shared<LayoutElement>(parseLayout(xml, name)), width).buildRoot(*root);
    return root;
}

void layOutAtWidth(Node& node, double width) {
    auto* widget = dynamic_cast<Widget*>(&node);
    std::vector<Arrangement*> stretching;
    for (const auto& arrangement : widget ? widget->arrangements() : std::vector<std::shared_ptr<Arrangement>>{}) {
        if (arrangement->stretches()) stretching.push_back(arrangement.get());
    }
    for (const Arrangement* arrangement : stretching) width = std::max(width, arrangement->layoutWidth());
    const Size before = node.getContentSize();
    if (std::abs(width - before.width) < 0.01) return;
    std::vector<Node*> pages;
    for (Node* child : node.children()) {
        if (isPageOf(node, *child, before.width)) pages.push_back(child);
    }
    node.setContentSize(width, before.height);
    for (Arrangement* arrangement : stretching) arrangement->setWidth(*widget, width);
    for (Node* page : pages) layOutAtWidth(*page, width);
}

namespace {

const LayoutBox* boxOf(const LayoutBox& box, const Node& node) {
    if (box.node == &node) return &box;
    for (const LayoutBox& child : box.children) {
        if (const LayoutBox* found = boxOf(child, node)) return found;
    }
    return nullptr;
}

}  // namespace

double widthLentTo(const Node& node) {
    const auto* parent = dynamic_cast<const Widget*>(node.getParent());
    for (const auto& arrangement : parent ? parent->arrangements() : std::vector<std::shared_ptr<Arrangement>>{}) {
        const LayoutBox* box = boxOf(arrangement->box(), node);
        const bool drawn = box && (box->kind == LayoutBox::Kind::Leaf || box->kind == LayoutBox::Kind::Group);
        if (drawn && box->stretchedWidth > 0) return std::max(0.0, box->stretchedWidth - box->size.width);
    }
    return 0;
}

double layoutWidthOf(const Node& node) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    double width = 0;
    for (const auto& arrangement : widget ? widget->arrangements() : std::vector<std::shared_ptr<Arrangement>>{}) {
        if (arrangement->stretches()) width = std::max(width, arrangement->layoutWidth());
    }
    return width;
}

double dialogBottom(double height, double rise, double room) {
    const double under = room - topBarHeight, top = under - barRoom, span = height + rise;
    if ((room + height) / 2 + rise <= top) return (room - height) / 2;
    if (span + footRoom <= top) return std::min((under - span) / 2, top - span);
    return footRoom;
}

bool reachesIntoTopBar(double bottom, double height, double room) { return bottom + height > room - topBarHeight; }

FitUnderTopBar fitUnderTopBar(const Panel::BarBand& band, Vec2 anchor, Vec2 pinnedAt, Size room) {
    const auto atX = [&](double x, double scale) { return pinnedAt.x + (x - anchor.x) * scale; };
    const auto atY = [&](double y, double scale) { return pinnedAt.y + (y - anchor.y) * scale; };
    constexpr double nowhere = std::numeric_limits<double>::infinity();  // a band's top that tells no ends
    const std::vector<Piece> pieces = band.pieces.empty() ? std::vector<Piece>{{nowhere, band.top}} : band.pieces;
    const auto ceiling = [&](const Piece& piece, double scale) {
        return room.height - ceilingOver(atX(piece.left, scale));
    };
    // How high the band's foot may stand at a scale, each piece under its ceiling.
    const auto highestFoot = [&](double scale) {
        double highest = room.height;
        for (const Piece& piece : pieces)
            highest = std::min(highest, ceiling(piece, scale) - (piece.top - band.bottom) * scale);
        return highest;
    };
    if (atY(band.bottom, 1) <= highestFoot(1)) return {};
    double scale = 1;
    for (const Piece& piece : pieces)
        scale = std::min(scale, (ceiling(piece, 1) - fitFootRoom) / (piece.top - band.bottom));
    scale = std::clamp(scale, leastDialogScale, 1.0);
    return {scale, std::max((fitFootRoom + highestFoot(scale)) / 2, fitFootRoom) - atY(band.bottom, scale)};
}
