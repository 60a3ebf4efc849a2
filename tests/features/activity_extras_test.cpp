/*
 * Plays the gift code page, the hero collection and the seven-day hero as a logged-in player, and
 * compares what the screen shows with the player's records and the local server's counts. The
 * pages are opened through routes::activity or by tapping, and those opened by route get half a
 * second before they are used. What has to be in place at login, such as the age of the role, is
 * edited on the server beforehand.
 */
#include "base/bitmap.h"
#include "base/text.h"
#include "engine/art/art.h"
#include "engine/director.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/text.h"
#include "features/festival/seven_days_layer.h"
#include "host/native_functions.h"
#include "localserver/role.h"
#include "localserver/session.h"
#include "player/base.h"
#include "player/game_item.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/server_age.h"

namespace {

class ActivityExtras : public GameTest {
protected:
    using GameTest::GameTest;
};

// The host answers at once; a code typed after blanks goes without them.
TEST_F(ActivityExtras, AGiftCodeGoesToTheHostWithoutItsLeadingBlanksAndItsAnswerIsShown) {
    game.login();
    std::vector<std::string> sent;
    std::string answer = "200";
    // Stands in for the host's function. It holds answer by reference, so assigning a new answer
    // later changes the next reply without installing it again.
    NativeFunctions().requestReddeem = [&](const std::string& uin, const std::string& code) {
        EXPECT_EQ(uin, std::to_string(qxdata::Base().getUin()));
        sent.push_back(code);
        return answer;
    };
    routes::activity::openActivityPage("Redeem");
    game.wait(0.5);
    game.look("activity/redeem");
    // The box is still empty here and holds only blanks at the next tap; neither try may reach the
    // host.
    game.tap("btn_ok");
    game.find<EditBox>("editbox")->setText("   ");
    game.tap("btn_ok");
    EXPECT_TRUE(sent.empty());
    game.find<EditBox>("editbox")->setText("  ABC123");
    game.tap("btn_ok");
    EXPECT_EQ(sent, std::vector<std::string>{"ABC123"});
    // Only the code that is sent loses its blanks; the box keeps what was typed.
    EXPECT_EQ(game.find<EditBox>("editbox")->getText(), "  ABC123");
    // A known code such as "0" is shown as the text under its redeem_tip_ key, while an answer in
    // words, as further down, is shown as it stands.
    answer = "0";
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("redeem_tip_0")));
    game.tap("Button_3");
    answer = "Mã đã hết hạn";
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows("Mã đã hết hạn"));
}

// The sample code's sweep tokens are the server's gift: the bag that the client shows is the one the server keeps.
TEST_F(ActivityExtras, TheSampleGiftCodeIsGrantedByTheServerOnceAndTheClientAgrees) {
    game.login();
    constexpr ItemTriple sweepTokens{16, 1009, 0};
    const std::int64_t before = getPropNumber(sweepTokens);
    // Client and server must agree before the code is used, or equal counts afterwards would say
    // nothing about the grant.
    ASSERT_EQ(server.count(sweepTokens.type, sweepTokens.id), before);
    routes::activity::openActivityPage("Redeem");
    game.wait(0.5);
    game.find<EditBox>("editbox")->setText("TANTHU2026");
    game.tap("btn_ok");
    EXPECT_EQ(getPropNumber(sweepTokens), before + 10);
    EXPECT_EQ(server.count(sweepTokens.type, sweepTokens.id), before + 10);
    game.wait(3);
    // The box still holds the same code, so this is its second use: a tip is the answer, and
    // neither count moves.
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("redeem_tip_2")));
    EXPECT_EQ(getPropNumber(sweepTokens), before + 10);
    EXPECT_EQ(server.count(sweepTokens.type, sweepTokens.id), before + 10);
    game.wait(3);
    game.find<EditBox>("editbox")->setText("NOSUCHCODE");
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("redeem_tip_1")));
    EXPECT_EQ(server.count(sweepTokens.type, sweepTokens.id), before + 10);
}

