#include "driver/login.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "base/error.h"
#include "desktop/login_road.h"
#include "desktop/start_scene.h"
#include "driver/driver.h"
#include "driver/server_control.h"
#include "engine/director.h"
#include "features/dev/catalogue_layer.h"
#include "features/dev/test_scenes.h"
#include "features/retired/catalogue.h"
#include "net/protocol_call.h"
#include "net/reconnect.h"
#include "routes/city.h"
#include "routes/retired.h"
#include "ui/ui_manager.h"

namespace {

constexpr double PATIENCE_SECONDS = 300;
constexpr std::string_view POSTER = "Poster.btn_close";
constexpr std::string_view DIALOG_OK = "TipDialog.center.Button_3";
constexpr std::string_view TEST_LOGIN = "test_login_layer", TEST_LOGIN_BUTTON = "login_layer.login";

bool hasArrived() {
    if (loginRoad().step() != LoginRoad::Step::InGame || director::isFading()) return false;
    auto* server = dynamic_cast<ServerControl*>(&hostSocket());
    return !server || server->isQuiet();
}

// Where a login that does not arrive stands, so that a run that fails there tells what it waited for.
std::string whereTheLoginStands(const Driver& game) {
    constexpr std::array STEPS{"update",        "start",         "role check", "lead choice", "first battle",
                               "opening story", "role creation", "entry",      "in the game"};
    auto* server = dynamic_cast<ServerControl*>(&hostSocket());
    const auto either = [](bool what, std::string_view yes, std::string_view no) { return what ? yes : no; };
    return fmt::format("at the step {}, {}, {}, {}, {}, {}; the screen shows: {}",
                       STEPS.at(static_cast<std::size_t>(loginRoad().step())),
                       either(hostSocket().getSocketState() == SOCKETSTAT_DISCONNECTED, "disconnected", "connected"),
                       either(director::isFading(), "fading", "not fading"),
                       either(!server || server->isQuiet(), "every packet taken", "packets left untaken"),
                       either(ProtocolCall().owesAnswers(), "answers owed", "no answer owed"),
                       either(ReConnect().holdsRequests(), "requests held to send again", "no request held"),
                       fmt::join(game.texts(), " | "));
}

// The catalogue's button that opens the test login.
std::string testLoginOpener() {
    const auto tests = dev::devTests();
    return fmt::format("btn_open[{}]", std::ranges::find(tests, TEST_LOGIN, &dev::DevTest::name) - tests.begin());
}

// The developer's start-up shows no start scene: its way in is the test login, opened from its catalogue, which the
// corner button or the back key brings back from any of its tests.
void takeTestLogin(Driver& game) {
    if (game.canTap(TEST_LOGIN_BUTTON)) return game.tap(TEST_LOGIN_BUTTON);
    if (game.find<dev::DevCatalogueLayer>() && !game.find<CatalogueLayer>()) {
        game.scrollTo(testLoginOpener());
        if (game.canTap(testLoginOpener())) return game.tap(testLoginOpener());
    }
    game.canTap("btn_catalogue") ? game.tap("btn_catalogue") : game.key(Key::Escape);
}

// What a player does who takes things as they are offered.
void takeStep(Driver& game) {
    const Vec2 middle = director::visibleRect().center();
    switch (loginRoad().step()) {
        case LoginRoad::Step::Update: return game.canTap("btn_ok") ? game.tap("btn_ok") : game.frame();
        case LoginRoad::Step::Start:
            if (isInDeveloperStartUp(game)) return takeTestLogin(game);
            // A refusal owed to the player who logged out is still told, over the start scene.
            return game.tap(game.canTap("btn_enter") ? "btn_enter" : DIALOG_OK);
        case LoginRoad::Step::LeadChoice:
            if (game.sees("intro")) return game.tapAt(middle);
            return game.canTap("Panel_22.btn_ok") ? game.tap("Panel_22.btn_ok") : game.wait(game.settleSeconds);
        case LoginRoad::Step::FirstBattle: return game.wait(game.settleSeconds);
        case LoginRoad::Step::OpeningStory: return game.tapAt(middle);
        // Owed nothing and still not in, the login's answer failed: the start scene takes the next try.
        case LoginRoad::Step::Entry:
            if (game.canTap(DIALOG_OK)) return game.tap(DIALOG_OK);
            if (ProtocolCall().owed(GET_USER_INFO) == 0 && game.canTap("btn_enter")) return game.tap("btn_enter");
            return game.frame();
        default: game.frame();
    }
}

}  // namespace

void Driver::login() {
    for (const double deadline = clock_ + PATIENCE_SECONDS; !hasArrived(); takeStep(*this)) {
        if (!errors_.empty() && !loginMeetsDamage) fail("the login met an error: {}", errors_.front().withTrace());
        if (clock_ > deadline) fail("the login does not reach the city: it stands {}", whereTheLoginStands(*this));
    }
    while (!keepPosters && canTap(POSTER)) tap(POSTER);
}

// A player who goes elsewhere first closes the popups open over the city, as the first deposit's, which the jump's
// own clean-up, closing the screens of the registry, leaves.
void Driver::jump(int jumpType, const JumpParams& parameters) {
    if (!helper::UIManager::battleHoldsWindow()) helper::UIManager::closeUnnamedScreens();
    routes::city::jumpToUI(jumpType, parameters);
    wait(settleSeconds);
}

void Driver::openRetired(std::string_view name) {
    if (!routes::retired::openEntry(name)) fail("the catalogue of retired screens has no {}", name);
    wait(settleSeconds);
}

bool isInDeveloperStartUp(const Driver& game) {
    return loginRoad().step() == LoginRoad::Step::Start && !game.find<StartScreen>();
}
