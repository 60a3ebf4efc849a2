#include <set>
#include <span>
#include <type_traits>
#include <utility>

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/collections.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "localserver/user_info.h"
#include "tables/activity/pay_events.h"
#include "tables/bonds.h"
#include "tables/equipment.h"
#include "tables/gems.h"
#include "tables/guidance.h"
#include "tables/hero_character.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "tables/settings.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "tables/tactics.h"
#include "tables/war_gods.h"

// The mid-game account: something of everything, and room to grow in every direction. A stocked one, for tests,
// holds plenty of every box and token.
namespace localserver {
namespace {

struct HeroGrowth {
    int card, level, color, star, souls;
    int equipStar, gemLevel;
};

// The first of them, a team's worth, are the battle team.
constexpr std::array<HeroGrowth, 20> HEROES{{
    {10, 60, 11, 5, 60, 7, 3}, {12, 58, 11, 5, 160, 7, 3}, {23, 57, 10, 4, 40, 4, 2}, {30, 56, 10, 4, 120, 3, 2},
    {35, 55, 9, 4, 20, 2, 2},  {24, 50, 9, 4, 10, 2, 1},   {29, 48, 8, 3, 70, 2, 1},  {31, 45, 8, 3, 0, 1, 1},
    {32, 42, 7, 3, 25, 1, 0},  {37, 40, 7, 3, 5, 1, 0},    {26, 38, 6, 3, 50, 1, 0},  {36, 35, 6, 3, 0, 1, 0},
    {20, 30, 5, 3, 15, 1, 0},  {15, 30, 5, 7, 80, 1, 0},   {27, 25, 4, 2, 30, 1, 0},  {39, 20, 3, 2, 8, 1, 0},
    {13, 15, 3, 2, 45, 1, 0},  {14, 10, 2, 1, 12, 1, 0},   {16, 5, 1, 1, 3, 1, 0},    {17, 1, 1, 1, 0, 1, 0},
}};

std::span<const HeroGrowth, TEAM_SIZE> battleTeam() { return std::span(HEROES).first<TEAM_SIZE>(); }

struct Personalities {
    int card;
    std::array<CharacterSlot, 3> slots;  // kind and grade; an empty slot has kind 0
};

// What his wishes have left on the heroes he uses most; those below level 30 have none yet.
constexpr std::array<Personalities, 13> PERSONALITIES{{
    {12, {{{17, 3}, {10, 2}, {7, 1}}}},
    {23, {{{20, 2}, {2, 2}, {11, 1}}}},
    {30, {{{21, 3}, {3, 1}}}},
    {35, {{{13, 2}, {16, 1}}}},
    {24, {{{19, 2}, {1, 1}}}},
    {29, {{{14, 1}, {5, 1}}}},
    {31, {{{22, 2}}}},
    {32, {{{8, 1}, {24, 1}}}},
    {37, {{{4, 1}}}},
    {26, {{{18, 1}}}},
    {36, {{{6, 1}}}},
    {20, {{{9, 1}}}},
    {15, {{{12, 2}}}},
}};

struct PetGrowth {
    int pet, star, level, guardedHero;
};

constexpr std::array<PetGrowth, 5> PETS{{{6, 3, 30, 10}, {1, 2, 20, 12}, {2, 1, 14, 23}, {5, 0, 5, 0}, {4, 0, 1, 0}}};

constexpr int LAST_NORMAL_STAGE = 264;   // the fourth of chapter 14
constexpr int LAST_ELITE_STAGE = 10161;  // the first of chapter 9
constexpr int LAST_SETTLED_CHAPTER = 7;  // up to it every star is won and every reward taken
constexpr int FULL_STARS = 3;

void growHero(HeroRow& hero, const HeroGrowth& growth) {
    hero.m_iLevel = growth.level;
    hero.m_iColor = growth.color;
    hero.m_iStar = growth.star;
    hero.m_iHeroSoul = growth.souls;
    hero.m_iExp = tables::_card_exp(growth.level) * (10 + growth.card * 37 % 80) / 100;  // some way into the level
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        if (growth.color < card_skill_data(growth.card, slot)->skill_unlock_color) continue;
        hero.m_iCardSkillLevel[slot - 1] = std::max(1, growth.level - 5 * slot);
    }
    const int equipLevel = std::max(1, growth.level - 7);
    int ascend = 1;
    while (equip_level_limit(ascend)->level_limit < equipLevel) ++ascend;
    hero.m_iEquipmentLevel.fill(equipLevel);
    hero.m_iEquipmentColor.fill(ascend);
    hero.m_iEquipmentStar.fill(growth.equipStar);
    hero.m_iEquipGem.fill(growth.gemLevel);
}

void giveHeroes(Session& s) {
    for (const HeroGrowth& growth : HEROES) {
        s.grant({ITEM_HERO, growth.card, 1});
        growHero(recruitedHero(s, growth.card), growth);
    }
    HeroRow& lead = recruitedHero(s, leadCardOf(s));
    lead.m_strMysteryBitmap = "110";
    lead.m_iTrainAttr = {60, 20, 180, 15};
    lead.m_aCharacter = {{{1, 3}, {2, 2}, {5, 1}}};
    for (const auto& [card, slots] : PERSONALITIES)
        std::ranges::copy(slots, recruitedHero(s, card).m_aCharacter.begin());
    // The first can be recruited.
    s.grant({{ITEM_HERO_SOUL, 28, 60}, {ITEM_HERO_SOUL, 62, 35}, {ITEM_HERO_SOUL, 22, 12}});

    LineUps& teams = s.data<LineUps>();
    teams.land = teams.passKill = teams.others.arenaAttack = {10, 12, 23, 30, 35};
    teams.arenaChosen = teams.passKillChosen = true;
    teams.others.attack = {10, 12, 35, 24, 31};
    teams.others.defence = {23, 32, 36, 20, 13};
    teams.others.support = {30, 29, 37, 15, 39};
}

void givePets(Session& s) {
    auto& pets = s.data<PetHouse>().pets;
    for (const auto& [id, star, level, hero] : PETS) {
        const PetRecord& record = *getPetDataByID(id);
        const int slot = hero != 0 ? 1 : 0;
        pets[id] = {id, record.main.default_name, star, atPosition(record.leveldata, level)->exp_value, hero, slot};
        if (hero != 0) recruitedHero(s, hero).m_iPetID[0] = id;
    }
    pets[PETS.front().pet].m_iFollow = 1;
}

// Two of each kind, in mixed grades; the first two are worn.
void giveAmulets(Session& s) {
    constexpr std::array GRADES{4, 3, 5, 3, 2, 2, 1, 1};
    AmuletBox& box = s.data<AmuletBox>();
    for (int i = 0; i < std::ssize(GRADES); ++i) {
        const int grade = GRADES[i];
        const bool worn = i < 2;
        const OwnedAmulet& amulet = box.add({.m_iAmuletID = i % 4 + 1,
                                             .m_iPrefixID = 3 * i + 1,
                                             .m_iGradeID = grade,
                                             .m_iLevel = worn ? 6 : 1,
                                             .m_aDestinyAttr = {{i % 4 + 1, 20.0 * grade}, {}, {}},
                                             .m_iMaxSkillCount = grade - 1,
                                             .m_aSkillIDVec = {worn ? 6 + i : 0}});
        if (worn) recruitedHero(s, HEROES[i].card).m_aAmuletIDList[0] = amulet.m_iUniqueID;
    }
}

void giveWarGodsAndTitles(Session& s) {
    WarGods& gods = s.data<WarGods>();
    gods.open = {{1, warGodAt(1, 35)}, {2, warGodAt(2, 12)}};
    gods.inFight = 1;
    s.data<Titles>().honors = {{1002, {1002, HonorStatus::Unlocked, 0, {7}}},
                               {1011, {1011, HonorStatus::Worn, 0, {55}}}};
}

struct KeptKind {
    int id;
    std::int64_t amount;
};

// Of what he opens or spends the veteran keeps some of a few kinds; a stocked one holds the plenty of each.
struct Stock {
    std::int64_t plenty, kept;
    int keptKindsEvery = 1;            // he keeps some of one kind in so many, in the table's order
    std::span<const KeptKind> only{};  // or he keeps these kinds alone, so many of each
};

// What is left of the exchange items that he spends, gives away or trades as they come: a few of those he still
// gathers, a reset charm or two for a hero he may rebuild, and next festival's gift box. The tokens of the events that
// run now come with their events.
constexpr std::array<KeptKind, 13> EXCHANGE_ITEMS_LEFT{{{8000, 1},
                                                        {8002, 2},
                                                        {8006, 3},
                                                        {8053, 2},
                                                        {8054, 6},
                                                        {8058, 8},
                                                        {8061, 4},
                                                        {8064, 1},
                                                        {8069, 2},
                                                        {8080, 25},
                                                        {8113, 1},
                                                        {8135, 12},
                                                        {8163, 1}}};

// The drinks that the last wins brought and the last level-up left: more of the small ones than of the large.
constexpr std::array<KeptKind, 10> EXP_DRINKS_LEFT{
    {{2000, 24}, {2001, 15}, {2002, 8}, {2003, 4}, {2004, 2}, {2005, 1}, {2006, 18}, {2007, 9}, {2008, 4}, {2009, 1}}};

constexpr Stock GOLD_BRICKS{5, 2}, BOXES{12, 5, 6}, EXCHANGE_ITEMS{50, 0, 1, EXCHANGE_ITEMS_LEFT};
constexpr Stock EXP_DRINKS{99, 0, 1, EXP_DRINKS_LEFT};
constexpr Stock COLOUR_MATERIALS{40, 7}, ASCENT_MATERIALS{60, 8}, AWAKENING_MATERIALS{10, 2};
// Fragments of every other kind, of which a few make up the twenty that a piece takes.
constexpr Stock EQUIPMENT_FRAGMENTS{60, 21, 2};
// His purse pays for a few upgrades, and he has spent all but a few skill points.
constexpr Stock COINS{5'000'000, 300'000}, DIAMONDS{50'000, 2'800};
constexpr std::int64_t SKILL_POINTS_LEFT = 3;
// Fewer awakening stones and war god pills than any awakening or his war god's next training asks.
constexpr Stock AWAKENING_STONES{300, 4}, WAR_GOD_PILLS{300, 12};

std::int64_t keptOf(int id, const Stock& stock) {
    if (!stock.only.empty()) {
        const auto kind = std::ranges::find(stock.only, id, &KeptKind::id);
        return kind != stock.only.end() ? kind->amount : 0;
    }
    return stock.kept * (1 + id * 37 % 7) / 7;  // from a seventh of the kept amount to all of it
}

bool isItem(const ItemTriple& item, int type, int id) { return item.type == type && item.id == id; }

bool isTrainingPill(int type, int id) {
    return std::ranges::any_of(get_hero_train_data().kinds, [&](const auto& kind) {
        const HeroTrainDesc& training = kind.second.desc;
        return isItem(training.normal_consume, type, id) || isItem(training.advanced_consume, type, id);
    });
}

bool isPetTrainingItem(int type, int id) {
    return std::ranges::any_of(getTrainLevelData(),
                               [&](const auto& level) { return isItem(level.second.item, type, id); });
}

bool isTacticsBook(int type, int id) {
    return std::ranges::any_of(getTacticsList(), [&](const TacticsRecord& tactics) {
        return std::ranges::any_of(tactics.level_list, [&](const TacticsLevel& level) {
            return std::ranges::any_of(level.consume, [&](const ItemTriple& cost) { return isItem(cost, type, id); });
        });
    });
}

bool isWishStone(int type, int id) {
    const CharacterWishPrice& wish = getCharacterData().info;
    return type == wish.cost_item_type && id == wish.cost_item_id;
}

// The hammers of the golden eggs, and what trains his heroes, his pets and his tactics or wishes his heroes new
// personalities, he uses as soon as he gets.
bool isSpentAtOnce(int type, int id) {
    const GoldEggCost& eggs = getEggActivityInfo();
    return (type == eggs.item_type && id == eggs.card_id) || isTrainingPill(type, id) || isPetTrainingItem(type, id) ||
           isTacticsBook(type, id) || isWishStone(type, id);
}

// Pouches, maps and envelopes he opens as they come; tokens he keeps for their exchanges.
template <class Item>
bool isOpenedAtOnce(const Item& item) {
    if constexpr (std::is_same_v<Item, ExchangeItem>) {
        return item.use || item.mapBgKey || item.amulet || item.red_bag;
    } else {
        return false;
    }
}

using ItemKey = std::pair<int, int>;  // type and id

void awaitPrice(std::set<ItemKey>& awaited, const ItemTriples& price) {
    for (const ItemTriple& cost : price) awaited.emplace(cost.type, cost.id);
}

void awaitNextSteps(std::set<ItemKey>& awaited, const HeroRow& hero) {
    const int kind = card_xml_data(hero.m_iHeroCardID)->card_type;
    if (const Record<ColorStep> colour = evolution_xml_data(kind, hero.m_iColor)) {
        for (const ColorSlot& slot : colour->slots) awaitPrice(awaited, {slot.material()});
    }
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        if (const auto ascent = atPosition(equip_data(kind, slot)->rank, hero.m_iEquipmentColor[slot - 1])) {
            awaitPrice(awaited, ascent->consume);
        }
        if (const auto awakening = equipStarStep(hero.m_iHeroCardID, slot, hero.m_iEquipmentStar[slot - 1])) {
            awaitPrice(awaited, awakening->consume);
        }
    }
}

// What he is still gathering: what the next colour, ascent and awakening of his heroes ask for, save what he has
// gathered for his newest hero's first colour, and the seal of each war god he has yet to open.
std::set<ItemKey> awaitedOf(Session& s) {
    std::set<ItemKey> awaited, gathered;
    for (const HeroGrowth& growth : HEROES) {
        awaitNextSteps(&growth == &HEROES.back() ? gathered : awaited, recruitedHero(s, growth.card));
    }
    for (const ItemKey& item : gathered) awaited.erase(item);
    for (const auto& [id, god] : getAllGodData()) {
        if (god.hasFastUnlock() && !s.read<WarGods>().open.contains(id)) awaitPrice(awaited, {god.fast_unlock_consume});
    }
    return awaited;
}

struct Stocking {
    Session& s;
    bool stocked;
    std::set<ItemKey> awaited;

