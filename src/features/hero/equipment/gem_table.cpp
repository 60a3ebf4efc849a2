/*
 * Shows each socket's gem beside the next level's, with the price, and sends the requests to raise
 * it or to combine lower gems. A refresh hands the piece to every row, which reads the gem level
 * from the hero and looks up both table rows. Each row keeps the piece and the combining list of
 * its last refresh, and its buttons act on those. The reply callback here only celebrates or
 * closes; it doesn't change the player's data.
 */
#include "features/hero/equipment/gem_table.h"

#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/number.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "protocol/hero_equipment.h"
#include "rules/badges/checks.h"
#include "tables/gems.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/screen.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/quality_color.h"

namespace {

constexpr const char* READY_GLOW = "effect_359";
constexpr const char* MISSING = "(Khuyết)";
// A list resting slightly short of 100 percent still counts as being at its end.
constexpr double RIGHT_END_PERCENT = 98;

void ShowGem(Widget* spot, int gemId) {
    auto* gem = addFitted<PackageItem>(spot);
    gem->SetItemData(ITEM_GEM, gemId, 1);
    gem->ShowItemNum(false);
    gem->ShowPressTip();
}

std::string bonusText(int code, double value) {
    return "+" + numberText(value) + (GameText::GetAttrName(code).isPercent ? "%" : "");
}

// Asks before lower gems are made into one.
class CombineGemLayer : public Screen {
public:
    CombineGemLayer(int gemId, const ItemTriples& consumed)
        : Screen("ui_main/GeneralEquip/CombineGemLayer", {.name = "CombineGemLayer", .order = CHAT_LAYER_ORDER}) {
        ShowGem(at("target"), gemId);
        textAt("name")->setString(GetPropName(ITEM_GEM, gemId));
        list_->setItems(consumed, [](Widget& cell, const ItemTriple& gem, int index) {
            addFitted<PackageItem>(cell.at("gem"))->UpdateItem(gem);
            // The plus stands before each gem but the first, so three gems get two signs.
            cell.at("plus")->setVisible(index > 0);
        });
        initArrows();
        closeOnTap("btn_cancel");
        onTap("btn_confirm", [this, gemId] {
            // This only closes the dialog once the reply comes. The gems are exchanged by the
            // reply handler, onCombine.
            sendMessage(CombineNewJewel{{ITEM_GEM, gemId, 1}}, ifOpen([this] { close(); }));
        });
    }

private:
    void initArrows() {
        for (const auto& arrow : {left_, right_}) commonFadeInOut(arrow.lock());
        // Sets the arrows for the resting position, since the scroll callback runs only once the
        // list moves.
        showArrows();
        list_->setShowsMoreSigns(false);  // the table shows its own
        list_->onScroll([this](ScrollEvent) { showArrows(); });
    }

    void showArrows() {
        // Content that fits shows neither arrow. Otherwise 0 percent shows only the right one, 50
        // shows both, and 99 shows only the left.
        const bool scrolls = list_->getInnerContainerSize().width > list_->getContentSize().width;
        const double percent = list_->getScrolledPercent().x;
        left_->setVisible(scrolls && percent > 0);
        right_->setVisible(scrolls && percent <= RIGHT_END_PERCENT);
    }

    Weak<ListView> list_ = widget("list");
    Weak<Widget> left_ = widget("more_left");
    Weak<Widget> right_ = widget("more_right");
};

}  // namespace

class GemUpLevelListItem : public View {
public:
    explicit GemUpLevelListItem(int socket)
        : View("ui_main/GeneralEquip/GemUpLevelListItem", LayoutWidth::Stretches), socket_(socket) {
        onTap("m_BtnUpLevel", [this] { OnBtnUpLevel(); });
        // Reads the id and the list at the moment of the tap, so the dialog gets what the last
        // refresh worked out.
        onTap("m_BtnCombine", [this] { openScreen<CombineGemLayer>(curCombineId, m_consumeList); });
    }

