#pragma once

#include <map>

#include "base/state.h"
#include "player/heroes/hero_info.h"
#include "protocol/commands.h"

struct TalentRecord;

// Pointers into the collection, by rising card id.
using HeroList = std::vector<HeroInfo*>;

// Every hero card held: recruited, or known by its souls. A card's record keeps its address until logout.
class HerosData {
    std::map<int, HeroInfo> records_;  // also those that only stand in for a card not held
    std::map<int, HeroInfo*> m_heros;
    int lead_card_id = 0;
    std::int64_t m_iTotalPower = 0;
    std::int64_t m_iTeamPower = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const HeroRows& rows);
    // Whether the rows hold the player's own character, under its own card id. A role always has it.
    static bool holdsLead(const HeroRows& rows);

    static HeroInfo createHero(int id);
    static HeroInfo createHeroSoul(int id);

    // Nothing for id 0. A card not held is in its initial state again at every call.
    Found<HeroInfo> getHero(int id);
    void setHero(int id, const HeroInfo& hero);
    bool isHeroExist(int id) const { return m_heros.contains(id); }
    bool IsHero(int id) const { return isHeroExist(id); }
    bool isHeroGet(int id) const;  // recruited
    Found<HeroInfo> getLeadHero();
    GETTER(getMainID, lead_card_id)

    void addSoul(int id, std::int64_t souls);
    void addCard(int id, std::int64_t cards);

    GETTER(pairs, m_heros)
    std::vector<int> getAllID() const;
    HeroList getHeroList() const;
    std::vector<int> getAllRealHeroID() const;
    HeroList getAllRealHeroList() const;
    HeroList getGetHeroListWithoutLeader() const;
    HeroList getGetHeroListWithouid(int id) const;
    // The battle team first; then by star, colour and level.
    std::vector<int> getCommonSortID() const;

    // The two sums change only through these, which also refresh the cached powers of the heroes they count.
    void updatePower();
    void updateTeamPower();
    GETTER(getTotalPower, m_iTotalPower)
    GETTER(getTeamPower, m_iTeamPower)
    void ResetPassKill();

    // Only recruited heroes' talents count.
    static Record<TalentRecord> getTalentData(int heroId);
    std::vector<int> getMyFightTalents() const;
    std::vector<int> getMyTalentsByType(int type) const;
    int getMyTalentScore() const;
    static int getNextScore(int score);
    int getExtraTalentBuffNum(int type) const;
};

namespace qxdata {
HerosData& Heros();
}

// The order of the hero list: those who can be recruited, the recruited by level, the others by souls.
void generalsSort(std::vector<int>& cardIds);
