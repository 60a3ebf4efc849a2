/*
 * Draws one amulet's details in a view shared by the main screen, the choice list and the press
 * tip, with AmuletMode deciding which buttons appear. updateInfo redraws everything and remembers
 * hero, slot and unique id, which the button handlers use later. Equipping, unequipping and
 * locking only send requests, leaving the local data as it is. The tip layer at the end wraps the
 * same view, makes it once and refills it for each new amulet.
 */
#include "features/hero_extras/amulet_detail.h"

#include "base/game_text.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/action.h"
#include "features/hero_extras/amulet_list_layer.h"
#include "features/hero_extras/amulet_main_layer.h"
#include "features/hero_extras/amulet_nodes.h"
#include "features/hero_extras/amulet_upgrade_layer.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/heros.h"
#include "protocol/amulets.h"
#include "routes/hero_extras.h"
#include "tables/amulets.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/amulet_icon.h"

namespace {

constexpr double SKILL_SCALE = 0.75;
constexpr double SKILL_PITCH = 84;

std::string plus(double value, bool percent = false) { return "+" + numberText(value) + (percent ? "%" : ""); }

// There is no stored maximum: an amulet is at its top level when the table has no row for the
// level after it.
bool hasNextLevel(const OwnedAmulet& amulet) {
    return bool(getAmuletData().levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel + 1));
}

// Slots count from 1. The result is 0 for an unknown hero or a slot outside the hero's list, the
// same id that unequip sends to empty a slot.
std::int64_t slotHolds(int heroId, int slot) {
    const auto hero = qxdata::Heros().getHero(heroId);
    if (!hero || slot < 1) return 0;
    const auto& slots = hero->getEquipAmulets();
    return slot <= std::ssize(slots) ? slots[slot - 1] : 0;
}

}  // namespace

AmuletDetailLayer::AmuletDetailLayer(bool popIn) : View(common::res::amulet_detail_layer) {
    onTap(
        "bg.btn_close", [this] { close(); }, feedback::effectOnly);
    onTap("bg.btn_upgrade", [this] { showUpgrade(); });
    onTap("bg.btn_change", [this] { showChoose(); });
    onTap("bg.btn_equip", [this] { equip(); });
    onTap("bg.btn_unequip", [this] { unequip(); });
    onTap(
        "bg.btn_lock", [this] { changeLock(); }, feedback::soundOnly);
    if (popIn) {
        // A short bounce of 0.15 seconds in all: slightly smaller, slightly larger, then true
        // size.
        at("bg")->runAction(act::sequence({act::scaleTo(0.05, 0.95), act::scaleTo(0.05, 1.03), act::scaleTo(0.05, 1)}));
    }
}

void AmuletDetailLayer::updateInfo(int heroId, int slot, std::int64_t uniqueId, AmuletMode mode, bool hideClose) {
    // Done before the amulet is looked up, so it holds even if none is found. Nothing here shows
    // the button again, so a later call with false does not bring it back.
    if (hideClose) at("bg.btn_close")->setVisible(false);
    const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId);
    // An unknown id leaves the previous amulet on view, and the remembered ids stay with it.
    if (!amulet) return;
    const AmuletData& data = getAmuletData();
    ImageView* frame = imageAt("bg.head.frame");
    frame->setImage(amuletFrame(amulet->m_iGradeID));
    if (mode == AmuletMode::Tip) {
        imageAt("bg.head.icon")->setImage(amuletIcon(*amulet));
    } else {
        drawAmulet(*imageAt("bg.head.icon"), *frame, *amulet);
    }
    const auto record = data.record(amulet->m_iAmuletID, amulet->m_iGradeID);
    const auto prefix = lookup(data.amulet_prefix, amulet->m_iPrefixID);
    const auto grade = lookup(data.amulet_grade, amulet->m_iGradeID);
    Text* name = textAt("bg.name");
    name->setKey("amulet_text2", prefix ? prefix->name : "", record ? record->info.name : "");
    GameColor::FormatPetQuality(name, amulet->m_iGradeID);
    textAt("bg.grade")->setKey("amulet_text3", grade ? grade->name : "");
    textAt("bg.level")->setKey("amulet_text4", amulet->m_iLevel);
    buttonAt("bg.btn_lock")
        ->setImages(amulet->m_bIsLock ? "ui_main/common_item/lock_2.png" : "ui_main/common_item/lock_1.png");
    showAttributes(*amulet);
    showSkills(*amulet);
    // The ids must be set before showButtons, which compares the slot's content with uniqueId_ to
    // choose between equip and unequip.
    heroId_ = heroId;
    slot_ = slot;
    uniqueId_ = uniqueId;
    showButtons(mode);
}

