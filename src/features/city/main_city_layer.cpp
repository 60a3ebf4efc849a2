#include "features/city/main_city_layer.h"

#include "features/city/bottom_menu.h"
#include "features/city/top_menu.h"

MainCityLayer::MainCityLayer()
    : Screen("ui_main/MainCity/SchoolField", {.name = screen_names::mainCity, .order = 0, .insetOnWideWindows = true}) {
}

void MainCityLayer::show() {
    Scene* scene = helper::UIManager::getScene();
    Screen::show(scene);
    scene->addChild(make<Node>(), 0, MAIN_CITY_LAYER_TAG);
    BottomMenu::showMainCity(scene);
    TopMenu::findOrOpen().setBigMode();
    routes::city::showMarquee();
    updateWhenShow();
}

void MainCityLayer::updateWhenShow() {
    if (auto* menu = BottomMenu::find()) menu->update();
    if (auto* bar = TopMenu::find()) bar->updateVipRed();
}

void MainCityLayer::HideBottomMenu() {
    if (auto* menu = BottomMenu::find()) menu->setVisible(false);
}

void MainCityLayer::ShowBottomMenu() {
    if (auto* menu = BottomMenu::find()) menu->setVisible(true);
}
