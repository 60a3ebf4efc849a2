/*
 * Moves a hero's projectiles over a show's field, one step at each update. BulletField turns the
 * bullet functions of an event into projectiles, spaces their starts by wait times and passes its
 * updates on to them. A BulletLayer waits hidden, then runs through its motion units in order,
 * each with its own picture and way of ending. It leaves the field on the update after its last
 * unit ends, or as soon as it passes a side. Speeds are per update, so the caller's update rate
 * sets the pace.
 */
#include "widgets/bullet_layer.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "base/lists.h"
#include "base/log.h"
#include "engine/art/art.h"
#include "engine/effect.h"
#include "engine/rig.h"

namespace {

using enum BulletUnitType;

constexpr double LEFT_END = -200;
constexpr int AIM_TICKS = 100;
constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;
constexpr double LANDING_CLEARANCE = 10;  // above half the picture's height
constexpr int BULLET_ORDER = 10;

bool checkSafeUrl(const std::string& effect) { return !effect.empty() && art::describe("effect/" + effect).covered; }

// A falling projectile lands with the foot of its picture on the ground; one without a picture lands on its centre.
double landingLine(const MotionUnit& unit, double ground) {
    // With the ground at 320 and a picture 40 high, the line is 320 + 20 + 10 = 350.
    const double halfHeight = checkSafeUrl(unit.url) ? Rig::load("effect/" + unit.url)->size.height / 2 : 0;
    return ground + halfHeight + LANDING_CLEARANCE;
}

// How many gaps candidate `index` lies before the middle one.
double stepsFromMiddle(int index, int middle, int count) { return index - middle - (count % 2 == 0 ? 0.5 : 0); }

Vec2 candidatePlace(const BulletInfo& bullet, int index) {
    // Of five candidates the steps run from -2 to 2, so with an mYGap of 20 the first lies 40
    // above the offset and the last 40 below it.
    const double steps = stepsFromMiddle(index, bullet.mCombCandidateNum / 2, bullet.mCombCandidateNum);
    return {bullet.mInfo.mOffsetX - steps * bullet.mXGap, bullet.mInfo.mOffsetY - steps * bullet.mYGap};
}

}  // namespace

BulletLayer::BulletLayer(const MotionInfo& info, const ShowPlace& place) : mInfo(info), place_(place) {
    setVisible(false);
    setOffset({info.mOffsetX, info.mOffsetY});
    if (info.mUnits.empty()) {
        // Without units unit() has nothing to return, so the projectile goes straight to its end
        // and the first update removes it.
        mState = State::Finish;
    } else {
        prepareData();
    }
}

// Replaces the position rather than adding to it, so it belongs before the first step. Only
// coordinate type 0 counts from the hero; others are places on the field.
void BulletLayer::setOffset(Vec2 offset) { setPosition(mInfo.coordType == 0 ? offset + place_.hero : offset); }

void BulletLayer::setAnimRotate(double degrees) {
    for (Node* picture : children()) picture->setRotation(degrees);
}

void BulletLayer::update() {
    if (mState == State::Finish) return removeFromParent();
    if (mState == State::Exec) return _updateExec();
    // A wait of 5 starts the flight on the fifth update; 0 and 1 both start it on the first.
    if (++mTimer < mWaitTime) return;
    mState = State::Exec;
    mTimer = 0;
    setVisible(true);
    _updatePos();
}

void BulletLayer::prepareData() {
    const MotionUnit& motion = unit();
    mTimer = 0;
    mDuration = motion.type == AimMove ? AIM_TICKS : motion.duration;
    switch (motion.type) {
        // Move keeps the speed and acceleration already there: those of the unit before, or a
        // speed set after launch.
        case Move: break;
        case Fly:
        case ArcFly:
        case Freefall:
        case TerrMove:
            speed_ = {motion.speedX, motion.speedY};
            acceleration_ = {motion.accelX, motion.accelY};
            break;
        case Follow:
        case Stay: speed_ = acceleration_ = {}; break;
        case AimMove:
            speed_ = {std::max(std::abs(motion.speedX), std::abs(motion.speedY)), 0};
            acceleration_ = {motion.accelX, 0};
            break;
        default:
            vip_log(
                fmt::format("BulletLayer:prepareData ERROR, NEED COMPLETE !!!! --- {}", static_cast<int>(motion.type)));
    }
    showPicture();
}

void BulletLayer::showPicture() {
    removeAllChildren();
    if (!checkSafeUrl(unit().url)) return;
    auto* picture = add<FrameEffect>(unit().url);
    picture->setName("effect");
    picture->setScale(unit().urlScaleX, unit().urlScaleY);
    picture->setRotation(unit().urlRotate);
    picture->loop();
}

void BulletLayer::_updateExec() {
    const BulletUnitType type = unit().type;
    if (type == Freefall) {
        // Freefall ignores its duration: it ends by landing, or by leaving past a side.
        if (landsOn(landingLine(unit(), place_.terr))) _onFinishExec();
        return _updatePos();
    }
    if (!contains(std::array{Move, Fly, ArcFly, Stay, Follow, TerrMove, AimMove}, type)) {
        return vip_log(fmt::format("BulletLayer:_updateExec ERROR NEED COMPLETE!!!!!! -- {}", static_cast<int>(type)));
    }
    // A duration of 10 gives a first unit ten steps, counting the one taken as the wait ends.
    // After another timed unit it gives nine, since the update that prepares a unit this way takes
    // no step.
    if (++mTimer >= mDuration) return _onFinishExec();
    // The ground is a floor here and not an end: the projectile slides on along x until its time
    // is up.
    if (type == TerrMove) landsOn(place_.terr);
    if (type == ArcFly && speed_.y != 0) {
        // A speed of (3, 3) gives 360 - 45 = 315; an x of zero is handled apart to keep it out of
        // the division.
        setAnimRotate(
            360 - (speed_.x == 0 ? std::copysign(90, speed_.y) : std::atan(speed_.y / speed_.x) * DEGREES_PER_RADIAN));
    }
    _updatePos();
}

