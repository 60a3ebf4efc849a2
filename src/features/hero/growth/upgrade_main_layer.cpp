/*
 * Runs the screen on which one hero at a time is raised, and keeps its tabs, side buttons and
 * marks in step with `current_id`. A tab tap goes through `mayOpen` to `showTab`, which hides the
 * pages and then makes or reveals the one wanted. Changes come in through the update methods,
 * which set dirty flags and call `updateUI`; a hidden skill, level-up or equipment page keeps its
 * flag until it is next shown. The hero and training panels are made at once, the other pages on
 * first use.
 */
#include "features/hero/growth/upgrade_main_layer.h"

#include "base/events.h"
#include "engine/node_timers.h"
#include "features/hero/growth/equip_page.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/hero_panel.h"
#include "features/hero/growth/level_up_layer.h"
#include "features/hero/growth/mystery_panel.h"
#include "features/hero/growth/picture_layer.h"
#include "features/hero/growth/skill_layer.h"
#include "features/hero/growth/training_panel.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "routes/city.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "routes/pet.h"
#include "rules/badges/heroes.h"
#include "tables/fashions.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"

namespace {

using Tab = UpgradeMainLayer::Tab;

// Ties a tab to its button in the layout, the function that must be open for it, and the mode that
// opens the screen on it.
struct TabRule {
    Tab tab;
    const char* button;
    FunctionId function;
    HeroPage mode;
};

// The rows must stand in the order of `Tab`, because its values index this array in `tabButton`
// and name the entries of `tabs_` in `openMode`.
constexpr std::array<TabRule, 5> TABS{{
    {Tab::Picture, "btn_picture", FUNCTION_NONE, HERO_PAGE_PICTURE},
    {Tab::Skill, "btn_skill", FUNCTION_HERO_SKILL, HERO_PAGE_SKILLS},
    {Tab::LevelUp, "btn_levelup", FUNCTION_HERO_LEVEL, HERO_PAGE_LEVEL},
    {Tab::Equipment, "btn_equip", FUNCTION_EQUIPMENT, HERO_PAGE_EQUIPMENT},
    {Tab::Training, "btn_peiyang", FUNCTION_TRAINING, HERO_PAGE_TRAINING},
}};

// The notice in `onRecycle` spells out the same 20, so the two change together.
constexpr int RECYCLE_TEAM_LEVEL = 20;
// Gains are floated for positions 1 and 2 of a piece's attributes.
constexpr int SHOWN_EQUIP_ATTRS = 2;
constexpr Vec2 TAB_ARROW{12, 49};  // above the start of the word, clear of the red point at the other corner
// The tabs stand against the window's right edge, so their red point keeps within the tab, above the word's end.
constexpr Vec2 TAB_BADGE{88, 54};

// The two lead heroes share their fashions.
int fashionOwner(int heroId) { return isLeadCard(heroId) ? LEAD_MALE_CARD : heroId; }

// Asks the fashion table, not what the player owns. For either lead it looks for rows of
// `LEAD_MALE_CARD`.
bool hasFashions(int heroId) {
    return std::ranges::any_of(get_all_fashion(),
                               [&](const FashionRow& row) { return row.belong_card_id == fashionOwner(heroId); });
}

// False for a page that has not been made yet, so callers need no null check of their own.
template <class Page>
bool isOnShow(const Weak<Page>& page) {
    return page && page->isVisible();
}

}  // namespace

int GrowthPage::getCardID() const { return screen_.getCardID(); }
HeroInfo& GrowthPage::hero() const { return screen_.hero(); }

