/*
 * Opens a fan of buttons for growth features, each with its own unlock test, badge test and
 * opening action in ENTRIES. While the menu is built, the unlocked entries take consecutive places
 * and slide out onto a tray sized to their number. Tapping one closes the menu and then runs its
 * action. Two of the actions also reset the back steps, so that back leads to the right place.
 */
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "routes/entire_war.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "routes/pet.h"
#include "routes/titles.h"
#include "routes/war_god.h"
#include "rules/badges/strengthen.h"
#include "rules/entire_war.h"
#include "rules/schedules.h"
#include "rules/titles.h"
#include "tables/guidance.h"
#include "ui/app_type.h"
#include "ui/game_effect.h"
#include "ui/key_controller.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

namespace {

// The menu opens from the city, where no back step waits. A reply that comes after the wait panel gave up may find
// that the player has opened other screens meanwhile: back then leads past all of them to the city.
void wushenCallBack() {
    sendMessage(GetAllWuShenInfo{}, [](const GetAllWuShenRsp& gods) {
        qxdata::DataMgr().sync_wushen_data(gods);
        // Asked before the war god screen opens, so the answer tells only of screens the player
        // had opened earlier.
        const bool openedOthers = routes::city::hasBackSteps();
        routes::war_god::openWarGods();
        if (openedOthers) return routes::city::restartBackSteps();
        // With no other screens open and the city present, back gets a step of its own that
        // switches to the main screen. If the city layer is absent, the back steps stay as they
        // are.
        if (isLayerExist(MAIN_CITY_LAYER_TAG))
            routes::city::restartBackSteps([] { helper::UIManager::switchToMain("WuShen_Layer"); });
    });
}

void militaryCallBack() {
    routes::entire_war::openMilitaryRank();
    routes::city::restartBackSteps();
}

// Plain function pointers keep the table constexpr; a lambda used here must therefore capture
// nothing.
struct Entry {
    const char* button;
    bool (*isOpen)();
    bool (*hasBadge)();
    void (*open)();
};

constexpr Entry ENTRIES[] = {
    {"right_down.btn_wushen", [] { return isFunctionOpen(FUNCTION_WAR_GOD); }, checkWushenRed, wushenCallBack},
    {"right_down.btn_tactics", [] { return isFunctionOpen(FUNCTION_TACTICS); }, checkTacticsRed,
     routes::hero_extras::openTactics},
    {"right_down.btn_military", checkEntireWarOpen, checkMilitaryRed, militaryCallBack},
    {"right_down.btn_pet", [] { return isFunctionOpen(FUNCTION_PETS); },
     [] { return checkPetRed() || checkGetPetRed(); }, routes::pet::openPetList},
    {"right_down.btn_honor", checkHonorOpen, checkHonorRed, routes::titles::openTitles}};

// The fan of buttons that leads to the growth features outside the hero screens.
class StrengthenLayer : public Screen {
public:
    StrengthenLayer() : Screen(common::res::strengthen_layer, {.name = "strength_layer"}) {
        closeOnTap("center.cover", feedback::none);
        if (isTVTypeApp()) at("center.cover")->setTag(ZQKeyController::MASK_CLICK_LAYER_TAG);
        int shown = 0;
        for (const Entry& entry : ENTRIES) {
            // The place advances only for an unlocked entry, so locked ones leave no gap and the
            // table order is the order on screen.
            if (entry.isOpen()) fanOut(entry, shown++);
        }
        // With no buttons the width formula would shrink the tray by one spacing, so it is left
        // alone.
        if (shown > 0) spreadTray(shown);
    }

    void close() override {
        sound::playEffect("sound_ui_return");
        Screen::close();
    }

private:
    static constexpr double FIRST_X = 220, SPACING = 96, ROW_Y = 160;

    // Places count from 0: the first button ends at x 220 and the third at 220 + 2 * 96 = 412. The
    // button starts transparent where the layout put it, then slides and fades in together. Its
    // badge is read once, as the menu opens.
    void fanOut(const Entry& entry, int place) {
        onTap(entry.button, [this, open = entry.open] {
            close();
            open();
        });
        Widget* button = at(entry.button);
        GameEffect::ShowCircle(button, entry.hasBadge());
        button->setVisible(true);
        button->setOpacity(0);
        button->runAction(
            act::easeSineOut(act::spawn({act::moveTo(0.15, {FIRST_X + SPACING * place, ROW_Y}), act::fadeIn(0.1)})));
    }

    // The dark shelf that the shown buttons stand on, widening with them.
    void spreadTray(int shown) {
        Widget* tray = at("right_down.tray");
        const Size size = tray->getContentSize();
        // The tray's own width already fits one button, so only the further ones add to it. For
        // three buttons it grows by 192 and stands at 316, halfway between the first at 220 and
        // the last at 412.
        tray->setContentSize({size.width + SPACING * (shown - 1), size.height});
        tray->setPositionX(FIRST_X + SPACING * (shown - 1) / 2);
        tray->setVisible(true);
        tray->setOpacity(0);
        tray->runAction(act::fadeIn(0.15));
    }
};

}  // namespace

void routes::hero::openStrengthenMenu() { openScreen<StrengthenLayer>(); }
