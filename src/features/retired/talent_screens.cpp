/*
 * Builds four small displays, each placed on the stage by an opener at the end. The talent list
 * clones one panel layout several times, and a tap on a panel puts a ring of icons over the stage.
 * The team row and the coin are built once from player and table data and do not refresh. An
 * opener returns its node only for the ring, which can close itself; the others return null.
 */
#include "features/retired/talent_screens.h"

#include "base/item_type.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "player/heros.h"
#include "player/teams.h"
#include "tables/items.h"
#include "widgets/head_icon.h"

namespace {

constexpr Vec2 AWAKENING_PLACE{15, 2};
constexpr double RING_ORIGIN = 38, ICON_SCALE = 0.7, COIN_DROP = 10;
constexpr Vec2 AMOUNT_CORNER{110, 0};
constexpr int GOLD_CURRENCY = 1001;

}  // namespace

UpgradeInnate::UpgradeInnate(int id) : View("ui_main/UpgradeInnate/UpgradeInnate"), current_id(id) {
    updateUI(id);
    Panel* awakening = readLayoutFile("ui_main/UpgradeInnate/UpgradeInnateItem");
    awakening->setPosition(AWAKENING_PLACE);
    m_Panel->addChild(awakening);
    // The awakening panel stands outside the list, so updateUI neither removes nor wires it.
    wire(*awakening->at("m_Panel"));
}

void UpgradeInnate::updateUI(int id) {
    current_id = id;
    // Emptied first, so that a repeated call leaves four panels and not eight.
    m_ListInnate->removeAllItems();
    Panel* pattern = readLayoutFile("ui_main/UpgradeInnate/UpgradeInnateItem")->at<Panel>("m_Panel");
    for (int talent = 0; talent < INNATE_PANELS; ++talent) {
        auto* panel = static_cast<Widget*>(pattern->clone());
        m_ListInnate->pushBackCustomItem(panel);
        wire(*panel);
    }
}

void UpgradeInnate::wire(Widget& panel) {
    // The id is read at the tap, not at the wiring, so the ring gets the one last given to
    // updateUI.
    panel.onTap("m_BtnInnateLayer", [this] {
        Node& scene = RetiredStage::of(*this);
        auto* ring = make<UpgradeInnateLayer>(current_id);
        ring->setAnchorPoint({0.5, 0.5});
        ring->setPosition(scene.getContentSize().center());
        scene.addChild(ring);
    });
}

UpgradeInnateLayer::UpgradeInnateLayer(int id) : View("ui_main/UpgradeInnate/UpgradeInnateLayer"), current_id(id) {
    onTap(
        "m_PanelIcon.m_BtnClose", [this] { removeFromParent(); }, feedback::back);
    onTap("m_PanelIcon.m_BtnInnateCircle", [] {});
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < COLUMNS; ++x) {
            if (!isOnBorder(x, y)) continue;
            Panel* icon = readLayoutFile("ui_main/UpgradeInnate/UpgradeInnateIcon");
            icon->setAnchorPoint({0.5, 0.5});
            // Cell centres: column 6 stands at 38 + 78 * 6 = 506 and row 4 at 38 + 78 * 4 = 350.
            icon->setPosition(RING_ORIGIN + CELL * x, RING_ORIGIN + CELL * y);
            m_PanelIcon->addChild(icon);
            icon->onTap("m_BtnInnateIcon", [] {});
        }
    }
}

TeamFormationLayer::TeamFormationLayer() {
    Node* layer = make<Node>();
    const LineUp team = qxdata::Teams().getLand();
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        const int cardId = team[slot - 1];
        // An empty slot leaves a gap, because the position comes from the slot number and not from
        // the count of icons. With slot 2 empty, the icons of slots 1 and 3 stay at 300 and 100.
        if (cardId == 0) continue;
        auto* icon = layer->add<HeadIcon>();
        icon->setCardId(ITEM_HERO, cardId);
        icon->setLevel(qxdata::Heros().getHero(cardId)->getLevel());
        icon->setScale(ICON_SCALE);
        icon->setPosition(slotX(slot), 0);
    }
    // Only a weak reference is kept: whoever builds the row must add the layer to a tree for it to
    // live on.
    layer_ = layer;
}

MoneyNode::MoneyNode() {
    const auto gold = currency_xml_data(GOLD_CURRENCY);
    // Without a currency row the icon name falls back to "gold".
    auto* coin = add<ImageView>("ui_main/common_item/" + (gold ? gold->icon : std::string("gold")) + ".png");
    coin->setPosition(0, -COIN_DROP);
    auto* amount = add<DigitLabel>("1500", "ui_main/common_txt/fonts_number_1.png", Size{16, 25}, '.');
    amount->setAnchorPoint({1, 1});
    amount->setPosition(AMOUNT_CORNER);
}

Node* openTalentList(RetiredStage& stage) {
    auto* list = make<UpgradeInnate>(1);
    stage.spot().addChild(list);
    list->setPosition(-list->getContentSize().width / 2, -300);
    return nullptr;
}

Node* openTalentRing(RetiredStage& stage) {
    // The ring has a close button of its own: it stands on the stage itself, which closes with it.
    auto* ring = make<UpgradeInnateLayer>(1);
    stage.addChild(ring);
    ring->setAnchorPoint({0.5, 0.5});
    // The visible rectangle is not in the stage's coordinates, so its centre is converted. The
    // same step runs now and again whenever the visible size changes.
    const auto centre = [ring, &stage] {
        ring->setPosition(stage.convertToNodeSpace(director::visibleRect().center()));
    };
    centre();
    director::onVisibleSizeChanged(ring, centre);
    return ring;
}

Node* openTeamFormation(RetiredStage& stage) {
    const TeamFormationLayer row;
    // The row object ends with this function; its layer lives on as a child of the stage.
    stage.spot().addChild(row.getLayer());
    // slotX(3) is 100, so the row shifts by -100: slot 1 lands at 200, slot 3 at 0 and slot 5 at
    // -200.
    row.getLayer()->setPosition(-TeamFormationLayer::slotX(3), 0);  // the middle slot in the middle
    return nullptr;
}

Node* openMoneyNode(RetiredStage& stage) {
    auto* money = stage.spot().add<MoneyNode>();
    money->setPosition(-40, 10);
    return nullptr;
}
