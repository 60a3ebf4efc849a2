/*
 * Runs the furniture screen: one tab offers up to six pieces to make for wood, the other turns
 * unplaced pieces back into wood. showTab records the current tab in makeShown_, and rspmake
 * redraws the offers only while the make tab is up. On the recycle tab the bag list and box_ have
 * to agree: putInBox greys and disables a piece's bag icon, and takeOutOfBox restores it, both
 * through bagIcons_. recycle sends one request per filled slot, and countAnswer waits for the last
 * answer before it empties the box and asks for a new bag.
 */
#include <ranges>

#include "base/events.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/home_items.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/layers.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/item_gain_texts.h"
#include "widgets/refresh_dialog.h"
#include "widgets/reward_box.h"

namespace {

constexpr int CARDS = 6;
constexpr int BOX_SLOTS = 6;
constexpr int PURPLE = 9;
// A piece dropped from the bag goes to the nearest slot if that is at most this far away;
// otherwise the drop has no effect.
constexpr double DROP_REACH = 100;
constexpr double LEAVE_BOX_AT = 50;
constexpr ItemTriple REFRESH_COST{ITEM_EXCHANGE, 8006, 1};
constexpr const char* AUTO_KEY = "furnitureworkshop_autoBtn";
constexpr const char* RULE_SEEN = "FurnitureWorkshopLayer";
constexpr const char* PURPLE_WARNING = "Trong thu hồi vật phẩm có đồ dùng trên tím, tiếp tục?";

std::string attributeLine(int type, int value) { return qxdata::Home().getPropName(type) + " " + percentText(value); }

// A piece without a recovery row counts as 0 wood, which does not keep it out of the box.
int recycledWood(const FurnitureTraits& piece) {
    return getHomeRecovery(piece.m_iFurnitureType, piece.m_iFurnitureID).value_or(0);
}

}  // namespace

FurnitureWorkshopLayer* FurnitureWorkshopLayer::find() { return getDialog<FurnitureWorkshopLayer>(); }

FurnitureWorkshopLayer::FurnitureWorkshopLayer()
    : Screen(common::res::FurnitureWorkshop_layer,
             {.name = "FurnitureWorkshop", .order = TOP_MENU_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetHomeFurnitureCreateList{});
    setHomeNew("WorkShop", getServerTime());
    routes::city::setBackVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::none);
    onTap("center.tabMake", [this] { clickMake(); });
    onTap("center.tabRecover", [this] { clickTabRecover(); });
    onTap("center.refresh", [this] { refreshCallBack(); });
    onTap("center.rule", [this] { showRule(); });
    onTap("center.recoverPanel.recoverBtn", [this] { recoverAllFurnityre(); });
    at<CheckBox>("center.recoverPanel.autoBtn")->setCallback([this] { clickCheckBtn(); }, feedback::click);
    drawCounts();
    // Read before the recycle tab can be opened, because updateFurnitureBag fills the box by
    // itself when this is set.
    autoSelect_ = deviceStore().getString(AUTO_KEY) == "1";
    at<CheckBox>("center.recoverPanel.autoBtn")->setSelected(autoSelect_);
    clickMake();
    openGuideOnce(3, 1);
    textAt("center.recoverPanel.woodText")->setString("");
    GameEffect::ShowUnseenHelp(at("center.rule"), RULE_SEEN);
}

void FurnitureWorkshopLayer::close() { closeToHome(*this); }

void FurnitureWorkshopLayer::drawCounts() {
    showCost(at("center.tokenCount"), {REFRESH_COST.type, REFRESH_COST.id, getPropNumber(REFRESH_COST)});
    showCost(at("center.woodCount"), {home_wood_type, home_wood_id, getPropNumber(home_wood_type, home_wood_id)});
}

void FurnitureWorkshopLayer::showTab(bool make) {
    makeShown_ = make;
    buttonAt("center.tabMake")->setLight(make);
    buttonAt("center.tabRecover")->setLight(!make);
    at("center.makePanel")->setVisible(make);
    at("center.refresh")->setVisible(make);
    at("center.recoverPanel")->setVisible(!make);
}

// The make tab

void FurnitureWorkshopLayer::clickMake() {
    emptyBox();
    at<ListView>("center.recoverPanel.bag")->removeAllItems();
    bagIcons_.clear();
    showTab(true);
    initMakePanel(qxdata::Home().getMakeList());
}

void FurnitureWorkshopLayer::rspmake() {
    if (makeShown_) clickMake();
}

