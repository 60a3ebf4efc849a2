#pragma once

#include "tables/activity/festival_events.h"
#include "ui/screen.h"

// The wishing celebration: a panel of the event's days, each with its welfare tasks and its exchanges, and the wish
// panel with the celebration points. "WISHINGCELEBRATION" while open.
class WishingCelebrationLayer : public Screen {
public:
    WishingCelebrationLayer();

    static WishingCelebrationLayer* find();

    // 1 the day panel, 2 the wish panel alone.
    void jumpToPanel(int index);
    void setScore(std::int64_t score);
    void clickDayRefreshPoint(int day);
    void dealwithTask(int day);
    void refreshAllDuiHuan(int day);
    void refreshBoxRed();
    void refreshTreeRedPoint();
    // The wish slots of the tree, built once.
    void initXuYuanTree();

private:
    void init_ui();
    void initDayList();
    void onScrollEvent();
    bool allDaysShown() const;
    void showRule();
    void show_daylayer();
    void show_wishlayer();
    void toggleTree();
    void pressDay(int day);
    void chooseday(int day, int tab);
    void refrehAllRedPoint();
    void dealwithDuihuan(int day);
    void drawExchange(View& row, int day, int place, const CelebrationExchange& exchange);
    void drawCosts(View& row, const CelebrationExchange& exchange);
    void exchange(View& row, int day, int place, const CelebrationExchange& exchange);
    void claimWelfare(int day, int taskId);
    int claimableWelfare(int day) const;
    Widget* dayButton(int day) const;
    void showWishSlot(int slot);
    void wishCountDown(int slot, std::int64_t left, bool fromPanel);
    void makeWish(int slot);
    void collectWish(int slot);
    void showWishMarks();
    bool showTreeNewMark();
    void removeTreeMarks();

    static constexpr const char* TREE_NEW_MARK = "new";

    int createDay = 0;
    int curviewday = 0;
    int curbookmark = 0;
    std::map<int, int> exchangesLeft_;  // by exchange id, as each row counts them
    Weak<ListView> daylist = widget("daylist");
    Weak<ListView> task_list = widget("day_panel.task_list");
    Weak<Widget> day_panel = widget("day_panel");
    Weak<Widget> wish_panel = widget("wish_panel");
    Weak<Button> btn_tree = widget("btn_tree");
};
