/*
 * Loads the tables of several small features and answers queries on buffs, prizes, lineups,
 * posters and quiz questions. Posters and questions have tables of their own; the other queries go
 * through featureSettings to the root record of award_xml. Lineups are handed out as adjusted
 * copies, so the loaded rows stay unchanged.
 */
#include "tables/small_features.h"

#include <algorithm>

#include "base/game_constants.h"
#include "tables/read_area.h"

void tables::readSmallFeatureTables(TableSet& set) { readArea<SmallFeatureTables>(set); }
const SmallFeatureTables& smallFeatureTables() { return tables::area<SmallFeatureTables>(); }
const FeatureSettings& featureSettings() { return smallFeatureTables().award_xml.root; }

int CardAllowance::total(bool (*isActive)(int card)) const {
    // A bool multiplies as 0 or 1: base 5, ordinary 3 and gold 2 with only gold active give 7.
    return base + ordinary * isActive(monthly_card_ordinary) + supreme * isActive(monthly_card_supreme) +
           silver * isActive(monthly_card_silver) + gold * isActive(monthly_card_gold);
}

void LanternPrize::afterDecode() {
    // Dropping the entries with id 0 moves later ones up, so a list position may differ from its
    // column number.
    std::erase_if(bonuses, [](const ItemTriple& bonus) { return bonus.id == 0; });
}

int getBankRefreshTime() { return featureSettings().bank.next_refreshtime; }
const std::map<int, WeekdayBuffs>& getDailyBuffData() { return featureSettings().weekly_cycle; }
const std::map<int, LanternPrize>& getMulticolorLanternAward() { return featureSettings().multicolor_lantern.award; }
const std::map<int, TurnCardPrize>& getTurnCardAward() { return featureSettings().happy_turn_card.award; }

double dailyBuffOn(int weekday, int serverOpenDay, int kind) {
    // Weekdays count from 1 but rows from 0, so Wednesday, 4, reads row 3.
    const auto day = lookup(getDailyBuffData(), weekday - 1);
    // Day 7 still gives 0; day 8 is the first with buffs.
    if (serverOpenDay <= DAYS_WITHOUT_BUFFS || !day) return 0;
    const auto buff = findFirst(day->buffs, [kind](const WeekdayBuffs::Buff& row) { return row.type == kind; });
    return buff ? buff->value : 0;
}

std::vector<RecommendedLineup> getRecommendedLineup(bool leadIsMale) {
    const RecommendedLineup::Member maleLead = 10;
    const RecommendedLineup::Member femaleLead = 11;
    std::vector<RecommendedLineup> lineups = featureSettings().recommended_lineup;
    for (int position = 0; RecommendedLineup & lineup : lineups) {
        lineup.id = ++position;
        // Only a member holding the number 10 matches; a text label is another variant alternative
        // and stays.
        if (!leadIsMale) std::ranges::replace(lineup.heroids, maleLead, femaleLead);
    }
    return lineups;
}

const std::vector<BuyBackOffer>& getBuyBackData() { return featureSettings().buyback; }
const std::map<int, BonusPeriod>& getAwardActivityTime() { return featureSettings().activity_time; }
const std::map<int, RedEnvelopeKind>& getAwardRedBagInfo() { return featureSettings().red_bag; }

const PosterTable& get_poster_data() { return smallFeatureTables().poster_xml.poster; }
Record<QuizQuestion> getQuestion(int index) { return lookup(smallFeatureTables().question_xml.question, index); }
