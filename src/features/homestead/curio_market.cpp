/*
 * Runs three screens for trading curios: a market that swaps a full set for an award, a booth
 * whose slots hold one curio or stand empty, and a picker that fills one slot. The market hides
 * itself when it opens another screen; closeToCurioMarket later finds it, shows it again and
 * redraws it. What the player holds is read afresh through getPropNumber at each drawing, so a
 * redraw is what brings the rows up to date. A set's number is its place in the exchange table,
 * counted from 1, and ties together its row, its curios and its furniture bonus.
 */
#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/sound.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/item_lists.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/home_items.h"
#include "tables/homestead.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"
#include "ui/layers.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

// Must match the spots curio_1 to curio_6 in the row's layout, since drawCurios looks up each of
// them by name.
constexpr int CURIOS_A_SET = 6;
// Placed furniture gives this attribute in hundredths of a percent.
constexpr int DOUBLING = 15;
// Added to a set's number to get the attribute that raises its award: set 3 reads attribute 103.
constexpr int SET_BOOST = 100;
constexpr const char* SEEN_MARK = "QiWuMarketLayer";

double marketSum(int attribute) { return placedAttribute(FurnitureBag::CurioMarket, attribute); }

// The bonus is in ten-thousandths of the base and is rounded down. A base of 200 with a sum of
// 1500 gives 200 + 30 = 230, while a base of 5 gains 0.75, which floors to nothing.
std::int64_t shownAward(int set, const CurioExchange& exchange) {
    const double base = static_cast<double>(exchange.award.amount);
    return exchange.award.amount + floorToInteger(marketSum(SET_BOOST + set) * base / 10000);
}

// An icon greyed and without its count once none is held.
void drawCurio(Node* spot, const ItemTriple& curio) {
    const std::int64_t held = getPropNumber(curio);
    HeadIcon* icon = showItemIcon(spot, {curio.type, curio.id, held});
    icon->setGrey(held == 0);
}

}  // namespace

QiWuMarketLayer::QiWuMarketLayer()
    : Screen(common::res::Rare_item_exchange_layer,
             {.name = "QiWuMarket", .order = TOP_MENU_LAYER_ORDER, .stretches = true}) {
    // Serves as the model that buildSetList clones, so it stays hidden and each clone is made
    // visible.
    at("mianPanel.right.itemclone")->setVisible(false);
    routes::city::setBackVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::effectOnly);
    onTap("mianPanel.left.qiwuExcBtn", [this] { showExcPanel(); });
    onTap("mianPanel.left.myboothBtn", [this] { openBooth(); });
    onTap("mianPanel.left.furnitureIcon", [this] { openFurniture(); });
    onTap("center.rule", [this] { showRule(); });
    // Sets level_, which the set list compares with each open_level, so it has to run before the
    // list is built.
    drawLeftPanel();
    buildSetList();
    setHomeNew("Qiwu", getServerTime());
    drawFurnitureBadge();
    openGuideOnce(2, 1);
    GameEffect::ShowUnseenHelp(at("center.rule"), SEEN_MARK);
}

void QiWuMarketLayer::refreshMainPanel() {
    drawLeftPanel();
    buildSetList();
}

// Placed furniture changes both the percentage on the left and the awards in the list, and may
// change the badge, which refreshMainPanel does not touch.
void QiWuMarketLayer::refershFromFurPanel() {
    refreshMainPanel();
    drawFurnitureBadge();
}

void QiWuMarketLayer::drawLeftPanel() {
    const HomeBuildingLevel building = qxdata::Home().getBuildInfo(FurnitureBag::CurioMarket);
    // Without a building row the old level_ and texts stay as they are.
    if (!building.row) return;
    level_ = building.level;
    textAt("mianPanel.left.levelvalue")->setKey("homefurniture_pro_text1", level_);
    textAt("mianPanel.left.huanjingvalue")->setString(building.progress);
    buildSetList();
    // The table's figure is already a percentage, while the furniture sum is in hundredths: 5 with
    // a sum of 250 shows 7.5%.
    textAt("mianPanel.left.provalue")->setString(numberText(building.row->double_ + marketSum(DOUBLING) / 100) + "%");
}