TEST_F(ActivityExtras, TheHeroCollectionShowsActivityNineWhateverIdOpensIt) {
    game.login();
    routes::activity::openActivity(HERO_RECRUIT_ACTIVITY_ID);
    game.wait(0.5);
    game.look("activity/hero_collection");
    // Without a visible row, sees() would be false for every button, and tiers already reached
    // would pass unnoticed.
    ASSERT_TRUE(game.sees("row1"));
    const auto record = qxdata::Base().findActivityInfo(HERO_RECRUIT_ACTIVITY_ID);
    ASSERT_TRUE(record);
    for (int tier = 1; tier <= std::ssize(hero_achieve_xml_data()); ++tier) {
        // The bitmap is read from its right end: tier 1 is character 63, tier 2 character 62. The
        // index holds for tiers 1 to 64. A recruit button is expected exactly where the character
        // is not '1'.
        const bool reached = record->m_strCompleteBitmap[64 - tier] == '1';
        EXPECT_EQ(game.sees("row" + std::to_string(tier) + ".m_BtnRecruit"), !reached) << tier;
    }
}

// A recruited hero's reward is given once; the row's seal then stands in its claim button's place, as wide as the
// button, and says "Đã nhận" as large as the row names its hero.
TEST_F(ActivityExtras, ARecruitedHerosRewardIsTakenUnderASealAsLargeAsItsName) {
    game.login();
    routes::activity::openActivity(HERO_RECRUIT_ACTIVITY_ID);
    game.wait(0.5);
    const auto claimable = [&](int tier) { return game.sees("row" + std::to_string(tier) + ".m_BtnReceive"); };
    int tier = 1;
    while (tier <= std::ssize(hero_achieve_xml_data()) && !claimable(tier)) ++tier;
    // The search ends one past the last tier when nothing can be claimed; stopping here keeps the
    // table lookup below in range.
    ASSERT_TRUE(claimable(tier)) << "no row to claim";
    const std::string row = "row" + std::to_string(tier);
    const ItemTriple& reward = hero_achieve_xml_data().at(tier - 1).reward;
    const std::int64_t held = server.count(reward.type, reward.id);
    // Measured before the tap, because the button is gone once the reward is taken.
    const double buttonWidth = game.find<Node>(row + ".m_BtnReceive")->worldBox().width;
    game.tap(row + ".m_BtnReceive");
    game.wait(1);
    EXPECT_EQ(server.count(reward.type, reward.id), held + reward.amount);
    ASSERT_TRUE(game.sees(row + ".m_ImgReceived"));
    EXPECT_FALSE(game.sees(row + ".m_BtnReceive"));
    const auto* seal = game.find<Node>(row + ".m_ImgReceived");
    const std::string picture = seal->shownPictures().at(0);
    // Turns sizes in the picture into sizes on screen: a picture 60 high drawn 30 high has a scale
    // of 0.5, so words 40 high in it count as 20 against the name's font size. wordsSize is given
    // the scale in pixels, hence the factor pixelsPerPoint.
    const double scale = seal->worldBox().height / art::describe(picture).height;
    const auto words = art::wordsSize(picture, static_cast<float>(scale * director::pixelsPerPoint()));
    ASSERT_TRUE(words);
    EXPECT_GE(seal->worldBox().width, buttonWidth);
    EXPECT_GE(*words * scale, game.find<Text>(row + ".m_TxtName")->getFontSize()) << *words * scale;
}

// The seventh day's login gives 50 souls of the featured hero.
TEST_F(ActivityExtras, TheSevenDayHeroCountsTheSoulsOfTheRewardsTaken) {
    // A role made six days ago is in its seventh day, as the day it was made counts as the first.
    // The edit comes before the login so that the client starts with it.
    server.edit([](localserver::Session& s) { s.role().createTime = s.now() - 6 * SECONDS_PER_DAY; });
    game.login();
    game.tap("btn_sevenday");
    game.tap("m_BtnHero");
    game.look("activity/seven_day_hero");
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "0/170");
    const auto record = qxdata::Base().findActivityInfo(SEVEN_DAY_LOGIN_LIST_ID);
    ASSERT_TRUE(record);
    // Marks the seventh day as taken in the client's record only. No reply arrives to refresh the
    // panel, so the next line does it by hand.
    setTier(record->m_strActiveBitmap, 7);
    routes::activity::updateSevendayHeroSouls(getDialog<SevendayLayer>()->getPanelByName("center"));
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "50/170");
    game.tap("m_PlClose");
    EXPECT_FALSE(game.sees("m_TxtSoulNum"));
    game.tap("m_BtnHero");
    // Opened again, the dialog counts afresh from the record: still 50, neither lost nor added
    // twice.
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "50/170");
}

}  // namespace
