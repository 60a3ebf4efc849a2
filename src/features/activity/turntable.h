#pragma once

#include "features/activity/panel.h"
#include "tables/items.h"

// The first of the eight places whose prize is that result, from 1; place 1 when none is.
int prizePlace(const BagRows& prizes, const ItemTriple& result);
// The clockwise turn, past three whole turns, that brings the place to rest `jitter` degrees from the top.
double restingTurn(double rotation, int place, int jitter);
// The bar under the six boxes: box 1 at its start and box 6 at its end.
int turntableBarPercent(const std::vector<TierState>& boxes);

// The lucky wheel of eight prizes, turned for free, once or ten times, with six score boxes.
class ActivityLuckTurntable : public PosterPage {
public:
    explicit ActivityLuckTurntable(int activityId);
    static ActivityLuckTurntable* find();

    bool setHost(ActivityLayer&) override { return true; }
    void updateItem() override;
    void showTurnAnimation(const ItemTriples& won);
    bool isTurning() const { return turning_; }

private:
    void bindControls();
    void placePrizes();
    void startCountdown();
    int freeTurnsLeft() const;
    std::int64_t keys() const;
    void drawBoxes();
    bool refuseWhileTurning() const;
    void showRule();
    void buyKeys(int count);
    void openBox(int box);
    void turn(int count, bool free);
    void markWins(const BagRows& prizes, const ItemTriples& won, int firstPlace);
    void glow(int place);
    void finishTurn(const ItemTriples& won);

    int activityId_;
    bool turning_ = false;
    Weak<ImageView> wheel_ = widget("turntable");
    Weak<ImageView> pointer_ = widget("turnbg");
    Weak<Button> rule_ = widget("rule");
};