// The order matters. `showTab` and `updateUI` use the hero and training panels unchecked, so both
// are made first, and the tabs must be registered before `openMode` can click one. `updateUI`
// comes last, when the first page is already on show.
UpgradeMainLayer::UpgradeMainLayer(std::optional<int> heroId, int mode)
    : Screen("ui_main/UpgradeMain/UpgradeMainLayer",
             {.name = "UPGRADE_MAIN", .order = COMMON_LAYER_ORDER, .stretches = true}),
      current_id(heroId.value_or(qxdata::Heros().getMainID())),
      jump_mode(mode),
      hero_list(qxdata::Heros().getAllRealHeroID()) {
    generalsSort(hero_list);
    heroPanel_ = addPage(*rightPane_, make<HeroPanel>(*this));
    training_ = addPage(*rightPane_, make<TrainingPanel>(*this));
    training_->setVisible(false);
    initTabs();
    initSideButtons();
    for (const auto& [arrow, step] : {std::pair{"btn_left", -1}, {"btn_right", 1}}) {
        onTap(arrow, [this, step = step] { stepHero(step); });
        commonFadeInOut(at(arrow));
    }
    openMode(jump_mode);
    updateUI();
}

void UpgradeMainLayer::show() {
    Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_huoban.png");
    // The character page is no tab: `openMode` has fallen back to the picture for this mode, and
    // the page opens over it.
    if (jump_mode == HERO_PAGE_CHARACTER) routes::hero_extras::openCharacter(current_id);
}

// Looked up anew on each call, so the pages that ask through the screen follow `stepHero`.
HeroInfo& UpgradeMainLayer::hero() const { return *qxdata::Heros().getHero(current_id); }

Button* UpgradeMainLayer::tabButton(Tab tab) const { return buttonAt(TABS[static_cast<int>(tab)].button); }
void UpgradeMainLayer::setTabBadge(Tab tab, bool on) { GameEffect::ShowCircle(tabButton(tab), on, TAB_BADGE); }

void UpgradeMainLayer::initTabs() {
    for (const TabRule& rule : TABS) {
        tabs_.AddTable({.tableBtn = tabButton(rule.tab),
                        .onSelected = [this, rule] { showTab(rule.tab); },
                        .accepts = [this, rule] { return mayOpen(rule.function); }});
    }
}

// A mode without a row in `TABS` opens the picture tab. If the tab's function is still closed, no
// tab is clicked at all.
void UpgradeMainLayer::openMode(int mode) {
    const auto rule = findFirst(TABS, [mode](const TabRule& tab) { return tab.mode == mode; });
    const TabRule& opened = rule ? *rule : TABS.front();
    if (mayOpen(opened.function)) tabs_.OnTableBtnClick(static_cast<int>(opened.tab));
}

// Redraws the locks of all tabs before answering, so a function that has opened meanwhile loses
// its lock at the next tap.
bool UpgradeMainLayer::mayOpen(int functionId) {
    setLockStatus();
    return checkFunctionOpen(functionId);
}

void UpgradeMainLayer::setLockStatus() {
    for (const TabRule& rule : TABS) tabButton(rule.tab)->at("m_ImgLock")->setVisible(!isFunctionOpen(rule.function));
}

void UpgradeMainLayer::showTab(Tab tab) {
    // Covers the two panes that hold whole pages. The panels of the right pane are switched one by
    // one below.
    for (const Widget* pane : {leftPane_.lock(), at("equip_pane")}) {
        for (Node* page : pane->children()) page->setVisible(false);
    }
    // The flag is cleared as it is read, so a change marked while no `updateUI` followed is drawn
    // once.
    if (std::exchange(isNeedUpdateCommon, false)) heroPanel_->update();
    heroPanel_->setVisible(tab != Tab::Equipment && tab != Tab::Training);
    heroPanel_->showSectionsOf(tab);
    training_->setVisible(tab == Tab::Training);
    if (mysteries_) mysteries_->setVisible(tab == Tab::Skill);
    switch (tab) {
        case Tab::Picture: return showPicture();
        case Tab::Skill: return showSkills();
        case Tab::LevelUp: return showLevelUp();
        case Tab::Equipment: return showEquipment();
        // Training has a panel only on the right, so the picture stays on the left beside it.
        case Tab::Training: _updatePeiyang(); return showPicture();
    }
}

