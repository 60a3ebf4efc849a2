/*
 * Plain records that travel between the game and the host's battle. On the way in, `BattleSetUp`
 * gathers the base message, the gods, the cards, the banner and the drops that `NativeBattle`
 * collects push by push. On the way out, `BattleStatistics` tells how the last ended fight went.
 * Nearly every field has a default, so a caller sets only what differs.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/accessors.h"
#include "base/item_triple.h"

// What the game hands to the host's battle, and what it reads of a finished one.

// The battle's `modeid`. A stage battle hands its stage's mode, so other numbers occur too.
enum class BattleModeId { Stage = 1, Endless = 5, Pvp, PassKill, Tower, Territory, Boss, EntireWar, EntireWarPvp };

struct BattlePet {
    std::string petname;
    double petscale = 1;
    double petposy = 0;
};

struct FightBaseMsg {
    int chapterid = 1;
    int levelid = 1;
    BattleModeId modeid = BattleModeId::Stage;
    int hardid = 1;
    std::string mapContentFile, mapBgFile, bgMusicIndex;
    int monster_level = 1;
    int bossTime = 1;  // the limit in seconds; 1 is none
    int perfect_level_bunus = 1;
    int bossReleaseCoinNum = 0;
    int boxReleaseCoinNum = 0;
    bool isGuide = false;
    std::string guideFile, storyFile;
    bool enableCrash = false;
    std::int64_t infiniteScore = 0;
    int bossStormTime = 0;
    int infiniteFlurryToLevel = 1;
    BattlePet myPet, enemyPet;
    int passKillTeamID = 0;
    std::int64_t bossLostHP = 0;
    std::int64_t bossTotalHP = 0;
    bool multiPlayerBoss = false;
    double worldRatio = 1;
    bool enableAuto = false;
};

struct BattleSkill {
    int id = 0;
    int level = 0;
    bool ofPet = false;

    // Compares all three fields, so skill 7 at level 2 of a hero and the same skill of a pet are
    // different.
    bool operator==(const BattleSkill&) const = default;
};

// One hero in a battle. An empty slot is a card with nothing set.
class CardVO {
    // The accessor names differ from some fields: `defence_` is the flat reduced damage,
    // `defencePercent_` is the percentage, and `crit_` and `suckBlood_` are percentages too.
    int cardId_ = 0, heroLevel_ = 0, userLevel_ = 0, star_ = 0, job_ = 0, career_ = 0;
    // These states start at 1, not 0, so an empty slot cannot be told by testing every field for
    // zero.
    int resState_ = 1, surfaceState_ = 1, bulletState_ = 1;
    std::int64_t experience_ = 0;
    double hp_ = 0, maxHp_ = 0, attack_ = 0, defence_ = 0, crit_ = 0, defencePercent_ = 0, suckBlood_ = 0;
    std::string userName_, animationName_, ballistic_;
    // `pushSkillData` appends without looking for the same id, so push order and duplicates are
    // kept.
    std::vector<BattleSkill> skills_;

public:
    ACCESSORS(getCardId, setCardId, cardId_)
    ACCESSORS(getHeroLevel, setHeroLevel, heroLevel_)
    ACCESSORS(getExperience, setExperience, experience_)
    ACCESSORS(getHP, setHP, hp_)
    ACCESSORS(getMaxHP, setMaxHP, maxHp_)
    ACCESSORS(getAttack, setAttack, attack_)
    ACCESSORS(getReducedDamage, setReducedDamage, defence_)
    ACCESSORS(getReducedDamagePercent, setReducedDamagePercent, defencePercent_)
    ACCESSORS(getCritPercent, setCritPercent, crit_)
    ACCESSORS(getSuckBloodPercent, setSuckBloodPercent, suckBlood_)
    ACCESSORS(getUserName, setUserName, userName_)
    ACCESSORS(getUserLevel, setUserLevel, userLevel_)
    ACCESSORS(getAnimationName, setAnimationName, animationName_)
    ACCESSORS(getCardJob, setCardJob, job_)
    ACCESSORS(getResState, setResState, resState_)
    ACCESSORS(getStar, setStar, star_)
    ACCESSORS(getBallistic, setBallistic, ballistic_)
    ACCESSORS(getCardCareer, setCardCareer, career_)
    ACCESSORS(getSurfaceState, setSurfaceState, surfaceState_)
    ACCESSORS(getBulletState, setBulletState, bulletState_)
    GETTER(getSkills, skills_)
    void pushSkillData(int id, int level, bool ofPet) { skills_.push_back({id, level, ofPet}); }
};

// Used in two roles: as the single war god, where a later push replaces the earlier one, and in
// the list of skill-only gods, where each push adds an entry.
struct QXWuShenConfig {
    int mWuShenId = 0;  // 0: no war god fights
    std::int64_t mWuShenAtk = 0, mWuShenHp = 0, mWuShenPower = 0;
    int mWuShenLevel = 0;
    // The empty braces set all four flags to false; without them a default-made record would hold
    // indeterminate values.
    std::array<bool, 4> m_bIsSkillOpen{};
};

// Side 1 is the player.
struct QXPVPInfo {
    std::string mPlayerName1, mPlayerName2;
    std::string mPlayerIconRes1, mPlayerIconRes2;
    std::string mPlayerBorderRes1, mPlayerBorderRes2;
    double mPlayerFight1 = 0, mPlayerFight2 = 0;
};

// The members are held by value, so the copy that `runScene` makes is independent: what is pushed
// during a fight waits for the next scene.
struct BattleSetUp {
    FightBaseMsg base;
    QXWuShenConfig warGod;
    std::vector<QXWuShenConfig> skillOnlyGods;
    std::vector<CardVO> own, allies, enemies;
    QXPVPInfo banner;
    ItemTriples drops;
};

// The meaning of the percent depends on the list that holds it: 0 among the survivors is a fallen
// card, while 0 in a cost list is a card that lost nothing.
struct CardHealth {
    int mKey = 0;  // the card id
    double mHpPercent = 0;
};

// The key is a text here, unlike the integer card id of `CardHealth`. The counts sit in vectors,
// so finding one means a search, and the type itself does not prevent repeated keys.
struct BattleCount {
    std::string mKey;
    int mCount = 0;
};

struct BattleStatistics {
    std::int64_t mStatiMoney = 0;
    int mStatiBox = 0;
    int mCastTime = 0;
    double mStatiHurtBossHP = 0;  // in this run only
    double mStatiHurtBossHPPercent = 0;
    int mStatiKilledEnemy = 0, mStatiKilledEliteEnemy = 0;
    int mInfiniteDayNum = 0;
    int mTotalRunLength = 0;
    std::vector<CardHealth> mSurvivePlayerList;                         // the hit points left; the fallen have 0
    std::vector<CardHealth> mCostSelfPlayerList, mCostEnemyPlayerList;  // the percent lost, earlier fights included
    std::vector<BattleCount> mKilledEnemyList, mKilledBossList, mSavedPlayerList;
};
