#pragma once

#include <memory>

#include "host/battle_records.h"
#include "host/story.h"

// The host's battle. The pushes collect in a pending set-up, which `runScene` makes the current one.
class NativeBattle {
public:
    virtual ~NativeBattle() = default;

    void pushBaseMsg(FightBaseMsg base) { pending_.base = std::move(base); }
    void pushWuShenOnlySkillInfo(const QXWuShenConfig& god) { pending_.skillOnlyGods.push_back(god); }
    void pushWuShenInfo(const QXWuShenConfig& god) { pending_.warGod = god; }
    void pushOnePlayerConfig(CardVO card) { pending_.own.push_back(std::move(card)); }
    void pushOneHelperNPC(CardVO card) { pending_.allies.push_back(std::move(card)); }
    void pushPVPInfo(QXPVPInfo banner) { pending_.banner = std::move(banner); }
    // The enemies and the drops stay from one battle to the next until they are cleared.
    void clearServerAiPlayer() { pending_.enemies.clear(); }
    void addServerAiPlayer(CardVO card) { pending_.enemies.push_back(std::move(card)); }
    void clearServerGiftItem() { pending_.drops.clear(); }
    void addServerGiftItem(const ItemTriple& drop) { pending_.drops.push_back(drop); }

    // Replaces the running scene with the battle's, which stays after the end.
    void runScene();
    const BattleSetUp& setUp() const { return current_; }
    int getPassKillTeamId() const { return current_.base.passKillTeamID; }

    virtual void restartFight() = 0;
    // Fights the current battle again, with the drops that its new start gave.
    void restartFightWith(ItemTriples drops) {
        current_.drops = std::move(drops);
        restartFight();
    }
    virtual void fightingContinue() = 0;
    virtual void fightingExit() = 0;

    // Of the battle that ended last.
    virtual const BattleStatistics& statistics() const = 0;
    virtual ItemTriples getFightGiftItems() const = 0;

    // A story holds the battle until `continueStory`, or from `onStartStory` until `onEndStory`.
    virtual StoryItem getCurDialogItem() const = 0;
    virtual void continueStory() = 0;
    virtual void onStartStory() = 0;
    virtual void onEndStory() = 0;

private:
    BattleSetUp pending_, current_;
};

void setNativeBattle(std::shared_ptr<NativeBattle> battle);
NativeBattle& NativeBattleConfig();
inline const BattleStatistics& StatiInfo() { return NativeBattleConfig().statistics(); }

// The host's formula for an allied card's hit points and attack.
double CalcCardHP(double m_iHPLevelUp, int m_iLevel, double m_iStarHP, double m_iColorHP);
double CalcCardAttack(double m_iATKLevelUp, int m_iLevel, double m_iStarATK, double m_iColorATK);