// Fills three lines each of base and destiny attributes, hiding a line that has no entry or whose
// type or code is 0. Base values come from the table row for the amulet's level, destiny values
// from the amulet itself.
void AmuletDetailLayer::showAttributes(const OwnedAmulet& amulet) {
    const AmuletData& data = getAmuletData();
    const auto row = data.levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel);
    const auto first = data.levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, 1);
    for (int line = 1; line <= 3; ++line) {
        Widget* base = at(formatText("bg.base_%d", line));
        const bool shown = row && line <= std::ssize(row->attrs) && row->attrs[line - 1].type != 0;
        base->setVisible(shown);
        if (shown) {
            const AttrBonus& attr = row->attrs[line - 1];
            // The growth text splits the value into its level 1 part and what levelling added: 150
            // now against 100 at level 1 gives 100 and 50. Without a level 1 entry the start is 0
            // and the whole value counts as growth.
            const double start = first && line <= std::ssize(first->attrs) ? first->attrs[line - 1].value : 0;
            base->textAt("name")->setString(GameText::GetAttrName(attr.type).label);
            base->textAt("value")->setString(plus(attr.value));
            if (amulet.m_iLevel > 1) {
                base->textAt("growth")->setKey("amulet_text5", numberText(start), numberText(attr.value - start));
            } else {
                // Cleared rather than skipped, because the view is reused and may still hold the
                // text of a higher amulet.
                base->textAt("growth")->setString("");
            }
        }
        Widget* destiny = at(formatText("bg.destiny_%d", line));
        const bool hasPair = line <= std::ssize(amulet.m_aDestinyAttr) && amulet.m_aDestinyAttr[line - 1].code != 0;
        destiny->setVisible(hasPair);
        if (!hasPair) continue;
        const AmuletAttribute& pair = amulet.m_aDestinyAttr[line - 1];
        const GameText::AttrName attrName = GameText::GetAttrName(pair.code);
        destiny->textAt("name")->setString(attrName.label);
        destiny->textAt("value")->setString(plus(pair.value, attrName.isPercent));
    }
}

void AmuletDetailLayer::showSkills(const OwnedAmulet& amulet) {
    Widget* row = at("bg.skills");
    row->removeAllChildren();
    // Bounded by the ids present as well as by the allowed count, so the index below stays in
    // range: 4 allowed with 3 ids gives 3 nodes, and a negative count gives none.
    const int count = std::clamp(amulet.m_iMaxSkillCount, 0, static_cast<int>(amulet.m_aSkillIDVec.size()));
    for (int slot = 1; slot <= count; ++slot) {
        auto* skill = row->add<AmuletSkillNode>();
        skill->setName(formatText("skill_%d", slot));
        skill->updateByID(amulet.m_aSkillIDVec[slot - 1], slot);
        skill->showPressTip();
        skill->setScale(SKILL_SCALE);
        // The nodes stand at x 8, 92, 176 and so on.
        skill->setPosition(8 + (slot - 1) * SKILL_PITCH, 0);
    }
}

// Hides the three slot buttons first, then shows what the mode needs: change in Main, equip or
// unequip in List, none of them in Tip.
void AmuletDetailLayer::showButtons(AmuletMode mode) {
    for (const char* name : {"bg.btn_change", "bg.btn_equip", "bg.btn_unequip"}) at(name)->setVisible(false);
    if (mode == AmuletMode::Main) at("bg.btn_change")->setVisible(true);
    if (mode == AmuletMode::List) {
        const bool holdsThis = slotHolds(heroId_, slot_) == uniqueId_;
        at("bg.btn_equip")->setVisible(!holdsThis);
        at("bg.btn_unequip")->setVisible(holdsThis);
    }
    // The upgrade button can only be hidden here, never shown: one already hidden stays so in any
    // mode.
    at("bg.btn_upgrade")->setVisible(mode != AmuletMode::Tip && at("bg.btn_upgrade")->isVisible());
}

void AmuletDetailLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    auto* screen = getDialog<AmuletMainLayer>();
    // Settled while the view is still in place. After removeFromParent the view may no longer
    // exist, so the last step uses only the two locals.
    const bool held = screen && screen->holdsDetail(this);
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    removeFromParent();
    if (held) screen->closeDetail();
}

void AmuletDetailLayer::showUpgrade() {
    const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId_);
    // A missing amulet and one at its top level get the same notice.
    if (!amulet || !hasNextLevel(*amulet)) return GameNotice::ShowTextNotice(textByKey("amulet_text16"));
    openScreen<AmuletUpgradeLayer>(heroId_, uniqueId_);
}

void AmuletDetailLayer::showChoose() { openScreen<AmuletListLayer>(heroId_, slot_); }

void AmuletDetailLayer::equip() { sendMessage(EquipAmulet{heroId_, slot_, uniqueId_}); }

// Unequipping is the equip request with amulet id 0.
void AmuletDetailLayer::unequip() { sendMessage(EquipAmulet{heroId_, slot_, 0}); }

void AmuletDetailLayer::changeLock() {
    const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId_);
    // Sends the opposite of the stored state; the lock picture changes at the next updateInfo.
    if (amulet) sendMessage(LockAmulet{uniqueId_, !amulet->m_bIsLock});
}

AmuletTipLayer::AmuletTipLayer()
    : Screen(common::res::amulet_tip_layer, {.name = "amulet_tip_layer", .order = TIP_LAYER_ORDER}) {}

void AmuletTipLayer::updateInfo(std::int64_t uniqueId) {
    if (!detail_) {
        detail_ = at("detail")->add<AmuletDetailLayer>(false);
    }
    // Hero and slot are 0 because Tip mode shows none of the buttons that would use them.
    detail_->updateInfo(0, 0, uniqueId, AmuletMode::Tip, true);
}

void AmuletTipLayer::close() {
    if (detail_) detail_->close();
    Screen::close();
}

void routes::hero_extras::openAmuletTip(std::int64_t uniqueId) {
    AmuletTipLayer* tip = getDialog<AmuletTipLayer>();
    // An open tip is reused, so moving to another amulet changes its content instead of stacking a
    // second layer.
    if (!tip) tip = openScreen<AmuletTipLayer>();
    tip->updateInfo(uniqueId);
}

void routes::hero_extras::closeAmuletTip() {
    if (auto* tip = getDialog<AmuletTipLayer>()) tip->close();
}