void FurnitureWorkshopLayer::initMakePanel(const std::vector<FurnitureMakeRow>& offers) {
    for (int i = 1; i <= CARDS; ++i) {
        Widget* card = at("center.makePanel.card_" + std::to_string(i));
        const auto offer = atPosition(offers, i);
        // Cards are reused between lists, so visibility is set both ways: a position without an
        // offer hides its card, and a later, longer list shows it again.
        card->setVisible(static_cast<bool>(offer));
        if (offer) drawCard(*card, *offer);
    }
}

void FurnitureWorkshopLayer::drawCard(Widget& card, const FurnitureMakeRow& offer) {
    HeadIcon* icon = showFurnitureIcon(card.at("icon"), offer);
    icon->setCallback([offer, icon] { showFurnitureTip(offer, icon); });
    card.textAt("env")->setString("+" + std::to_string(offer.m_iEnvExp));
    const auto recipe = getFurByTypeAndID(offer.m_iFurnitureType, offer.m_iFurnitureID);
    showCost(card.at("cost"), {home_wood_type, home_wood_id, recipe ? recipe->wood_item_num : 0});
    const auto item = home_item_xml_data(offer.m_iFurnitureID);
    card.textAt("name")->setString(item ? item->name : "");
    Text* first = card.textAt("attr1");
    Text* second = card.textAt("attr2");
    // Type 0 means that the attribute is absent. With types 0 and 4, the second attribute moves up
    // to the first line and the second line is hidden; with 4 and 0, the first line shows type 4
    // and the second is hidden.
    if (offer.m_iAttrType1 == 0) {
        first->setString(attributeLine(offer.m_iAttrType2, offer.m_iAttrNum2));
        second->setVisible(false);
    } else {
        first->setString(attributeLine(offer.m_iAttrType1, offer.m_iAttrNum1));
        second->setVisible(offer.m_iAttrType2 != 0);
        second->setString(attributeLine(offer.m_iAttrType2, offer.m_iAttrNum2));
    }
    card.at("make")->setVisible(!offer.m_iBuy);
    card.at("made")->setVisible(offer.m_iBuy);
    card.onTap("make", [this, offer, card = &card] { makePiece(offer, *card); });
}

void FurnitureWorkshopLayer::makePiece(const FurnitureMakeRow& offer, Widget& card) {
    // The screen or the card may be gone when the answer comes, so both are held weakly. The
    // furniture list is requested before that check, which means it is renewed even after the
    // screen has closed; the card, the counts and the reward box are skipped then.
    sendMessage(HomeFurnitureCreate{offer.m_iIndex}, [self = weak(this), card = weak(&card), offer] {
        sendMessage(GetHomeFurnitureList{});
        if (!self) return;
        if (card) {
            card->at("make")->setVisible(false);
            card->at("made")->setVisible(true);
        }
        self->drawCounts();
        showRewardBox(ItemTriples{{offer.m_iFurnitureType, offer.m_iFurnitureID, 1}});
    });
}

void FurnitureWorkshopLayer::refreshCallBack() {
    showRefreshDialog(REFRESH_COST, ifOpen([this] {
                          sendMessage(HomeFurnitureRefrush{},
                                      [self = weak(this)](const HomeFurnitureRefrush::Reply& reply) {
                                          if (!self) return;
                                          self->drawCounts();
                                          // Draws the offers carried by the reply, so no separate
                                          // list request is needed here.
                                          self->initMakePanel(reply.offers);
                                      });
                      }));
}

// The recycle tab

void FurnitureWorkshopLayer::clickTabRecover() {
    // Comes first because it sets makeShown_ to false: rspmake then ignores the offer list
    // requested below instead of switching back to the make tab.
    showTab(false);
    emptyBox();
    askForBag();
    sendMessage(GetHomeFurnitureCreateList{});
}

void FurnitureWorkshopLayer::askForBag() {
    sendMessage(GetHomeFurnitureList{}, ifOpen([this](const GetHomeFurnitureList::Reply& reply) {
                    updateFurnitureBag(unplaced(reply.pieces));
                }));
}

