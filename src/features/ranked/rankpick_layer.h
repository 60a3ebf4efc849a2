#pragma once

#include "protocol/wire.h"
#include "ui/screen.h"

// The ranked match: the player's side against a hidden opponent, until the start button finds one.
class RankpickLayer : public Screen {
public:
    static constexpr int POOL_SIZE = 15;  // stand-by figures of the matching show
    static constexpr int SHOWN_TEAM = 5;  // of them in each pass
    // Off the rivals' place, where each pass and the found rival's entry slide their panel in from.
    static constexpr Vec2 PASS_OFFSET{208, 267};

    RankpickLayer();

    // The reply handler stored the opponent: reveal it, and start the battle 4 s later.
    void getEnemySuccess();
    void UpdataAwardRed();
    // In stored slot order.
    void showMyFightTeam(const LineUp& team);
    // Back to idle, sending nothing.
    void cancelMatching();

protected:
    void onExit() override;
    void onFrame(double seconds) override;
    void paint(DrawList& list) const override;

private:
    struct LineUpPlan;
    struct LineUpRoom;

    void bindButtons();
    void readRests();
    void slideIn();
    void showOwnSide();
    void showGradePanel();
    void showDailyTask();
    void hideEnemy();

    void buildPool();
    void layRandomTeam();
    void startMatching();
    void runPasses(int passes);
    void sendMatch();
    void showEnemyTexts();
    void buildEnemyTeam();
    void layLineUps();
    double leastScale(const LineUpPlan& plan, const LineUpRoom& room) const;
    LineUpRoom roomOfLineUps() const;
    double floorOfLineUps() const;
    void placeLine(Node& line, Vec2 panelRest, Vec2 world, double scale, bool eases) const;

    Weak<Widget> own_ = widget("center.panel_own");
    Weak<Widget> enemy_ = widget("center.panel_enemy");
    Weak<Widget> randomTeam_ = widget("center.panel_enemy.random_team");
    Weak<Widget> enemyTeam_ = widget("center.panel_enemy.enemy_team");
    Weak<Widget> placeholder_ = widget("center.panel_enemy.placeholder");
    Weak<Widget> vs_ = widget("center.vs");
    Weak<Widget> bolt_ = widget("center.bolt");
    Weak<Button> start_ = widget("down.btn_start");
    Weak<Button> cancel_ = widget("down.btn_cancel");
    Weak<Text> count_ = widget("down.btn_cancel.text_count");
    Weak<Button> award_ = widget("left_up.btn_award");
    Weak<Screen> cover_;
    std::vector<Weak<Node>> pool_;
    std::size_t prepared_ = 0;    // of the pool's figures, rendered ahead
    mutable bool drawn_ = false;  // whether a frame has shown the screen
    Vec2 enemyRest_, ownRest_, boltStart_;
    bool linesLaid_ = false;  // for the window and the figures as they are
    bool resized_ = true;     // since the line-ups were last laid, which lays them at once
    double rowStep_ = 0;      // from the front row's feet to the back row's
    int counter_ = 0;
};