void UpgradeMainLayer::showPicture() {
    if (!picture_layer) picture_layer = addPage(*leftPane_, make<UpgradePictureLayer>(*this));
    picture_layer->setVisible(true);
}

void UpgradeMainLayer::showSkills() {
    if (!skill_layer) {
        skill_layer = addPage(*leftPane_, make<UpgradeSkillLayer>(*this));
        mysteries_ = addPage(*rightPane_, make<MysteryPanel>(*this));
        // Sends the new page through the same drawing path as a stale one. Without it the page
        // would stay undrawn until something else marked it.
        isNeedUpdateSkill = true;
    }
    skill_layer->setVisible(true);
    if (isNeedUpdateSkill) updateSkillTab();
}

void UpgradeMainLayer::showLevelUp() {
    // The page gets its hero when it is made, so unlike the skill page it is not marked for a
    // first redraw.
    if (!levelup_layer) levelup_layer = addPage(*leftPane_, make<UpgradeLevelUpLayer>(current_id));
    levelup_layer->setVisible(true);
    if (isNeedUpdateLevelup) updateLevelUpTab();
}

void UpgradeMainLayer::showEquipment() {
    if (!buddy_layer) {
        buddy_layer = addPage(*at("equip_pane"), createEquipPage(current_id));
        // Registered with the page and not in the constructor, since `updateEquipTab` uses the
        // page unchecked. It redraws on each gold change, even while another tab is on show.
        helper::EventDispatcher().addEventListener<GoldChanged>(this, [this] { updateEquipTab(); });
        isNeedUpdateBuddy = true;
    }
    buddy_layer->setVisible(true);
    if (isNeedUpdateBuddy) updateEquipTab();
}

// Walks the sorted list in a ring and redraws everything for the new hero.
void UpgradeMainLayer::stepHero(int step) {
    const auto count = std::ssize(hero_list);
    if (count == 0) return;
    const auto place = std::ranges::find(hero_list, current_id) - hero_list.begin();
    // Adding `count` keeps the left side from going negative, where % would give a negative place.
    // With five heroes, a step of -1 from place 0 gives (0 - 1 + 5) % 5 = 4, and a step of 1 from
    // place 4 gives 10 % 5 = 0.
    current_id = hero_list.at((place + step + count) % count);
    updateUIForce();
}

void UpgradeMainLayer::updateSkillTab() {
    isNeedUpdateSkill = false;
    skill_layer->updateUI();
    updateMystery();
}

void UpgradeMainLayer::updateLevelUpTab() {
    isNeedUpdateLevelup = false;
    levelup_layer->set_card_id(current_id);
}

void UpgradeMainLayer::updateEquipTab() {
    isNeedUpdateBuddy = false;
    buddy_layer->updateUI(current_id);
}

// The common refresh after a change. The hero panel, training panel, badges, arrows and side
// buttons are redone on each call; the skill, level-up and equipment pages only if marked and on
// show.
void UpgradeMainLayer::updateUI() {
    if (picture_layer) {
        // The picture is redrawn even while hidden, and its stars are refreshed whether it is
        // marked or not.
        if (std::exchange(isNeedUpdatePicture, false)) picture_layer->_updatePicture();
        picture_layer->UpdateStar();
    }
    if (isOnShow(skill_layer) && isNeedUpdateSkill) updateSkillTab();
    if (isOnShow(levelup_layer) && isNeedUpdateLevelup) updateLevelUpTab();
    if (isOnShow(buddy_layer) && isNeedUpdateBuddy) updateEquipTab();
    heroPanel_->update();
    // The panel has just been drawn, so `showTab` need not draw it again.
    isNeedUpdateCommon = false;
    // Also while hidden, for its badge.
    _updatePeiyang();
    setTabBadge(Tab::Skill, hasMysteryToRaise(current_id));
    updateEquipBadge();
    updateSideButton();
}

