#pragma once

#include "ui/screen.h"

struct GuideStep;

// The tutorial's layer over every screen. Its cover takes the touches meant for what lies below, so that only the
// step's own widgets answer. It is in no registry, so the clean-ups leave it where it is.
class GuideFrame : public UIFrame {
public:
    GuideFrame();

    void setCoverOpacity(int opacity);
    void onCoverTapped(std::function<void()> call);
    // Leaves the bare layer, which swallows every touch until it is removed.
    void clearStep();

    // The pointer at a point of the window, moving for ever: an arrow above it, or a finger with a ring.
    void fingerOrArrow(Vec2 centre, const GuideStep& step);
    static double uiScale();

private:
    void keepInWindow(Node& pointer, double margin);
    void circleEffect(Node& ring);

    Weak<Widget> cover_ = widget("cover");
};