    void UpdateItem(const SelectedPiece& shown) {
        shown_ = shown;
        // The gem level comes from the hero, since the piece itself is only used here for its
        // slot.
        const int level = shown.hero().GetEquipGem(shown.slot(), socket_);
        // At max_gem_level the next row stays empty, and everything below treats that as the last
        // level: no price, a disabled button and no combining. One level lower, the next row is
        // that of max_gem_level itself.
        const auto next = level < max_gem_level ? gemLevelRow(shown.slot(), socket_, level + 1) : Record<GemLevel>();
        UpdateGemInfo(*at("m_PlGem0"), gemLevelRow(shown.slot(), socket_, level));
        UpdateGemInfo(*at("m_PlGem1"), next);
        at("price")->setVisible(static_cast<bool>(next));
        next ? ShowConsume(*next) : showLastLevel();

        // Tests the row first, because the gem and the coins can't be read from an empty one. Both
        // must be held for the button to work.
        const bool ready = next && isHeld(next->gem) && isHeld(next->coins);
        m_BtnUpLevel->setEnabled(ready);
        m_BtnUpLevel->setBright(ready);
        GameEffect::ShowEffect(READY_GLOW, m_BtnUpLevel, ready, 0.79);
        offerCombining(next);
    }

private:
    // An empty row hides the whole side. A row whose item isn't a gem still shows its attribute
    // and value, only without an icon.
    static void UpdateGemInfo(Widget& side, Record<GemLevel> row) {
        side.at("gem")->setVisible(row && row->gem.type == ITEM_GEM);
        side.at("label")->setVisible(static_cast<bool>(row));
        side.at("value")->setVisible(static_cast<bool>(row));
        if (!row) return;
        if (row->gem.type == ITEM_GEM) ShowGem(side.at("gem"), row->gem.id);
        side.textAt("label")->setString(GameText::GetAttrName(row->attr.type).label + ":");
        side.textAt("value")->setString(bonusText(row->attr.type, row->attr.value));
    }

    void showLastLevel() {
        m_TxtNeedProp->setString("Sắp mở nhận");
        m_TxtNeedProp->setTextColor(GameColor::Red);
    }

    void ShowConsume(const GemLevel& next) {
        const bool held = isHeld(next.gem);
        m_TxtNeedProp->setString(GetPropName(ITEM_GEM, next.gem.id) + (held ? "" : MISSING));
        m_TxtNeedProp->setTextColor(held ? GameColor::GetItemColor(ITEM_GEM, next.gem.id) : GameColor::Red);
        ShowCoin(next.coins);
    }

    void ShowCoin(const ItemTriple& coins) {
        // Any currency other than diamonds is shown with the gold type's icon.
        const int currency = coins.type == ITEM_DIAMOND ? ITEM_DIAMOND : ITEM_GOLD;
        imageAt("price.currency")->setImage(GetPropIcon(currency, coins.id));
        Text* label = textAt("price.m_TxtNeedCoin");
        label->setString(std::to_string(coins.amount) + (isHeld(coins) ? "" : MISSING));
        label->setTextColor(isHeld(coins) ? GameColor::BlackBrown : GameColor::Red);
    }

    // Only a missing gem that the player's lower ones can make.
    void offerCombining(Record<GemLevel> next) {
        // Cleared on each refresh, so a gem that has since been obtained hides the button. The old
        // curCombineId may remain, but nothing reads it while the button is hidden.
        m_consumeList.clear();
        if (next && !isHeld(next->gem)) {
            curCombineId = next->gem.id;
            // Comes back empty when the lower gems don't suffice, and the button then stays
            // hidden.
            m_consumeList = gemsToCombine(curCombineId, [](int id) { return getPropNumber(ITEM_GEM, id); });
        }
        at("m_BtnCombine")->setVisible(!m_consumeList.empty());
    }

    void OnBtnUpLevel() {
        sendMessage(UpgradeEquipJewel{shown_.cardId, shown_.slot(), socket_},
                    ifOpen([this](const UpgradeEquipJewel::Reply& reply) { celebrate(reply); }));
    }

    void celebrate(const UpgradeEquipJewel::Reply& reply) {
        // The effect and the gain belong to this row, so a reply for another socket is dropped.
        if (reply.socket != socket_) return;
        GameEffect::SetEffect("effect_239", at("m_PlGem0.effect"), 1.1);
        const AttrBonus& attr = gemLevelRow(reply.slot, socket_, reply.level)->attr;
        const Record<GemLevel> before = gemLevelRow(reply.slot, socket_, reply.level - 1);
        // Announces only what this level added: if the reached level gives 120 and the one below
        // gave 80, the notice says 40. With no row below, the full 120 is the gain.
        const double gain = attr.value - (before ? before->attr.value : 0);
        GameNotice::ShowTextGet(GameText::GetAttrName(attr.type).label + " " + bonusText(attr.type, gain));
    }

    int socket_;
    SelectedPiece shown_;
    int curCombineId = 0;
    ItemTriples m_consumeList;
    Weak<Text> m_TxtNeedProp = widget("m_TxtNeedProp");
    Weak<Button> m_BtnUpLevel = widget("m_BtnUpLevel");
};

EquipGemTable::EquipGemTable() : View("ui_main/GeneralEquip/GemTable", LayoutWidth::Stretches) {
    // Sockets count from 1, both in the widget names and in the requests the rows send.
    for (int socket = 1; socket <= GEM_SOCKETS; ++socket) {
        rows_.emplace_back(at("socket_" + std::to_string(socket))->add<GemUpLevelListItem>(socket));
    }
}

void EquipGemTable::UpdateGemTable(const SelectedPiece& shown) {
    for (const auto& row : rows_) row->UpdateItem(shown);
}
