/*
 * Follows the ids held in hero, pet, war god, summon, fashion and amulet rows to the rows they
 * name, then pins sample results of the hero lookups. checkHeroReferences drives the first part:
 * for each card it runs the three card checks under a trace with the card's name, then the checks
 * that start from other tables, and last the item sweeps. The HeroTable tests call the lookups
 * directly with known ids, many of them one step past the end of a table, where an empty result is
 * expected.
 */
#include "tables/heroes.h"

#include "base/binding.h"
#include "base/item_type.h"
#include "base/log.h"
#include "support/fresh_state.h"
#include "tables/amulets.h"
#include "tables/bonds.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/fight_power.h"
#include "tables/hero_character.h"
#include "tables/hero_training.h"
#include "tables/pets.h"
#include "tables/references.h"
#include "tables/skills.h"
#include "tables/soul_sources.h"
#include "tables/summons.h"
#include "tables/tactics.h"
#include "tables/talents.h"
#include "tables/war_gods.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void checkSkill(int id) { EXPECT_TRUE(skill_xml_data(id)) << "skill " << id; }

void checkHeroes(std::string_view where, std::span<const int> ids) {
    for (const int id : ids) references::hero(where, id);
}

// Star rows may outnumber MAX_HERO_STAR, but colours and skill slots must match their constants
// exactly. Talent values and equipment steps are probed at the maximum star, so a table that stops
// short of the cap fails here.
void checkCard(int id, const CardRecord& card) {
    EXPECT_GE(card.star.size(), MAX_HERO_STAR);
    EXPECT_EQ(card.color.size(), MAX_HERO_COLOR);
    EXPECT_EQ(card.skill.size(), HERO_SKILL_SLOTS);
    for (const CardSkill& slot : card.skill) checkSkill(slot.skill_id);
    EXPECT_TRUE(getCharacterName(card.main.special_character_1) && getCharacterName(card.main.special_character_2));
    EXPECT_GT(gettalentdata().at(id).valueAt(MAX_HERO_STAR, MAX_HERO_COLOR), 0);
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) EXPECT_TRUE(equipStarStep(id, slot, MAX_EQUIP_STAR));
    // Lead cards share the one entry under LEAD_SOUL_SOURCE_KEY; another card is looked up under
    // its own id.
    EXPECT_TRUE(get_soul_source_go(isLeadCard(id) ? LEAD_SOUL_SOURCE_KEY : id));
}

// Raising the colour empties the slots, which must never leave the hero weaker.
void checkColorSteps(int id, const CardRecord& card) {
    // Stops one colour below the maximum because the body reads color + 1 and needs an evolution
    // row for a further step.
    for (int color = 1; color < MAX_HERO_COLOR; ++color) {
        for (const ColorSlot& slot : evolution_xml_data(card.main.card_type, color)->slots) {
            EXPECT_TRUE(color_material_xml_data(slot.color_item_id));
            const int code = slot.add_attr_type;
            // The comparison is strict. If a slot gives 8 of an attribute, the next colour's row
            // must exceed this colour's by more than 8 in that attribute; a rise of exactly 8
            // fails.
            EXPECT_GT(card_color_data(id, color + 1)->of(code) - card_color_data(id, color)->of(code),
                      slot.add_attr_num);
        }
    }
}

void checkBondsAndMystery(int id) {
    EXPECT_EQ(hero_relation_item(id).size(), 5);
    for (const HeroBond& bond : hero_relation_item(id)) {
        // Bonds of other types count towards the five above, but their card ids are not followed.
        if (bond.type != BOND_HERO_SET) continue;
        EXPECT_GE(bond.card_ids.size(), 2);
        checkHeroes("a bond", bond.card_ids);
    }
    const HeroMystery& mystery = *getHeroMysteryData(id);
    for (const NormalMystery& normal : mystery.normal) checkSkill(normal.new_skill_id);
    for (const int branch : {1, 2}) {
        // The length of final is passed as the level, which asks for the steps the branch has
        // reached at the end of the table.
        const auto steps = mystery.stepsReached(branch, std::ssize(mystery.final));
        EXPECT_EQ(steps.size(), 6);
        for (const FinalMysteryStep& step : steps) {
            // A step with position 0 need not name an existing skill, so its id is not looked up.
            if (step.new_skill_pos != 0) checkSkill(step.new_skill_id);
        }
    }
}