    template <class Item>
    bool keeps(int type, int id, const Item& item) const {
        return !isSpentAtOnce(type, id) && !isOpenedAtOnce(item) && !awaited.contains({type, id});
    }

    template <class Item>
    void each(int type, const std::map<int, Item>& items, const Stock& stock) {
        int position = 0;
        for (const auto& [id, item] : items) {
            const bool keepsThisKind = position++ % stock.keptKindsEvery == 0 && keeps(type, id, item);
            const std::int64_t kept = keepsThisKind ? keptOf(id, stock) : 0;
            const std::int64_t amount = stocked ? stock.plenty - kept : kept;
            if (amount > 0) s.grant({type, id, amount});
        }
    }

    void set(int type, const Stock& stock) {
        std::int64_t& held = s.data<Wallet>().currencies[type];
        held = stocked ? held + stock.plenty - stock.kept : stock.kept;
    }
};

void fillPurse(Stocking& stocking) {
    stocking.set(ITEM_GOLD, COINS);
    stocking.set(ITEM_DIAMOND, DIAMONDS);
    stocking.set(ITEM_AWAKE_STONE, AWAKENING_STONES);
    stocking.set(ITEM_WAR_GOD_PILL, WAR_GOD_PILLS);
    stocking.set(ITEM_SKILL_POINT, {tables::_defaultconfig().config.max_skill_points, SKILL_POINTS_LEFT});
}

void stockBag(Session& s, bool stocked) {
    Stocking stocking{s, stocked, awaitedOf(s)};
    fillPurse(stocking);
    const ItemTables& items = itemTables();
    stocking.each(ITEM_EXP_DRINK, items.exp_drink_xml.items, EXP_DRINKS);
    stocking.each(ITEM_GOLD_BRICK, items.gold_brick_xml.items, GOLD_BRICKS);
    stocking.each(ITEM_RANDOM_BOX, items.treasure_box_xml.items, BOXES);
    stocking.each(ITEM_EXCHANGE, items.exchange_item_xml.items, EXCHANGE_ITEMS);
    const EquipmentTables& equipment = equipmentTables();
    stocking.each(ITEM_COLOR_MATERIAL, equipment.color_material_xml.items, COLOUR_MATERIALS);
    stocking.each(ITEM_EQUIP_COLOR, equipment.equipment_color_material_xml.items, ASCENT_MATERIALS);
    stocking.each(ITEM_EQUIP_STAR, equipment.equipment_star_material_xml.items, AWAKENING_MATERIALS);
    stocking.each(ITEM_EQUIP_CHIP, equipment.equipment_fragment_xml.items, EQUIPMENT_FRAGMENTS);
}

// The gems that the lead sets next are missing, so that he makes them from those of his own level, the only ones that
// he holds; a stocked one holds every other gem as well.
bool isLeadsGem(int gemId, int level) {
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        for (int socket = 1; socket <= GEM_SOCKETS; ++socket) {
            const Record<GemLevel> row = gemLevelRow(slot, socket, level);
            if (row && row->gem.id == gemId) return true;
        }
    }
    return false;
}

