#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "features/homestead/furniture_screens.h"
#include "protocol/home_blocks.h"
#include "ui/screen.h"

class HeadIcon;
struct ExpeditionGoal;

// The expeditions: the board of team slots and sites with their chests, and the panel that sends a team to a site.
class HomeExploreLayer : public Screen, public FurnitureOpener {
public:
    HomeExploreLayer();
    static HomeExploreLayer* find();

    void updateMainInfo();
    // The furniture placement has closed and shown this screen again.
    void refershFromFurPanel() override;
    void close() override;

    // The dispatch panel.
    void dispatch(int chapter);
    void goBattleTeam();
    void startExplore();
    void backToExplore();

private:
    struct Place {
        int cardId = 0;  // reserved from the moment a hero is sent there
        bool arrived = false;
    };

    void setLock();
    void initRightGuanKa();
    void placeListArrow();
    void drawChapter(Widget& card, int chapter);
    void showFinished(Widget& card, int chapter);
    void pressChest(Widget* box, int chapter);
    void rememberScroll();
    void showRule();
    void ShowFurniture();
    void drawFurnitureBadge();

    bool checkBoolDispatch() const;
    void initTeam();
    void drawPlace(int place);
    void initHeros();
    void initAchieveCondition();
    HeadIcon* listedIcon(int cardId) const;
    void heroOn(int cardId, bool instant);
    void heroDown(int place, bool instant);
    void quickOn(const std::array<int, 4>& saved);
    void fly(int cardId, Node* from, Node* to, bool instant, std::function<void()> arrive);
    void refreshExploreAward();
    bool checkComplete(const ExpeditionGoal& goal, Widget& row) const;

    int curOpenChapterId = 0;
    int lockTeamNum = 0;
    std::optional<Vec2> scrollPersent;
    std::vector<int> curChapterDispatchHeros;
    int curCompleteCount = 0;
    std::array<Place, 4> places_{};
    std::deque<int> freePlaces_;            // in the order they became free
    std::map<int, Weak<HeadIcon>> listed_;  // the free heroes' icons
};

// A hero's icon as the expeditions show it: the frame, the level and the job, without stars.
HeadIcon* creteHeroItem(Node* spot, int cardId);

// The finds that expeditions to a site can bring.
class HomeExploreAward : public Screen {
public:
    explicit HomeExploreAward(int chapter);
};