void checkPetsAndGods() {
    for (const auto& [id, pet] : getAllPetData()) {
        checkSkill(pet.main.skill_id);
        // The link must hold both ways: the pet names an item, and that item's pet_id must lead
        // back to the same pet.
        EXPECT_EQ(get_pet_item(pet.main.item_id)->pet_id, id);
        // The skill_level of star row 15 and the specialty_level of level row 99 are positions in
        // two other lists, which must be long enough to hold them.
        EXPECT_TRUE(atPosition(pet.skilldata, pet.stardata.at(15).skill_level));
        EXPECT_TRUE(atPosition(pet.specialtydata, pet.leveldata.at(99).specialty_level));
    }
    for (const auto& [id, god] : getAllGodData()) {
        // The consume row is asked for at the god's own max_level, so raising that cap without
        // adding consume rows fails here.
        EXPECT_TRUE(get_wushen_restore(id) && god_consume_xml_data(god.max_level));
        for (const WarGodSkill& skill : god.skills) {
            checkSkill(skill.id);
            EXPECT_TRUE(calculator_xml_data().skillpower.contains(skill.id));
        }
    }
}

void checkSummonsAndSources() {
    for (const auto& [page, preview] : get_draw_preview_data()) {
        // Each tab heading needs its own group of rows. A heading without a type is left out of
        // tabs, as ListsEndAtTheirFirstGap shows, and would make the two counts differ.
        EXPECT_EQ(preview.desc.tabs.size(), preview.data.size());
        for (const auto& tab : preview.data) {
            for (const auto& row : tab) references::item("a preview", {row.sign_in_reward_type, row.sign_in_reward_id});
        }
    }
    for (int day = 1; day <= 31; ++day) checkHeroes("the soul box", card_soul_mall_xml_data(day)->daily_hotspot_cards);
    for (const auto& [id, source] : soulSourceTables().soul_source_go_xml.soul_list_go) {
        references::item("a source", {source.soul_type, source.soul_id});
        for (const SoulSourceLine& line : source.jump_info) {
            // The param of a line is taken as a stage id only when recruit is STAGE; for other
            // kinds it is not looked up.
            if (line.recruit == SoulSourceLine::STAGE) references::stage("a source", line.param);
        }
    }
}

void checkExtras() {
    for (const auto& [id, item] : fashionTables().fashion_xml.root.item) {
        // The path goes from item to fashion to hero: the item's fashion id finds a fashion row,
        // whose belong_card_id must name a hero.
        references::hero("a fashion", get_fashion_info(item.fashion)->belong_card_id);
    }
    for (const auto& [id, skill] : getAmuletData().amulet_skill) std::ranges::for_each(skill.add_skill, checkSkill);
    for (const auto& [id, chest] : getAmuletData().amulet_exchange_item)
        references::item("chests", {ITEM_EXCHANGE, id});
    for (const auto& [id, introduction] : heroCharacterTables().hero_introduce_xml.hero_introduce) {
        checkSkill(introduction.desc.special_skill_id);
    }
    // The loop above visits just the rows that exist and cannot notice an absent one, so these ids
    // are asked for by hand.
    for (const int featured : {23, 28, 31, 35, 42, 44, 62}) EXPECT_TRUE(getHeroIntroduceInfo(featured));
}

}  // namespace

void checkHeroReferences() {
    // Ids 10 to 72 are demanded without a gap, because the loop below walks the cards that are
    // present and would pass over a lost one in silence.
    for (int id = 10; id <= 72; ++id) EXPECT_TRUE(tables::_card(id));
    for (const auto& [id, card] : card_xml_all_data()) {
        // Most expectations in the three checks print no id, so the trace is what tells which card
        // failed.
        SCOPED_TRACE(card.main.card_name);
        checkCard(id, card);
        checkColorSteps(id, card);
        checkBondsAndMystery(id);
    }
    checkPetsAndGods();
    checkSummonsAndSources();
    checkExtras();
    references::allItems("restore", heroTables().card_restore_xml);
    references::allItems("talents", talentTables().talent_award_xml);
    references::allItems("training", heroTrainingTables());
    references::allItems("tactics", tacticsTables());
    references::allItems("amulets", getAmuletData());
    references::allItems("equipment", equipmentTables());
    references::allItems("war gods", warGodTables());
    references::allItems("summons", summonTables());
    references::allItems("pets", petTables());
}

