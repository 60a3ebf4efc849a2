#pragma once

#include <variant>

#include "tables/activity_window.h"
#include "tables/items.h"

// An allowance that each active monthly card adds to.
struct CardAllowance {
    int base = 0, ordinary = 0, supreme = 0, silver = 0, gold = 0;
    FIELDS(base, ordinary, supreme, silver, gold)

    // `isActive` is asked with each card's deposit index.
    int total(bool (*isActive)(int card)) const;
};

struct BankSettings {
    CardAllowance capacity;
    int next_refreshtime = 0;  // hours in a price period
    FIELDS(group(capacity, "default_capacity", "month_card_add_capacity", "quarter_card_add_capacity",
                 "silver_month_card_add_capacity", "gold_month_card_add_capacity"),
           next_refreshtime)
};

struct WeekdayBuffs {
    struct Buff {
        int type = 0;      // a DailyBuffKind
        double value = 0;  // a factor
        FIELDS(type, value)
    };

    std::vector<Buff> buffs;
    int jump_to = 0;
    FIELDS(columns(buffs, "type_#", "value_#").upTo(10), jump_to)
};

struct GameCycle {
    std::string start_datetime;
    int still_day = 0, stop_day = 0;
    FIELDS(start_datetime, still_day, stop_day)
};

struct LanternSettings : GameCycle {
    std::vector<int> openHours;
    CardAllowance bets;
    FIELDS(inlined(static_cast<GameCycle&>(*this)), columns(openHours, "open_hour_#").upTo(10),
           group(bets, "default_amount", "month_card_add_amount", "quarter_card_add_amount",
                 "silver_month_card_add_amount", "gold_month_card_add_amount"))
};

struct LanternPrize {
    ItemTriples bonuses;
    std::string send, title, content;  // the prize mail
    FIELDS(columns(bonuses, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_count_#").upTo(3), send, title, content)

    void afterDecode();
};

struct TurnCardPrize {
    ItemTriple bonus;
    FIELDS(group(bonus, "bonus_item_type", "bonus_item_id", "bonus_item_count"))
};

struct RecommendedLineup {
    // A card id, or the label of a hero who is not released yet.
    using Member = std::variant<int, std::string>;

    int id = 0;    // the row's position
    int type = 0;  // the tab
    std::string name, difficulty, instructions;
    int star_level = 0;
    bool isopen = false;
    std::vector<Member> heroids;
    ItemTriples items;
    FIELDS(type, name, difficulty, instructions, star_level, isopen, columns(heroids, "heroid_#").upTo(5),
           columns(items, "reward_item_type_#", "reward_item_id_#", "reward_item_count_#").upTo(10))
};

struct BuyBackOffer {
    int back_type = 0;  // a BuyBackKind
    std::string name, desc;
    int max_count = 0, price = 0;
    FIELDS(back_type, name, desc, max_count, price)
};

struct BonusPeriod {
    std::string start_date, end_date;
    FIELDS(start_date, end_date)
};

struct RedEnvelopeKind {
    std::string image;  // "images/item/" + image + ".png"
    FIELDS(image)
};

struct FeatureSettings {
    BankSettings bank;
    std::map<int, WeekdayBuffs> weekly_cycle;  // 0 is Sunday
    struct {
        LanternSettings info;
        std::map<int, LanternPrize> award;  // 0 for all colours guessed, up to 3 for none
        FIELDS(info, award)
    } multicolor_lantern;
    struct {
        GameCycle info;
        std::map<int, TurnCardPrize> award;  // by matched pairs
        FIELDS(info, award)
    } happy_turn_card;
    std::vector<RecommendedLineup> recommended_lineup;
    std::vector<BuyBackOffer> buyback;
    std::map<int, BonusPeriod> activity_time;  // by SystemActivityPeriod
    std::map<int, RedEnvelopeKind> red_bag;
    FIELDS(bank, weekly_cycle, multicolor_lantern, happy_turn_card, recommended_lineup, buyback, activity_time, red_bag)
};

struct PosterRow {
    std::string name;  // "images/Poster/" + name
    ActivityWindow window;
    int hide_type = 0;  // 1: only until the first payment
    FIELDS(name, inlined(window), hide_type)
};

struct PosterTable {
    struct {
        int min_level = 0;
        FIELDS(min_level)
    } desc;
    std::vector<PosterRow> data;
    FIELDS(desc, data)
};

struct QuizQuestion {
    std::string title;
    std::vector<std::string> answers;  // the first is the right one
    FIELDS(title, columns(answers, "answer_#").upTo(4))
};

struct SmallFeatureTables {
    struct {
        FeatureSettings root;
        FIELDS(root)
    } award_xml;
    struct {
        PosterTable poster;
        FIELDS(poster)
    } poster_xml;
    struct {
        std::map<int, QuizQuestion> question;
        FIELDS(question)
    } question_xml;
    FIELDS(award_xml, poster_xml, question_xml)
};

const SmallFeatureTables& smallFeatureTables();
const FeatureSettings& featureSettings();

int getBankRefreshTime();
const std::map<int, WeekdayBuffs>& getDailyBuffData();
inline constexpr int DAYS_WITHOUT_BUFFS = 7;  // a server's first week
// The factor of a DailyBuffKind on a weekday (1 is Sunday); 0 when it has none.
double dailyBuffOn(int weekday, int serverOpenDay, int kind);
const std::map<int, LanternPrize>& getMulticolorLanternAward();
const std::map<int, TurnCardPrize>& getTurnCardAward();
// Copies with their ids, in which the player's own lead hero stands for hero 10.
std::vector<RecommendedLineup> getRecommendedLineup(bool leadIsMale);
const std::vector<BuyBackOffer>& getBuyBackData();
const std::map<int, BonusPeriod>& getAwardActivityTime();
const std::map<int, RedEnvelopeKind>& getAwardRedBagInfo();

const PosterTable& get_poster_data();
Record<QuizQuestion> getQuestion(int index);