constexpr std::int64_t GEMS_HELD = 6, GEMS_LEFT_OVER = 2;

// Of his own level's gems the veteran holds enough to make only his weapon's first next gem; of the others he keeps a
// couple left over, too few to make anything.
std::int64_t gemsHeld(int gemId, int leads, bool stocked) {
    if (stocked) return GEMS_HELD;
    const Record<GemLevel> weaponsFirst = gemLevelRow(1, 1, leads);
    return weaponsFirst && weaponsFirst->gem.id == gemId ? GEMS_HELD : GEMS_LEFT_OVER;
}

void giveGems(Session& s, bool stocked) {
    const int leads = HEROES.front().gemLevel;
    for (const auto& [id, gem] : equipmentTables().jewel_xml.items) {
        const bool isNext = isLeadsGem(id, leads + 1);
        if (!isNext && isLeadsGem(id, leads) != stocked) s.grant({ITEM_GEM, id, gemsHeld(id, leads, stocked)});
    }
}

void fillBag(Session& s) {
    stockBag(s, false);
    giveGems(s, false);
    // A few things new to him: a level's pack, a timed one and an outfit.
    s.grant({{ITEM_GIFT_PACK, 10008, 1}, {ITEM_GIFT_PACK, 10020, 1}, {ITEM_FASHION, 11001, 1}});
}

