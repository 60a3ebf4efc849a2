/*
 * Keeps the player's hero cards in two maps: records_ owns the HeroInfo objects, and m_heros
 * points at those that are held. Looking up a card that is not held makes a record in the first
 * map only, so it does not show up in lists or sums. Lists are built from m_heros and so come in
 * rising card id until a sort reorders them. std::map does not move its elements on insertion,
 * which keeps the pointers in a HeroList valid while cards are added.
 */
#include "player/heros.h"

#include <algorithm>

#include "base/error.h"
#include "base/game_constants.h"
#include "base/log.h"
#include "base/server_time.h"
#include "player/stats/hero_bonuses.h"
#include "player/teams.h"
#include "tables/hero_cards.h"
#include "tables/heroes.h"
#include "tables/talents.h"

namespace {

template <class Test>
HeroList keep(HeroList heroes, Test wanted) {
    std::erase_if(heroes, [&](const HeroInfo* hero) { return !wanted(*hero); });
    return heroes;
}

std::vector<int> idsOf(const HeroList& heroes) {
    std::vector<int> ids;
    for (const HeroInfo* hero : heroes) ids.push_back(hero->getID());
    return ids;
}

template <class Test>
HeroList withTalent(HeroList heroes, Test wantedType) {
    return keep(std::move(heroes), [&](const HeroInfo& hero) {
        // Heroes without a talent row drop out here, and the callers rely on it when they
        // dereference getTalentData for the heroes that remain.
        const auto talent = HerosData::getTalentData(hero.getID());
        return talent && wantedType(talent->main.type);
    });
}

HeroInfo heroFrom(const HeroRow& row) {
    HeroInfo hero;
    hero.init(row);
    return hero;
}

}  // namespace

HerosData& qxdata::Heros() { return state<HerosData>(); }

void HerosData::init(const HeroRows& rows) {
    // Drops only the pointers. The records stay and setHero overwrites them in place, so a pointer
    // taken before a reload still points at an existing record.
    m_heros.clear();
    for (const auto& [id, row] : rows) {
        setHero(id, heroFrom(row));
        // Only under its own card id: a row cut short names the male lead's.
        if (row.m_iHeroCardID == id && getHero(id)->isLeader()) lead_card_id = id;
    }
    // The power sums run over the whole collection, so they must wait until the last row is in.
    TalentBuffConfig::updateTalentBuff();
    updatePower();
    updateTeamPower();
}

bool HerosData::holdsLead(const HeroRows& rows) {
    return std::ranges::any_of(rows, [](const auto& entry) {
        const auto& [id, row] = entry;
        const auto card = card_xml_data(id);
        return card && card->is_leading_role && row.m_iHeroCardID == id;
    });
}

HeroInfo HerosData::createHero(int id) { return heroFrom(initialHero(id, getServerTime())); }

HeroInfo HerosData::createHeroSoul(int id) {
    HeroRow row = initialHero(id, getServerTime());
    // Level 0 is what marks a card as known by its souls only, since isRecruited tests for a level
    // above 0.
    row.m_iLevel = 0;
    return heroFrom(row);
}

Found<HeroInfo> HerosData::getHero(int id) {
    if (id == 0) return {nullptr, id};
    if (const auto held = lookup(m_heros, id)) return *held;
    // Writes over any earlier record for this id, so a change made to a card that is not held is
    // lost at the next lookup. Call setHero first to keep it.
    return &(records_[id] = createHero(id));
}

void HerosData::setHero(int id, const HeroInfo& hero) { m_heros[id] = &(records_[id] = hero); }

bool HerosData::isHeroGet(int id) const {
    const auto held = lookup(m_heros, id);
    return held && (*held)->isRecruited();
}

// Without the existence test, getHero would answer with a fresh record for a lead that is not
// held.
Found<HeroInfo> HerosData::getLeadHero() { return isHeroExist(lead_card_id) ? getHero(lead_card_id) : nullptr; }

void HerosData::addSoul(int id, std::int64_t souls) {
    if (!isHeroExist(id)) setHero(id, createHeroSoul(id));
    getHero(id)->addSoul(souls);
}

void HerosData::addCard(int id, std::int64_t cards) {
    // Must be read before setHero below, which may store a hero that already counts as recruited;
    // the souls and the level both depend on the earlier state.
    const bool wasRecruited = isHeroGet(id);
    if (!isHeroExist(id)) setHero(id, createHero(id));
    getHero(id)->addSoul(soulsFromCards(id, cards, wasRecruited));
    // A card known only by its souls rises from level 0 to 1 here and keeps the souls it had.
    if (!wasRecruited) getHero(id)->setLevel(1);
    TalentBuffConfig::updateTalentBuff();
}