void QiWuMarketLayer::buildSetList() {
    // Rows are built anew, so a row that a pending delivery still refers to may be gone when its
    // reply comes.
    sets_->removeAllItems();
    if (!qxdata::Home().getBuildInfo(FurnitureBag::CurioMarket).row) return;
    Widget* model = at("mianPanel.right.itemclone");
    // The counter follows the table's order, and the same number later goes to
    // getHomeQiWuConsumeByID and shownAward, so it must advance with every exchange, locked ones
    // included.
    for (int set = 1; const CurioExchange& exchange : getHomeQiWuMarketData()) {
        auto* row = dynamic_cast<Widget*>(model->clone());
        row->setVisible(true);
        row->setTag(set);
        row->setName("set_" + std::to_string(set));
        row->textAt("awardValue")->setString(std::to_string(shownAward(set, exchange)));
        row->textAt("typename")->setString(exchange.type_name);
        // Drawn for locked sets too, so the player can see what they will ask for.
        const bool complete = drawCurios(*row, set);
        Widget* button = row->at("jiaofuBtn");
        const bool open = level_ >= exchange.open_level;
        button->setVisible(open);
        row->at("lock")->setVisible(!open);
        if (!open) row->textAt("lock")->setKey("homebuildlock_text1", exchange.open_level);
        // An open set with all its curios gets a live button; an open but incomplete one gets a
        // grey, dead button. With level_ 3 and open_level 4 neither branch runs, since the button
        // is already hidden behind the lock text.
        if (open && complete) {
            button->setCallback([this, row, set] { deliver(*row, set); }, feedback::click);
            GameEffect::SetEffect("effect_433", button);
        } else if (open) {
            helper::GrayManager::setGray(button, true);
            button->setTouchEnabled(false);
        }
        // The amount is passed as 0 because the awardValue text already gives it, furniture bonus
        // included.
        HeadIcon* reward = showItemIcon(row->at("award"), {exchange.award.type, exchange.award.id, 0});
        reward->showPressTip();
        sets_->pushBackCustomItem(row);
        ++set;
    }
}

// Fills the row's spots and tells whether every listed curio is held. It serves both the first
// drawing and the redraw after a delivery. The set must exist in the table, as the record is used
// without a test.
bool QiWuMarketLayer::drawCurios(Widget& row, int set) {
    bool complete = true;
    const auto exchange = getHomeQiWuConsumeByID(set);
    for (int n = 1; n <= CURIOS_A_SET; ++n) {
        const auto curio = atPosition(exchange->curios, n);
        Node* spot = row.at("itemcontainer.curio_" + std::to_string(n));
        // A set may list fewer than six curios; a position without one does not count against
        // completeness.
        if (!curio) continue;
        drawCurio(spot, *curio);
        complete = complete && getPropNumber(*curio) > 0;
    }
    return complete;
}

// Checks the bag again at the tap, because curios may have left it since the row was drawn, for
// instance into the booth.
void QiWuMarketLayer::deliver(Widget& row, int set) {
    const auto exchange = getHomeQiWuConsumeByID(set);
    if (!std::ranges::all_of(exchange->curios, [](const ItemTriple& curio) { return getPropNumber(curio) > 0; }))
        return;
    // Worked out before sending, so the reply is compared with the amount that applied at the tap,
    // even if furniture changes meanwhile.
    const std::int64_t shown = shownAward(set, *exchange);
    sendMessage(HomeExchange{set}, [self = weak(this), row = weak(&row), set, shown](const HomeExchange::Reply& reply) {
        if (!reply.awarded.empty()) {
            const ItemTriple& award = reply.awarded.front();
            // Whatever differs from the expected amount is announced as doubled: with 230 shown, a
            // reply of 460 takes the rewardDouble form.
            showRewardBox(ItemTriples{award}, award.amount != shown ? "rewardDouble" : "");
        }
        // The award box comes before this test, so the player sees the award even if the screen
        // was closed or the list rebuilt while the reply was on its way.
        if (!self || !row) return;
        const bool complete = self->drawCurios(*row, set);
        Widget* button = row->at("jiaofuBtn");
        if (!complete) {
            helper::GrayManager::setGray(button, true);
            button->setTouchEnabled(false);
        }
        GameEffect::RemoveEffect("effect_433", button);
    });
}

