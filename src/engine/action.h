#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"

class Node;
struct ActionRun;

// A recipe for changing a node over time. It is a value: one action may run on many nodes, any number of times.
class Action {
public:
    // Brings one run to `time` seconds. Easing may overshoot either end; the final call has `last` set.
    using Stepper = std::function<void(double time, bool last)>;
    using Starter = std::function<Stepper(ActionRun&)>;
    static constexpr int noTag = -1;

    // How an action fades its node: the highest and the lowest opacity that its fades bring it to (none: -1),
    // whether it does so over and over without end, as a pulse does, whether it fades the node out from its start to
    // its end, as a cloud that parts over a screen, or a shape that spreads as it goes, does, and whether a fade of
    // it, alone or with other changes, brings the node into sight, as a panel that comes in does.
    struct Fading {
        int highest = -1;
        int lowest = -1;
        bool forever = false;
        bool away = false;
        bool in = false;
    };
    // A scale that an action brings its node to, given the one that the node had when the action began: that scale
    // times `perBase`, plus `fixed`, on each axis. A change by a factor is the one, a scale of its own the other.
    struct ScaleAt {
        Vec2 perBase{1, 1};
        Vec2 fixed;
        Vec2 at(Vec2 base) const;
        ScaleAt from(const ScaleAt& start) const;  // this, for a step that begins where `start` leaves the node
    };
    // How an action scales its node: every scale that it brings the node to, an eased overshoot included, where it
    // leaves it, and the moves that it begins and ends with, which an ease may carry past their ends.
    struct Scaling {
        struct Move {
            ScaleAt from;
            ScaleAt to;
        };
        std::vector<ScaleAt> reached;
        ScaleAt last;
        std::vector<Move> firstMoves;
        std::vector<Move> finalMoves;

        static Scaling move(const ScaleAt& to);
        Scaling from(const ScaleAt& start) const;
        Scaling repeated(int times) const;
        Scaling eased(const std::function<double(double)>& curve) const;
        std::optional<Vec2> largest(Vec2 base) const;  // none where it sets no scale
        static double extent(Vec2 scale);              // the larger of its two, however turned
    };
    // The angles that an action's turns to an angle bring its node to, the least and the greatest, and whether it
    // turns so over and over without end, as an entry that sways does.
    struct Turning {
        double least = 0;
        double most = 0;
        bool turns = false;
        bool forever = false;
        Turning joined(const Turning& other) const;
    };
    // The offsets from where its node stood as it began that an action's moves by an offset carry it through, the
    // least and the greatest on each axis, the one that it ends at, and whether it moves so over and over without end,
    // returning each time, as an icon that floats up and down does; an eased overshoot is not counted.
    struct Moving {
        Vec2 least;
        Vec2 most;
        Vec2 end;
        bool moves = false;
        bool forever = false;
        static Moving by(Vec2 offset);
        Moving then(const Moving& next) const;       // this, and `next` from where this ends
        Moving together(const Moving& other) const;  // both at once
        Moving repeated(int times) const;
    };

    Action() = default;  // does nothing, at once
    Action(double duration, Starter starter);

    double getDuration() const { return duration_; }
    int getTag() const { return tag_; }
    Action withTag(int tag) const;
    const Fading& getFading() const { return fading_; }
    Action withFading(Fading fading) const;
    const Scaling& getScaling() const { return scaling_; }
    Action withScaling(Scaling scaling) const;
    const Turning& getTurning() const { return turning_; }
    Action withTurning(Turning turning) const;
    const Moving& getMoving() const { return moving_; }
    Action withMoving(Moving moving) const;
    // Whether it only waits and calls, as a timer does, and changes nothing of its node itself.
    bool onlyWaits() const { return onlyWaits_; }
    Action waitingOnly() const;
    Action withWaitingOf(const Action& repeated) const;  // only waits where `repeated`, which it repeats, does
    Stepper start(ActionRun& run) const;

    explicit operator bool() const { return starter_ != nullptr; }
    bool operator==(const Action& other) const { return starter_ == other.starter_; }  // a copy of the same action

private:
    double duration_ = 0;
    int tag_ = noTag;
    Fading fading_;
    Scaling scaling_;
    Turning turning_;
    Moving moving_;
    bool onlyWaits_ = false;
    std::shared_ptr<const Starter> starter_;
};

// One action under way on one node.
struct ActionRun {
    Node& node;
    Action action;
    Action::Stepper stepper = {};
    double elapsed = 0;
    bool stopped = false;
    std::optional<Vec2> startScale;  // the node's, when the action began
    Vec2 moved;                      // by its own moves by an offset, what else moved the node left out

    void advance(double seconds);
};

// Times are in seconds, angles in clockwise degrees, opacities from 0 to 255.
namespace act {

Action delay(double seconds);
Action call(std::function<void()> callback);
Action removeSelf();
Action show();
Action hide();
Action place(Vec2 position);

// Calls `apply` on every frame with the progress, which ends on exactly 1.
Action tween(double seconds, std::function<void(Node&, double progress)> apply);

Action moveTo(double seconds, Vec2 position);
Action moveBy(double seconds, Vec2 offset);  // adds to whatever else moves the node
Action jumpTo(double seconds, Vec2 position, double height, int jumps);
Action jumpBy(double seconds, Vec2 offset, double height, int jumps);
Action createShake(double seconds, double dx, double dy);  // up to dx across and dy up and down
Action scaleTo(double seconds, double scale);
Action scaleTo(double seconds, double x, double y);
Action scaleBy(double seconds, double factor);
Action rotateTo(double seconds, double degrees);  // the shorter way round; half a turn goes the way of its sign
Action rotateBy(double seconds, double degrees);
Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
Action tintTo(double seconds, Color color);
Action blink(double seconds, int times);

Action sequence(std::vector<Action> steps);
Action spawn(std::vector<Action> parts);
Action repeat(Action action, int times);
Action repeatForever(Action action);
Action speed(Action action, double factor);

Action ease(Action action, std::function<double(double)> curve);
Action easeIn(Action action, double power);
Action easeOut(Action action, double power);
Action easeSineIn(Action action);
Action easeSineOut(Action action);
Action easeSineInOut(Action action);
Action easeExponentialOut(Action action);
Action easeBackIn(Action action);
Action easeBackOut(Action action);
Action easeElasticOut(Action action, double period = 0.3);
Action easeElasticInOut(Action action, double period = 0.3);
Action easeBounceOut(Action action);

}  // namespace act
