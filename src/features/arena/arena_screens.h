#pragma once

#include "engine/geometry.h"
#include "player/modes/opponent.h"
#include "tables/arena.h"
#include "tables/guidance.h"
#include "ui/screen.h"

// "PVP_RECORD": the player's last arena fights, with their result, opponent, score change and age.
class PVPRecordLayer : public Screen {
public:
    PVPRecordLayer();

    // The text of a fight's age, from its time in server seconds.
    static std::string ageOf(std::int64_t fightTime);

private:
    void update_list();
    void addRow(const PVPHistoryRow& fight);

    Weak<ListView> list_ = widget("list");
};

// The arena's rules, with the daily rank rewards.
class PVPRuleLayer : public Screen {
public:
    PVPRuleLayer();

private:
    void addHeading(std::string_view text);
    void addLines(const RuleLines& lines);
    void addRewardRow(const RankRewardRow& row);

    Weak<ListView> list_ = widget("list");
};

// "PVP_ENEMY_TIP": an opponent's card beside the icon that was tapped.
class PVPEnemyTipLayer : public Screen {
public:
    PVPEnemyTipLayer(const PVPEnemyModel& enemy, Vec2 point);

    // Where the box's middle goes for a point of the design area: the whole box stays inside it.
    static Vec2 placeInside(Vec2 point);
};
