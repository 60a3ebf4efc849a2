#pragma once

#include "protocol/wire.h"
#include "ui/screen.h"

// Between the draft and each fair battle: the line-up, which a drag reorders, and the run's wins and losses.
class FairChallengeReady : public Screen {
public:
    static constexpr double GRAB_TOLERANCE = 10;  // a release this near is a tap
    static constexpr double EDGE_ZONE = 15;       // from a slot's left edge, where a drag swaps

    // In stored order.
    explicit FairChallengeReady(const LineUp& team);

private:
    void drawHeroes();
    void drawRunState();
    void guideFirstEntry();
    void start();

    double slotWidth() const;
    int slotAt(double x) const;  // from 1; out of 1 to 5 beyond the panel
    void beginMove(Vec2 point);
    void moveTo(Vec2 point);
    void endMove(Vec2 point);
    void finishMove();

    LineUp shown_{};  // display slot 1 is the last of the stored order
    std::array<Weak<Node>, TEAM_SIZE> copies_{};
    int picked_ = 0;  // the slot of the hero being dragged, 0 for none
    Vec2 grabStart_;
    Weak<Widget> move_ = widget("center.move");
    Weak<Widget> box_ = widget("center.box");
};

// Counts a few seconds, then stores the line-up and asks for an opponent.
class FairMatchLayer : public Screen {
public:
    // In stored order.
    explicit FairMatchLayer(const LineUp& team);

private:
    void tickStatus();
    void tickCounter();

    LineUp team_;
    int seconds_ = 0;  // of the show
    int statusRuns_ = 0, counterRuns_ = 0;
};