namespace {

using HeroTable = WithTables;

TEST_F(HeroTable, GrowthStepsAreKeyedByTheCurrentValue) {
    EXPECT_EQ(card_xml_data(10)->lv_up, (MainAttrs{.m_Atk = 17.5, .m_Def = 3.5, .m_HP = 52.4, .m_Cri = 4.4}));
    EXPECT_THAT((std::array{tables::_card_exp(1), tables::_card_exp(110), tables::_card_exp(111)}),
                ElementsAre(10, 2000000, 0));
    EXPECT_EQ(tables::_userExp(19)->add_stamina + tables::_userExp(20)->add_stamina + tables::_userExp(21)->add_stamina,
              54);
    EXPECT_EQ(tables::_userExp(29)->exp_value, 650);
    EXPECT_EQ(soulsToRecruit(3), 50);
    // Steps are keyed by the star a hero has now. At the maximum there is no next step, hence no
    // row; the colour steps below end in the same way.
    EXPECT_FALSE(card_soul_xml_data(MAX_HERO_STAR));

    const ColorSlot& slot = evolution_xml_data(HERO_KIND_ATTACK, 2)->slots.at(2);
    EXPECT_EQ(slot.material(), (ItemTriple{3, 3213, 3}));
    EXPECT_EQ(slot.add_attr_num, 8);
    EXPECT_FALSE(evolution_xml_data(HERO_KIND_ATTACK, MAX_HERO_COLOR));
    EXPECT_EQ(card_frame_xml_data(15)->color_name, "Cam+1");
    EXPECT_EQ(card_frame_xml_data(3)->color_name, "Lục +1");
}

TEST_F(HeroTable, IdsFromTheServerWithoutARowAreLoggedAndGiveNothing) {
    setDebugStatus(true);
    EXPECT_TRUE(card_xml_data(10) && card_personal_data(10, 4) && skill_xml_data(101));
    // Rows that exist must leave no log line. This also means that the ordered match below starts
    // from an empty log.
    EXPECT_THAT(logLines, testing::IsEmpty());

    // The order of the operands matters. Each lookup must come back empty for || to go on to the
    // next one, so the six run from left to right and log one line each, in the order matched
    // below. A lookup that finds a row would also cut off the log lines of those after it.
    EXPECT_FALSE(card_star_data(9, 1) || card_personal_data(12, 1) || skill_xml_data(7) ||
                 skill_consume_xml_data(500) || getGodData(6) || god_consume_xml_data(100));
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("error card id =|9"), HasSubstr("error mode =|personal"),
                                      HasSubstr("skill_xml error : id = 7"), HasSubstr("skill_consume_xml"),
                                      HasSubstr("god_config_xml"), HasSubstr("god_consume_xml")));
    // This lookup has no empty answer to give for an unknown id; it throws instead.
    EXPECT_ANY_THROW(get_tarethero_name(9));
}

TEST_F(HeroTable, APowerBandHoldsItsUpperEdge) {
    const FightPowerRatio& ratio = getFightPowerRatio();
    for (const auto& [excess, attack] : {std::pair{1.0, 2}, {1.5, 5}, {30, 50}, {400, 75}}) {
        EXPECT_EQ(powerBandFor(ratio.pve, excess)->add_atk_per, attack) << excess;
    }
    // Key 0 lies below the first key, 1, so there is no list to choose from and no band is found.
    EXPECT_FALSE(powerBandFor(ratio.matchBands(0), 10));
    // The data pointers are compared to prove which stored list was chosen, not just that the
    // contents agree. Key 9 still uses the list stored under 1, and key 10 switches to the one
    // stored under 10.
    EXPECT_EQ(ratio.matchBands(9).data(), ratio.matchpvp.at(1).data());
    EXPECT_EQ(ratio.matchBands(10).data(), ratio.matchpvp.at(10).data());
}

