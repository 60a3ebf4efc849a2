#pragma once

#include "ui/screen.h"

// The hub that every navigation returns to. It stays in the scene under the other screens.
class MainCityLayer : public Screen {
public:
    MainCityLayer();
    static MainCityLayer* find() { return findScreen<MainCityLayer>(screen_names::mainCity); }

    // Enters the game scene with its companions: the bottom menu, the top bar and the marquee.
    void show();
    void updateWhenShow();

    void HideBottomMenu();
    void ShowBottomMenu();
};
