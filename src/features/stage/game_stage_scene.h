#pragma once

#include "ui/screen.h"

class LevelIcon;
class Sprite;
class StageBoxLayer;
struct SceneryPiece;
struct StageRecord;

struct MapRedraw {
    bool noCloud = false;
    bool noOffset = false;  // the strip stays where it is
};

// The campaign map: one chapter as a strip of levels.
class GameStageScene : public Screen {
public:
    static void load(std::optional<int> mode, std::optional<int> index, const std::function<void()>& onBuilt);
    static void AutoToPass(int mode);

    GameStageScene();

    void update(MapRedraw how = {});
    void updateByNoOffsetAndCloud() { update({.noCloud = true, .noOffset = true}); }
    void updateChapterBox();  // the star boxes' row alone
    void showMode(int mode);
    void hideStageButtons();
    void showStageButtons();

private:
    void followWindow();
    void fitStrip();
    void initStageButton();
    void chooseMode(int mode);

    const LevelIcon* addLevel(const StageRecord& level);  // the current level's
    void createBonusNode(const StageRecord& level);
    std::vector<Rect> levelBoxes(const Node& root, bool plates) const;
    void showPlatesInView();
    Vec2 openingMiddle(const LevelIcon& current) const;
    void enterLevel(int levelId);
    struct SceneryRoom {
        std::vector<Rect> levels;   // the levels' icons and words, and the boxes on the way
        Rect opening;               // what the window shows of the strip as the map opens
        std::vector<Rect> fixed;    // the map's controls and words that stay put over the strip, as it opens
        std::vector<Rect> planted;  // the pieces of scenery that stand so far

        bool isClear(const Rect& box) const;
        std::optional<double> nearestClearShift(const Rect& box) const;
        std::optional<double> clearShiftInView(const Rect& box) const;
        std::vector<double> shiftsBeside(const Rect& box, std::vector<double> edges) const;
        bool clearOfPlanted(const Rect& box) const;
    };
    struct PlantedPiece {
        const Sprite* tile;
        const SceneryPiece* piece;
        Node* node;
    };
    void drawBackground(const std::string& picture, std::span<const SceneryPiece> scenery, double stripWidth,
                        double openingLeft);
    void plantScenery(const Sprite& tile, const SceneryPiece& piece, SceneryRoom& kept, bool moved,
                      std::vector<PlantedPiece>& planted);
    void plant(const Sprite& tile, const SceneryPiece& piece, double shift, SceneryRoom& kept,
               std::vector<PlantedPiece>& planted, double smaller = 1);
    void bringSceneryIntoView(std::span<const Sprite* const> tiles, std::span<const SceneryPiece> scenery,
                              SceneryRoom& kept, std::vector<PlantedPiece>& planted);
    SceneryRoom sceneryRoom(double openingLeft) const;
    void playClouds();
    void showGetYuxi();
    std::vector<Rect> mapShownBeside(const Node& prompt) const;

    void checkLastAndNext();
    void turnPage(int step);

    Weak<ScrollView> strip_;
    Weak<Node> backgroundLayer_, levelLayer_;
    Weak<StageBoxLayer> boxLayer_;
    Weak<Button> last_ = widget("up.last_bt");
    Weak<Button> next_ = widget("up.next_bt");
    Weak<Widget> leftUp_ = widget("left_up");
};
