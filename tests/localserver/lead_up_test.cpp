#include "base/bitmap.h"
#include "base/item_type.h"
#include "localserver/connection.h"
#include "localserver/heroes.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "localserver/sign_in.h"
#include "localserver/summon.h"
#include "localserver/user_info.h"
#include "support/fresh_state.h"
#include "tables/items.h"
#include "tables/settings.h"
#include "tables/stages.h"
#include "tables/summons.h"

using namespace localserver;

namespace {

constexpr int STARTING_GOLD = 10'000;

// A new role led to the start of a chapter of the main line, every stage before it won.
class LeadUp : public WithTables {
protected:
    struct Purse {
        std::int64_t gold = 0, energy = 0, wines = 0;
        std::int64_t diamonds = 0;
        int diamondDraws = 0, heroes = 0;  // the heroes fielded in the battle team
        std::int64_t summonedSouls = 0;    // the shards of the diamond summon's heroes held
        std::vector<int> daysSigned;       // of this month's calendar
        int today = 0;
        int roleDay = 0, serverDay = 0;  // counted from the role's making and the server's opening, the first 1
        LineUp battleTeam{}, arenaTeam{};
    };

    Purse standAtTheStartOf(int chapter, TeamGrowth growth) {
        Server server(ServerOptions{});
        Connection connection(server);
        Purse purse;
        connection.transact([&](Session& s) {
            s.createRole("Tử Long", true);
            leadUpTo(s, statusPastTheTutorial(), firstStageOf(chapter) - 1, growth);
            purse = {
                s.count(ITEM_GOLD),
                s.count(ITEM_ENERGY),
                heroWinesHeld(s),
                s.count(ITEM_DIAMOND),
                s.data<SummonLedger>().counters[SUMMON_DIAMOND_ONE].totalDraws,
                static_cast<int>(std::ranges::count_if(s.read<LineUps>().land, [](int card) { return card != 0; })),
                summonedSoulsHeld(s)};
            purse.today = timestampToServerDateTime(s.now()).day;
            const RoleCalendar calendar = calendarOf(s);
            purse.roleDay = calendar.roleDay();
            purse.serverDay = getGapDayBetwenCurTime(calendar.openTime, calendar.now);
            purse.battleTeam = s.read<LineUps>().land;
            purse.arenaTeam = s.read<LineUps>().others.arenaAttack;
            const std::string& signs = s.read<SignInBook>().status;
            for (int day = 1; day <= SIGN_STATUS_LENGTH && !signs.empty(); ++day)
                if (getBitMapStatusByIndex(signs, signFlagIndex(day)) != 0) purse.daysSigned.push_back(day);
        });
        return purse;
    }

    static std::int64_t heroWinesHeld(Session& s) {
        std::int64_t held = 0;
        for (const auto& [id, wine] : itemTables().exp_drink_xml.items)
            if (wine.target == ExpDrink::Target::Hero) held += s.count(ITEM_EXP_DRINK, id);
        return held;
    }

    static std::int64_t summonedSoulsHeld(Session& s) {
        std::int64_t held = 0;
        for (const auto& tab : get_draw_preview_data().at(PREVIEW_DIAMOND).data) {
            for (const DrawPreviewRow& row : tab)
                if (row.sign_in_reward_type == ITEM_HERO_SOUL) held += s.count(ITEM_HERO_SOUL, row.sign_in_reward_id);
        }
        return held;
    }

    static int firstStageOf(int chapter) { return getLevelsByChapter(chapter)->begin()->first; }

