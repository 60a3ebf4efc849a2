#pragma once

#include "protocol/busy_lord.h"
#include "ui/screen.h"

// The rewards of the residence levels, one claim each once the residence reaches its level.
class LeaderOfficialReward : public Screen {
public:
    LeaderOfficialReward();

    void initRewaradList();
};

// The player's score and rank, the time left, and the rewards of each band of ranks, which come by mail.
class LeaderRankRewardLayer : public Screen {
public:
    // Opens only while the busy lord runs.
    static void open();
    LeaderRankRewardLayer();

    void initRewaradList(const IbusyGetScoreRankList::Reply& ranking);

private:
    void showRest();

    Weak<Text> time_ = widget("center.text_time");
};

// The players ranked by their score.
class LeaderRankLayer : public Screen {
public:
    static void open();
    LeaderRankLayer();

    void initRankList(const IbusyGetScoreRankList::Reply& ranking);
};

// "1 ngày 00 giờ 00 phút 01 giây", or "00:59:59" within a day.
std::string busyRestText(std::int64_t seconds);
