#pragma once

#include "localserver/session.h"
#include "protocol/hero_blocks.h"
#include "protocol/hero_growth.h"

struct HeroBond;
struct NormalMystery;

namespace localserver {

// Cards and souls arrive through `Session::grant`, and souls leave through `pay`.
struct HeroRoster {
    static constexpr const char* savedAs = "heroes";
    HeroRows heroes;  // level 0 while only souls are held
    FIELDS(heroes)

    // Saved heroes without the lead hero, or with a row under another card's id or of a colour that no frame is, are
    // damage: no login could load them.
    void afterDecode() const;
};

// The score boxes taken, as a bitmap.
struct TalentBoxes {
    static constexpr const char* savedAs = "talent_boxes";
    std::string taken = "0";
    FIELDS(taken)
};

struct LineUps {
    static constexpr const char* savedAs = "line_ups";
    LineUp land{};
    LineUp passKill{};
    OtherTeamsBlock others;
    // Until the player sets his arena team, or fights a pass with a team of his own, it follows his battle team.
    bool arenaChosen = false;
    bool passKillChosen = false;
    FIELDS(land, passKill, others, arenaChosen, passKillChosen)
};

// The arena and pass-and-kill teams follow the battle team while the player has not set them.
void followBattleTeam(Session& s);

int leadCardOf(Session& s);
bool isRecruited(Session& s, int cardId);

// These refuse a hero who is not recruited; a line-up may have empty slots, but no hero twice.
HeroRow& recruitedHero(Session& s, int cardId);
const LineUp& checkedLineUp(Session& s, const LineUp& team);

// What does not fit below the limit is lost.
void addHeroExp(HeroRow& hero, std::int64_t exp, int levelLimit);

// A colour higher, with the skills that it unlocks; the materials and the price are the caller's.
void raiseColour(HeroRow& hero);
// What a bond and a normal mystery ask of a hero before they open.
bool isBondReached(Session& s, const HeroRow& hero, const HeroBond& bond);
bool meetsConditions(const HeroRow& hero, const NormalMystery& mystery);
// Paid; refuses a locked skill, or one at the hero's level. `slot` counts from 1.
UpgradeCardSkill::Reply raiseSkill(Session& s, int cardId, int slot);

}  // namespace localserver
