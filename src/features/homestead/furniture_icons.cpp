/*
 * Draws furniture icons and makes them draggable, and holds the small helpers on furniture rows
 * that the screens share. `makeDraggable` ties an icon's touch callbacks to one shared
 * `DragState`: `begin` puts a hidden copy on the layer, `move` shows it and lets it follow the
 * finger, and `end` reports a tap or a drop. The original icon stays in its place throughout, and
 * what a drop means is left to the caller's functions.
 */
#include "features/homestead/furniture_icons.h"

#include <memory>

#include "base/number.h"
#include "base/text.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"
#include "player/home/home.h"
#include "tables/home_items.h"
#include "ui/layers.h"
#include "widgets/icon_spots.h"

namespace {

// The layer, the list and the copy are held weakly, as each may be removed during a drag. `over`
// marks a drag that has ended, so that later touch events of the same touch do nothing.
struct DragState {
    FurnitureDrag drag;
    Weak<Node> layer;
    Weak<ScrollView> list;
    Weak<Node> copy;
    Vec2 start, finger;
    bool moved = false, over = false;
};

Vec2 fingerOn(Node* layer, Widget* icon, Vec2 local) {
    return layer->convertToNodeSpace(icon->convertToWorldSpace(local));
}

void endDrag(DragState& state) {
    state.over = true;
    if (state.copy) state.copy->removeFromParent();
    if (state.list) state.list->setTouchEnabled(true);
}

void begin(DragState& state, HeadIcon* icon) {
    Node* layer = state.layer.get();
    if (!layer) return;
    // A copy left from a drag that never ended is removed first, or it would stay on the layer.
    if (state.copy) endDrag(state);
    state.moved = state.over = false;
    auto* copy = layer->add<HeadIcon>(true);
    copy->setCardId(icon->getItemType(), icon->getItemId());
    copy->showFurniture();
    copy->setScale(icon->getScale());
    copy->setAnchorPoint(0.5, 0.5);
    copy->setLocalZOrder(COMMON_LAYER_ORDER);
    copy->setVisible(false);
    copy->setStacked(true);
    state.start = middleOn(layer, icon);
    copy->setPosition(state.start);
    // Where the finger first touched. Moves are measured from here, so the copy keeps its distance
    // from the finger and does not jump to it.
    state.finger = fingerOn(layer, icon, icon->getBeginPos());
    state.copy = weak<Node>(copy);
    if (state.list) state.list->setTouchEnabled(false);
}

void move(DragState& state, HeadIcon* icon) {
    if (state.over || !state.copy || !state.layer) return;
    state.moved = true;
    const Vec2 finger = fingerOn(state.layer.get(), icon, icon->getMovePos());
    // With the icon's middle at (100, 200), a touch at (110, 205) and the finger now at (150,
    // 185), the copy goes to (140, 180).
    const Vec2 at{state.start.x + finger.x - state.finger.x, state.start.y + finger.y - state.finger.y};
    state.copy->setVisible(true);
    state.copy->setPosition(at);
    // When the caller ends the drag here, `over` is set, and lifting the finger then tells neither
    // a tap nor a drop.
    if (state.drag.moved && !state.drag.moved(at)) endDrag(state);
}

void end(DragState& state) {
    if (state.over) return;
    // Both values are taken before `endDrag` removes the copy that holds the position.
    const bool moved = state.moved;
    const Vec2 at = state.copy ? state.copy->getPosition() : state.start;
    endDrag(state);
    if (!moved && state.drag.tapped) return state.drag.tapped();
    if (moved && state.drag.dropped) state.drag.dropped(at);
}

}  // namespace

bool hasKey(const std::vector<FurnitureRow>& pieces, const FurnitureKey& key) {
    return std::ranges::any_of(pieces, [&](const FurnitureRow& piece) { return keyOf(piece) == key; });
}