TEST_F(HeroTable, TalentsPersonalitiesAndTraining) {
    EXPECT_EQ(gettalentdata().at(11).valueAt(1, 1), 2);
    EXPECT_EQ(gettalentdata().at(11).valueAt(7, 20), 40);
    EXPECT_EQ(gettalentawarddata().size(), 38);
    EXPECT_EQ(getCharacterDataByIDandColor(1, 3)->effects.at(0).attr_value, 420);
    EXPECT_FALSE(getCharacterName(25));
    // Three locked has a price, 4 of item 8042, while four has no row and so no price.
    EXPECT_EQ(getCharacterData().info.withLocked(3), (ItemTriple{32, 8042, 4}));
    EXPECT_FALSE(getCharacterData().info.withLocked(4));
    EXPECT_DOUBLE_EQ(get_hero_train_data().of(HERO_KIND_ATTACK).cap(g_attr_atk, 50, 3), 1920);
}

TEST_F(HeroTable, AFinalMysteryReachesAStepEveryFiveLevels) {
    const HeroMystery& mystery = *getHeroMysteryData(35);
    // The counts here fit (level - 1) / 5 in whole numbers: level 5 gives 4 / 5, which is 0 steps,
    // and level 11 gives 10 / 5, which is 2.
    EXPECT_TRUE(mystery.stepsReached(1, 0).empty() && mystery.stepsReached(1, 5).empty());
    const auto steps = mystery.stepsReached(1, 11);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].attr_per_value, 6);
    EXPECT_EQ(steps[1].new_skill_id, 3532);
    // Level 1 is the start and has gained nothing yet. Level 3 has gained rows 1 and 2 but not row
    // 3, so the gains at a level are the sum of the rows below it.
    EXPECT_EQ(mystery.finalGains(1), MainAttrs());
    EXPECT_EQ(mystery.finalGains(3).m_HP, mystery.final.at(1).add.m_HP + mystery.final.at(2).add.m_HP);
}

TEST_F(HeroTable, ListsEndAtTheirFirstGap) {
    // Keys 1, 2 and 4 are given. The list takes 1 and 2 and ends at the absent 3, so 4 is not
    // reached and the size is 2. The empty object under 2 still counts: a gap is a missing key,
    // not an empty row.
    editTables<BondTables>().hero_fate_xml = decode<BondTables::HeroFate>(
        json(R"({"hero_fate_config": {"12": {"1": {"atk": 0.18}, "2": {}, "4": {}}}})"), "bonds");
    EXPECT_EQ(hero_relation_item(12).size(), 2);
    EXPECT_TRUE(hero_relation_item(13).empty());

    // The second tab has an icon but no type, which ends the list after the first.
    const auto preview =
        decode<DrawPreview::Desc>(json(R"({"tab_icon1": "a", "tab_type1": "daoju", "tab_icon2": "b"})"), "preview");
    EXPECT_EQ(preview.tabs.size(), 1);
}

TEST_F(HeroTable, TacticsBonusesAndAchievements) {
    EXPECT_EQ(tacticsPlaceBonus(1, 12, 1, 15), (MainAttrs{.m_HP = 1207}));
    // Id 0, or a level one above the maximum, gives a bonus of nothing rather than an error.
    EXPECT_EQ(tacticsPlaceBonus(0, 1, 1, 0), MainAttrs());
    EXPECT_EQ(tacticsPlaceBonus(1, getTacticsMaxLevel(1) + 1, 1, 0), MainAttrs());
    // The 4 of the second entry is what fails here, and the 5 of entry 99 does not make up for it.
    // Raising that 4 to 5 is enough in the next line.
    EXPECT_FALSE(meetsTacticsAchieve(1, {{1, 5}, {2, 4}, {99, 5}}));
    EXPECT_TRUE(meetsTacticsAchieve(1, {{1, 5}, {2, 5}}));
    EXPECT_FALSE(meetsTacticsAchieve(9, {{1, 5}, {2, 5}}));
    // Having no levels at all does not count as meeting the achievement.
    EXPECT_FALSE(meetsTacticsAchieve(18, {}));
}

