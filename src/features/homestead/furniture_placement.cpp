/*
 * Lets the player furnish one building: pieces are dragged from the bag into nine slots, and
 * dragged out of a slot to take them down. `placed_` and `bag_` hold the rows, `slotIcons_` the
 * icons in the slots. A drop goes through `computeMinDis`, which picks the slot, to `putOn`; a
 * piece pulled out goes to `takeDown`, and `putBack` undoes a removal that the server refuses.
 * After a confirmed change the furniture list is asked for again and `refreshPropList` counts the
 * totals anew.
 */
#include <map>

#include "base/number.h"
#include "base/text.h"
#include "engine/sound.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "tables/homestead.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"

namespace {

constexpr int SLOTS = 9;
constexpr double DROP_REACH = 100;
constexpr double TAKE_DOWN_AT = 50;
constexpr Color BROWN = Color::rgb(0x512f1e);
constexpr Color GREEN = Color::rgb(0x009f1a);

// Zero in both fields is how a row says that it stands nowhere; the constructor sorts pieces into
// the bag by the slot.
FurnitureRow takenDown(FurnitureRow piece) {
    piece.m_iBuildID = piece.m_iBuildSlotID = 0;
    return piece;
}

std::string gainLine(int type, double hundredths) {
    // The value is in hundredths of a percent: 1250 reads as 12.5%.
    return qxdata::Home().getPropName(type) + ": " + numberText(hundredths / 100) + "%";
}

// The building's own line under its level.
std::string baseLine(int kind, const HomeLevelRow& level) {
    // The units differ: the market's `double_` is already a percentage, while `lucky` is in
    // hundredths of one, so 250 reads as 2.5%.
    switch (kind) {
        case HOME_GARDEN: return "Sản lượng cơ bản:" + std::to_string(getPlantGrowSpeed(1) + level.add_speed);
        case HOME_CURIO_MARKET: return "Xác suất x2 thưởng:" + std::to_string(level.double_) + "%";
        default: return "May mắn cơ bản:" + numberText(level.lucky / 100.0) + "%";
    }
}

}  // namespace

HomeFarmFurnitureLayer::HomeFarmFurnitureLayer(int kind, Screen* opener)
    : Screen(common::res::home_farm_furniture_layer,
             {.name = "home_farm_furniture_layer", .order = TOP_MENU_LAYER_ORDER}),
      kind_(kind),
      opener_(weak(opener)) {
    routes::city::setBackVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::none);
    // Slot 0 means that the piece is not in use; any other slot puts it among the placed ones.
    for (const FurnitureRow& piece : qxdata::Home().getHomeFurnitureBagData(building()))
        (piece.m_iBuildSlotID == 0 ? bag_ : placed_).push_back(piece);
    refreshPropList();
    drawBag();
    for (const FurnitureRow& piece : placed_) drawPlaced(piece);
    at("center.buildPanel.rowLight")->setVisible(false);
    // Each kind has three texts in a row, counted from kind 1: row 3 of kind 2 takes
    // `homefurniture_text6`.
    for (int row = 1; row <= 3; ++row)
        textAt(formatText("center.buildPanel.row_%d.rowName", row))
            ->setKey("homefurniture_text" + std::to_string(3 * (kind - 1) + row));
    imageAt("center.buildPanel.building")->setImage(formatText("ui_main/Home/furtype_%d.png", kind));
    imageAt("center.buildPanel.buildName")->setImage(formatText("ui_main/Home/furname_%d.png", kind));
}

FurnitureBag HomeFarmFurnitureLayer::building() const { return static_cast<FurnitureBag>(kind_); }

Node* HomeFarmFurnitureLayer::slotAt(int slot) const {
    // Three slots to a row: slots 1 to 3 are in row 1, and slot 7 is in row 3. The item keeps its
    // number from 1 to 9 and does not start again in each row.
    return at(formatText("center.buildPanel.row_%d.item_%d", (slot - 1) / 3 + 1, slot));
}

void HomeFarmFurnitureLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    setVisible(false);
    removeFromParent();
    if (Screen* opener = opener_.get()) {
        opener->setVisible(true);
        // An opener that is not a `FurnitureOpener` is just shown again.
        if (auto* told = dynamic_cast<FurnitureOpener*>(opener)) told->refershFromFurPanel();
    }
    sound::playEffect("sound_ui_return");
    sendMessage(GetHomeInfo{});
}