// Rebuilds the whole recycle tab from the given pieces. The box is emptied first, while the old
// bag icons are still registered, and is filled again only when automatic selection is on. The
// list then shows the highest colour first and, within one colour, the highest m_iEquipType.
void FurnitureWorkshopLayer::updateFurnitureBag(std::vector<FurnitureRow> pieces) {
    emptyBox();
    auto* list = at<ListView>("center.recoverPanel.bag");
    list->removeAllItems();
    bagIcons_.clear();
    // Runs before the new icons exist, so the locking inside putInBox finds nothing to lock; the
    // loop over box_ further down makes up for it.
    if (autoSelect_) findSixNeedMoveItem(pieces);
    std::ranges::stable_sort(pieces, [](const FurnitureRow& a, const FurnitureRow& b) {
        return std::pair(furnitureColor(a), a.m_iEquipType) > std::pair(furnitureColor(b), b.m_iEquipType);
    });
    bag_ = pieces;
    for (const FurnitureRow& piece : pieces) {
        HeadIcon* icon = addBagIcon(list, piece, 96, "piece_");
        // Held weakly, since the list owns the icon and may drop it first; setBagIconLocked checks
        // for that.
        bagIcons_[keyOf(piece)] = weak(icon);
        makeDraggable(icon, at("center"),
                      {.dropped = [this, piece](Vec2 to) { computeMinDis(piece, to); },
                       .tapped = [piece, icon] { showFurnitureTip(piece, icon); }},
                      list);
    }
    for (const auto& entry : box_) {
        if (entry) setBagIconLocked(keyOf(entry->piece), true);
    }
    at("center.recoverPanel.noFurniture")->setVisible(pieces.empty());
    UpdataWoodNum();
}

// Puts the pieces of lowest colour into the free slots. The sort is from high to low and is read
// from its end: colours 9, 3, 5 become 9, 5, 3 and go in as 3, 5, 9. With eight pieces and an
// empty box, the two at the front of the sorted list stay out.
void FurnitureWorkshopLayer::findSixNeedMoveItem(std::vector<FurnitureRow> pieces) {
    std::ranges::stable_sort(pieces, std::greater{}, furnitureColor);
    for (const FurnitureRow& piece : pieces | std::views::reverse | std::views::take(BOX_SLOTS)) {
        const auto free = std::ranges::find_if(box_, [](const auto& entry) { return !entry; });
        if (free == box_.end()) break;
        putInBox(static_cast<int>(free - box_.begin()) + 1, piece);
    }
    UpdataWoodNum();
}

void FurnitureWorkshopLayer::clickCheckBtn() {
    autoSelect_ = !autoSelect_;
    deviceStore().setInteger(AUTO_KEY, autoSelect_ ? 1 : 0);
    at<CheckBox>("center.recoverPanel.autoBtn")->setSelected(autoSelect_);
    const std::vector<FurnitureRow> free = unplaced(qxdata::Home().getHomeCommonBagData());
    // Switching on rebuilds the tab from the stored bag data, which replaces whatever was picked
    // by hand. Switching off leaves the box as it is.
    if (autoSelect_ && !free.empty()) updateFurnitureBag(free);
}

void FurnitureWorkshopLayer::UpdataWoodNum() {
    int sum = 0;
    for (const auto& entry : box_) sum += entry ? recycledWood(entry->piece) : 0;
    // A sum of 0 gives an empty text, while pieces worth 30 and 50 give 80 after the label.
    textAt("center.recoverPanel.woodText")->setString(sum == 0 ? "" : "Gỗ  " + std::to_string(sum));
}

// The recycle box

Node* FurnitureWorkshopLayer::slotAt(int slot) const { return at("center.recoverPanel.box_" + std::to_string(slot)); }

// Does nothing when the piece has no live icon, as happens while the bag is being rebuilt.
void FurnitureWorkshopLayer::setBagIconLocked(const FurnitureKey& key, bool locked) {
    const auto icon = bagIcons_.find(key);
    if (icon == bagIcons_.end() || !icon->second) return;
    icon->second->setGrey(locked);
    icon->second->setTouchEnabled(!locked);
}

void FurnitureWorkshopLayer::emptyBox() {
    for (int slot = 1; slot <= BOX_SLOTS; ++slot) {
        if (box_[slot - 1]) takeOutOfBox(slot);
    }
    UpdataWoodNum();
}

