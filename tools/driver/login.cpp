#include "base/error.h"
#include "desktop/login_road.h"
#include "driver/driver.h"
#include "driver/server_control.h"
#include "engine/director.h"
#include "routes/city.h"
#include "routes/retired.h"

namespace {

constexpr double PATIENCE_SECONDS = 300;
constexpr std::string_view POSTER = "Poster.btn_close";
constexpr std::string_view DIALOG_OK = "TipDialog.center.Button_3";

bool hasArrived() {
    if (loginRoad().step() != LoginRoad::Step::InGame || director::isFading()) return false;
    auto* server = dynamic_cast<ServerControl*>(&hostSocket());
    return !server || server->isQuiet();
}

// What a player does who takes things as they are offered.
void takeStep(Driver& game) {
    const Vec2 middle = director::visibleRect().center();
    switch (loginRoad().step()) {
        case LoginRoad::Step::Update: return game.canTap("btn_ok") ? game.tap("btn_ok") : game.frame();
        // A refusal owed to the player who logged out is still told, over the start scene.
        case LoginRoad::Step::Start: return game.tap(game.canTap("btn_enter") ? "btn_enter" : DIALOG_OK);
        case LoginRoad::Step::LeadChoice:
            if (game.sees("intro")) return game.tapAt(middle);
            return game.canTap("Panel_22.btn_ok") ? game.tap("Panel_22.btn_ok") : game.wait(game.settleSeconds);
        case LoginRoad::Step::FirstBattle: return game.wait(game.settleSeconds);
        case LoginRoad::Step::OpeningStory: return game.tapAt(middle);
        default: game.frame();
    }
}

}  // namespace

void Driver::login() {
    for (const double deadline = clock_ + PATIENCE_SECONDS; !hasArrived(); takeStep(*this)) {
        if (!errors_.empty()) fail("the login met an error: {}", errors_.front());
        if (clock_ > deadline) fail("the login does not reach the city");
    }
    while (!keepPosters && canTap(POSTER)) tap(POSTER);
}

void Driver::jump(int jumpType, const JumpParams& parameters) {
    routes::city::jumpToUI(jumpType, parameters);
    wait(settleSeconds);
}

void Driver::openRetired(std::string_view name) {
    if (!routes::retired::openEntry(name)) fail("the catalogue of retired screens has no {}", name);
    wait(settleSeconds);
}
