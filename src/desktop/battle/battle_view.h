#pragma once

#include "desktop/battle/battle_formation.h"
#include "desktop/battle/battle_plan.h"
#include "ui/screen.h"

class DigitLabel;
class Figure;
class FighterView;
class Panel;

// Shows a planned battle blow by blow.
class BattleView : public Screen {
public:
    struct Listeners {
        std::function<void()> ended;
        std::function<void()> pauseTapped;  // without it there is no pause button
    };

    BattleView(const BattleSetUp& setUp, BattlePlan plan, Listeners listeners);

    void setHeld(bool held) { held_ = held; }
    // The fighters and their companions leave the field to a result laid over it, which shows the field dimmed.
    void leaveTheField();

private:
    void showHeading(const BattleSetUp& setUp);
    void showControls(const BattleSetUp& setUp);
    void addFighters(BattleSide side);
    void addCompanions(const BattleSetUp& setUp);
    double warGodLane(int warGod) const;
    SideRoom roomOf(BattleSide side) const;
    std::string backdropPicture() const;
    void plantScenery();
    Rect plantStandard(BattleSide side);
    void plantLand(std::span<const Rect> kept);
    std::vector<Rect> standingBoxes() const;
    double fieldWidth() const;
    void standInPlaces();
    void onFrame(double seconds) override;
    Rect inField(const Rect& world) const;
    PlateObstacles obstaclesTo(const FighterView& striker, std::span<const FighterView* const> struck) const;
    std::vector<Rect> overTheField() const;
    void placePlates();
    void keepStrikersBars();
    std::vector<Rect> shownPlates() const;
    std::vector<Rect> faces() const;
    void showDamage(const FighterView& struck, Vec2 from, double damage, bool bySkill);
    void fadeNumbers();
    void makeWayFor(const FighterView& striker);
    double blowTime(std::size_t step) const;
    void strike(const Blow& blow);
    void giveWayTo(const FighterView& striker, std::span<const FighterView* const> struck, bool leaps);
    bool leapOverThePlates(FighterView& striker) const;
    bool leapClears(const FighterView& striker, std::span<const Rect> plates, WayShares over, double height) const;
    void gainRage(int fighter, int rage);
    void castSkill(int fighter);
    void setAuto(bool on);
    void setSpeed(double speed);
    void celebrate();

    BattlePlan plan_;
    Listeners listeners_;
    Weak<Widget> field_ = widget("center.field");
    Weak<Button> pause_ = widget("right_up.btn_pause");
    Weak<Button> auto_ = widget("right_down.btn_auto");
    Weak<Button> speed_ = widget("right_down.btn_speed");
    std::array<std::vector<Weak<FighterView>>, 2> fighters_;
    struct Companion {
        Weak<Figure> figure;
        BattleSide side;
        bool warGod;
        Weak<Panel> plate;  // its name over its head
    };
    void placeCompanion(const Companion& companion);
    bool nameCompanion(const Companion& companion);
    std::optional<Rect> plateOf(const Companion& companion) const;
    std::vector<Companion> companions_;
    double warGodLane_ = 0;            // kept at the own side's edge, in the field's points
    std::string backdrop_;             // the battle's `map_bgN`, if it names one
    std::vector<Weak<Node>> planted_;  // the standards and the scenery
    Weak<Node> overlay_;               // the fighters' name plates and damage numbers, over every figure
    std::vector<int> rage_;            // of the own side's heroes
    int charged_ = -1;                 // the own fighter whose skill the next own blow is
    double clock_ = 0;                 // of the battle, which the speed quickens
    std::size_t step_ = 0;
    bool held_ = false;

    struct ShownNumber {
        Weak<DigitLabel> label;
        Rect end;                      // where it ends its rise
        double rise = 0, shownAt = 0;  // how far it rises, from that moment of the battle's clock
        Weak<const FighterView> struck;
        Vec2 struckAt;            // where he stood
        bool stoodClear = false;  // a word's space from every plate, at some moment of its rise
        bool leaving = false;     // fading, as he has left that place, or gone, as a plate has come near
        // Where it stands now, and that long after it showed while it shows at half or more, in the field's points.
        Rect now() const;
        std::optional<Rect> after(double seconds) const;
        // It fades at once, or goes from one moment to the next.
        void leave(bool fading);
    };
    std::vector<ShownNumber> numbers_;  // of the damage dealt, still showing
};
