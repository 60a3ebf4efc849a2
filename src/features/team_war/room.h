#pragma once

#include "ui/screen.h"

class Text;

// "team_war_ready_layer": the five places of the player's team before its run, with ready marks, the password and
// the start.
class TeamWarReadyLayer : public Screen {
public:
    TeamWarReadyLayer();
    static TeamWarReadyLayer* find();

    void show();
    // Roles, rows and ready marks from the stored team; five ready start the count down.
    void showMyTeamInfo();
    void showPasswordArea();
    void showCloud();
    Widget* chatButton() const { return at("chat_btn"); }

protected:
    void onExit() override;

private:
    void showButtons(bool leader);
    void showMember(int slot, bool leader);
    void showEmptySlot(int slot);
    void writeChapter();
    void showRewards();
    void makeClouds();
    void start();
    void AutomaticStart();
    void tick();
    void stopCountdown();
    void changePassword(std::string password);
    void changeHero(int slot);

    std::string password_;
    std::string chapterName_;
    std::int64_t refreshtime = 0;
    Weak<Screen> clouds_;
};
