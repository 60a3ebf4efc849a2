#pragma once

#include "engine/node.h"
#include "host/ballistics.h"

// Where a hero stands on a show's field, where its projectiles end, and their ground line.
struct ShowPlace {
    Vec2 hero;
    double right_side = 960;
    double terr = 320;
};

// One projectile, which takes a step at every `update`.
class BulletLayer : public Node {
public:
    BulletLayer(const MotionInfo& info, const ShowPlace& place);

    void setOffset(Vec2 offset);
    void setWaitTime(int ticks) { mWaitTime = ticks; }
    void setSpeed(Vec2 speed) { speed_ = speed; }
    void setAnimRotate(double degrees);
    void update();

private:
    enum class State { Wait, Exec, Finish };

    const MotionUnit& unit() const { return mInfo.mUnits[mCurIndex]; }
    void prepareData();
    void showPicture();
    void _updateExec();
    bool landsOn(double line);
    void _updatePos();
    void _onFinishExec();

    MotionInfo mInfo;
    ShowPlace place_;
    State mState = State::Wait;
    std::size_t mCurIndex = 0;
    int mTimer = 0, mDuration = 0, mWaitTime = 0;
    Vec2 speed_, acceleration_;
};

// Holds the projectiles of a show.
class BulletField : public Node {
public:
    BulletField();

    // The preview also plays the event's animations; a show on another screen releases only its projectiles.
    void releaseOnce(Record<SkillEvent> event, const ShowPlace& place, bool inPreview);
    void update();

private:
    void _releaseBullet(const BulletInfo& bullet, const ShowPlace& place, bool inPreview);
    BulletLayer* launch(const BulletInfo& bullet, const ShowPlace& place, int turn);
    void releaseFan(const BulletInfo& bullet, const ShowPlace& place);
};
