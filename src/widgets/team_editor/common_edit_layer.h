#pragma once

#include "widgets/team_editor/hero_selection.h"
#include "widgets/team_editor/team_row.h"

struct TeamEditorSetup {
    LineUp team{};  // in stored order
    HeroSelection selectData = {};
    HpKeeping hp = {};
    double recommendedPower = 0;  // without one a hint is shown
    bool savesOnly = false;       // the button's look
    TapFeedback buttonFeedback = feedback::click;
};

// The editor of a line-up of five heroes and a war god. A mode derives from it, says which team is edited under which
// limits, and gives the button its action:
//
//     class TowerEditor : public CommonEditLayer {
//     public:
//         TowerEditor() : CommonEditLayer("CLIMB_TOWER_EDIT", {.team = qxdata::Teams().getLand()}) {}
//         void _fightCallback() override { sendLandTeam([] { startFight(...); }); }
//     };
//     make<TowerEditor>()->open(onBack);
class CommonEditLayer : public Screen {
public:
    // Shows it under the small top bar, with a back step that closes it and then runs `onBack`.
    void open(std::function<void()> onBack = {});

    virtual void _fightCallback() = 0;

    // The heroes in stored order. None of them is dead or outside the mode's limits.
    LineUp storedTeam() const;
    int getMyWuShen() const { return my_fight_wushen; }
    // The war god, then the heroes.
    std::array<int, TEAM_SIZE + 1> _toServerTeamData() const;
    double _getTeamFight() const;

protected:
    CommonEditLayer(std::string_view registryName, const TeamEditorSetup& setup);

    // The device's back key takes the back step, as the back button does.
    bool handleKey(Key key) override;

    void setTip(std::string_view text);
    // Warns the player when the team is empty.
    bool checkHasHero(std::string_view warning = "Chọn tối thiểu 1 tướng ra trận") const;
    // Stores the team and the war god on the server as the land team. `then` may outlive the editor.
    void sendLandTeam(std::function<void()> then) const;

private:
    void buildHeroList(const HeroSelection& selection);
    void buildWarGodList();
    void buildRow(const TeamEditorSetup& setup);
    void addFightButton(const TeamEditorSetup& setup);
    void showRecommendedPower(double power);
    void showLocks();
    void bindRemoteControl();

    void _selectHeroCallback();
    void _selectWushenCallback();
    void showTab(bool heroes);

    void _clickHeroCallback(int heroId);
    void _selectHero(int heroId);
    void _unselectHero(int heroId);
    void _clickWushenCallback(int godId);
    void _clickFightWushenCallback();
    void _selectWushen(int godId);
    void _unselectWushen();
    void showWarGodSlot();
    void showPower();

    Node* launchCopy(EditCell& cell);
    void flyIn(EditCell& cell, Vec2 slotPosition, std::function<void()> onArrival);
    void flyBack(EditCell& cell, Vec2 slotPosition);
    void endFlight(int id);
    void endAllFlights();
    Vec2 inSky(const Node& holder, Vec2 point) const;

    HpKeeping m_saveMode;
    int my_fight_wushen = 0;
    TeamRow row_;
    std::map<int, Weak<EditCell>> heroCells_, warGodCells_;
    std::map<int, std::function<void()>> flyDownMap;  // how each placing flight ends, by hero or war god

    Weak<Widget> panel_up = widget("up");
    Weak<Widget> node_team = widget("center.team_node");
    Weak<ListView> scrollview_hero = widget("center.ScrollView_1");
    Weak<ListView> scrollview_wushen = widget("center.ScrollView_2");
    Weak<Button> button_hero_select = widget("center.Button_huoban_select");
    Weak<Button> button_wushen_select = widget("center.Button_wushen_select");
};
