/*
 * Builds animations of nodes as values that can be combined. An Action holds a duration and a
 * starter; starting it gives a stepper, which ActionRun::advance() calls with the time so far and
 * whether this is the last call. Simple actions turn the time into a progress, normally from 0 to
 * 1, while sequence, spawn, repeat, speed and ease drive the steppers of the actions inside them.
 * An action also carries summaries of how it fades, scales, turns and moves its node, which the
 * combining functions merge without running anything.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/error.h"
#include "engine/node.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double rounding = 1e-9;  // sums of frame times fall a hair short
constexpr double backOvershoot = 1.70158;

using Progress = std::function<void(double)>;
using Curve = std::function<double(double)>;

// `begin` reads the node when the action starts, and gives what to do at each progress.
Action timed(double seconds, std::function<Progress(Node&)> begin) {
    // The starter calls `begin` once for a run, and the stepper then only applies the progress. A
    // duration of 0 goes straight to 1, which avoids dividing by it.
    return {seconds, [seconds, begin = std::move(begin)](ActionRun& run) -> Action::Stepper {
                return [seconds, apply = begin(run.node)](double time, bool last) {
                    apply(last || seconds <= 0 ? 1 : time / seconds);
                };
            }};
}

Action instant(std::function<void(Node&)> apply) {
    // An instant acts only on its last call. The stepper refers to `apply` inside the starter, so
    // an Action that holds this starter has to outlive the stepper.
    return {0, [apply = std::move(apply)](ActionRun& run) -> Action::Stepper {
                return [&](double, bool last) {
                    if (last) apply(run.node);
                };
            }};
}

// Gives `to` itself at the end, free of rounding errors. A progress outside 0 to 1 goes beyond the
// ends, which the back and elastic curves need.
double mix(double from, double to, double progress) { return progress == 1 ? to : from + (to - from) * progress; }

// Follows a path to `end`, keeping what others move the node by meanwhile; adds what it moves the node by itself to
// `moved`, where given.
Progress travel(Node& node, Vec2 end, std::function<Vec2(double)> detour = {}, Vec2* moved = nullptr) {
    return
        [&node, end, detour, moved, start = node.getPosition(), placed = node.getPosition()](double progress) mutable {
            // What the node moved since the last call came from others, and the whole path shifts
            // along. If the node was put at x = 10 and is found at 15, start and end both move by
            // 5.
            const Vec2 drift = node.getPosition() - placed;
            start += drift;
            end += drift;
            const Vec2 from = placed + drift;
            placed = {mix(start.x, end.x, progress), mix(start.y, end.y, progress)};
            if (detour && progress != 1) placed += detour(progress);
            node.setPosition(placed);
            if (moved) *moved += placed - from;
        };
}

std::function<Vec2(double)> hops(double height, int jumps) {
    return [=](double progress) {
        // Each jump is a parabola that peaks at `height`: with 2 jumps, progress 0.25 gives part
        // 0.5, and 4 * 0.5 * 0.5 is the full height.
        const double part = std::fmod(progress * jumps, 1);
        return Vec2(0, height * 4 * part * (1 - part));
    };
}

Progress scaling(Node& node, Vec2 to) {
    return [&node, to, from = Vec2(node.getScaleX(), node.getScaleY())](double progress) {
        node.setScale(mix(from.x, to.x, progress), mix(from.y, to.y, progress));
    };
}

// Plays `count` actions one after another, handing each one's leftover time to the next.
template <class StepAt>
Action::Stepper inTurn(ActionRun& run, double count, StepAt stepAt) {
    // `index`, `begun` and `current` live in the stepper, so each run keeps its own place. With
    // steps of 0.5 s and 0.3 s, a call at 0.6 s finishes the first with its full length, then
    // starts the second and gives it 0.1 s. The last call takes all remaining steps to their ends,
    // however long the frame was, unless the run is stopped.
    return [&run, count, stepAt, index = std::size_t{0}, begun = 0.0, current = Action::Stepper()](double time,
                                                                                                   bool last) mutable {
        while (index < count && !run.stopped) {
            const Action& step = stepAt(index);
            if (!current) current = step.start(run);
            const double length = step.getDuration();
            // The final step is not ended by its time alone: an easing curve can carry the time
            // past the end and back again, so the step goes on until `last`.
            const bool overshootsEnd = index + 1 == count && length > 0;
            if (!last && (overshootsEnd || time - begun < length - rounding)) return current(time - begun, false);
            current(length, true);
            current = nullptr;
            begun += length;
            ++index;
            // Such an action uses up no time, so without this return the loop would not end.
            if (length == 0 && std::isinf(count)) return;  // an endless instant action runs once a frame
        }
    };
}

// Turns an ease-in into its ease-out by playing the curve backwards and upside down. With t
// squared, 0.5 gives 1 - 0.25 = 0.75.
Curve reversed(Curve in) {
    return [in](double t) { return 1 - in(1 - t); };
}

Curve bothWays(Curve in) {
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

Curve powerIn(double power) {
    return [power](double t) { return std::pow(t, power); };
}

// A sine that grows as t nears 1. The shift by a quarter period makes the sine -1 at t = 1, so the
// curve ends at 1 for any period above 0.
Curve elasticIn(double period) {
    return [period](double t) {
        return t <= 0 ? 0 : -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * pi / period);
    };
}

double sineIn(double t) { return 1 - std::cos(t * pi / 2); }
double exponentialIn(double t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
// Lies below 0 until t is about 0.63, which draws the node back before it sets off, and reaches 1
// at t = 1.
double backIn(double t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); }

// Four parabolas that meet at the value 1, each with its lowest point at `rest`: the second starts
// at 1, sinks to 0.75 and returns to 1. The last ends at 0.125 squared + 0.984375 = 1.
double bounceOut(double t) {
    const auto arc = [t](double middle, double rest) { return std::pow(2.75 * t - middle, 2) + rest; };
    if (t < 1 / 2.75) return arc(0, 0);
    if (t < 2 / 2.75) return arc(1.5, 0.75);
    return t < 2.5 / 2.75 ? arc(2.25, 0.9375) : arc(2.625, 0.984375);
}

// How steps that run in turn or together fade their node, all told.
Action::Fading fadingOf(const std::vector<Action>& actions) {
    Action::Fading all;
    for (const Action& each : actions) {
        all.highest = std::max(all.highest, each.getFading().highest);
        const int lowest = each.getFading().lowest;
        // A negative value means that the action does not fade, and must not win the minimum. The
        // maximum above passes over it by itself.
        if (lowest >= 0) all.lowest = all.lowest < 0 ? lowest : std::min(all.lowest, lowest);
        all.forever |= each.getFading().forever;
        all.in |= each.getFading().in;
    }
    return all;
}

// How steps that run in turn scale their node, all told: each begins where the one before left the node.
Action::Scaling scalingInTurn(const std::vector<Action>& steps) {
    Action::Scaling all;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Action::Scaling each = steps[i].getScaling().from(all.last);
        all.reached.insert(all.reached.end(), each.reached.begin(), each.reached.end());
        all.last = each.last;
        if (i == 0) all.firstMoves = each.firstMoves;
        if (i + 1 == steps.size()) all.finalMoves = each.finalMoves;
    }
    return all;
}

// How parts that run together scale their node: the last that sets a scale leaves it, and the longest end together.
// A growth that goes with a fade to less than full, as a ring that spreads as it fades, is no growth: at its largest
// it is hardly seen.
Action::Scaling scalingTogether(const std::vector<Action>& parts, double longest) {
    const bool fadesAway = std::ranges::any_of(parts, [](const Action& part) {
        const int highest = part.getFading().highest;
        return highest >= 0 && highest < 255;
    });
    if (fadesAway) return {};
    Action::Scaling all;
    for (const Action& part : parts) {
        const Action::Scaling& each = part.getScaling();
        if (each.reached.empty()) continue;
        all.reached.insert(all.reached.end(), each.reached.begin(), each.reached.end());
        all.last = each.last;
        all.firstMoves.insert(all.firstMoves.end(), each.firstMoves.begin(), each.firstMoves.end());
        // Only parts that last as long as the longest are still moving at the end: of 0.2 s and
        // 0.5 s together, just the second counts.
        if (part.getDuration() >= longest - rounding)
            all.finalMoves.insert(all.finalMoves.end(), each.finalMoves.begin(), each.finalMoves.end());
    }
    return all;
}

Action::Turning turningOf(const std::vector<Action>& actions) {
    Action::Turning all;
    for (const Action& each : actions) all = all.joined(each.getTurning());
    return all;
}

Action::Moving movingInTurn(const std::vector<Action>& steps) {
    Action::Moving all;
    for (const Action& each : steps) all = all.then(each.getMoving());
    return all;
}

Action::Moving movingTogether(const std::vector<Action>& parts) {
    Action::Moving all;
    for (const Action& each : parts) all = all.together(each.getMoving());
    return all;
}

Vec2 leastOf(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 mostOf(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace

Action::Moving Action::Moving::by(Vec2 offset) {
    return {.least = leastOf({}, offset), .most = mostOf({}, offset), .end = offset, .moves = true};
}

// The next move begins where this one ended, so its bounds are shifted by `end`. Along x, 10 right
// and then 30 left gives bounds of -20 to 10 and an end at -20.
Action::Moving Action::Moving::then(const Moving& next) const {
    if (!next.moves) return *this;
    if (!moves) return next;
    return {leastOf(least, end + next.least), mostOf(most, end + next.most), end + next.end, true,
            forever || next.forever};
}

// The bounds are added, which allows for both moves being farthest out at once; the real path may
// stay inside. Along x, 10 right together with 4 left gives -4 to 10 and an end at 6.
Action::Moving Action::Moving::together(const Moving& other) const {
    if (!other.moves) return *this;
    if (!moves) return other;
    return {least + other.least, most + other.most, end + other.end, true, forever || other.forever};
}

// Each round begins `end` further on, so the last one is shifted by times - 1 of them. Moving 10
// right 3 times gives a drift of 20, bounds of 0 to 30 and an end at 30.
Action::Moving Action::Moving::repeated(int times) const {
    if (!moves || times <= 1) return *this;
    const Vec2 drift = end * (times - 1);
    return {least + leastOf({}, drift), most + mostOf({}, drift), end * times, true, forever};
}

Action::Turning Action::Turning::joined(const Turning& other) const {
    if (!other.turns) return *this;
    if (!turns) return other;
    return {std::min(least, other.least), std::max(most, other.most), true, forever || other.forever};
}

// A negative or NaN duration becomes 0. Copies share one constant starter, so the with...()
// functions copy it cheaply, and whatever changes during a run has to live in the stepper.
Action::Action(double duration, Starter starter)
    : duration_(duration > 0 ? duration : 0), starter_(std::make_shared<const Starter>(std::move(starter))) {}

Action Action::withTag(int tag) const {
    Action tagged = *this;
    tagged.tag_ = tag;
    return tagged;
}

Action Action::withFading(Fading fading) const {
    Action faded = *this;
    faded.fading_ = fading;
    return faded;
}

Action Action::withScaling(Scaling scaling) const {
    Action scaled = *this;
    scaled.scaling_ = scaling;
    return scaled;
}

Action Action::withTurning(Turning turning) const {
    Action turned = *this;
    turned.turning_ = turning;
    return turned;
}

Action Action::withMoving(Moving moving) const {
    Action moved = *this;
    moved.moving_ = moving;
    return moved;
}

Action Action::waitingOnly() const {
    Action waiting = *this;
    waiting.onlyWaits_ = true;
    return waiting;
}

Action Action::withWaitingOf(const Action& repeated) const {
    Action waiting = *this;
    waiting.onlyWaits_ = repeated.onlyWaits_;
    return waiting;
}

Action::Stepper Action::start(ActionRun& run) const {
    if (starter_) return (*starter_)(run);
    return [](double, bool) {};
}

void ActionRun::advance(double seconds) {
    // The action starts at the first advance and not when the run is made, so it reads the node as
    // it is then.
    if (!stepper) {
        startScale = Vec2(node.getScaleX(), node.getScaleY());
        stepper = action.start(*this);
    }
    elapsed += seconds;
    // An endless duration is never reached here, so such a run goes on until something else stops
    // it. A duration of 0 is done at the first call.
    const bool last = elapsed >= action.getDuration() - rounding;
    stepper(last ? action.getDuration() : elapsed, last);
    stopped |= last;
}

namespace act {

Action delay(double seconds) {
    return Action{seconds, [](ActionRun&) -> Action::Stepper { return [](double, bool) {}; }}.waitingOnly();
}

// A callback that throws does not end the sequence or the timer that it is part of.
Action call(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&) {
               if (callback) guarded(callback);
           })
        .waitingOnly();
}

Action removeSelf() { return instant(&Node::removeFromParent); }

Action show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Action place(Vec2 position) {
    return instant([=](Node& node) { node.setPosition(position); });
}

Action tween(double seconds, std::function<void(Node&, double)> apply) {
    return timed(seconds, [apply](Node& node) { return [&node, apply](double progress) { apply(node, progress); }; });
}

Action moveTo(double seconds, Vec2 position) {
    return timed(seconds, [=](Node& node) { return travel(node, position); });
}

Action moveBy(double seconds, Vec2 offset) {
    // timed() would not do, as its `begin` gets only the node, and the distance has to be added to
    // the run's `moved`. The offset is known before the start, so the bounds of the move can be
    // given as well.
    return Action{seconds,
                  [seconds, offset](ActionRun& run) -> Action::Stepper {
                      Progress apply = travel(run.node, run.node.getPosition() + offset, {}, &run.moved);
                      return [seconds, apply = std::move(apply)](double time, bool last) {
                          apply(last || seconds <= 0 ? 1 : time / seconds);
                      };
                  }}
        .withMoving(Action::Moving::by(offset));
}

Action jumpTo(double seconds, Vec2 position, double height, int jumps) {
    return timed(seconds, [=](Node& node) { return travel(node, position, hops(height, jumps)); });
}

Action jumpBy(double seconds, Vec2 offset, double height, int jumps) {
    return timed(seconds, [=](Node& node) { return travel(node, node.getPosition() + offset, hops(height, jumps)); });
}

Action createShake(double seconds, double dx, double dy) {
    // progress * seconds is the time, so the shaking is equally fast whatever the length. The two
    // rates keep x and y out of step. The node ends where it began, because travel() drops the
    // detour at progress 1.
    const auto jitter = [=](double progress) {
        return Vec2(std::sin(progress * seconds * 131) * dx, std::sin(progress * seconds * 97) * dy);
    };
    return timed(seconds, [=](Node& node) { return travel(node, node.getPosition(), jitter); });
}

Action scaleTo(double seconds, double scale) { return scaleTo(seconds, scale, scale); }

// The scale at the end does not depend on the one at the start, so the summary puts it all in
// `fixed`; scaleBy() gives a factor in `perBase` instead.
Action scaleTo(double seconds, double x, double y) {
    return timed(seconds,
                 [=](Node& node) {
                     return scaling(node, {x, y});
                 })
        .withScaling(Action::Scaling::move({.perBase = Vec2(0, 0), .fixed = Vec2(x, y)}));
}

Action scaleBy(double seconds, double factor) {
    return timed(seconds, [=](Node& node) { return scaling(node, Vec2(node.getScaleX(), node.getScaleY()) * factor); })
        .withScaling(Action::Scaling::move({.perBase = Vec2(factor, factor)}));
}

Action rotateTo(double seconds, double degrees) {
    return timed(seconds,
                 [=](Node& node) {
                     // Takes the shorter way round. From 350 to 10 the difference of -340 becomes
                     // 20, and the node turns from -10, which looks the same as 350, to 10.
                     double turn = std::fmod(degrees - std::fmod(node.getRotation(), 360), 360);
                     if (std::abs(turn) > 180) turn -= std::copysign(360, turn);
                     return [&node, degrees, turn](double progress) {
                         node.setRotation(mix(degrees - turn, degrees, progress));
                     };
                 })
        .withTurning({.least = degrees, .most = degrees, .turns = true});
}

Action rotateBy(double seconds, double degrees) {
    // Makes the whole turn: 720 degrees are two rounds, where rotateTo() goes no further than half
    // a round.
    return timed(seconds, [=](Node& node) {
        return [&node, degrees, from = node.getRotation()](double p) { node.setRotation(from + degrees * p); };
    });
}

Action fadeTo(double seconds, int opacity) {
    return timed(seconds,
                 [=](Node& node) {
                     return [&node, opacity, from = node.getOpacity()](double p) {
                         node.setOpacity(mix(from, opacity, p));
                     };
                 })
        .withFading({.highest = opacity, .lowest = opacity, .away = opacity == 0, .in = opacity > 0});
}

Action fadeIn(double seconds) { return fadeTo(seconds, 255); }
Action fadeOut(double seconds) { return fadeTo(seconds, 0); }

Action tintTo(double seconds, Color to) {
    return timed(seconds, [=](Node& node) {
        return [&node, to, from = node.getColor()](double progress) {
            // Back and elastic curves give a progress outside 0 to 1, which could push a colour
            // channel out of its range.
            const double p = std::clamp(progress, 0.0, 1.0);
            node.setColor(Color(mix(from.r, to.r, p), mix(from.g, to.g, p), mix(from.b, to.b, p)));
        };
    });
}

Action blink(double seconds, int times) {
    return timed(seconds, [=](Node& node) {
        return [&node, times, was = node.isVisible()](double progress) {
            // Hidden in the first half of each blink and shown in the second: with 2 blinks,
            // progress 0.1 gives 0.2, hidden, and 0.3 gives 0.6, shown. The end restores the
            // visibility that the node had.
            node.setVisible(progress == 1 ? was : std::fmod(progress * times, 1) > 0.5);
        };
    });
}

Action sequence(std::vector<Action> steps) {
    double total = 0;
    for (const Action& step : steps) total += step.getDuration();
    const Action::Fading fading = fadingOf(steps);
    const Action::Scaling scaled = scalingInTurn(steps);
    const Action::Turning turning = turningOf(steps);
    const Action::Moving moving = movingInTurn(steps);
    const bool waits = std::ranges::all_of(steps, &Action::onlyWaits);
    const Action sequenced =
        Action(total,
               [steps = std::move(steps)](ActionRun& run) {
                   return inTurn(run, steps.size(), [&steps](std::size_t i) -> const Action& { return steps[i]; });
               })
            .withFading(fading)
            .withScaling(scaled)
            .withTurning(turning)
            .withMoving(moving);
    return waits ? sequenced.waitingOnly() : sequenced;
}

Action spawn(std::vector<Action> parts) {
    double longest = 0;
    for (const Action& part : parts) longest = std::max(longest, part.getDuration());
    // A fade that goes with another change, as a ring that fades as it spreads, is no pulse: its height comes with
    // another shape.
    const bool fadesAlone =
        std::ranges::all_of(parts, [](const Action& part) { return part.getFading().highest >= 0; });
    Action::Fading fading = fadesAlone ? fadingOf(parts) : Action::Fading{};
    fading.away = std::ranges::any_of(parts, [longest](const Action& part) {
        return part.getFading().away && part.getDuration() >= longest - rounding;
    });
    fading.in = std::ranges::any_of(parts, [](const Action& part) { return part.getFading().in; });
    const Action::Scaling scaled = scalingTogether(parts, longest);
    const Action::Turning turning = turningOf(parts);
    const Action::Moving moving = movingTogether(parts);
    return Action{longest,
                  [longest, parts = std::move(parts)](ActionRun& run) -> Action::Stepper {
                      std::vector<Action::Stepper> running;
                      // All parts are started together, before any of them is stepped, while a
                      // sequence starts each step only when its turn comes.
                      for (const Action& part : parts) running.push_back(part.start(run));
                      return [&run, &parts, longest, running = std::move(running)](double time, bool last) mutable {
                          for (std::size_t i = 0; i < parts.size() && !run.stopped; ++i) {
                              const double length = parts[i].getDuration();
                              // A shorter part ends when its own time is up. Parts as long as the
                              // whole wait for `last`, as an easing curve may carry the time past
                              // the end and back.
                              const bool ends = last || (length < longest && time >= length - rounding);
                              if (running[i]) running[i](ends ? length : time, ends);
                              if (ends) running[i] = nullptr;
                          }
                      };
                  }}
        .withFading(fading)
        .withScaling(scaled)
        .withTurning(turning)
        .withMoving(moving);
}

// Each round starts the action anew, so a moveBy() goes on from where the last round left the
// node: 10 right in 1 s, 3 times, takes 3 s and ends 30 to the right.
Action repeat(Action action, int times) {
    return Action{action.getDuration() * times,
                  [action, times](ActionRun& run) {
                      return inTurn(run, times, [&action](std::size_t) -> const Action& { return action; });
                  }}
        .withFading(action.getFading())
        .withScaling(action.getScaling().repeated(times))
        .withTurning(action.getTurning())
        .withMoving(action.getMoving().repeated(times))
        .withWaitingOf(action);
}

Action repeatForever(Action action) {
    constexpr double forever = std::numeric_limits<double>::infinity();
    const Action::Fading& fading = action.getFading();
    const Action::Scaling& scaled = action.getScaling();
    const Action::Turning& turning = action.getTurning();
    // A move that does not come back drifts without bound: no room holds it.
    const Action::Moving& moving = action.getMoving();
    const bool returns = moving.moves && (moving.end - Vec2{}).length() < rounding;
    return Action{forever,
                  [action](ActionRun& run) {
                      return inTurn(run, forever, [&action](std::size_t) -> const Action& { return action; });
                  }}
        .withFading(
            {.highest = fading.highest, .lowest = fading.lowest, .forever = fading.forever || fading.highest >= 0})
        .withScaling(scaled.repeated(std::numeric_limits<int>::max()))
        .withTurning({.least = turning.least, .most = turning.most, .turns = turning.turns, .forever = turning.turns})
        .withMoving(returns ? Action::Moving{moving.least, moving.most, {}, true, true} : Action::Moving{})
        .withWaitingOf(action);
}

// With factor 2, an action of 1 s lasts 0.5 s, and at 0.25 s the inner stepper is given 0.5. The
// factor has to be above 0, as the duration is divided by it.
Action speed(Action action, double factor) {
    return Action{action.getDuration() / factor,
                  [action, factor](ActionRun& run) -> Action::Stepper {
                      return
                          [factor, inner = action.start(run)](double time, bool last) { inner(time * factor, last); };
                  }}
        .withFading(action.getFading())
        .withScaling(action.getScaling())
        .withTurning(action.getTurning())
        .withMoving(action.getMoving());
}

Action ease(Action action, Curve curve) {
    const double length = action.getDuration();
    // An instant has no time to bend, and an endless action has no end to measure the progress
    // against, so both come back unchanged.
    if (length == 0 || std::isinf(length)) return action;
    return Action{length,
                  [action, length, curve](ActionRun& run) -> Action::Stepper {
                      return [&curve, length, inner = action.start(run)](double time, bool last) {
                          // The curve bends the time and not the result, so a whole sequence can
                          // be eased like a single move. The last call gives the exact length,
                          // whatever the curve yields at 1.
                          inner(last ? length : curve(std::clamp(time / length, 0.0, 1.0)) * length, last);
                      };
                  }}
        .withFading(action.getFading())
        .withScaling(action.getScaling().eased(curve))
        .withTurning(action.getTurning())
        .withMoving(action.getMoving());
}

Action easeIn(Action action, double power) { return ease(action, powerIn(power)); }
Action easeOut(Action action, double power) { return ease(action, powerIn(1 / power)); }
Action easeSineIn(Action action) { return ease(action, sineIn); }
Action easeSineOut(Action action) { return ease(action, reversed(sineIn)); }
Action easeSineInOut(Action action) { return ease(action, bothWays(sineIn)); }
Action easeExponentialOut(Action action) { return ease(action, reversed(exponentialIn)); }
Action easeBackIn(Action action) { return ease(action, backIn); }
Action easeBackOut(Action action) { return ease(action, reversed(backIn)); }
Action easeElasticOut(Action action, double period) { return ease(action, reversed(elasticIn(period))); }
Action easeElasticInOut(Action action, double period) { return ease(action, bothWays(elasticIn(period))); }
Action easeBounceOut(Action action) { return ease(action, bounceOut); }

}  // namespace act
