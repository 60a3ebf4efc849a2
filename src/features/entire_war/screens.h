#pragma once

#include "protocol/entire_war.h"
#include "ui/screen.h"

class ScrollView;
struct WarCity;

// "entire_main_layer": the campaign's cities on one map, the action points, the buffs and the week's end.
class EntireMainLayer : public Screen {
public:
    EntireMainLayer();

    void updateLevel();
    void updateActionPoint();
    void updateRedPoint();
    void scrollToNewLevel();

private:
    void buildCities();
    void drawCity(int warId, bool& allCleared);
    void updateBuff();
    void updateLeftTime();
    void openMilitary();
    void addRemoteArrows();
    Vec2 newestCityPercent() const;
    void showNamesWithTheirCities();

    Weak<ScrollView> map_ = widget("map");
    Weak<Text> text_world_level = widget("left_up.text_world_level");
    Weak<Text> text_action = widget("left_up.text_action");
    Weak<Text> text_regain_caption = widget("left_up.text_regain_caption");
    Weak<Text> text_regain = widget("left_up.text_regain");
    Weak<Text> text_left_time = widget("left_up.text_left_time");
    Weak<Text> text_all_cleared = widget("up.text_all_cleared");
    Weak<Widget> buffs_ = widget("left_up.buffs");
};

// Opens a city's screen by its kind, or tells which city must be taken first. Needs no open map.
void enterLevel(int warId);
void showContribution();

// "entire_level_layer" and "entire_palace_layer": a city that is fought, or answered, or whose reward is taken.
class EntireLevelLayer : public Screen {
public:
    EntireLevelLayer(int warId, bool palace);

    void updateInfo();

private:
    void drawProgress();
    void drawRewards();
    Node* buffEntry(const WarCity& city);
    void drawMainButton();
    void enter();
    void sweep();

    int warId_;
    bool palace_;
};

// "entire_market_layer": the goods of a market city, each sold once.
class EntireMarketLayer : public Screen {
public:
    explicit EntireMarketLayer(int warId);

    void updateMarket();
    void buySuccess(int row);
    void updateCurrency();

private:
    void buy(int row, const MarketRow& goods);

    int warId_;
};

// "entire_treasure_layer": six prizes of a vault, dug one at a time.
class EntireTreasureLayer : public Screen {
public:
    explicit EntireTreasureLayer(int warId);

    void updateTreasure();
    void updatePick(int slot);
    void checkPickTimes();
    void close() override;

private:
    int digsLeft() const;
    void dig();
    void walk(std::vector<int> candidates, int steps, int at, int slot);
    void reveal(int slot);

    int warId_;
};

// "entire_question_layer": a question with its four answers shuffled.
class EntireQuestionLayer : public Screen {
public:
    explicit EntireQuestionLayer(int warId);

    void updateQuestion(int question);

private:
    void choose(int slot);
    void submit();

    int warId_;
    std::array<int, 4> answerAt_{};  // the real answer, from 1, by display slot
    int chosen_ = 0;                 // the display slot, from 1
};

// "entire_contribution_layer": the contribution ranking, its rewards and the war god's worship.
class EntireContributionLayer : public Screen {
public:
    EntireContributionLayer();

    void updateInfo(const GetEntireWarRank::Reply& rank);
    void updateWorship(const WorshipEntireWarGod::Reply& worship);
    void close() override;

private:
    void drawWarGod(const GetEntireWarRank::Reply& rank);
    void drawOwnRow(const GetEntireWarRank::Reply& rank);
    void worship();
};

// "military_layer": war contribution spent on the military rank.
class MilitaryLayer : public Screen {
public:
    MilitaryLayer();

    void updateInfo();

private:
    void drawRank(std::string_view panel, int rank);
    void promote();
};

// "entire_reward_layer": the rewards for the cities that the server has taken.
class EntireRewardLayer : public Screen {
public:
    EntireRewardLayer();

    void updateList();
    void close() override;

private:
    void updateInfo();
    void claim(int tier);

    int claimed_ = 0;
};

// The rules and the kinds of city.
class EntireRuleLayer : public Screen {
public:
    EntireRuleLayer();
};