bool BulletLayer::landsOn(double line) {
    if (getPositionY() >= line) return false;
    setPositionY(line);
    speed_.y = 0;
    return true;
}

void BulletLayer::_updatePos() {
    // The step uses the speed from before this update's acceleration: starting at 5 with an
    // acceleration of 1, the steps are 5, 6, 7.
    setPosition(getPosition() + speed_);
    speed_ = speed_ + acceleration_;
    if (getPositionX() < LEFT_END || getPositionX() > place_.right_side) removeFromParent();
}

void BulletLayer::_onFinishExec() {
    debug_log("BulletLayer:_onFinishExec -- ");
    if (++mCurIndex < mInfo.mUnits.size()) return prepareData();
    // Back to the first unit, so that unit() keeps a valid index until the next update removes the
    // projectile.
    mCurIndex = 0;
    mState = State::Finish;
}

BulletField::BulletField() { setLocalZOrder(BULLET_ORDER); }

void BulletField::update() {
    for (Node* child : getChildren()) {
        // The preview's effects are children of the field too, and are passed over here.
        if (auto* bullet = dynamic_cast<BulletLayer*>(child)) bullet->update();
    }
}

void BulletField::releaseOnce(Record<SkillEvent> event, const ShowPlace& place, bool inPreview) {
    if (!event) return;
    for (const SkillFunction& function : *event) {
        if (function.type == SkillFuncType::Bullet) _releaseBullet(function.bullet, place, inPreview);
        const bool isAnimation = function.type == SkillFuncType::AnimOnce || function.type == SkillFuncType::AnimLoop;
        if (!isAnimation || !inPreview || !checkSafeUrl(function.animation)) continue;
        // A looping one is renewed by the next release.
        auto* effect = add<FrameEffect>(function.animation);
        effect->setPosition(place.hero + Vec2(0, 60));
        effect->playOnceAndRemove();
    }
}

BulletLayer* BulletField::launch(const BulletInfo& bullet, const ShowPlace& place, int turn) {
    auto* projectile = add<BulletLayer>(bullet.mInfo, place);
    projectile->setWaitTime(convertTimeToFrame(bullet.mGaptime * turn));
    return projectile;
}

void BulletField::_releaseBullet(const BulletInfo& bullet, const ShowPlace& place, bool inPreview) {
    const int candidates = bullet.mCombCandidateNum;
    if (bullet.comboType == ComboType::None) {
        launch(bullet, place, 0);
    } else if (bullet.comboType == ComboType::RandomSerial && candidates > 0) {
        const std::vector<int> order = getBuildRandomSerial(candidates);
        // Only whole rounds are released, each in the same order: 10 shots over 4 candidates make
        // 10 / 4 * 4 = 8, and 3 shots make none.
        for (int turn = 0; turn < bullet.mCombNum / candidates * candidates; ++turn)
            launch(bullet, place, turn)->setOffset(candidatePlace(bullet, order[turn % candidates]));
    } else if (bullet.comboType == ComboType::RandomGrub && candidates > 0) {
        // Each shot draws its candidate anew, so one may come up twice running.
        for (int turn = 0; turn < bullet.mCombNum; ++turn)
            launch(bullet, place, turn)->setOffset(candidatePlace(bullet, gameRandom().between(1, 2000) % candidates));
    } else if (bullet.comboType == ComboType::AverageAngel && !bullet.mInfo.mUnits.empty()) {
        releaseFan(bullet, place);
    } else if (inPreview) {  // a part-grab combo releases nothing
        vip_log("BulletShowController:_releaseBullet ERROR, NEED COMPLETE");
    } else {
        vip_log("CardHeroAnim:_releaseBullet ERROR, NEED COMPLETE");
    }
}

void BulletField::releaseFan(const BulletInfo& bullet, const ShowPlace& place) {
    const int count = bullet.mCombCandidateNum;
    const double speed = bullet.mInfo.mUnits.front().speedX;
    for (int wave = 0; wave < bullet.mCombNum; ++wave) {
        for (int index = 0; index < count; ++index) {
            // For a fan mXGap is the middle angle and mYGap the angle between neighbours, both in
            // degrees: with 0 and 10, four projectiles fly at 15, 5, -5 and -15.
            const double angle = bullet.mXGap - stepsFromMiddle(index, (count - 1) / 2, count) * bullet.mYGap;
            BulletLayer* projectile = launch(bullet, place, wave);
            // Set after launch, because the constructor has already prepared the first unit's
            // speed and picture, whose rotation is replaced below.
            projectile->setSpeed(
                {speed * std::cos(angle / DEGREES_PER_RADIAN), speed * std::sin(angle / DEGREES_PER_RADIAN)});
            projectile->setAnimRotate(-angle);
        }
    }
}
