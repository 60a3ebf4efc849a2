#pragma once

#include "ui/screen.h"

class ListView;
class Text;

// "team_war_layer": the chapters, a page of their open rooms, and the ways into one.
class TeamWarLayer : public Screen {
public:
    TeamWarLayer();
    static TeamWarLayer* find();

    void show();
    void initTeamList();
    // Moves the page counter, when a page button asked for the page: back when `forward` is false.
    void updatePageNum(bool forward);
    void clearUpdatePageNum() { need_update_page_num = false; }
    void refreshTeamList();
    void _UpdateRewardBtnRed();
    bool getSetTxt() const;

private:
    void initLevelList();
    void selectChapter(int chapter);
    void askForPage(std::int64_t lowest, std::int64_t highest, bool forward);
    void writeCounters();
    void createTeam();
    void join(std::int64_t teamId);
    void askAutoReady();

    int page_ = 1;
    std::int64_t curMinTeamId = 0, curMaxTeamId = 0;
    int chapter_ = 1;
    bool need_update_page_num = false;
    Weak<ListView> levelList_ = widget("levelList");
    Weak<ListView> teamList_ = widget("teamList");
    Weak<Text> page_num_ = widget("page_num");
};
