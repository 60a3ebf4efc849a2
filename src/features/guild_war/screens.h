#pragma once

#include "base/accessors.h"
#include "base/found.h"
#include "base/game_constants.h"
#include "engine/widgets/list_view.h"
#include "protocol/guild_blocks.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

inline constexpr int WAR_STARS = 150;
inline constexpr int STRONGHOLDS = 30;
inline constexpr int DIFFICULTIES = 5;

// The stars that the other side took: flags 1 to 5, read from the right; the rightmost flag means nothing.
int getStarNumByBitMap(const std::string& bitmap);
bool isDifficultyBroken(const std::string& bitmap, int difficulty);

// The stronghold at a position, from 1, of a side's list as the map orders it.
Found<const StrongholdRow> strongholdAt(GuildWarMapSide side, int position);

// A war screen over the map or the guild: the device's back key closes it, as its close button does.
class GuildWarPopup : public Screen {
public:
    using Screen::Screen;
    bool handleKey(Key key) override;
};

class GVGSelectLayer : public GuildWarPopup {
public:
    GVGSelectLayer();
    Button* getAtkdefBtn();

private:
    void updataBtnStatus();
    void updataRedPoint();
    void enter_atk_def();
    // The mechanism and supremacy modes are not open yet.
    static void enter_jiguan();
    static void enter_xiongba();
};

class GVGMainLayer : public Screen {
    GuildWarMapSide mapType_ = enemy_guild_map;
    int index_ = 0;
    int tag_ = 0;                      // 1: the next header refresh opens the stronghold of `index_`
    bool bringsSideIntoView_ = false;  // after a change of side, its strongholds are scrolled into view once drawn
    bool opening_ = true;              // the first drawing opens on the opening view
    void (GVGMainLayer::*openedBy_)() = nullptr;  // how the view opened, and where it then stood, in percent
    Vec2 openedAt_;

public:
    GVGMainLayer();
    void UpdateGVG();
    void UpdateDataInfo();
    void UpdateMapInfo(GuildWarMapSide side);
    ACCESSORS(getEnterTag, setEnterTag, tag_)
    ACCESSORS(getMapType, setMapType, mapType_)
    ACCESSORS(getMapindex, setMapindex, index_)
    bool handleKey(Key key) override;  // the device's back key takes the map's back step, as the top bar's Back does

private:
    void touchLevelCallback(int position);
    void GotoGVGchallenge();
    void GoEnemy() { switchSide(enemy_guild_map); }
    void GoHome() { switchSide(my_guild_map); }
    static void showFaq();
    void switchSide(GuildWarMapSide side);
    void showCloud();
    void showStarImg(int position, int stars);
    void centreOnStrongholds();
    void openOnWholeNames();
    double wholeNamesLeft(const Rect& view) const;
    double belowTheHeader(const Rect& view);
    void restsAsOpenedBy(void (GVGMainLayer::*opener)());
    void runWarCountdown();
    void runRegeneration();
    void runCoolDown();
    Weak<Screen> clouds_;
};

class GVGChallengeLayer : public GuildWarPopup {
public:
    GVGChallengeLayer(GuildWarMapSide side, int index);
    void initCityData();

private:
    void challenge(int difficulty);
    void setTeam();
    void repair();
    void OpenrewardBox();
    void playBoxWaiting();
    Found<const StrongholdRow> initDataByType() const;
    void showCStar(int stars);
    GuildWarMapSide side_;
    int index_;
    bool opening_ = false;
};

class GVGRankLayer : public GuildWarPopup {
public:
    GVGRankLayer();
    void initRankList();

private:
    static std::vector<GuildMemberRow> pickData();
};

class GVGRuleLayer : public GuildWarPopup {
public:
    GVGRuleLayer();

private:
    void initRule();
};
