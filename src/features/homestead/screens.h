#pragma once

#include <optional>

#include "base/game_constants.h"
#include "engine/widgets/list_view.h"
#include "features/homestead/furniture_screens.h"
#include "protocol/homestead.h"
#include "protocol/teams.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"
#include "ui/walk_beside_card.h"

class Button;
class Figure;

// The device key that names how the home team is placed: "10" never chosen, "1" by strength, "0" by hand.
inline constexpr const char* PLACEMENT_KEY = "homeVisitCheck";
inline constexpr const char* PLACEMENT_UNSET = "10";

// Whether the player's level opens a building; every one opens at level 1 in the store review mode.
int buildingOpenLevel(int building);
bool isBuildingOpen(int building);
// "Cấp đội" and the level of the furniture placement, or nothing once it is open.
bool placementLocked();

enum class FurnitureBag;
// The sum of an attribute's values over the furniture placed in a building; a piece counts with both its pairs.
double placedAttribute(FurnitureBag building, int attribute);
// Hundredths of a percent of a plant's yield.
double gardenBonus(int plant);

// Opens a guide the first time the device asks for it: guides 1 visits, 2 curio market, 4 garden.
void openGuideOnce(int guide, int page);
// A screen in front of another makes it visible again when it closes.
void revealScreen(std::string_view name);
// Closes a screen in front of the curio market, which shows itself again with the counts of now.
void closeToCurioMarket(Screen& screen);
// Closes a building's screen and shows the homestead's hub again.
void closeToHome(Screen& screen);

// The homestead's hub: the scene, its buildings, the walking team and the visits to friends' homes.
class HomeMainLayer : public Screen {
public:
    explicit HomeMainLayer(std::optional<PlayerKey> friendHome = {});
    static HomeMainLayer* find();

    void Resume();
    void updateMainInfo();
    void checkChatRedPoint();
    std::int64_t getHome() const { return curInFriendHomeID_; }

    void showFarm();
    void showWorkShop();
    void showSearch();
    void showVisit();
    void showMarket();
    void showHomePackage();
    void showChat();
    void showLog();
    void openShuoMing();
    void UnopenDiag();

    void checkAllRedPoint(bool boolShow);
    void removeAllRedPoint();
    void setTitle();
    void showCloud();
    void refreshFriendHomePanel(bool toOtherHome);
    // In a friend's home it says so and answers false.
    bool clickNotice();

    // The walking team.
    LineUp setHomeTeam() const;
    void showAnimation(int petId);
    void UpdateHeroPosition();
    void _updateHeroBubbleTip();
    std::vector<Rect> whatBubblesLeaveClear() const;

    // Visits.
    void showFriendList();
    void HideFriendList();
    void showFriendHome(const PlayerKey& key);
    void backToHome();
    bool getState(const PlayerKey& key) const;
    // Nothing once that player is no longer a friend.
    static std::optional<std::string> getVisitName(std::int64_t uin, int groupId);
    void setState(const PlayerKey& key);

private:
    struct Walker {
        Weak<Widget> actor;
        Weak<Node> figure;
        int cardId = 0;
        bool faceRight = true;
        bool drag = false;
        bool boolPet = false;
        Vec2 at;                // on the path
        Stretch stretch;        // what it walks of the loop: less of it beside a lesson card
        bool onFront = false;   // on the front arc whichever way he walks, as beside a lesson card
        bool onBack = false;    // on the back arc whichever way he walks, beside a lesson card over the front
        bool settling = false;  // on his way to the arc that he keeps to
    };
    // How far the walkers' figures reach to the left and right of their places and how high their lowest point stands
    // over them, in the walk's units.
    struct Reach {
        double left = 0, right = 0, below = 0, above = 0;
    };
    struct Drag {
        std::size_t walker = 0;
        Vec2 start, from;
        bool visitChecked = false;
    };

    void bindButtons();
    void bindBuilding(std::string_view path, int building, const char* lockedText, void (HomeMainLayer::*open)());
    void layerScenery();
    void decorate();
    void buildCloud();
    void fitWideWindow();
    void fillWidth();
    void drawLockSigns(int level);
    // At a share of the holder's size, or by default at its upper right corner, as on a name plate.
    void setNewMark(Node* holder, bool on, double scale = 1, std::optional<Vec2> share = {});

    void addHero(int slot, int cardId, const VisitHeroEntry* visited);
    void addPet(int petId, int heroes);
    void addWalker(Walker walker, Figure* figure, double figureScale);
    void fitWalk();
    void spreadRound();
    Rect barOfButtons() const;
    std::optional<Reach> walkersReach() const;
    bool frontArcMeets(const Rect& bar, const Reach& reach) const;
    Vec2 onScreen(Vec2 onPath) const;
    Rect loopGround(const Stretch& stretch, bool back = false) const;
    void giveWayToCard();
    // Whether `card`, in the centre panel's units, lies over some of the figures as they walk the whole loop, or with
    // `asWalkedNow`, their stretches of it.
    bool crossesLoop(const Rect& card, const Reach& reach, bool asWalkedNow = false) const;
    static bool crossesGround(const Rect& card, const Rect& ground, const Reach& reach);
    std::optional<std::vector<Stretch>> rowAlong(bool back, const Rect& card, const Reach& reach) const;
    double apartOnLoop(const Reach& reach) const;
    bool waitsBehind(std::size_t index, double apart) const;
    void stepAlong(Walker& walker);
    static void face(Walker& walker, bool right);
    void _touchCallBack(std::size_t walker, int phase);
    void moveHeld(std::size_t index);
    void releaseHeld(std::size_t index);