// The packs that a stocked veteran has yet to open as well, and the toy that hatches a pet he lacks.
void stockPacks(Session& s) {
    s.grant({{ITEM_GIFT_PACK, 10021, 3}, {ITEM_GIFT_PACK, 10602, 4}, {ITEM_PET_ITEM, 14002, 1}});
}

void passChapter(Session& s, int chapterId, int lastStage) {
    const bool settled = chapterIndex(chapterId) <= LAST_SETTLED_CHAPTER;
    for (const auto& [id, stage] : *getLevelsByChapter(chapterId)) {
        if (id > lastStage) break;
        StageRow& row = passStage(s, id);
        row.m_cLevelStar = settled || id % 4 != 0 ? FULL_STARS : FULL_STARS - 1;
        row.m_iHasGetBonus = settled && stage.bonus_pos;
    }
    for (int chest = 1; settled && chest <= 3; ++chest) {
        const int position = chestBitmapPosition(modeByChapter(chapterId), chest);
        setTier(*atPosition(s.data<StageProgress>().chests, position), chapterIndex(chapterId));
    }
}

void passStagesAndTutorial(Session& s) {
    for (const int lastStage : {LAST_NORMAL_STAGE, LAST_ELITE_STAGE}) {
        const int lastChapter = chapterIDByCounting(lastStage);
        for (int chapter = chapterIDByMode(modeByChapter(lastChapter)) + 1; chapter <= lastChapter; ++chapter) {
            passChapter(s, chapter, lastStage);
        }
    }
    s.data<TutorialProgress>().status = statusPastTheTutorial();
}

