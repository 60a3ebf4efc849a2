/*
 * Shows a piece's next step: below the cap of its grade the price of a level, at the cap the price
 * of ascending. The piece given at the last refresh is kept, and the buttons check and send by it.
 * The requests have no callback here, so the page changes only when it is refreshed again.
 */
#include "features/hero/equipment/strengthen_table.h"

#include <fmt/format.h>

#include "engine/audit.h"
#include "net/send_message.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_equipment.h"
#include "routes/buy_resource.h"
#include "rules/badges/checks.h"
#include "tables/equipment.h"
#include "ui/dialog.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"

EquipStrengthenTable::EquipStrengthenTable()
    : View("ui_main/GeneralEquip/StrengthenTable", LayoutWidth::Stretches),
      materials_(at("ascend.materials")->add<EquipPropList>()) {
    onTap("strengthen.m_BtnStrengthenOne", [this] {
        if (checkHeroLevel()) sendMessage(UpgradeEquipLevel{shown_.cardId, shown_.slot()});
    });
    onTap("strengthen.m_BtnStrengthenTen", [this] { strengthenFully(); });
    onTap("ascend.m_BtnAscand", [this] { sendMessage(UpgradeEquipColor{shown_.cardId, shown_.slot()}); });
    auditAsZeroCount(*textAt("m_TxtStar"));  // the stars beyond the first: "x0" on a piece of one
}

void EquipStrengthenTable::UpdateStrengthenTable(const SelectedPiece& shown) {
    shown_ = shown;
    const EquipInfo& piece = shown.piece;
    showPieceCard(*this, shown);
    // Must follow showPieceCard, which writes the bare number into the same text. Star 3 reads
    // "x2".
    textAt("m_TxtStar")->setString("x" + std::to_string(piece.m_iStar - 1));
    textAt("level")->setString(std::to_string(piece.m_iLevel) + "/" + std::to_string(shown.levelCap()));
    // A piece at 20 of 20 is no longer below its cap and gets the ascend panel; at 19 it can still
    // be strengthened.
    const bool belowCap = piece.m_iLevel < shown.levelCap();
    at("strengthen")->setVisible(belowCap);
    at("ascend")->setVisible(!belowCap);
    belowCap ? UpdateStrengthen() : UpdateAscend();
}

void EquipStrengthenTable::ShowEquipEffect() { GameEffect::SetEffect(EQUIP_UPGRADE_EFFECT, at("effect")); }

void EquipStrengthenTable::UpdateStrengthen() { showCoins("strengthen", strengthenCoins()); }

void EquipStrengthenTable::UpdateAscend() {
    const ItemTriples& price =
        EquipConfig::GetEquipAscandUp(shown_.cardId, shown_.slot(), shown_.piece.m_iAscand)->consume;
    // Gold is shown as the price and everything else in the material list. If the price has no
    // gold, this stays empty.
    std::optional<ItemTriple> coins;
    ItemTriples materials;
    for (const ItemTriple& cost : price) {
        if (cost.type == ITEM_GOLD) {
            coins = cost;
        } else {
            materials.push_back(cost);
        }
    }
    showCoins("ascend", coins);
    materials_->UpdatePropList(materials);
    // Tests the whole price, gold included, and not only the materials in the list.
    GameEffect::ShowCircle(at("ascend.m_BtnAscand"), std::ranges::all_of(price, isHeld));
}

void EquipStrengthenTable::showCoins(std::string_view panel, const std::optional<ItemTriple>& coins) {
    Text* label = textAt(fmt::format("{}.price.coins", panel));
    label->setString(coins ? coins->amount : 0);
    // Without a coin price the label reads 0 in white; red is kept for coins the player lacks.
    label->setTextColor(coins && !isHeld(*coins) ? GameColor::Red : GameColor::White);
}

// Looks at the first entry only. If that isn't gold there is no coin price, which showCoins shows
// as 0 and strengthenFully treats as affordable.
std::optional<ItemTriple> EquipStrengthenTable::strengthenCoins() const {
    const ItemTriples& price =
        EquipConfig::GetEquipLevelUp(shown_.cardId, shown_.slot(), shown_.piece.m_iLevel)->consume;
    if (price.empty() || price.front().type != ITEM_GOLD) return {};
    return price.front();
}

bool EquipStrengthenTable::checkHeroLevel() const {
    // The hero must be strictly above the piece. At hero level 30 a piece of 29 may go to 30, and
    // one of 30 is refused.
    if (shown_.hero().getLevel() > shown_.piece.m_iLevel) return true;
    GameNotice::ShowTextNotice("Cấp trang bị không được vượt cấp tướng!");
    return false;
}

void EquipStrengthenTable::strengthenFully() const {
    if (!checkHeroLevel()) return;
    const std::optional<ItemTriple> coins = strengthenCoins();
    // The coins for the current level are enough to send this, since strengthenCoins prices just
    // one step.
    if (!coins || isHeld(*coins)) return sendMessage(UpgradeEquipMaxLevel{shown_.cardId, shown_.slot()});
    GameNotice::ShowTextWarn("Không đủ Xu Varenth!");
    // The dialog appears only when the purchase offer is refused; otherwise the offer itself is
    // the answer.
    if (routes::buy_resource::createBuyResource(BUY_RESOURCE_GOLD) == PurchaseOffer::Refused) {
        helper::Dialog::ShowSingle(ErrorMsg(NOT_ENOUGH_GOLD));
    }
}
