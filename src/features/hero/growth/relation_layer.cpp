/*
 * Shows a hero's bonds as rows, each with icons for its conditions and a button that asks the
 * server to activate it. Rows are rebuilt from the hero's data on every refresh, so no state is
 * kept here beyond the hero's id. After an activation, showActivated redraws the list, plays the
 * row's effect and floats the gains. Closing the dialog passes the change on to the growth screen.
 */
#include "features/hero/growth/relation_layer.h"

#include <cmath>

#include "base/game_text.h"
#include "base/item_type.h"
#include "engine/sound.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "player/stats/logic_formula.h"
#include "protocol/hero_growth.h"
#include "routes/hero.h"
#include "tables/bonds.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"

namespace {

constexpr int WEAPON_SLOT = 1;
constexpr int WEAPON_FRAME_COLOR = 14;

// One icon of a bond's condition: a hero, the weapon, or a lock for a bond that is not open yet.
struct BondCondition {
    int m_iType = 0;
    int m_iCardID = 0;  // whose bond it is
    // Stays 0 for a weapon condition, which names no hero.
    int m_iHeroID = 0;
    // The weapon stars the bond asks for; 0 for the other types.
    int m_iStar = 0;
    bool m_bAble = false;
};

// A weapon bond gives a single condition, met once the weapon has at least the bond's stars. Other
// bonds give one condition for each card id: with two heroes listed and one recruited, one is met
// and the other not.
std::vector<BondCondition> conditionsOf(const HeroInfo& hero, const HeroBond& bond) {
    if (bond.type == BOND_WEAPON_STAR) {
        return {{bond.type, hero.getID(), 0, bond.star, hero.GetEquipInfo(WEAPON_SLOT).m_iStar >= bond.star}};
    }
    std::vector<BondCondition> conditions;
    for (const int id : bond.card_ids) {
        // For a type other than BOND_HERO_SET the condition is never met, so the row's button
        // stays disabled.
        conditions.push_back(
            {bond.type, hero.getID(), id, 0, bond.type == BOND_HERO_SET && qxdata::Heros().isHeroGet(id)});
    }
    return conditions;
}

class RelationHeroListItem : public View {
public:
    RelationHeroListItem() : View("ui_main/GeneralRelation/RelationHeroListItem") { setName("condition"); }

    // Types other than the two handled first get the lock and a notice on tap.
    void UpdateItem(const BondCondition& condition) {
        if (condition.m_iType == BOND_HERO_SET) return showHero(condition);
        if (condition.m_iType == BOND_WEAPON_STAR) return showWeapon(condition);
        at("m_ImgClose")->setVisible(true);
        textAt("m_TxtName")->setString(condition.m_iHeroID);
        setCallback([] { GameNotice::ShowTextNotice("Sắp mở"); });
    }

private:
    void showHero(const BondCondition& condition) {
        const int heroId = condition.m_iHeroID;
        auto* head = addFitted<HeadIcon>(at("m_PlIcon"), true);
        head->init_custom5(true);
        head->setHeroId(heroId);
        head->showLevel(false);
        head->setGrey(!condition.m_bAble);
        at("m_PlIMask")->setVisible(!condition.m_bAble);
        textAt("m_TxtName")->setString(qxdata::Heros().getHero(heroId)->getName());
        // Copies the id and the flag, because the condition belongs to a list that lives only
        // while the row is being filled, and the tap comes later.
        setCallback([heroId, recruited = condition.m_bAble] {
            recruited ? GameNotice::ShowTextNotice("Đã có tướng này")
                      : routes::hero::openSoulSources(ITEM_HERO_SOUL, heroId);
        });
    }

    void showWeapon(const BondCondition& condition) {
        auto* weapon = addFitted<EquipItem>(at("m_PlIcon"));
        // Draws the stars that the bond asks for, not those the hero's weapon has; the mask tells
        // whether they are reached.
        weapon->SetItemData(condition.m_iCardID, WEAPON_SLOT, condition.m_iStar, WEAPON_FRAME_COLOR, 1);
        weapon->SetShowLevel(false);
        at("m_PlIMask")->setVisible(!condition.m_bAble);
    }
};

class RelationListItem : public View {
public:
    RelationListItem() : View("ui_main/GeneralRelation/RelationListItem") { setName("bond"); }

