#pragma once

#include "protocol/team_war.h"
#include "ui/screen.h"

// "open_reward_card_layer": the three cards of a passed stage's chest; the first turned is free.
class OpenRewardCardLayer : public Screen {
public:
    explicit OpenRewardCardLayer(int chest);
    static OpenRewardCardLayer* find();

    void show();
    void _close() { close(); }
    void _UpdataRewardCard();

private:
    void runOpening();
    void turn(int card);

    int chest_ = 0;
};

// "FriendshipPreciousLayer": a ring of twelve rewards, drawn with friendship points.
class FriendshipPreciousLayer : public Screen {
public:
    FriendshipPreciousLayer();
    static FriendshipPreciousLayer* find();

    void _close() { close(); }
    // The steps of a walk that stops on the won item's place after one to three turns of the ring.
    int getBuShu(const ItemTriple& won) const;
    void doAction(int steps, const TeamLottery::Reply& reply);

private:
    void buildRing();
    void showCounters(int luck);
    void draw();
    void step(bool last);
    void finish(const TeamLottery::Reply& reply);

    Weak<Node> highlight_;
    int place_ = 0;
};
