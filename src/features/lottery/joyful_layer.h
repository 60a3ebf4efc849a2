#pragma once

#include "protocol/play_hub.h"
#include "tables/activity_window.h"
#include "ui/screen.h"

// The card flip of the play hub: twelve cards turned two at a time in search of pairs, and a reward for each number
// of pairs found. The board is the server's day. "JOYFUL" while shown.
class JoyfulLayer : public Screen {
public:
    explicit JoyfulLayer(const CycleState& cycle);

    static JoyfulLayer* find();

    void initUI(const GetHappyTurnCard::Reply& reply);

private:
    void init();
    void buildTiers();
    void drawFlips();
    void openCard(int card);
    void onTurned(int card, const TurningHappyCard::Reply& reply);
    void finishPair(bool matched, const ItemTriple& reward);
    void getReward(int pairs);
    void openGetReward();
    void cardChange(int card, bool open);
    bool checkTime() const;
    Widget& cardAt(int card) const;
    void drawClaimed(Button& claim) const;

    CycleState cycle_;
    int flipsLeft_ = 0;
    int turned_ = 0;
    int first_ = 0, second_ = 0;  // the pair under way, 0 for none
    bool busy_ = false;
    Weak<Text> flips_ = widget("txt_flips");
    Weak<ListView> tiers_ = widget("tier_list");
};
