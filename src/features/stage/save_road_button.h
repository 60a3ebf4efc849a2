#pragma once

#include <vector>

#include "base/events.h"
#include "ui/screen.h"

// Raised when the save road may have changed, for the buttons to redraw.
struct SaveRoadChanged : helper::NamedEvent<"save_road_changed"> {};

// Leads to the save road, or to its preview while that is locked. It stands on the map and in the main city.
class SaveRoadButton : public Button {
public:
    SaveRoadButton();

    void _updateData();

private:
    void showPreview();
};

// Presents a new jade seal, and flies it into the button.
class JadeSealPrompt : public View {
public:
    explicit JadeSealPrompt(Weak<SaveRoadButton> button);

    // Moves the prompt to the place nearest its own where it covers none of `kept` (world boxes of what the map
    // shows), inside the window; where there is none, it stays.
    void standClearOf(const std::vector<Rect>& kept);

private:
    void flyAway();
    void arrive();

    Weak<SaveRoadButton> button_;
    Weak<Widget> icon_ = widget("center.node_icon");
};
