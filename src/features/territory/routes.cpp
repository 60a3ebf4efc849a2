/*
 * Opens the territory screen, reusing the dialog if there is one, and passes sweep updates on only
 * while that dialog exists.
 */
#include "features/territory/pvp_territory.h"
#include "routes/territory.h"

namespace routes::territory {

bool openTerritory() {
    auto* screen = getDialog<PVPTerritory>();
    if (!screen) screen = make<PVPTerritory>();
    screen->ShowZEKLayer({.withTopMenu = true, .titleImage = "ui_main/common_btn/biaoti_tiaozhan.png"});
    return true;
}

void OnSweepUpdata() {
    if (auto* screen = getDialog<PVPTerritory>()) screen->OnSweepUpdata();
}

}  // namespace routes::territory