    // The position counts from 1, and both isActived and the activation request use it, so it must
    // stay the bond's place in the hero's own list.
    void UpdateItem(const HeroInfo& hero, const HeroBond& bond, int position) {
        textAt("m_TxtRelationName")->setString(bond.name);
        textAt("m_TxtName")->setString(bond.target);
        textAt("m_TxtAttr")->setString(bond.desc);

        const std::vector<BondCondition> conditions = conditionsOf(hero, bond);
        const bool active = hero.isActived(position);
        // The check for empty is needed because all_of is true for an empty list, which would
        // enable the button of a bond without conditions.
        const bool met = !conditions.empty() && std::ranges::all_of(conditions, &BondCondition::m_bAble);
        setStyle(active ? "row_selected" : "row");
        at("m_ImgActived")->setVisible(active);
        Button* button = buttonAt("m_BtnActive");
        button->setVisible(!active);
        button->setEnabled(met);
        button->setCallback([request = ActiveHeroCardFate{hero.getID(), position}] { sendMessage(request); },
                            feedback::click);
        GameEffect::ShowEffect("effect_433", button, met && !active);
        icons_->setItems<RelationHeroListItem>(
            conditions, [](RelationHeroListItem& icon, const BondCondition& condition) { icon.UpdateItem(condition); });
    }

    void ShowEffect() {
        for (Node* icon : icons_->getItems()) GameEffect::SetEffect("effect_239", icon->child("m_PlIcon"));
        sound::playEffect("sound_ui_end_star1");
    }

private:
    Weak<ListView> icons_ = widget("m_PlHeroList");
};

// Floats the gain of each attribute the bond raises, then the power they add up to. Only the shown
// numbers are rounded up; the sum uses exact gains. Gains of 10.2 and 4.5 show as 11 and 5, and
// with weights of 2 and 1 the power is 24.9, shown as 25.
void RelationNotice(const HeroBond& bond, const MainAttrs& before, const MainAttrs& after) {
    constexpr PowerRatio ratio = getPowerRatio();
    // The values go in by place, not by name, so their order must match that of MainAttrs.
    const MainAttrs weights{ratio.m_fATKFightPowerRatio, ratio.m_fDEFFightPowerRatio, ratio.m_fHPFightPowerRatio,
                            ratio.m_fCRIFightPowerRatio};
    double power = 0;
    for (const int code : {g_attr_hp, g_attr_atk, g_attr_def, g_attr_cri}) {
        // Leaves out attributes that this bond does not raise, even if they changed in the
        // meantime.
        if (bond.of(code) <= 0) continue;
        const double gain = after.of(code) - before.of(code);
        GameNotice::ShowTextGet(formatText("%s%d", GameText::GetAttrName(code).label, std::ceil(gain)));
        power += gain * weights.of(code);
    }
    GameNotice::ShowTextGet(formatText("Chiến lực%d", std::ceil(power)));
}

}  // namespace

GeneralRelationLayer::GeneralRelationLayer(int heroId)
    : Screen("ui_main/GeneralRelation/GeneralRelationLayer", {.name = "GeneralRelationLayer"}), m_iCardID(heroId) {
    closeOnTap("m_BtnClose");
    UpdateRelationLayer();
}

void GeneralRelationLayer::UpdateRelationLayer() {
    m_RelationList->setItems<RelationListItem>(hero_relation_item(m_iCardID),
                                               [this](RelationListItem& row, const HeroBond& bond, int index) {
                                                   // The list's index starts at 0 and positions at 1,
                                                   // so the first row gets position 1.
                                                   row.UpdateItem(*qxdata::Heros().getHero(m_iCardID), bond, index + 1);
                                               });
}

// The caller must have taken `before` ahead of the activation, since the gains are measured
// against the hero's attributes as they are now. The list is redrawn first so that the effect
// plays on the refreshed row.
void GeneralRelationLayer::showActivated(int position, const MainAttrs& before) {
    UpdateRelationLayer();
    auto* row = dynamic_cast<RelationListItem*>(m_RelationList->getItem(position - 1));
    // Without such a row there is neither an effect nor a notice, and the bond list below is not
    // indexed.
    if (!row) return;
    row->ShowEffect();
    RelationNotice(hero_relation_item(m_iCardID)[position - 1], before,
                   currentAttrs(*qxdata::Heros().getHero(m_iCardID)));
}

void GeneralRelationLayer::close() {
    // Closed first, so that a growth screen that fails to redraw cannot hold the dialog open.
    Screen::close();
    // The growth screen may not be open, and then nothing is redrawn. The flag is set first so
    // that updateUI already finds it.
    if (auto* screen = getDialog<UpgradeMainLayer>()) {
        screen->isNeedUpdateCommon = true;
        screen->updateUI();
    }
}
