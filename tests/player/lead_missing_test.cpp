#include "features/hero/growth/upgrade_main_layer.h"
#include "features/hero/roster/hero_list.h"
#include "features/profile/avatar_pickers.h"
#include "features/profile/player_info_layer.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "player/heros.h"
#include "protocol/jump_ids.h"
#include "routes/profile.h"
#include "support/game_test.h"

namespace {

using localserver::Session;

// The lead's card id known, its record not held: what a hero list cut short left before the login refused such lists.
class WithoutTheLead : public GameTest {
protected:
    WithoutTheLead() {
        game.login();
        HeroRows rows;
        server.edit([&](Session& s) { rows = s.data<localserver::HeroRoster>().heroes; });
        rows.erase(LEAD);
        qxdata::Heros().init(rows);
    }
};

template <class T>
bool isOpen() {
    const T* screen = getDialog<T>();
    return screen && screen->isShown();
}

// Each screen that shows the lead opens and reads nothing that its lookup did not find: an error would fail the test.
TEST_F(WithoutTheLead, TheScreensThatShowTheLeadStillOpen) {
    ASSERT_FALSE(qxdata::Heros().getLeadHero());
    const struct {
        const char* screen;
        std::function<void(Driver&)> open;
        bool (*shown)();
    } cases[] = {
        {"the profile", [](Driver&) { routes::profile::openPlayerInfo(); }, isOpen<PlayerInfoLayer>},
        {"the profile's avatars",
         [](Driver& game) {
             routes::profile::openPlayerInfo();
             game.wait(0.5);
             game.tap("btn_icon");
         },
         isOpen<PlayerInfoIconChangeLayer>},
        {"the hero list", [](Driver& game) { game.jump(JUMP_TYPE_PARTNER); }, isOpen<ShowingGeneralsView>},
        {"the lead's growth", [](Driver& game) { game.jump(JUMP_TYPE_UPGRADE); }, isOpen<UpgradeMainLayer>},
        {"the lead's levels", [](Driver& game) { game.jump(JUMP_TYPE_LEVEL_UP); }, isOpen<UpgradeMainLayer>},
        {"the lead's skills", [](Driver& game) { game.jump(JUMP_TYPE_SKILL_UP); }, isOpen<UpgradeMainLayer>},
        {"the lead's equipment", [](Driver& game) { game.jump(JUMP_TYPE_EQUIP_UP); }, isOpen<UpgradeMainLayer>},
    };
    for (const auto& [screen, open, shown] : cases) {
        SCOPED_TRACE(screen);
        open(game);
        game.wait(1);
        EXPECT_TRUE(shown());
        game.jump(JUMP_TYPE_MAIN);
    }
}

}  // namespace