void activateReachedBonds(Session& s, HeroRow& hero) {
    const std::span bonds = hero_relation_item(hero.m_iHeroCardID);
    for (int position = 1; position <= std::ssize(bonds); ++position) {
        if (isBondReached(s, hero, bonds[position - 1]) && !contains(hero.m_Relations, position)) {
            hero.m_Relations.push_back(position);
        }
    }
}

// In their order, as far as the hero meets their conditions. Past the last, a hero of the battle team has chosen the
// first final one; the others wait for the player's choice.
void unlockReachedMysteries(HeroRow& hero, bool choosesFinal) {
    const Record<HeroMystery> mysteries = getHeroMysteryData(hero.m_iHeroCardID);
    if (!mysteries) return;
    for (int index = 1; index < FINAL_MYSTERY_BIT; ++index) {
        if (!meetsConditions(hero, *atPosition(mysteries->normal, index))) return;
        setBitMapStatusByIndex(hero.m_strMysteryBitmap, index);
    }
    if (!choosesFinal || hero.m_iMysteryFinalLevel > 0) return;
    setBitMapStatusByIndex(hero.m_strMysteryBitmap, FINAL_MYSTERY_BIT);
    hero.m_iMysteryFinalType = hero.m_iMysteryFinalLevel = 1;
}