void HomeFarmFurnitureLayer::drawBag() {
    // Built anew on each change, so the icons and their drag callbacks match `bag_`.
    auto* list = at<ListView>("center.bag");
    list->removeAllItems();
    for (const FurnitureRow& piece : bag_) {
        HeadIcon* icon = addBagIcon(list, piece, 78, "bag_");
        makeDraggable(icon, at("center"),
                      {.moved =
                           [this, type = piece.m_iEquipType](Vec2) {
                               // Lights the row where this type belongs while the piece is
                               // dragged; returning true lets the drag go on wherever the finger
                               // is.
                               showRowLight(type);
                               return true;
                           },
                       .dropped =
                           [this, piece](Vec2 to) {
                               at("center.buildPanel.rowLight")->setVisible(false);
                               computeMinDis(piece, to);
                           },
                       .tapped = [piece, icon] { showFurnitureTip(piece, icon); }},
                      list);
    }
}

void HomeFarmFurnitureLayer::showRowLight(int equipType) {
    Node* light = at("center.buildPanel.rowLight");
    light->setVisible(true);
    // Types go round in threes, one for each row: types 2 and 5 both light row 2.
    light->setPositionY(at("center.buildPanel.row_" + std::to_string((equipType - 1) % 3 + 1))->getPositionY());
}

void HomeFarmFurnitureLayer::drawPlaced(const FurnitureRow& piece) {
    const int slot = piece.m_iBuildSlotID;
    // There is no node for a slot outside 1 to 9.
    if (slot < 1 || slot > SLOTS) return;
    HeadIcon* icon = showFurnitureIcon(slotAt(slot), piece);
    icon->setName("placed_" + std::to_string(slot));
    slotIcons_[slot] = weak(icon);
    makeDraggable(icon, at("center"),
                  {.moved =
                       [this, piece, slot, icon = weak(icon)](Vec2 to) {
                           // Closer than 50 to the middle of its slot the piece stays, and letting
                           // go there changes nothing. At 50 or more it is taken down at once,
                           // without waiting for the finger to lift, and false ends the drag.
                           if (distance(to, middleOn(at("center"), slotAt(slot))) < TAKE_DOWN_AT) return true;
                           takeDown(piece, icon);
                           return false;
                       },
                   .tapped = [piece, icon] { showFurnitureTip(piece, icon); }});
}

// The result is empty for a slot that was never filled and also for one whose icon has since been
// removed.
Weak<HeadIcon> HomeFarmFurnitureLayer::occupantOf(int slot) const {
    const auto icon = slotIcons_.find(slot);
    return icon == slotIcons_.end() ? Weak<HeadIcon>() : icon->second;
}

void HomeFarmFurnitureLayer::computeMinDis(const FurnitureRow& piece, Vec2 to) {
    const auto [nearest, least] = nearestSpot(at("center"), to, SLOTS, [this](int slot) { return slotAt(slot); });
    // Just the nearest slot is tried: if it takes another type, the drop does nothing, even with a
    // fitting slot a little further off. A distance of exactly 100 still counts.
    if (getFurType(kind_, nearest) != piece.m_iEquipType || least > DROP_REACH) return;
    const auto occupant = std::ranges::find(placed_, nearest, &FurnitureRow::m_iBuildSlotID);
    // A slot counts as taken when it has both an icon and a row; otherwise the piece goes straight
    // on.
    if (!occupantOf(nearest) || occupant == placed_.end()) return putOn(piece, nearest);
    // A copy, because the row is erased below and the request and its error handler still need it.
    const FurnitureRow leaving = *occupant;
    occupantOf(nearest)->removeFromParent();
    slotIcons_.erase(nearest);
    bag_.push_back(takenDown(leaving));
    placed_.erase(occupant);
    // An exchange takes two requests, 0 to take down and then 1 to put on. The second waits for
    // the success of the first, so that the slot is free on the server. If the first is refused,
    // the old piece returns and the new one is still in the bag.
    sendMessage(HomeFurnitureEquip{0, leaving.m_iCreateTime, leaving.m_iSeqID, kind_, nearest},
                [self = weak(this), piece, nearest] {
                    sendMessage(GetHomeFurnitureList{});
                    if (self) self->putOn(piece, nearest);
                },
                {.onError = ifOpen([this, leaving] { putBack(leaving); })});
}

// Nothing changes on the screen before the reply, so a refused piece simply remains in the bag.
void HomeFarmFurnitureLayer::putOn(const FurnitureRow& piece, int slot) {
    sendMessage(HomeFurnitureEquip{1, piece.m_iCreateTime, piece.m_iSeqID, kind_, slot},
                [self = weak(this), piece, slot] {
                    sendMessage(GetHomeFurnitureList{});
                    if (!self) return;
                    FurnitureRow placed = piece;
                    placed.m_iBuildID = self->kind_;
                    placed.m_iBuildSlotID = slot;
                    self->drawPlaced(placed);
                    eraseKey(self->bag_, keyOf(piece));
                    self->drawBag();
                    self->placed_.push_back(placed);
                    // Must be set after the piece has joined `placed_` and before the refresh,
                    // which looks it up there to tell its gain.
                    self->justPlaced_ = keyOf(piece);
                    self->refreshPropList();
                });
}

