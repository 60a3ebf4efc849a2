/*
 * Runs a hero's attack show on a timer. Each show method switches the mode, which clears the stage
 * and adds a fresh projectile field, then stands a figure on it and chooses the event to release.
 * From then on every tick releases that event when it is due and steps the field. Normal attacks
 * repeat at a fixed gap, while ultimate skills release in a burst and start over after a cycle.
 */
#include "widgets/card_hero_anim.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/art/art.h"
#include "engine/node_timers.h"
#include "engine/sprite.h"
#include "player/heros.h"
#include "tables/heroes.h"
#include "widgets/hero_figure.h"

namespace {

constexpr double TICK_SECONDS = 0.02;
constexpr int ATTACK_TICKS = 60;
constexpr double Arma_Scale = 0.6;
constexpr int BORROWING_SKILL = 7201, LENDING_SKILL = 7200;

// With a gap of 60 the due ticks are 1, 61, 121, so a show fires on its first tick; a gap of 0 or
// 1 is never due.
bool isDue(int tick, int gap) { return gap > 0 && tick % gap == 1; }
const HeroInfo& heroOf(int id) { return *qxdata::Heros().getHero(id); }

}  // namespace

Record<SkillEvent> getBulletInfoByIdState(int heroId, int weaponState) {
    const CardRecord& card = *tables::_card(heroId);
    const auto personal = lookup(card.personal, weaponState);
    // A personal ballistic other than 0 goes before the one of the hero's job; with neither the
    // result is null, which releases nothing.
    if (personal && personal->ballistic.value_or(0) != 0)
        return BallisticTable::findBallisticByID(std::to_string(*personal->ballistic));
    const auto job = JobInfoTable::getItem(card.main.card_job);
    return job ? BallisticTable::findEventByNameAndKey(*atPosition(*job, weaponState), "atk1") : nullptr;
}

void placeOnField(Node* field, Figure* figure, Vec2 position, bool attacks, double speed) {
    field->addChild(figure);
    figure->setPosition(position);
    figure->setScale(Arma_Scale);
    figure->setSpeedScale(speed);
    figure->playWithIndex(attacks ? 1 : 0);
}

CardHeroAnim::CardHeroAnim(int heroId, const Staging& staging) : m_iHeroID(heroId), staging_(staging) {
    // The timer runs from construction, but its ticks do nothing until the first show adds a
    // field.
    safeTimer(this, TICK_SECONDS, [this] { _updatePerFrame(); });
}

bool CardHeroAnim::switchTo(SubMode mode) {
    if (std::exchange(m_SubMode, mode) == mode) return false;
    mTimerUpdate = 0;
    // Cleared so that the new show cannot release the last one's event if it finds none of its
    // own.
    m_BattleModeBulletInfo = nullptr;
    removeAllChildren();
    mNodeBullet = add<BulletField>();
    return true;
}

Figure* CardHeroAnim::finalForm() const {
    Figure* figure = createCustomArmature(card_xml_data(m_iHeroID)->card_res);
    figure->setLook(HIGHEST_HERO_STATE);
    return figure;
}

void CardHeroAnim::ShowDandao() {
    showWeapon(createHeroArmature(heroOf(m_iHeroID)), heroOf(m_iHeroID).getBulletState());
}

void CardHeroAnim::showWeapon(Figure* figure, int weaponState) {
    // Shares its mode with ShowDandao, so a call while either is running returns here.
    if (!switchTo(SUBMODE_DANDAO)) return;
    placeOnField(this, figure, staging_.place.hero, true);
    m_BattleModeBulletInfo = getBulletInfoByIdState(m_iHeroID, weaponState);
}

void CardHeroAnim::ShowBisha() {
    if (!switchTo(SUBMODE_BISHA)) return;
    placeOnField(this, createHeroArmature(heroOf(m_iHeroID)), staging_.place.hero, true);
    startUltimate();
}

void CardHeroAnim::ShowZhongji() {
    if (!switchTo(SUBMODE_ZHONGJI)) return;
    placeOnField(this, finalForm(), staging_.place.hero, true, staging_.finalFormSpeed);
    m_BattleModeBulletInfo = getBulletInfoByIdState(m_iHeroID, HIGHEST_HERO_STATE);
}

void CardHeroAnim::ShowZhongjiAndBisha() {
    if (!switchTo(SUBMODE_ZHONGJIBISHA)) return;
    placeOnField(this, finalForm(), staging_.place.hero, true, 0.4);
    startUltimate();
}

void CardHeroAnim::startUltimate() {
    const int skill = card_skill_data(m_iHeroID, 1)->skill_id;
    const auto parts = splitString(
        getSkillBallisticBySkillID(staging_.isPreview && skill == BORROWING_SKILL ? LENDING_SKILL : skill), '_');
    // The text holds an event id, a gap and a total time: "7_0.5_2" releases event 7 every 0.5
    // seconds for 2 seconds. Text of another shape leaves the event null, and only the skill's
    // name is shown.
    if (parts.size() == 3) {
        m_BattleModeBulletInfo = BallisticTable::findBallisticByID(parts[0]);
        m_BattleModeBishaGap = convertTimeToFrame(std::stod(parts[1]));
        m_BattleModeBishaTotal = convertTimeToFrame(std::stod(parts[2]));
    }
    _releaseSkillName();
}

void CardHeroAnim::_releaseSkillName() {
    const std::string picture = fmt::format("images/SkillName/{}.png", m_iHeroID);
    if (!art::describe(picture).covered) return;
    Node* name = add<Sprite>(picture);
    name->setPosition(staging_.place.hero + Vec2(0, 50));
    // The name is gone after 0.3 + 1 + 2 = 3.3 seconds, before a default cycle of 180 ticks of
    // 0.02 seconds brings the next.
    name->runAction(
        act::sequence({act::moveBy(0.3, {0, 120}), act::delay(1), act::moveBy(2, {0, 50}), act::removeSelf()}));
}

void CardHeroAnim::_updatePerFrame() {
    if (!mNodeBullet) return;
    const bool isUltimate = m_SubMode == SUBMODE_BISHA || m_SubMode == SUBMODE_ZHONGJIBISHA;
    const int tick = ++mTimerUpdate;
    // An ultimate with a gap of 10 and a total of 25 releases at ticks 1, 11 and 21, then waits
    // for the cycle to end.
    if (isUltimate ? tick < m_BattleModeBishaTotal && isDue(tick, m_BattleModeBishaGap) : isDue(tick, ATTACK_TICKS)) {
        mNodeBullet->releaseOnce(m_BattleModeBulletInfo, staging_.place, staging_.isPreview);
    }
    if (isUltimate && tick > staging_.cycleTicks) {
        mTimerUpdate = 0;
        // Clears the projectiles still in flight; the figure and the name are children of the show
        // itself and stay.
        mNodeBullet->removeAllChildren();
        _releaseSkillName();
    }
    // Stepping comes after releasing, so a projectile without a wait starts on the tick that
    // released it.
    mNodeBullet->update();
}