// Slots count from 1 and box_ from 0. The rising puts_ number remembers the order of placing,
// which recycle uses. The slot has to be free: a piece overwritten here would leave its bag icon
// locked, and the wood total is left to the caller.
void FurnitureWorkshopLayer::putInBox(int slot, const FurnitureRow& piece) {
    box_[slot - 1] = BoxEntry{piece, ++puts_};
    Node* spot = slotAt(slot);
    HeadIcon* icon = showFurnitureIcon(spot, piece);
    icon->setName("boxed_" + std::to_string(slot));
    makeDraggable(icon, at("center"),
                  {.moved =
                       [this, slot, spot](Vec2 at) {
                           // The parameter hides the method of the same name, hence this->at.
                           // Below 50 from the middle of the slot the piece stays in; from 50 on
                           // it leaves the box and its bag icon can be used again.
                           if (distance(at, middleOn(this->at("center"), spot)) < LEAVE_BOX_AT) return true;
                           takeOutOfBox(slot);
                           UpdataWoodNum();
                           return false;
                       },
                   .tapped = [piece, icon] { showFurnitureTip(piece, icon); }});
    setBagIconLocked(keyOf(piece), true);
}

void FurnitureWorkshopLayer::takeOutOfBox(int slot) {
    auto& entry = box_[slot - 1];
    if (!entry) return;
    // Made before the reset, which destroys the piece that the key comes from.
    const FurnitureKey key = keyOf(entry->piece);
    entry.reset();
    slotAt(slot)->removeAllChildren();
    setBagIconLocked(key, false);
}

void FurnitureWorkshopLayer::computeMinDis(const FurnitureRow& piece, Vec2 to) {
    const auto [nearest, least] = nearestSpot(at("center"), to, BOX_SLOTS, [this](int slot) { return slotAt(slot); });
    if (least > DROP_REACH) return;
    // Frees the slot first, so that a piece already lying there gets its bag icon back.
    takeOutOfBox(nearest);
    putInBox(nearest, piece);
    UpdataWoodNum();
}

// Recycling

void FurnitureWorkshopLayer::recoverAllFurnityre() {
    if (std::ranges::none_of(box_, [](const auto& entry) { return entry.has_value(); })) return;
    const bool precious =
        std::ranges::any_of(box_, [](const auto& entry) { return entry && furnitureColor(entry->piece) >= PURPLE; });
    // The warning needs both a piece of colour 9 or higher and the notice flag. One dialog
    // callback sets that flag to true and another flips it; while it is false, recycling starts
    // without asking.
    if (!precious || !qxdata::Home().getRecoverNotice()) return recycle();
    helper::Dialog::ShowDoubleCheck(
        PURPLE_WARNING, ifOpen([this] { recycle(); }), [] { qxdata::Home().setRecoverNotice(true); },
        [] { qxdata::Home().setRecoverNotice(!qxdata::Home().getRecoverNotice()); });
    helper::Dialog::setNoticeForver();
}

// Every request leaves at once; a refusal counts as an answer too, so that the batch ends.
void FurnitureWorkshopLayer::recycle() {
    std::vector<BoxEntry> entries;
    for (const auto& entry : box_) {
        if (entry) entries.push_back(*entry);
    }
    // Requests go out in the order in which the pieces were put in, not by slot: a piece placed in
    // slot 5 before one in slot 2 is sent first.
    std::ranges::sort(entries, {}, &BoxEntry::order);
    // Both counters are set before the first request, so that no answer can arrive uncounted.
    expected_ = static_cast<int>(entries.size());
    received_ = 0;
    for (const BoxEntry& entry : entries) {
        sendMessage(HomeFurnitureRecovery{entry.piece.m_iCreateTime, entry.piece.m_iSeqID},
                    SendOptions{.onError = ifOpen([this] { countAnswer(); })});
    }
}

// Counts a successful recovery; a refused one reaches countAnswer through onError instead.
void FurnitureWorkshopLayer::recoverFur(const HomeFurnitureRecovery::Reply& reply) {
    drawCounts();
    ShowAddText(reply.wood.type, reply.wood.id, reply.wood.amount);
    countAnswer();
}

void FurnitureWorkshopLayer::countAnswer() {
    // With three requests, two recoveries and one refusal, the first two calls return here and the
    // third goes on. Outside a batch expected_ is 0, so a stray answer changes nothing.
    if (expected_ == 0 || ++received_ != expected_) return;
    expected_ = received_ = 0;
    emptyBox();
    sendMessage(GetHomeFurnitureCreateList{});
    askForBag();
}

void FurnitureWorkshopLayer::showRule() {
    CardInfoTip::showText(textByKey("home_workshop_rule"), *at("center.rule"));
    GameEffect::MarkHelpSeen(at("center.rule"), RULE_SEEN);
}
