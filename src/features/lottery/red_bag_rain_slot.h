#pragma once

#include "protocol/event_blocks.h"
#include "ui/view.h"

// Whether the rain is falling now.
bool isRainRunning(const RedBagRainEntry& rain);

// One of the three places of the rain tab: an invitation to book a rain, or a rain of the day in its state.
class RainSlotView : public View {
public:
    explicit RainSlotView(int number);

    void showRain(const RedBagRainEntry& rain);

private:
    enum class State { Running, Closed, Received, Ended, Waiting };

    static State stateOf(const RedBagRainEntry& rain);
    void showBooker(const RedBagRainEntry& rain);
    void showState(const RedBagRainEntry& rain, State state);
    void countDown(std::int64_t seconds, std::function<void()> atZero = {});
    void tap(const RedBagRainEntry& rain, State state) const;

    int number_;
};
