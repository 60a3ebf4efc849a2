#pragma once

#include "ui/screen.h"

// The contact of the VIP customer service that the server sends, on a decorated popup.
class VIPServiceLayer : public Screen {
public:
    VIPServiceLayer();

    // Nothing while an app store reviews the game; otherwise shows the popup and marks it seen.
    void show();
    void updateInfo();
    // The opening zoom, for a caller to run after `show`.
    void initScale();

    static VIPServiceLayer* find();

private:
    void showVipEffect();

    Weak<Widget> panel_ = widget("center.bg");
};
