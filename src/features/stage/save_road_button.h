#pragma once

#include "ui/screen.h"

// Leads to the save road, or to its preview while that is locked. It stands on the map and in the main city.
class SaveRoadButton : public Button {
public:
    static constexpr const char* CHANGED_EVENT = "save_road_changed";

    SaveRoadButton();

    void _updateData();

private:
    void showPreview();
};

// Presents a new jade seal, and flies it into the button.
class JadeSealPrompt : public View {
public:
    explicit JadeSealPrompt(Weak<SaveRoadButton> button);

private:
    void flyAway();
    void arrive();

    Weak<SaveRoadButton> button_;
    Weak<Widget> icon_ = widget("center.node_icon");
};