void QiWuMarketLayer::drawFurnitureBadge() {
    // The button is a wide caption, not an icon: the dot sits at its corner, clear of the button above.
    GameEffect::ShowCircle(at("mianPanel.left.furnitureIcon"),
                           qxdata::Home().checkCanEquipFur(FurnitureBag::CurioMarket), {}, 0.8);
}

void QiWuMarketLayer::showRule() {
    CardInfoTip::showText(textByKey("home_quwu_rule"), *at("center.rule"));
    GameEffect::MarkHelpSeen(at("center.rule"), SEEN_MARK);
}

void QiWuMarketLayer::openBooth() {
    openScreen<MyBoothPanelLayer>();
    // Hidden rather than removed, so that closeToCurioMarket can find this screen and show it
    // again.
    setVisible(false);
}

void QiWuMarketLayer::openFurniture() {
    if (placementLocked()) return;
    openScreen<HomeFarmFurnitureLayer>(HOME_CURIO_MARKET, this);
    setVisible(false);
}

void QiWuMarketLayer::showExcPanel() {
    openScreen<ExcMainPanelLayer>();
    setVisible(false);
}

void QiWuMarketLayer::close() { closeToHome(*this); }

// The booth

MyBoothPanelLayer::MyBoothPanelLayer()
    : Screen(common::res::MyBooth_layer, {.name = "MyBooth_layer", .order = NEW_GUIDE_LAYER_ORDER2}) {
    // The rows need the contents of the slots, which updateMainPanel takes from a reply to this
    // message.
    sendMessage(GetSelfMarketInfo{});
    onTap("myboothPanel.close", [this] { close(); }, {.sound = "sound_ui_button01"});
}

// Pairs rows with slots. The slot number advances only when a row is drawn, so a child that is no
// Widget uses up no number: Widget, other, Widget become slot 1, skipped, slot 2. Once the records
// run out, the remaining rows are left untouched.
void MyBoothPanelLayer::updateMainPanel(const GetSelfMarketInfo::Reply& reply) {
    for (int slot = 1; Node * child : at("myboothPanel.scrollview")->getChildren()) {
        auto* row = dynamic_cast<Widget*>(child);
        const auto record = atPosition(reply.slots, slot);
        if (!row || !record) continue;
        drawSlot(*row, slot++, record->m_stSellItem);
    }
}

// Type 0 marks an empty slot and decides which of the two buttons shows. The function can be
// called again on the same row, which is how a removal empties it.
void MyBoothPanelLayer::drawSlot(Widget& row, int slot, const ItemTriple& curio) {
    Node* spot = row.at("itemContainer");
    // Clears the former picture, as a redraw would otherwise lay the new one over it.
    spot->removeAllChildren();
    const bool empty = curio.type == 0;
    row.at("desc")->setVisible(!empty);
    row.at("chexia")->setVisible(!empty);
    row.at("shagnjia")->setVisible(empty);
    if (empty) {
        row.textAt("itemname")->setString("Tên đạo cụ");
        auto* picture = spot->add<ImageView>("ui_main/common_btn/weiyongyoudaoju.png");
        picture->setAnchorPoint(0.5, 0.5);
        picture->setPosition(spot->getContentSize().width / 2, spot->getContentSize().height / 2);
    } else {
        const auto record = home_fur_qiwu(curio.id);
        row.textAt("itemname")->setString(record ? record->name : "");
        row.textAt("desc")->setString(record ? record->desc : "");
        showItemIcon(spot, curio);
    }
    row.onTap("chexia", [self = weak(this), row = weak(&row), slot] {
        // The reply leads to a redraw of this one slot as empty, without asking for the whole
        // booth again.
        sendMessage(RemoveSwapMarketItem{slot}, [self, row, slot] {
            if (self && row) self->drawSlot(*row, slot, {});
        });
    });
    row.onTap("shagnjia", [slot] { openScreen<QiWuOnLinePanel>(slot); });
}