// For a change of hero. If the skill tab is on show it is redrawn now, while the level-up page
// stays marked until its tab is tapped.
void UpgradeMainLayer::updateUIForce() {
    isNeedUpdateCommon = isNeedUpdatePicture = isNeedUpdateSkill = isNeedUpdateLevelup = isNeedUpdateBuddy = true;
    updateUI();
}

// Marks the equipment page only. The level-up page is marked separately, through
// `setLevelUpLayerDirty`.
void UpgradeMainLayer::updateUIAfterUpgradeLevel() {
    isNeedUpdateBuddy = true;
    updateUI();
}

void UpgradeMainLayer::updateUIAfterUpgradeColor() {
    isNeedUpdateSkill = true;
    updateUI();
    // `updateUI` alone would refresh just the stars of a picture that is not marked, so the border
    // is redrawn here.
    if (picture_layer) picture_layer->updateBorder();
}

void UpgradeMainLayer::updateUIAfterUpgradeStar() {
    // `updateUI` reaches the mysteries only through a marked skill tab on show, so they are
    // updated directly.
    updateMystery();
    updateUI();
}

void UpgradeMainLayer::updateUIAfterUpgradeProp(const std::vector<int>& slots) {
    // The panel is redrawn first, so that the celebration plays over the new state of the slots.
    updateUI();
    heroPanel_->celebrateInlay(slots);
}

void UpgradeMainLayer::UpdateUpgradeRelation() {
    heroPanel_->updateBonds();
    updateFight();
}

void UpgradeMainLayer::CheckJiBanCircle() { heroPanel_->updateBonds(); }

// Without `before` no gains are floated. The page is refreshed before its effect plays, and fight
// and badge are redone even when the page has never been made.
void UpgradeMainLayer::UpdateUIEquip(std::optional<EquipInfo> before, bool levelled, bool awakened) {
    if (before) floatEquipGains(*before);
    if (buddy_layer) {
        buddy_layer->UpdateEquipLayer();
        if (levelled || awakened) buddy_layer->ShowEquipEffect(levelled, awakened);
    }
    updateFight();
    updateEquipBadge();
}

// Values the piece before and after with the same attribute types, those in the row of its present
// level, and floats the differences. An attribute worth 120 before and 150 now floats 30.
void UpgradeMainLayer::floatEquipGains(const EquipInfo& before) const {
    const EquipInfo now = hero().GetEquipInfo(before.m_iType);
    const Record<EquipStep> row = EquipConfig::GetEquipLevelUp(current_id, now.m_iType, now.m_iLevel);
    // With no row for this level the loop does not start. A missing position or a type of 0 is
    // passed over.
    for (int position = 1; row && position <= SHOWN_EQUIP_ATTRS; ++position) {
        const Record<AttrBonus> attr = atPosition(row->attrs, position);
        if (!attr || attr->type == 0) continue;
        const auto valueOf = [&](const EquipInfo& piece) {
            return EquipConfig::GetCustomEquipAttrByCustom(current_id, piece.m_iType, attr->type, piece.m_iLevel,
                                                           piece.m_iAscand, piece.m_iStar);
        };
        floatAttrGain(attr->type, valueOf(now) - valueOf(before));
    }
}

// The gem function gates the awakening mark as well as the gem mark; ascending counts without it.
// The arrows are redone here too, which is how `updateUI` refreshes them.
void UpgradeMainLayer::updateEquipBadge() {
    const bool gemOrAwakening =
        isFunctionOpen(FUNCTION_GEMS) && (isEquipGemUpLevel(current_id) || isEquipeAwake(current_id));
    setTabBadge(Tab::Equipment, isHeroCanEquipeAscand(current_id) || gemOrAwakening);
    UpdateArrow();
}