HeroList HerosData::getHeroList() const {
    HeroList heroes;
    for (const auto& [id, hero] : m_heros) heroes.push_back(hero);
    return heroes;
}

std::vector<int> HerosData::getAllID() const { return idsOf(getHeroList()); }
std::vector<int> HerosData::getAllRealHeroID() const { return idsOf(getAllRealHeroList()); }

HeroList HerosData::getAllRealHeroList() const {
    return keep(getHeroList(), [](const HeroInfo& hero) { return hero.isRecruited(); });
}

HeroList HerosData::getGetHeroListWithoutLeader() const {
    return keep(getAllRealHeroList(), [](const HeroInfo& hero) { return !hero.isLeader(); });
}

HeroList HerosData::getGetHeroListWithouid(int id) const {
    return keep(getAllRealHeroList(), [id](const HeroInfo& hero) { return hero.getID() != id; });
}

std::vector<int> HerosData::getCommonSortID() const {
    HeroList heroes = getAllRealHeroList();
    // Tuples compare from left to right in falling order, so within the team star 5 with colour 1
    // comes before star 4 with colour 3. Full ties stay in rising card id because the sort is
    // stable.
    std::ranges::stable_sort(heroes, std::greater(), [](const HeroInfo* hero) {
        return std::tuple(hero->isInTeam(), hero->getStar(), hero->getColor(), hero->getLevel());
    });
    return idsOf(heroes);
}

void HerosData::updatePower() {
    m_iTotalPower = 0;
    // getFight without an argument recalculates, and this is what refreshes each hero's cached
    // power.
    for (HeroInfo* hero : getAllRealHeroList()) m_iTotalPower += hero->getFight();
}

void HerosData::updateTeamPower() {
    m_iTeamPower = 0;
    for (const int id : qxdata::Teams().getLand()) {
        // Places with id 0 hold no hero, and getHero would return nothing for them.
        if (id > 0) m_iTeamPower += getHero(id)->getFight();
    }
}

void HerosData::ResetPassKill() {
    for (const auto& [id, hero] : m_heros) hero->setUseHp(use_hp_pass_kill, 0);
}

Record<TalentRecord> HerosData::getTalentData(int heroId) { return lookup(gettalentdata(), heroId); }

std::vector<int> HerosData::getMyFightTalents() const {
    // Relies on the numeric order of the talent types: those below this constant are the ones that
    // count as fight talents.
    return idsOf(withTalent(getAllRealHeroList(), [](int type) { return type < talent_type_extraEatEnergy; }));
}

std::vector<int> HerosData::getMyTalentsByType(int type) const {
    return idsOf(withTalent(getAllRealHeroList(), [type](int own) { return own == type; }));
}

int HerosData::getMyTalentScore() const {
    int score = 0;
    for (const HeroInfo* hero : withTalent(getAllRealHeroList(), [](int) { return true; })) {
        // Each star has its own step in the talent's table; a star without one adds no score.
        if (const auto step = atPosition(getTalentData(hero->getID())->star, hero->getStar())) score += step->score_num;
    }
    return score;
}

int HerosData::getNextScore(int score) {
    // Takes the first match in table order, so the rows must rise for it to be the nearest goal.
    // With goals 10, 20 and 30, a score of 20 gives 30, and 30 gives 30 back.
    const auto next =
        findFirst(gettalentawarddata(), [score](const TalentAward& row) { return row.score_num > score; });
    return next ? next->score_num : score;
}

int HerosData::getExtraTalentBuffNum(int type) const {
    int total = 0;
    for (const int id : getMyTalentsByType(type)) {
        const HeroInfo& hero = *m_heros.at(id);
        total += getTalentData(id)->valueAt(hero.getStar(), hero.getColor());
    }
    return total;
}

void generalsSort(std::vector<int>& cardIds) {
    std::ranges::stable_sort(cardIds, std::greater(), [](int id) {
        const CardMain& card = *card_xml_data(id);
        const bool recruited = qxdata::Heros().isHeroGet(id);
        const HeroInfo& hero = *qxdata::Heros().getHero(id);
        const bool recruitable = !recruited && hero.getSoul() >= soulsToRecruit(card.init_star);
        // Levels and souls are never compared with each other, because the two flags before this
        // value in the tuple already separate recruited heroes from the rest.
        const std::int64_t growth = recruited ? hero.getLevel() : hero.getSoul();
        // The unlock order is negated because the sort is falling: among equals, the smaller order
        // comes first.
        return std::tuple(recruitable, recruited, growth, -card.champion_unlock_order);
    });
}
