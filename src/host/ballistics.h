#pragma once

#include <array>

#include "base/fields.h"
#include "base/found.h"

// The host's projectile data. Times are in milliseconds, and a motion's durations and speeds count battle frames.

enum class BulletUnitType {
    None,
    Move,
    Fly,
    ArcFly,
    Stay,
    StayMap,
    Follow,
    Cure,
    TerrMove,
    AimMove,
    HoverScreen,
    Laser,
    Freefall,
    Die
};
enum class ComboType { None, RandomSerial, RandomGrub, AverageAngel, RandomGrubPart };
enum class SkillFuncType { None, Bullet, AnimOnce, AnimLoop, StopAllAnim };

struct MotionUnit {
    BulletUnitType type = BulletUnitType::None;
    int duration = 0;
    double speedX = 0;
    double speedY = 0;
    double accelX = 0;
    double accelY = 0;
    std::string url;
    double urlScaleX = 1, urlScaleY = 1, urlRotate = 0;
    FIELDS(type, duration, speedX, speedY, accelX, accelY, url, urlScaleX, urlScaleY, urlRotate)
};

struct MotionInfo {
    double mOffsetX = 0;
    double mOffsetY = 0;
    int coordType = 0;  // 0: the offset is from the hero
    std::vector<MotionUnit> mUnits;
    FIELDS(mOffsetX, mOffsetY, coordType, mUnits)
};

struct BulletInfo {
    ComboType comboType = ComboType::None;
    int mCombNum = 0;
    int mCombCandidateNum = 0;
    double mGaptime = 0;
    double mXGap = 0;
    double mYGap = 0;
    MotionInfo mInfo;
    FIELDS(comboType, mCombNum, mCombCandidateNum, mGaptime, mXGap, mYGap, mInfo)
};

struct SkillFunction {
    SkillFuncType type = SkillFuncType::Bullet;
    BulletInfo bullet;
    std::string animation;  // an effect on the hero
    FIELDS(type, bullet, animation)
};

using SkillEvent = std::vector<SkillFunction>;

namespace BallisticTable {
Record<SkillEvent> findBallisticByID(const std::string& id);
Record<SkillEvent> findEventByNameAndKey(const std::string& name, const std::string& key);
}  // namespace BallisticTable

namespace JobInfoTable {
// The event names of the four weapon states.
Record<std::array<std::string, 4>> getItem(int job);
}  // namespace JobInfoTable

int convertTimeToFrame(double time);
// "id_gap_window", or empty for a skill without projectiles.
std::string getSkillBallisticBySkillID(int skillId);