    // What the monsters of the stages before the chapter's drop, one win each.
    static std::int64_t monstersGoldBefore(int chapter) {
        std::int64_t gold = 0;
        for (int id = 1; id < firstStageOf(chapter); ++id) {
            if (const auto stage = level_xml_data(id); stage && getChapterIDByLevel(id) != 0)
                gold += stage->monster_gold;
        }
        return gold;
    }
};

constexpr std::array CHAPTERS{4, 8, 14, 21};

// A player who never set his arena team fights there with his battle team, the heroes that his draws brought included.
TEST_F(LeadUp, TheArenaTeamIsTheBattleTeam) {
    const Purse purse = standAtTheStartOf(8, TeamGrowth::KeptUp);
    EXPECT_GT(purse.heroes, 1);
    EXPECT_EQ(purse.arenaTeam, purse.battleTeam);
}

// Each win brought its monsters' gold, which stays in the purse of a player who bought nothing with it.
TEST_F(LeadUp, EachWinBringsItsMonstersGold) {
    for (const int chapter : CHAPTERS) {
        const Purse purse = standAtTheStartOf(chapter, TeamGrowth::LessonsOnly);
        EXPECT_GE(purse.gold, STARTING_GOLD + monstersGoldBefore(chapter)) << "chapter " << chapter;
    }
}

// A player who kept up bought his heroes' colours and stars with that gold, drank the wines that his wins dropped (what
// is left came with his draws, beyond his heroes' level limit), and spent the energy of his level-ups on the fights
// beside the campaign that grew his team: he comes to the chapter with it full, not with thousands.
TEST_F(LeadUp, AKeptUpTeamWasBoughtAndItsPlayerComesWithFullEnergy) {
    for (const int chapter : CHAPTERS) {
        const Purse lessonsOnly = standAtTheStartOf(chapter, TeamGrowth::LessonsOnly);
        const Purse keptUp = standAtTheStartOf(chapter, TeamGrowth::KeptUp);
        EXPECT_LT(keptUp.gold, lessonsOnly.gold) << "chapter " << chapter;
        EXPECT_EQ(keptUp.energy, tables::_defaultconfig().config.energy) << "chapter " << chapter;
        const int draws = keptUp.diamondDraws - lessonsOnly.diamondDraws;
        EXPECT_LE(keptUp.wines, draws * tables::_mall(SUMMON_DIAMOND_ONE)->buy_item.amount) << "chapter " << chapter;
    }
}

// Past the rises, a player who kept up kept back of his wins' gold what his lead's next colour costs: 50,000 for the
// sixth, 140,000 for the ninth, 400,000 for the thirteenth (his team then wears the chapter's colours five, eight and
// twelve). What the rises took beyond it came from beside the campaign.
TEST_F(LeadUp, AKeptUpPlayerKeepsTheGoldOfHisNextColour) {
    constexpr std::array<std::pair<int, std::int64_t>, 3> NEXT_COLOURS_GOLD{
        {{8, 50'000}, {14, 140'000}, {21, 400'000}}};
    for (const auto& [chapter, nextColour] : NEXT_COLOURS_GOLD) {
        const Purse lessonsOnly = standAtTheStartOf(chapter, TeamGrowth::LessonsOnly);
        const Purse keptUp = standAtTheStartOf(chapter, TeamGrowth::KeptUp);
        EXPECT_GE(keptUp.gold, nextColour) << "chapter " << chapter;
        EXPECT_LT(keptUp.gold, lessonsOnly.gold - nextColour) << "chapter " << chapter;
    }
}

// The heroes that the kept-up growth adds came from the single diamond draws up to each sure one, paid as the summon
// takes them: the day's free draw, then tokens, then diamonds. The ordinary draws before each sure one brought what
// the summon rolled, two to five of an item of its pool, shards for about half of them, which the star rises of the
// fielded heroes use only in part.
TEST_F(LeadUp, AKeptUpPlayersNewHeroesWereDrawnAndPaidFor) {
    const SummonCommodity& draw = *tables::_mall(SUMMON_DIAMOND_ONE);
    for (const int chapter : {8, 21}) {
        const Purse lessonsOnly = standAtTheStartOf(chapter, TeamGrowth::LessonsOnly);
        const Purse keptUp = standAtTheStartOf(chapter, TeamGrowth::KeptUp);
        const int added = keptUp.heroes - lessonsOnly.heroes;
        ASSERT_GT(added, 0) << "chapter " << chapter;
        const int draws = keptUp.diamondDraws - lessonsOnly.diamondDraws;
        EXPECT_EQ(keptUp.diamondDraws % draw.break_even_interval, 0) << "chapter " << chapter;
        EXPECT_GE(draws, added * (draw.break_even_interval - 1)) << "chapter " << chapter;
        EXPECT_LT(keptUp.diamonds, lessonsOnly.diamonds) << "chapter " << chapter;
        EXPECT_GE(keptUp.summonedSouls - lessonsOnly.summonedSouls, draws - added) << "chapter " << chapter;
    }
}

// The draws took what the player held when his team needed a new hero; what his first clears, sign-ins and daily
// tasks brought after the last one he keeps, the more the further he has come since.
TEST_F(LeadUp, AKeptUpPlayerKeepsTheDiamondsThatCameAfterHisLastNewHero) {
    const Purse sooner = standAtTheStartOf(10, TeamGrowth::KeptUp);
    const Purse later = standAtTheStartOf(21, TeamGrowth::KeptUp);
    EXPECT_EQ(later.heroes, sooner.heroes);
    EXPECT_GT(sooner.diamonds, 0);
    EXPECT_GT(later.diamonds, sooner.diamonds);
}

// The campaign took the new player days, the last of them today: he signed in on each before it, which the month's
// calendar marks, and today's sign-in waits. The role was made on the first of them, on a server no younger.
TEST_F(LeadUp, ThePlayerSignedInOnTheDaysThatTheCampaignTook) {
    const Purse shortly = standAtTheStartOf(2, TeamGrowth::KeptUp);
    EXPECT_THAT(shortly.daysSigned, testing::IsEmpty());
    EXPECT_EQ(shortly.roleDay, 1);
    const Purse purse = standAtTheStartOf(21, TeamGrowth::KeptUp);
    ASSERT_GT(purse.today, 1) << "the calendar keeps this month's days only";
    ASSERT_THAT(purse.daysSigned, testing::Not(testing::IsEmpty()));
    EXPECT_EQ(purse.daysSigned.back(), purse.today - 1);
    EXPECT_EQ(purse.daysSigned.back() - purse.daysSigned.front() + 1, std::ssize(purse.daysSigned));
    EXPECT_EQ(purse.roleDay, purse.today - purse.daysSigned.front() + 1);
    EXPECT_GE(purse.serverDay, purse.roleDay);
}

}  // namespace
