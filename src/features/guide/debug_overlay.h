#pragma once

#include "ui/screen.h"

// For developers, while the flag `guide_test` is set: the tutorial's position, and an edit panel that moves it or stops
// the status that is playing.
class GuideTestLayer : public Screen {
public:
    static constexpr const char* REGISTRY_NAME = "GUIDE_TEST";
    static constexpr int ORDER = 1000000000;  // above everything else

    GuideTestLayer();

    void updateTextField();
    void updateLeftText();

private:
    void showCallback();
    void jumpCallback();
    void stopCallback();
    void showCenter(bool shown);

    Weak<Widget> panel_center = widget("center");
    Weak<Button> button_show = widget("left.Button_5");
    Weak<Button> button_jump = widget("center.Button_1");
    Weak<Button> button_stop = widget("center.Button_1_0");
    Weak<EditBox> text_field_big = widget("center.TextField_1");
    Weak<EditBox> text_field_small = widget("center.TextField_1_0");
    Weak<Text> text_guide = widget("left.Text_8");
};