TEST_F(HeroTable, AHeroAwakensItsOwnWeaponAndItsKindsOtherPieces) {
    const EquipStep& bow = *equipStarStep(10, EQUIP_WEAPON, 2);
    EXPECT_EQ(bow.name, "Hiên Viên Cung");
    EXPECT_EQ(sumOfAttr(bow.attrs, g_attr_atk), 194);
    EXPECT_THAT(bow.consume, ElementsAre(ItemTriple{24, 4010, 1}, ItemTriple{23, 1012, 10}));
    EXPECT_FALSE(equipStarStep(10, EQUIP_WEAPON, MAX_EQUIP_STAR + 1));
    // Piece 3 of hero 69 comes from the table shared by its kind. Equal addresses prove that it is
    // the shared row itself, and step 1 sits at index 0.
    EXPECT_EQ(equipStarStep(69, 3, 1).orNull(), &equip_data(HERO_KIND_DEFENCE, 3)->star.at(0));
    // The piece must have as many level rows as limit row 19 allows. Row 19 is the last one, as
    // the next line shows.
    EXPECT_EQ(equip_data(HERO_KIND_SUPPORT, 1)->level.size(), equip_level_limit(19)->level_limit);
    EXPECT_FALSE(equip_level_limit(20));
    EXPECT_EQ(get_comsume_num(ITEM_EQUIP_STAR, 4012), 20);
    EXPECT_EQ(get_comsume_num(ITEM_EQUIP_STAR, 4999), 0);
}

TEST_F(HeroTable, TheGemMayBeEitherCostOfASocket) {
    // The two costs are told apart by item type, not by position: type 8 in the first place fills
    // coins, and type 33 in the second fills gem. The id of the first and the number of the second
    // may be left out.
    const auto row = decode<GemLevel>(json(R"({"consume_item_type_1": 8, "consume_item_num_1": 500,
                                               "consume_item_type_2": 33, "consume_item_id_2": 9000})"),
                                      "gems");
    EXPECT_EQ(row.gem.id, 9000);
    EXPECT_EQ(row.coins.amount, 500);
    EXPECT_EQ(get_quip_gem(EQUIP_WEAPON)->at(2).at(7).attr, (AttrBonus{g_attr_damage_up, 8.5}));
}

TEST_F(HeroTable, SkillsWarGodsPetsAndAmuletsByLevel) {
    EXPECT_DOUBLE_EQ(skill_xml_data(102)->effect.perAt(3), 0.18);
    EXPECT_DOUBLE_EQ(skill_xml_data(101)->effect.valueAt(0), 2);
    EXPECT_FALSE(skill_xml_data(1)->second_effect || skill_xml_data(1)->trigger_type);
    EXPECT_EQ(skill_xml_data(card_skill_data(35, 2)->skill_id)->second_effect.value().skill_type, "BeFreeze");
    EXPECT_EQ(skill_consume_xml_data(0)->ofSlot(4), 20000);

    for (const auto& [level, pills] : {std::pair{1, 10}, {9, 50}, {19, 150}, {20, 160}, {29, 340}}) {
        EXPECT_EQ(god_consume_xml_data(level)->lv_up_consume_amount, pills) << level;
    }
    EXPECT_FALSE(getGodData(1)->hasFastUnlock());
    EXPECT_TRUE(getGodData(2)->hasFastUnlock());

    const PetRecord& pet = *getPetDataByID(5);
    // A row's exp_value is what it takes to leave that level. Reaching row 4's value exactly gives
    // level 5, and one point less stays at 4.
    EXPECT_EQ(pet.levelForExp(pet.leveldata.at(4).exp_value), 5);
    EXPECT_EQ(pet.levelForExp(pet.leveldata.at(4).exp_value - 1), 4);
    EXPECT_EQ(getAmuletData().levelRow(1, 5, 20)->attrs.size(), 3);
    EXPECT_FALSE(getAmuletData().levelRow(1, 5, 21) || getAmuletData().levelRow(9, 1, 1));
}

}  // namespace