// Shown at once; the totals follow the reply.
void HomeFarmFurnitureLayer::takeDown(const FurnitureRow& piece, Weak<HeadIcon> icon) {
    if (icon) icon->removeFromParent();
    slotIcons_.erase(piece.m_iBuildSlotID);
    // Until the reply the piece is in both lists: the bag shows it, while `placed_` still counts
    // it in the totals.
    bag_.push_back(takenDown(piece));
    drawBag();
    CardInfoTip::close();
    sendMessage(HomeFurnitureEquip{0, piece.m_iCreateTime, piece.m_iSeqID, kind_, piece.m_iBuildSlotID},
                [self = weak(this), key = keyOf(piece)] {
                    sendMessage(GetHomeFurnitureList{});
                    if (!self) return;
                    eraseKey(self->placed_, key);
                    self->refreshPropList();
                },
                {.onError = ifOpen([this, piece] { putBack(piece); })});
}

// A refused take-down leaves the piece where the server still has it.
void HomeFarmFurnitureLayer::putBack(const FurnitureRow& piece) {
    eraseKey(bag_, keyOf(piece));
    drawBag();
    // After a refused `takeDown` the piece is still in `placed_`, but an exchange has already
    // erased it; the test covers both without a duplicate.
    if (!hasKey(placed_, keyOf(piece))) placed_.push_back(piece);
    drawPlaced(piece);
    refreshPropList();
}

void HomeFarmFurnitureLayer::refreshPropList() {
    int environment = 0;
    // Keyed by attribute type, so equal attributes of different pieces become one line, and the
    // lines come in ascending order of type.
    std::map<int, double> sums;
    for (const FurnitureRow& piece : placed_) {
        environment += piece.m_iEnvExp;
        for (const auto& [type, value] :
             {std::pair{piece.m_iAttrType1, piece.m_iAttrNum1}, {piece.m_iAttrType2, piece.m_iAttrNum2}}) {
            if (type != 0) sums[type] += value;
        }
    }
    // Told once for each piece put on: the key is cleared, so later refreshes stay silent.
    if (justPlaced_) {
        const auto placed =
            std::ranges::find_if(placed_, [&](const auto& piece) { return keyOf(piece) == *justPlaced_; });
        if (placed != placed_.end()) tellGain(*placed);
        justPlaced_.reset();
    }
    at<ListView>("center.propList")->removeAllItems();
    // The building's level follows from the environment of the placed pieces, summed above.
    const HomeBuildingLevel level = qxdata::Home().getBuildInfo(building(), environment);
    addTotalLine(textByKey("homefurniture_pro_text3") + level.progress, BROWN);
    addTotalLine(textByKey("homefurniture_pro_text2") + textByKey("homefurniture_pro_text1", level.level), BROWN);
    // A level without a row still gets its line, left empty.
    addTotalLine(level.row ? baseLine(kind_, *level.row) : "", BROWN);
    if (placed_.empty()) return;
    for (const auto& [type, sum] : sums)
        addTotalLine(qxdata::Home().getPropName(type) + ":   " + numberText(sum / 100) + "%", GREEN);
}

void HomeFarmFurnitureLayer::addTotalLine(const std::string& text, Color color) {
    auto* line = make<Text>(text, "small");
    line->setTextAreaSize({212, 0});
    line->setTextColor(color);
    at<ListView>("center.propList")->pushBackCustomItem(line);
}

void HomeFarmFurnitureLayer::tellGain(const FurnitureRow& piece) {
    const int first = piece.m_iAttrType1, second = piece.m_iAttrType2;
    // Two attributes of the same type are told as one gain: 150 and 100 give a single notice of
    // 2.5%. The test for 0 is needed because two empty attributes are equal as well.
    if (first != 0 && first == second) {
        GameNotice::ShowTextNotice(gainLine(first, piece.m_iAttrNum1 + piece.m_iAttrNum2));
    } else {
        if (first != 0) GameNotice::ShowTextNotice(gainLine(first, piece.m_iAttrNum1));
        if (second != 0) GameNotice::ShowTextNotice(gainLine(second, piece.m_iAttrNum2));
    }
    GameNotice::ShowTextNotice("Môi trường  " + std::to_string(piece.m_iEnvExp));
}
