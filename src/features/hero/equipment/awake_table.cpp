/*
 * Shows a piece of equipment at its present star beside the next one, with the materials for the
 * step and the button that requests it. UpdateAwakeTable stores the piece in shown_ and redraws
 * from it; the button handlers read shown_ when tapped, so they act on the piece last shown. The
 * exchange screen is made once in the constructor, and its callback refreshes UpgradeMainLayer if
 * that is open.
 */
#include "features/hero/equipment/awake_table.h"

#include "features/hero/growth/universal_layers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_equipment.h"
#include "routes/skill_preview.h"
#include "tables/equipment.h"
#include "ui/game_effect.h"

EquipAwakeTable::EquipAwakeTable()
    : View("ui_main/GeneralEquip/AwakeTable", LayoutWidth::Stretches),
      materials_(at("offer.materials")->add<EquipPropList>()) {
    offer_->onTap("m_BtnAwake", [this] { sendMessage(UpgradeEquipStar{shown_.cardId, shown_.slot()}); });
    offer_->onTap("m_BtnCardAwake", [this] { openExchange(); });
    offer_->onTap("m_BtnEquipAwake", [this] { openExchange(); });
    offer_->onTap("m_BtnPreview", [this] { openPreview(); });
    // An exchange changes the badges along with the counts.
    exchange_ = make<UniversalEquipLayer>([] {
        if (auto* screen = getDialog<UpgradeMainLayer>()) screen->UpdateUIEquip();
    });
    exchange_->show();
}

// The exchange leaves with the table, unless the scene that holds them both is going.
EquipAwakeTable::~EquipAwakeTable() {
    if (exchange_ && exchange_->getParent() && !exchange_->getParent()->isReleased()) exchange_->removeFromParent();
}

void EquipAwakeTable::UpdateAwakeTable(const SelectedPiece& shown) {
    shown_ = shown;
    // A piece is full when the table has no row for the next star: at star 3, when there is no row
    // for 4.
    const bool isFull = !EquipConfig::GetEquipStar(shown.cardId, shown.slot(), shown.piece.m_iStar + 1);
    at("m_TxtFullStar")->setVisible(isFull);
    offer_->setVisible(!isFull);
    UpdateAwakeList(isFull);
    if (isFull) return;
    showUnlock();
    UpdateConsume();
    GameEffect::ShowCircle(offer_->at("m_BtnAwake"), shown.hasAwakeBadge());
}

void EquipAwakeTable::ShowEquipEffect() { GameEffect::SetEffect(EQUIP_UPGRADE_EFFECT, at("now.effect")); }

void EquipAwakeTable::showUnlock() {
    // For any other slot both exchange buttons, the preview button and the effect image are
    // hidden, so the armor image set below does not show.
    const bool weapon = shown_.slot() == EQUIP_WEAPON, armor = shown_.slot() == EQUIP_ARMOR;
    offer_->at("m_BtnCardAwake")->setVisible(weapon);
    offer_->at("m_BtnEquipAwake")->setVisible(armor);
    offer_->at("m_BtnPreview")->setVisible(weapon || armor);
    offer_->textAt("m_TxtAwakeNotice")
        ->setString(weapon  ? "Lần đầu thức tỉnh vũ khí có thể kích hoạt"
                    : armor ? "Thức tỉnh cấp sao y phục có thể kích hoạt"
                            : "Thức tỉnh tăng chiến lực tướng");
    ImageView* unlock = offer_->imageAt("m_ImgAwakeEffect");
    unlock->setVisible(weapon || armor);
    unlock->setImage(weapon ? "ui_main/GeneralEquip/zsdd.png" : "ui_main/GeneralEquip/zssz.png");
}

void EquipAwakeTable::UpdateConsume() {
    // The cost sits on the row of the present star: going from 2 to 3 uses the materials of row 2.
    materials_->UpdatePropList(EquipConfig::GetEquipStar(shown_.cardId, shown_.slot(), shown_.piece.m_iStar)->consume);
}

void EquipAwakeTable::UpdateAwakeList(bool isFull) {
    // A copy, so that raising the star for the second card leaves shown_ and the upgrade request
    // alone. A full piece shows the same star on both cards.
    SelectedPiece card = shown_;
    card.piece.m_iStar = std::min(card.piece.m_iStar, MAX_EQUIP_STAR);
    showPieceCard(*at("now"), card);
    if (!isFull) card.piece.m_iStar = std::min(card.piece.m_iStar + 1, MAX_EQUIP_STAR);
    showPieceCard(*at("next"), card);
}

void EquipAwakeTable::openExchange() {
    exchange_->SetHeroID(shown_.cardId, shown_.piece);
    exchange_->Show();
}

void EquipAwakeTable::openPreview() const {
    // The preview button shows only for weapons and armor, so whatever is not a weapon here is
    // armor.
    if (shown_.slot() == EQUIP_WEAPON) return routes::skill_preview::openBulletShow(shown_.cardId);
    routes::skill_preview::openClothShow(shown_.cardId);
}