void UpgradeMainLayer::UpdateArrow() {
    const auto showArrow = [this](Tab tab, bool on) {
        on ? GameEffect::SetNewArrow(tabButton(tab), TAB_ARROW.x, TAB_ARROW.y, 0.55)
           : GameEffect::RemoveNewArrow(tabButton(tab));
    };
    showArrow(Tab::Skill, isHeroCanUpgrateSkill(current_id));
    showArrow(Tab::LevelUp, isHeroCanLevelUp(current_id));
    showArrow(Tab::Equipment, isHeroCanEquip(current_id));
}

void UpgradeMainLayer::refreshGemPanel() {
    if (buddy_layer) buddy_layer->refreshCurGemPanel();
}

// Redraws only a marked page on show, while the `GoldChanged` listener redraws regardless.
void UpgradeMainLayer::updateUIGold() {
    if (isOnShow(buddy_layer) && isNeedUpdateBuddy) updateEquipTab();
}

void UpgradeMainLayer::UpdateUniversal() {
    if (picture_layer) picture_layer->UpdateStar();
}

void UpgradeMainLayer::_updatePeiyang() { training_->_updatePeiyang(); }

void UpgradeMainLayer::updateMystery() {
    if (mysteries_) mysteries_->updateMystery();
}

void UpgradeMainLayer::skillUpMysteryAnimation() { mysteries_->skillUpMysteryAnimation(); }

void UpgradeMainLayer::showMysteryOnSkill(int slot) {
    updateFight();
    // The screen may have been opened anew on another page since the request.
    if (!skill_layer) return;
    // Redrawn even if another tab is on show, and before the animation, which then plays on the
    // updated page.
    updateSkillTab();
    skill_layer->showMysteryAnimation(slot);
}

void UpgradeMainLayer::updateFight() { heroPanel_->_updateUpgradeAttr(); }

void UpgradeMainLayer::updateHeroArmature() {
    UpdateUniversal();
    heroPanel_->_updateArmature();
    training_->_updatePeiyangArmature();
    if (buddy_layer) updateEquipTab();
}

void UpgradeMainLayer::initSideButtons() {
    onTap("btn_recycle", [this] { onRecycle(); });
    onTap("btn_pet", [this] { routes::pet::openPetSlots(current_id); });
    onTap("btn_character", [this] { routes::hero_extras::openCharacter(current_id); });
    onTap("btn_fashion", [this] { onFashion(); });
}

// A button that is not listed also loses its badge. Either lead asks for the fashion badge under
// the shared owner's id.
void UpgradeMainLayer::updateSideButton() {
    const auto list = [this](const char* name, bool listed, bool badge) {
        at(name)->setVisible(listed);
        GameEffect::ShowCircle(at(name), listed && badge, Vec2{70, 74});
    };
    list("btn_pet", isFunctionOpen(FUNCTION_PETS), isHeroCanEquipPet(current_id));
    list("btn_character", isFunctionOpen(FUNCTION_CHARACTER), isNeedCharacterRed());
    list("btn_fashion", checkFashionUnlock(), isNeedFashionRed(fashionOwner(current_id)));
    // Grey marks a hero without fashions, but the button still takes taps, which `onFashion`
    // answers.
    helper::GrayManager::setGray(at("btn_fashion"), !hasFashions(current_id));
}

void UpgradeMainLayer::onRecycle() {
    // Level 19 gets the notice, level 20 goes on.
    if (qxdata::Base().getLevel() < RECYCLE_TEAM_LEVEL) return GameNotice::ShowTextNotice("Lv20 mở Tái sinh Tướng");
    routes::hero::openRecycle(current_id);
}

void UpgradeMainLayer::onFashion() {
    if (hasFashions(current_id)) {
        routes::hero_extras::openFashion(current_id);
    } else if (!isLeadCard(current_id)) {
        GameNotice::ShowTextNotice("Sắp mở");
    }
}
