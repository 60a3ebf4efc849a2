#pragma once

#include "ui/screen.h"

struct GoalTask;
enum class SevenDayState;

// The first days of a new role: a lantern for each day, up to four tabs a day, and in the chosen cell either the
// day's goals with their rewards or one offer to buy. Days and tabs count from 1.
class SevendayLayer : public Screen {
public:
    SevendayLayer();

    // The records were read again after a top-up: the badges and the cell are drawn again.
    void updateByPaySucc();
    void updateDayRedPoint();

private:
    // The frame.
    void _initCommon();
    void addLantern(int day);
    void CheckTabs(int day);
    void _setCurDayTab(int day, int tab);
    void pressTab(int day, int tab);
    void updateTabRedPoint();
    void init_left_time();
    void _updateTimer();
    void showHero();
    void scrollDays(double step);
    Button* tabButton(int tab) const;
    Button* lantern(int day) const;

    // The chosen cell.
    void _initPanel(int day, int tab);
    void _updateInfoLayer(int day, int tab);
    View* buildQuestPanel(const std::vector<const GoalTask*>& tasks);
    View* buildBuyPanel(const GoalTask& task);
    void drawQuestRow(Widget& row, const GoalTask& task);
    void drawBuyButton(Button& button, const GoalTask& task);
    void claim(const GoalTask& task);
    void buy(const GoalTask& task);
    enum class TipsFirst { No, Yes };
    void sendClaim(const GoalTask& task, TipsFirst tipsFirst);
    void goTo(const GoalTask& task);
    Node* shownPanel(int day, int tab) const;

    int curDay_ = 1;
    int curTab_ = 1;
    int openingDay_ = 1;  // the role's day when the screen was built
    std::int64_t rest_ = 0;
    Weak<ListView> days_ = widget("center.listview");
    Weak<Node> holder_ = widget("center.node_info");
    Weak<Text> time_ = widget("center.text_time");
};
