#include "features/hero/growth/universal_layers.h"

#include <algorithm>
#include <vector>

#include "base/item_type.h"
#include "engine/readable.h"
#include "engine/sound.h"
#include "engine/widgets/button.h"
#include "features/hero/growth/growth_common.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_growth.h"
#include "protocol/shop.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/item_gain_texts.h"

namespace {

constexpr int UNIVERSAL_EQUIPMENT_ID = 8043;
constexpr double ARROW_TRAVEL = 20;

void showOwned(PackageItem& cell, int type, int id) { cell.SetItemData(type, id, getPropNumber(type, id)); }

bool isCloseButton(const Node& node) {
    const auto* button = dynamic_cast<const Button*>(&node);
    if (!button || !node.isShown()) return false;
    const std::vector<std::string> pictures = button->shownPictures();
    return std::ranges::find(pictures, "theme/close") != pictures.end();
}

// Moves what a panel holds, in its own points, which stay as they are when the window is resized.
void moveContent(Node& panel, Vec2 by) {
    for (Node* child : panel.getChildren()) child->setPosition(child->getPosition() + by);
}

// The shown close buttons under `root`, save those within `skipped`.
void findCloses(const Node& root, const Node& skipped, std::vector<const Node*>& found) {
    if (&root == &skipped) return;
    if (isCloseButton(root)) found.push_back(&root);
    for (const Node* child : root.getChildren()) findCloses(*child, skipped, found);
}

}  // namespace

UniversalExchange::UniversalExchange(std::string_view layout, double arrowSeconds, std::function<void()> onExchanged)
    : Screen(layout, {.name = "UniversalExchange"}),
      m_UniversalItem(addFitted<PackageItem>(at("m_PlUniversalItem"))),
      m_HeroItem(addFitted<PackageItem>(at("m_PlHeroItem"))),
      onExchanged_(std::move(onExchanged)) {
    closeOnTap("m_BtnClose");
    at("Image_4")->runAction(act::repeatForever(
        act::sequence({act::moveBy(arrowSeconds, {ARROW_TRAVEL, 0}), act::moveBy(arrowSeconds, {-ARROW_TRAVEL, 0})})));
}

UniversalLayer::UniversalLayer(std::function<void()> onExchanged)
    : UniversalExchange("ui_main/Universal/UniversalLayer", 1, std::move(onExchanged)) {
    setVisible(false);
    onTap("m_BtnOne", [this] { OnUniversal(1); });
    onTap("m_BtnTen", [this] { OnUniversal(10); });
}

UniversalLayer::UniversalLayer(int heroId, std::function<void()> onExchanged) : UniversalLayer(std::move(onExchanged)) {
    kept_ = false;
    SetHeroID(heroId);
    Show();
}

void UniversalLayer::SetHeroID(int heroId) {
    m_iHeroID = heroId;
    m_iType = soulTypeOf(heroId);
    UpdateUniversalLayer();
}

void UniversalLayer::Show() {
    setVisible(true);
    layCloseOnTheOneUnder();
}

// Two crosses a little apart read as a pair, and the player cannot tell which closes what: laid on the close button
// of the dialog it opens over, the one cross in sight closes this one.
void UniversalLayer::layCloseOnTheOneUnder() {
    Node& panel = *at("center");
    moveContent(panel, -lifted_);
    lifted_ = {};
    if (!getParent()) return;
    std::vector<const Node*> closes;
    findCloses(*getParent(), *this, closes);
    const Rect own = at("m_BtnClose")->worldBox();
    for (const Node* under : closes) {
        const Rect box = under->worldBox();
        if (gapBetween(own, box) >= std::min(own.width, box.width)) continue;
        lifted_ = panel.convertToNodeSpace(box.center()) - panel.convertToNodeSpace(own.center());
        return moveContent(panel, lifted_);
    }
}

void UniversalLayer::close() {
    if (!kept_) return UniversalExchange::close();
    setVisible(false);
}

void UniversalLayer::UpdateUniversalLayer() {
    // Against the one fragment that a soul takes, so that none left still reads, in red.
    m_UniversalItem->SetItemData(ITEM_UNIVERSAL_SOUL, 0, getPropNumber(ITEM_UNIVERSAL_SOUL, 0), 1);
    showOwned(*m_HeroItem, m_iType, m_iHeroID);
    const HeroInfo& hero = *qxdata::Heros().getHero(m_iHeroID);
    LoadingBar& bar = *at<LoadingBar>("m_LbOwn");
    if (const std::optional<int> need = hero.getUpgradeNeedSoul()) return bar.setProgress(hero.getSoul(), *need);
    bar.setPercent(100);
    bar.setString("Sao đã tối đa");
}

// Each trade's callback waits for its own answer, so that the dialog is drawn again after the last of two trades sent
// before the first answer, whose reply handler has moved the counts.
void UniversalLayer::OnUniversal(int count) {
    sendMessage(ChangeVariableSoul{m_iHeroID, count},
                [self = weak(this), tell = onExchanged_] {
                    if (self) self->UpdateUniversalLayer();
                    if (tell) tell();
                },
                {.ownAnswer = true});
}

UniversalEquipLayer::UniversalEquipLayer(std::function<void()> onExchanged)
    : UniversalExchange("ui_main/Universal/UniversalEquipLayer", 0.5, std::move(onExchanged)) {
    setVisible(false);
    onTap("m_BtnOne", [this] { OnUniversal(1); });
}

void UniversalEquipLayer::SetHeroID(int heroId, const EquipInfo& piece) {
    m_iHeroID = heroId;
    m_oData = piece;
    UpdateUniversalLayer();
}

void UniversalEquipLayer::UpdateUniversalLayer() {
    starItem_ = *atPosition(EquipConfig::GetEquipStar(m_iHeroID, m_oData.m_iType, m_oData.m_iStar)->consume, 1);
    showOwned(*m_HeroItem, starItem_.type, starItem_.id);
    m_UniversalItem->SetItemData(ITEM_EXCHANGE, UNIVERSAL_EQUIPMENT_ID,
                                 getPropNumber(ITEM_EXCHANGE, UNIVERSAL_EQUIPMENT_ID), 1);
}

// The shop's reply handler moves the counts, once an answer; this trade's own answer shows its gain and redraws.
void UniversalEquipLayer::OnUniversal(int count) {
    sendMessage(ShopItem{starItem_.id, count},
                [self = weak(this), tell = onExchanged_](const ShopItem::Reply& sale) {
                    ShowPropDataText({sale.goods});
                    if (self) self->celebrate();
                    if (tell) tell();
                },
                {.ownAnswer = true});
}

void UniversalEquipLayer::celebrate() {
    sound::playEffect("sound_universal_equip");
    constexpr double starItemDelay = 0.2;  // seconds after the universal cell's
    GameEffect::SetEffect("effect_454", at("m_PlUniversalItem"), 1, Vec2{36, 40});
    runAction(act::sequence({act::delay(starItemDelay), act::call([this] {
                                 GameEffect::SetEffect("effect_455", at("m_PlHeroItem"), 1, Vec2{36, 45});
                             })}));
    UpdateUniversalLayer();
}