void eraseKey(std::vector<FurnitureRow>& pieces, const FurnitureKey& key) {
    std::erase_if(pieces, [&](const FurnitureRow& piece) { return keyOf(piece) == key; });
}

int furnitureColor(const FurnitureTraits& piece) {
    const auto item = home_item_xml_data(piece.m_iFurnitureID);
    return item ? item->color : 0;
}

FurnitureAttributes furnitureAttributes(const FurnitureTraits& piece) {
    FurnitureAttributes attributes{{textByKey("homefurniture_pro_text3"), static_cast<double>(piece.m_iEnvExp)}};
    for (const auto& [type, value] :
         {std::pair{piece.m_iAttrType1, piece.m_iAttrNum1}, {piece.m_iAttrType2, piece.m_iAttrNum2}}) {
        // Type 0 means that the piece has no such attribute.
        if (type != 0) attributes.push_back({qxdata::Home().getPropName(type) + ":", static_cast<double>(value)});
    }
    return attributes;
}

std::string percentText(double hundredths) { return "+" + numberText(hundredths / 100) + "%"; }

// Works on its own copy of the list, so the caller's pieces stay as they are.
std::vector<FurnitureRow> unplaced(std::vector<FurnitureRow> pieces) {
    std::erase_if(pieces, [](const FurnitureRow& piece) { return piece.m_iBuildSlotID != 0; });
    return pieces;
}

HeadIcon* showFurnitureIcon(Node* spot, const FurnitureTraits& piece) {
    auto* icon = addFitted<HeadIcon>(spot, true);
    icon->setCardId(piece.m_iFurnitureType, piece.m_iFurnitureID);
    icon->setCardIconColorByQuality();
    icon->showFurniture();
    icon->setHomePro(furnitureAttributes(piece));
    return icon;
}

HeadIcon* addBagIcon(ListView* list, const FurnitureRow& piece, double side, const std::string& prefix) {
    auto* cell = make<Widget>();
    cell->setContentSize({side, side});
    cell->setName("cell_" + std::to_string(piece.m_iSeqID));
    list->pushBackCustomItem(cell);
    HeadIcon* icon = showFurnitureIcon(cell, piece);
    icon->setName(prefix + std::to_string(piece.m_iSeqID));
    return icon;
}

void showFurnitureTip(const FurnitureTraits& piece, Node* icon) {
    CardInfoTip::showHomeItem(piece.m_iFurnitureType, piece.m_iFurnitureID, TipMode::Click,
                              icon->convertToWorldSpace(icon->getContentSize().center()), furnitureAttributes(piece));
}

double distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::pair<int, double> nearestSpot(Node* layer, Vec2 point, int count, const std::function<Node*(int)>& spotAt) {
    std::pair<int, double> nearest{0, 0};
    for (int spot = 1; spot <= count; ++spot) {
        const double away = distance(point, middleOn(layer, spotAt(spot)));
        // 0 means that no spot has been looked at yet. `<=` lets the later of two equal spots win:
        // distances of 40, 25 and 25 give spot 3 at 25. A count of 0 gives {0, 0}.
        if (nearest.first == 0 || away <= nearest.second) nearest = {spot, away};
    }
    return nearest;
}

Vec2 middleOn(Node* layer, Node* node) {
    return layer->convertToNodeSpace(node->convertToWorldSpace(node->getContentSize().center()));
}

void makeDraggable(HeadIcon* icon, Node* layer, FurnitureDrag drag, ScrollView* list) {
    // The callbacks share this state, which lives as long as one of them does.
    auto state =
        std::make_shared<DragState>(DragState{.drag = std::move(drag), .layer = weak(layer), .list = weak(list)});
    icon->setSwallowTouches(true);
    // The last two callbacks both finish the drag; if both came for one touch, `over` would stop
    // the second.
    icon->setCallbackTotal([state, icon] { begin(*state, icon); }, [state, icon] { move(*state, icon); },
                           [state] { end(*state); }, [state] { end(*state); });
}
