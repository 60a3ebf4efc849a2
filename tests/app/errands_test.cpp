#include "driver/errands.h"

#include <ostream>
#include <set>
#include <string>

#include "driver/driver.h"
#include "driver/screen_coverage.h"
#include "engine/director.h"
#include "support/game_test.h"

// Names an errand in a test's name and messages by its screen.
void PrintTo(const Errand& errand, std::ostream* out) { *out << errand.screen; }

namespace {

class Errands : public GameTest, public testing::WithParamInterface<Errand> {
protected:
    Errands() : GameTest(std::string(GetParam().account)) {}
};

// A renamed button or a moved screen would leave the monkey short of the screen without a word, so each way is walked.
TEST_P(Errands, EachLeadsItsAccountToItsScreen) {
    const Errand& errand = GetParam();
    ASSERT_TRUE(listedScreenNames().contains(std::string(errand.screen)));
    std::set<std::string> shown;
    game.afterEachFrame = [&shown] { addShownScreens(*director::runningScene(), shown); };
    game.login();
    EXPECT_EQ(runErrand(game, errand), "");
    EXPECT_TRUE(shown.contains(std::string(errand.screen))) << testing::PrintToString(shown);
    game.afterEachFrame = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Ways, Errands, testing::ValuesIn(errands().begin(), errands().end()),
                         [](const auto& info) { return std::string(info.param.screen); });

using FairErrand = GameTest;

// A new day deals a new run without a team: the errand drafts one from the challenge hall and fights to the run's end.
TEST_F(FairErrand, EndsANewDaysRunFromItsDraft) {
    game.login();
    skipToNextDay();
    std::set<std::string> shown;
    game.afterEachFrame = [&shown] { addShownScreens(*director::runningScene(), shown); };
    EXPECT_EQ(runErrand(game, *errandTo("FairPvpNotice")), "");
    EXPECT_TRUE(shown.contains("FairChallengerLayer"));
    EXPECT_TRUE(shown.contains("FairPvpNotice"));
    game.afterEachFrame = nullptr;
}

using AdventureErrands = GameTest;

// The errands to the adventure's events walk the same board in turn, as the monkey takes them in one run: each must
// lead to its own event after those before it have ended some events and left others open, and on their way they show
// every event that they end.
TEST_F(AdventureErrands, EachLeadsToItsEventAfterThoseBeforeItWalkedTheBoard) {
    game.login();
    std::set<std::string> shown, everShown;
    game.afterEachFrame = [&shown] { addShownScreens(*director::runningScene(), shown); };
    for (const Errand& errand : errands()) {
        if (!errand.screen.starts_with("QiYu")) continue;
        shown.clear();
        EXPECT_EQ(runErrand(game, errand), "") << errand.screen;
        EXPECT_TRUE(shown.contains(std::string(errand.screen))) << errand.screen << testing::PrintToString(shown);
        everShown.insert(shown.begin(), shown.end());
    }
    game.afterEachFrame = nullptr;
    for (const char* passed : {"QiYuMainLayer", "QiYu_ZhiYuZhiQuan", "QiYu_ZhanZhengTuTeng", "QiYu_ShenMiMuBei",
                               "QiYu_CangBaoSuiPian", "QiYu_ZhongJiBaoZang", "QiYu_MingYun", "QiYu_JiaoYiSuo",
                               "QiYu_BaoZangShouWei", "QiYu_JingJieGanWu", "QiYu_RongLianLuMain", "QiYu_RongLianLuSub"})
        EXPECT_TRUE(everShown.contains(passed)) << passed;
}

}  // namespace
