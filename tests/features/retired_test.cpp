#include "routes/retired.h"
#include "features/retired/hero_card.h"
#include "features/retired/hufu_layer.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/market_models.h"
#include "player/teams.h"
#include "protocol/hero_roster.h"
#include "protocol/refresh_token.h"
#include "protocol/teams.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Retired : public GameTest {
protected:
    Retired() { game.login(); }

    // The first card shown in that state, other than the lead hero's.
    const HeroCardData& cardIn(std::string_view state) const {
        for (const HeroCard* card : game.findAll<HeroCard>()) {
            const HeroCardData& data = card->getData();
            if (data.state == state && data.id != qxdata::Heros().getMainID()) return data;
        }
        throw std::runtime_error("no card is " + std::string(state));
    }
};

TEST_F(Retired, TheCatalogueListsEveryEntryAndEachOpensByName) {
    game.openRetired("catalogue");
    game.look("retired_catalogue");
    for (const std::string_view name : routes::retired::entryNames()) {
        helper::UIManager::cleanToMain();
        game.openRetired(name);
        game.look("retired_" + std::string(name));
    }
    EXPECT_FALSE(routes::retired::openEntry("no_such_screen"));
}

TEST_F(Retired, ACardStatesItsPlaceInTheLandTeamWithTheFifthSlotCountingAsIn) {
    struct Case {
        int level;
        std::optional<int> teamPos;
        std::string_view state;
    };
    for (const Case& row : {Case{0, std::nullopt, "recruit"}, Case{0, 2, "recruit"}, Case{12, std::nullopt, "down"},
                            Case{12, 1, "up"}, Case{12, 5, "up"}}) {
        EXPECT_EQ(heroCardState(row.level, row.teamPos), row.state) << row.level << " " << row.teamPos.value_or(0);
    }
}

TEST_F(Retired, TheHeroInTheFifthSlotLeavesTheTeamWithTheWarGodKept) {
    const LineUp land = qxdata::Teams().getLand();
    ASSERT_NE(land[4], 0);
    game.openRetired("hero_cards");
    game.tap("hero_up_" + std::to_string(land[4]));
    const auto sent = server.sent<ChangeLandTeamMember>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_THAT(sent[0].team, ElementsAre(land[0], land[1], land[2], land[3], 0));
    EXPECT_EQ(sent[0].warGodId, qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID);
    EXPECT_EQ(qxdata::Teams().getLand()[4], 0);
}

TEST_F(Retired, AFullTeamTakesNobodyInAndTheLeadHeroStays) {
    game.openRetired("hero_cards");
    game.tap("hero_down_" + std::to_string(cardIn("down").id));
    EXPECT_TRUE(game.shows(textByKey("team_tips_7")));
    game.tap("hero_up_" + std::to_string(qxdata::Heros().getMainID()));
    EXPECT_TRUE(game.shows(textByKey("team_tips_6")));
    EXPECT_THAT(server.sent<ChangeLandTeamMember>(), IsEmpty());
}

TEST_F(Retired, EnoughSoulsRecruitAndTooFewOnlyTellWhatIsMissing) {
    game.openRetired("hero_cards");
    std::vector<const HeroCardData*> recruits;
    for (const HeroCard* card : game.findAll<HeroCard>()) {
        if (card->getData().state == "recruit") recruits.push_back(&card->getData());
    }
    const auto enough = std::ranges::find(recruits, 0, &HeroCardData::isRecruit);
    const auto short_ = std::ranges::find(recruits, 1, &HeroCardData::isRecruit);
    ASSERT_NE(enough, recruits.end());
    ASSERT_NE(short_, recruits.end());
    EXPECT_EQ((*short_)->gray, 1);
    EXPECT_TRUE(game.shows(fmt::format("{}/{}", (*short_)->soul, (*short_)->needSoul)));
    const int enoughId = (*enough)->id;
    game.tap("hero_recruit_" + std::to_string((*short_)->id));
    EXPECT_TRUE(game.shows(textByKey("team_tips_5")));
    game.tap("hero_recruit_" + std::to_string(enoughId));
    const auto sent = server.sent<CombineCardSoul>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].cardId, enoughId);
    EXPECT_TRUE(qxdata::Heros().isHeroGet(enoughId));
}

TEST_F(Retired, AGoodsBoughtInTheOldStoreIsAddedOnceAndCovered) {
    game.openRetired("hufu_store");
    const auto* store = game.find<HufuLayer>("popup_layer");
    const auto goods = game.find<HufuStoreGoods>("goods_1")->goods();
    const std::int64_t before = getPropNumber(goods.type, goods.id);
    const std::int64_t hufu = qxdata::Currency().getHufu();
    const std::int64_t price = game.find<HufuStoreGoods>("goods_1")->getPrice();
    game.tap("goods_1.bg");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(goods.type, goods.id), before + goods.amount);
    EXPECT_EQ(qxdata::Currency().getHufu(), hufu - price);
    EXPECT_TRUE(game.shows(game.find<HufuStoreGoods>("goods_1")->getName()));
    EXPECT_TRUE(game.sees("popup_layer.ScrollView_32.cover"));
    EXPECT_EQ(store->getTimes(), 0);
}

TEST_F(Retired, TheOldStoreRefreshIsPricedByItsCountAndFreesEveryTile) {
    addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, 1000);
    game.openRetired("hufu_store");
    game.tap("goods_1.bg");
    game.tap("Button_3");
    game.tap("btn_ok");
    auto* store = game.find<HufuLayer>("popup_layer");
    const auto& costs = hufu_store_xml_data().costs;
    for (std::size_t done = 0; done <= costs.size(); ++done) {
        const std::int64_t tokens = getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID);
        const std::int64_t price = store->refreshPrice();
        EXPECT_EQ(price, costs[std::min(done, costs.size() - 1)].cost.amount) << done;
        game.tap("popup_layer.Button_24");
        game.tap("Button_3");
        EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), tokens - price) << done;
        EXPECT_FALSE(game.sees("popup_layer.ScrollView_32.cover"));
    }
    EXPECT_EQ(store->getTimes(), static_cast<int>(costs.size()) - 1);
    EXPECT_EQ(MarketModel().getHufuRefreshTimes(), static_cast<int>(costs.size()) + 1);
}

}  // namespace