    void getFriendVisitState();
    void refreshChooseState(int row);
    void enterFriendHome(const PlayerKey& key, std::optional<int> row);
    void onVisitInfo(const GetHomeVisitInfo::Reply& reply, std::optional<int> row);
    void tryVisit(const Walker& hero);
    void getVisitAward(const ItemTriple& award, Vec2 from);
    void tellIntimacy(const PlayerKey& key, int gained);
    void drawVisitCount();
    int todayVisitCount();
    void showGiftBoxes(bool on);

    std::optional<PlayerKey> fromFriend_;
    Vec2 chatHome_;
    std::int64_t curInFriendHomeID_ = 0;
    int curInFriendHomeGroupId_ = 0;
    std::optional<GetHomeVisitInfo::Reply> curVisitTeamData_;
    std::optional<HomeCheckVisit::Reply> allFriendVisitState_;
    std::optional<int> todayVisitCount_;
    std::optional<int> curTag_;             // the row of the friend whose home is shown
    std::vector<Walker> teamRoleList_;      // the team's figures, removed at the next build
    std::optional<Drag> cunMoveHeroActor_;  // the figure being dragged, which does not walk
    double walkLift_ = 0;                   // of the whole walk as drawn, over the bar of buttons
    std::optional<Rect> walkersCard_;       // the lesson card that the walkers give way to
    std::optional<double> trainingSignY_;   // where the layout hangs it, for the walk unlifted
    LineUp curTeam_{};
    Weak<Node> cloud_;
    Weak<Widget> center_ = widget("center");
    Weak<ListView> friendRows_ = widget("friendlist.listview");
};

// The rules of the homestead, one rich line each.
class HomeRuleLayer : public Screen {
public:
    HomeRuleLayer();
};

// Guides of picture pages that explain a building once.
class HomeGuideLayer : public Screen {
public:
    HomeGuideLayer(int guide, int page);

private:
    void drawPage();
    int pageCount() const;
    int guide_, page_;
};

// The garden: nine plots, their hourly yield and the countdown to the next full hour.
class HomeFarmLayer : public Screen, public FurnitureOpener {
public:
    HomeFarmLayer();
    void close() override;
    void updateMainInfo();
    void refershFromFurPanel() override;

private:
    void drawPlot(int plot, int reserves);
    void drawTotals(int level);
    void tick();
    void harvestAll();
    void harvestOne(int plot);
    void ShowCombine();
    void ShowFurniture();
    void showRule();
    std::int64_t askedHour_ = -1;
};

// Chooses what one plot grows.
class HomeFarmPlantLayer : public Screen {
public:
    HomeFarmPlantLayer(int plot, const GardenPlot& record);
    void close() override;
    void updateMainInfo();

private:
    void drawHeader(int plant);
    void choose(int plant);
    int plot_;
    GardenPlot record_;
};

// The player's own pick of the home team.
class HomeSelectLayer : public Screen {
public:
    HomeSelectLayer();
    void close() override;
    bool checkIsLastOne() const;
    void setTeam(int cardId, bool add);
    static void msgCallback(const SetHomeTeamMember& sent);

private:
    void tapHero(int cardId, Node* mark);
    LineUp working_{};  // the stored order, reversed
};

// A frame for log lines that no screen opens.
class HomeLogLayer : public Screen {
public:
    HomeLogLayer();
    void close() override;
};

// The visits paid today, those received, their rewards and how the home team is placed.
class VisitWelfareLayer : public Screen {
public:
    VisitWelfareLayer();
    void close() override;
    void updateData(const HomeVisits& visits);

private:
    void countDown(std::int64_t remaining);
    void claim();
    void toggleAutomatic();
    void placeByHand();
    void sendAutomaticTeam();
    void drawAwards();
    void showRule(std::string_view button, const char* key);
};

// Delivers whole curio sets, and leads to the booth and the swap market.
class QiWuMarketLayer : public Screen, public FurnitureOpener {
public:
    QiWuMarketLayer();
    void close() override;
    void refreshMainPanel();
    void refershFromFurPanel() override;
    void showExcPanel();

private:
    void drawLeftPanel();
    void buildSetList();
    bool drawCurios(Widget& row, int set);
    void deliver(Widget& row, int set);
    void drawFurnitureBadge();
    void showRule();
    void openBooth();
    void openFurniture();
    int level_ = 0;
    Weak<ListView> sets_ = widget("mianPanel.right.scrollview");
};

// The player's booth of curios offered to friends and guild members.
class MyBoothPanelLayer : public Screen {
public:
    MyBoothPanelLayer();
    void close() override;
    void updateMainPanel(const GetSelfMarketInfo::Reply& reply);

private:
    void drawSlot(Widget& row, int slot, const ItemTriple& curio);
};

// Chooses a curio for an empty booth slot, set by set.
class QiWuOnLinePanel : public Screen {
public:
    explicit QiWuOnLinePanel(int marketID);
    void close() override;

private:
    void drawSet(int set);
    int marketID_;
    int selected_ = 1;
};