// The market is refreshed as well as shown, since curios may have moved between the bag and the
// booth. If no market is open, the screen still closes with its sound. The passed screen is not
// touched after its removal.
void closeToCurioMarket(Screen& screen) {
    screen.setVisible(false);
    screen.removeFromParent();
    if (auto* market = getDialog<QiWuMarketLayer>()) {
        market->setVisible(true);
        market->refreshMainPanel();
    }
    sound::playEffect("sound_ui_return");
}

void MyBoothPanelLayer::close() { closeToCurioMarket(*this); }

QiWuOnLinePanel::QiWuOnLinePanel(int marketID)
    : Screen(common::res::qiwuOnline_layer, {.name = "qiwuOnline_layer", .order = NEW_GUIDE_LAYER_ORDER2}),
      marketID_(marketID) {
    // Image_9 stands in for the rows when the chosen set has no held curio; the next two are
    // models to clone.
    at("qiwuOnLinePanel.Image_9")->setVisible(false);
    at("qiwuOnLinePanel.itemclone")->setVisible(false);
    at("qiwuOnLinePanel.typeBtn")->setVisible(false);
    onTap("qiwuOnLinePanel.close", [this] { close(); }, {.sound = "sound_ui_button01"});
    auto* tabs = at<ListView>("qiwuOnLinePanel.tabList");
    for (int set = 1; const CurioExchange& exchange : getHomeQiWuMarketData()) {
        auto* tab = dynamic_cast<Button*>(at("qiwuOnLinePanel.typeBtn")->clone());
        tab->setVisible(true);
        tab->setName("tab_" + std::to_string(set));
        tab->textAt("btnName")->setString(exchange.type_name);
        tab->setCallback([this, set] { drawSet(set); }, feedback::click);
        tabs->pushBackCustomItem(tab);
        ++set;
    }
    // Comes after the tabs are made, because drawSet also lights the tab of the chosen set.
    drawSet(1);
}

void QiWuOnLinePanel::drawSet(int set) {
    selected_ = set;
    // Counts in the order the tabs were added, so the index equals the set's number.
    for (int index = 1; Node * tab : at<ListView>("qiwuOnLinePanel.tabList")->getItems()) {
        if (auto* button = dynamic_cast<Button*>(tab)) button->setLight(index == set);
        ++index;
    }
    auto* rows = at<ListView>("qiwuOnLinePanel.scrollview");
    rows->removeAllItems();
    const auto exchange = getHomeQiWuConsumeByID(set);
    // Gathered before the rows are made, so that the empty notice and the rows rest on the same
    // counts.
    ItemTriples held;
    for (const ItemTriple& curio : exchange->curios) {
        const std::int64_t count = getPropNumber(curio);
        if (count > 0) held.push_back({curio.type, curio.id, count});
    }
    at("qiwuOnLinePanel.Image_9")->setVisible(held.empty());
    for (const ItemTriple& curio : held) {
        auto* row = dynamic_cast<Widget*>(at("qiwuOnLinePanel.itemclone")->clone());
        row->setVisible(true);
        row->setName("curio_" + std::to_string(curio.id));
        const auto record = home_fur_qiwu(curio.id);
        row->textAt("itemname")->setString(record ? record->name : "");
        row->textAt("desc")->setString(record ? record->desc : "");
        showItemIcon(row->at("icon"), curio);
        row->onTap("putIn", [self = weak(this), slot = marketID_, curio] {
            // Puts up a single piece however many are held: a row showing 5 sends 1. The picker
            // closes only after the booth's contents have been asked for again and answered, so
            // the booth does not come back with the old slot.
            sendMessage(AddSwapMarketItem{slot, {curio.type, curio.id, 1}}, [self] {
                sendMessage(GetSelfMarketInfo{}, [self] {
                    if (self) self->close();
                });
            });
        });
        rows->pushBackCustomItem(row);
    }
}

// Steps back to the booth, not to the market. The name must equal the one that MyBoothPanelLayer
// gives itself.
void QiWuOnLinePanel::close() {
    setVisible(false);
    removeFromParent();
    revealScreen("MyBooth_layer");
    sound::playEffect("sound_ui_return");
}
