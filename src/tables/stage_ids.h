#pragma once

// Mode m owns the m-th block of level ids and of chapter ids; each chapter has room for 20 stages.

inline constexpr int LEVEL_IDS_PER_MODE = 10000;
inline constexpr int CHAPTER_IDS_PER_MODE = 1000;
inline constexpr int LEVEL_IDS_PER_CHAPTER = 20;

enum StageMode : int { STAGE_MODE_NORMAL = 1, STAGE_MODE_ELITE = 2, STAGE_MODE_CHALLENGE = 4, STAGE_MODE_FESTIVAL = 5 };

inline constexpr int CHALLENGE_CHAPTER = 3001;
inline constexpr int FESTIVAL_DAILY_CHAPTER = 4001;
inline constexpr int FESTIVAL_CAMPAIGN_CHAPTER = 5001;  // also the gourd stages

inline constexpr int WINE_OFFERING_STAGE = 30001;
inline constexpr int HORSE_RACE_STAGE = 30002;
inline constexpr int ATTACK_TRIAL_STAGE = 30004;
inline constexpr int DEFENCE_TRIAL_STAGE = 30005;
inline constexpr int SUPPORT_TRIAL_STAGE = 30006;
inline constexpr int SINGLE_BLADE_STAGE = 30007;

// A trial admits heroes of one role. The trials and the single-blade stage are fought by teams of their own.
constexpr bool isRoleTrial(int levelId) { return levelId >= ATTACK_TRIAL_STAGE && levelId <= SUPPORT_TRIAL_STAGE; }
constexpr bool isJobTeamLevel(int levelId) { return isRoleTrial(levelId) || levelId == SINGLE_BLADE_STAGE; }

// The chapter id before the mode's first.
constexpr int chapterIDByMode(int mode) { return CHAPTER_IDS_PER_MODE * (mode - 1); }
constexpr int chapterIndex(int chapterId) { return chapterId % CHAPTER_IDS_PER_MODE; }
constexpr int modeByChapter(int chapterId) { return chapterId / CHAPTER_IDS_PER_MODE + 1; }
constexpr int modeIDByCounting(int levelId) { return levelId > 0 ? (levelId - 1) / LEVEL_IDS_PER_MODE + 1 : 0; }

// The level id before the chapter's first.
constexpr int levelIDByCounting(int mode, int chapterId) {
    return LEVEL_IDS_PER_MODE * (mode - 1) + LEVEL_IDS_PER_CHAPTER * (chapterId - chapterIDByMode(mode) - 1);
}

constexpr int chapterIDByCounting(int levelId) {
    const int mode = modeIDByCounting(levelId);
    const int positionInMode = levelId - LEVEL_IDS_PER_MODE * (mode - 1);
    return chapterIDByMode(mode) + (positionInMode - 1) / LEVEL_IDS_PER_CHAPTER + 1;
}
