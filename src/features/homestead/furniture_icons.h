#pragma once

#include <functional>

#include "protocol/home_blocks.h"
#include "widgets/card_info_tip.h"

class HeadIcon;
class ListView;
class Node;
class ScrollView;

// A piece of furniture is known by when it was made and its sequence number.
struct FurnitureKey {
    std::int64_t createTime = 0;
    int seqId = 0;
    auto operator<=>(const FurnitureKey&) const = default;
};

inline FurnitureKey keyOf(const FurnitureRow& piece) { return {piece.m_iCreateTime, piece.m_iSeqID}; }
bool hasKey(const std::vector<FurnitureRow>& pieces, const FurnitureKey& key);
void eraseKey(std::vector<FurnitureRow>& pieces, const FurnitureKey& key);

// The furniture's quality code; 9 and above count as purple.
int furnitureColor(const FurnitureTraits& piece);
// The environment first, then each attribute that it has.
FurnitureAttributes furnitureAttributes(const FurnitureTraits& piece);
// "+12.5%" of hundredths of a percent.
std::string percentText(double hundredths);
// Those that stand in no building.
std::vector<FurnitureRow> unplaced(std::vector<FurnitureRow> pieces);

// The piece's icon with the mark of its kind, in place of whatever the spot held.
HeadIcon* showFurnitureIcon(Node* spot, const FurnitureTraits& piece);
// A square cell at the end of a bag list with the piece's icon, which is named `prefix` and the sequence id.
HeadIcon* addBagIcon(ListView* list, const FurnitureRow& piece, double side, const std::string& prefix);
void showFurnitureTip(const FurnitureTraits& piece, Node* icon);

// What a drag of a furniture icon tells. The points are in the coordinates of the drag's layer, in design units.
struct FurnitureDrag {
    std::function<bool(Vec2 copyAt)> moved;  // false ends the drag at once
    std::function<void(Vec2 copyAt)> dropped;
    std::function<void()> tapped;
};

// On the touch a hidden copy of the icon appears on `layer` at the icon's middle; it shows and follows the finger from
// the first move and goes when the drag ends. A touch that never moved is a tap. `list` keeps still during a drag.
void makeDraggable(HeadIcon* icon, Node* layer, FurnitureDrag drag, ScrollView* list = nullptr);
// The middle of a node in the coordinates of the layer.
Vec2 middleOn(Node* layer, Node* node);
double distance(Vec2 a, Vec2 b);
// The spot from 1 to `count` nearest to a point of the layer, and how far it is; of equally near spots the last.
std::pair<int, double> nearestSpot(Node* layer, Vec2 point, int count, const std::function<Node*(int)>& spotAt);
