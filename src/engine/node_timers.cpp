/*
 * Wraps the engine's actions and scheduler in short helpers for repeated, delayed and pulsing
 * work.
 */
#include "engine/node_timers.h"

#include "engine/scheduler.h"

Action safeTimer(Node* node, double delay, std::function<void()> callback, int tag) {
    // Stopped first, so that a second call with the same tag leaves one timer, not two.
    node->stopActionByTag(tag);
    const Action tick = act::sequence({act::call(std::move(callback)), act::delay(delay)});
    return node->runAction(act::repeatForever(tick).withTag(tag));
}

Action excuteFunction(Node* node, double delay, std::function<void()> callback) {
    const Action delayed = act::sequence({act::delay(delay), act::call(std::move(callback))});
    return node ? node->runAction(delayed) : delayed;
}

void runFunctionAfeterDelay(std::function<void()> callback, double delay) {
    scheduler::after(delay, std::move(callback));
}

void commonFadeInOut(Node* node, double speed) {
    // At speed 2 a cycle lasts 0.4 + 0.2 + 0.5 = 1.1 seconds; a speed of 0 would divide by zero.
    node->runAction(act::repeatForever(
        act::sequence({act::fadeTo(0.8 / speed, 90), act::delay(0.4 / speed), act::fadeTo(1 / speed, 255)})));
}