// His spare pets guard the heroes of his battle team, in the first places open to them.
void placeSparePets(Session& s) {
    auto& pets = s.data<PetHouse>().pets;
    auto spare = pets.begin();
    const auto nextSpare = [&] {
        while (spare != pets.end() && spare->second.m_iHeroid != 0) ++spare;
        return spare != pets.end();
    };
    for (const HeroGrowth& growth : battleTeam()) {
        HeroRow& hero = recruitedHero(s, growth.card);
        for (int slot = 1; slot <= HERO_PET_SLOTS && nextSpare(); ++slot) {
            if (hero.m_iPetID[slot - 1] != 0 || hero.m_iLevel < card_xml_data(growth.card)->petOpenLevel(slot))
                continue;
            hero.m_iPetID[slot - 1] = spare->first;
            spare->second.m_iHeroid = growth.card;
            spare->second.m_iHeropos = slot;
        }
    }
}

// The hero whose souls for his next star came in today, and the one he is gathering to recruit.
constexpr int FRESH_SOULS_CARD = 13;
constexpr ItemTriple SOULS_STILL_TO_GATHER{ITEM_HERO_SOUL, 28, 25};

// He raises a star as soon as its souls are in, and keeps what is left over.
void spendSouls(HeroRow& hero) {
    if (hero.m_iHeroCardID == FRESH_SOULS_CARD || hero.m_iStar >= MAX_HERO_STAR) return;
    const Record<CardSoulRow> step = card_soul_xml_data(hero.m_iStar);
    if (step && step->card_soul > 0) hero.m_iHeroSoul %= step->card_soul;
}

// What his heroes have reached he has opened, his battle team wears gems of his lead's level, he is some way short of
// his next recruit, and his pets are at work; a stocked one still has it to do.
void settleTheHeroes(Session& s) {
    const int leadsGems = HEROES.front().gemLevel;
    for (const HeroGrowth& growth : HEROES) {
        HeroRow& hero = recruitedHero(s, growth.card);
        const bool isInTeam = &growth - HEROES.data() < TEAM_SIZE;
        activateReachedBonds(s, hero);
        unlockReachedMysteries(hero, isInTeam);
        spendSouls(hero);
        if (isInTeam) hero.m_iEquipGem.fill(std::max(growth.gemLevel, leadsGems));
    }
    s.pay(SOULS_STILL_TO_GATHER);
    placeSparePets(s);
}

// The day's sweeps, for the materials and the souls that he gathers: his last normal stage ten times, and his last
// elite stage as often as it lets him. His sweep tasks gave what they give.
constexpr int NORMAL_SWEEPS = 10;

void sweepTheDaysStages(Session& s) {
    StageRow& elite = passStage(s, LAST_ELITE_STAGE);
    countVeteransDeed(s, TaskKind::ClearStages, STAGE_MODE_ELITE, std::exchange(elite.m_cRestTimes, 0));
    countVeteransDeed(s, TaskKind::ClearStages, STAGE_MODE_NORMAL, NORMAL_SWEEPS);
}

}  // namespace

void addVeteranHooks(Server& server) {
    for (const auto hook : {giveHeroes, givePets, giveAmulets, giveWarGodsAndTitles, fillBag, passStagesAndTutorial}) {
        server.onVeteran(hook);
    }
    server.onPlainVeteran(settleTheHeroes);
    server.onPlainVeteran(sweepTheDaysStages);
    server.onStocked([](Session& s) {
        stockBag(s, true);
        giveGems(s, true);
        stockPacks(s);
    });
}

}  // namespace localserver
