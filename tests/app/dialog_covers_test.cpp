#include <fmt/format.h>

#include <functional>

#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "protocol/jump_ids.h"
#include "routes/hero.h"
#include "support/cut_words.h"
#include "support/game_test.h"
#include "ui/dialog.h"
#include "ui/ui_manager.h"

namespace {

using DialogCovers = GameTest;

struct ScreenWithAClock {
    const char* name;
    std::function<void(Driver&)> open;
};

// Screens that run a clock on themselves, as the summon's free draws counting down or the skill points coming back:
// a dialog over them fades their words that its frame cuts, as over any screen, though the clock runs on.
TEST_F(DialogCovers, FadeTheCutWordsOfScreensThatRunAClock) {
    const auto jump = [](int id) { return [id](Driver& game) { game.jump(id); }; };
    const ScreenWithAClock screens[] = {
        {"summon", jump(JUMP_TYPE_CALL)},
        {"war god", jump(JUMP_TYPE_WUSHEN_LAYER)},
        {"skills", [](Driver&) { routes::hero::openHeroGrowth(LEAD, HERO_PAGE_SKILLS); }},
        {"talisman store", [](Driver& game) { game.openRetired("hufu_store"); }},
    };
    game.login();
    for (const auto& [name, open] : screens) {
        open(game);
        game.wait(1);
        // A question, on a cover that dims the game as it does over a dialog that dims it.
        helper::Dialog::ShowDouble("Chúa công có muốn rời đi không?", {}, {});
        auto& cover = *game.find<Cover>("TipDialog.cover");
        cover.setBackGroundColor(colors::black.withAlpha(Cover::defaultOpacity));
        std::size_t cut = 0;
        for (const Size size : game.lookedSizes) {
            game.resize(size);
            game.wait(0.1);
            for (const Text* words : wordsCutBeside(cover)) {
                ++cut;
                EXPECT_EQ(seenOpacity(*words), 0) << name << ": " << words->getString() << " at " << size.width;
            }
        }
        EXPECT_GT(cut, 0) << name << ": the dialog's frame cuts no words of the screen";
        game.look(fmt::format("dialog_covers/{}", name));
        cover.getParent()->removeFromParent();
        game.resize(game.lookedSizes.front());
        helper::UIManager::cleanToMain();
        game.wait(0.5);
    }
}

}  // namespace
