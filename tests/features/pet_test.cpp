/*
 * Tests the pet screens, starting from a logged-in game with the pet list open. Client and server
 * each keep their own pets and items: the fixture's helpers change both sides together, and
 * expectInStep compares them. The client applies a feeding at once and sends it afterwards, so the
 * feeding tests look at the shown state, at the messages sent and at what a refusal takes back.
 * Server pushes stand in for changes made elsewhere, and show whether open screens and player data
 * follow them.
 */
#include "protocol/pet.h"

#include "base/item_type.h"
#include "engine/director.h"
#include "engine/widgets/list_view.h"
#include "features/pet/pet_feeding.h"
#include "features/pet/pet_list_layer.h"
#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/jump_ids.h"
#include "routes/pet.h"
#include "rules/pets.h"
#include "support/game_test.h"
#include "tables/pets.h"
#include "ui/game_effect.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The veteran's pets from the strongest down; the first three are the main pets of heroes. It holds a cat's item.
constexpr int TIGER = 6, PANDA = 1, RABBIT = 2, FOX = 5, DOG = 4;
constexpr int CAT = 3, CAT_ITEM = 14002;
constexpr int TIGERS_HERO = 10, PANDAS_HERO = 12;

// Serves both as stock to hold and as the cost expected in a sent message.
ItemTriple food(int id, std::int64_t amount) { return {ITEM_EXP_DRINK, id, amount}; }
// The player must have the hero, since the pointer is dereferenced without a check.
HeroInfo& hero(int id) { return *qxdata::Heros().getHero(id); }

class Pets : public GameTest {
protected:
    Pets() {
        game.login();
        game.jump(JUMP_TYPE_PET_LIST);
    }

    // Finds the pet by its displayed name, so the list has to be on screen. The tab is tapped once
    // the pet's own screen has opened.
    void openPet(int petId, std::string_view tab = "tabinfo") {
        game.tapText(ownedPet(petId).m_sName);
        game.tap(tab);
    }
    // Sets the stock to exactly item.amount on both sides, whatever was held. Holding 5 and asking
    // for 2 gives a change of -3: the server pays 3 and the client adds -3. The change is worked
    // out from the client's count, so the two sides must agree beforehand.
    void hold(const ItemTriple& item) {
        const ItemTriple change{item.type, item.id, item.amount - getPropNumber(item)};
        server.edit([&](localserver::Session& s) {
            change.amount > 0 ? s.grant(change) : s.pay({item.type, item.id, -change.amount});
        });
        addPropNumber(change);
    }
    // Changes the server's row and lets the client learn of it through a pushed update, as it
    // would in play. The pet must be in the server's house, because at() throws for an unknown id,
    // and the wait gives the push time to arrive.
    void editPet(int petId, const std::function<void(PetRow&)>& change) {
        server.edit([&](localserver::Session& s) {
            PetRow& pet = s.data<localserver::PetHouse>().pets.at(petId);
            change(pet);
            s.push<NotifyPetUpdate>({pet});
        });
        game.wait(0.5);
    }
    // The height of the list's whole content, including the part scrolled out of view, so it
    // changes when rows are added or removed.
    double listInnerHeight() { return game.find<ListView>("pagelist.list")->getInnerContainerSize().height; }
    void expectInStep(int type, int id) { EXPECT_EQ(getPropNumber(type, id), server.count(type, id)); }
};

TEST_F(Pets, AWideWindowPutsThreePetsToARowThatTheyFill) {
    // A row carries the number of its first cell. With one pet to a row, owned3 sits in ownedrow3.
    // With three to a row it shares ownedrow1, and missing4 starts missingrow4.
    const auto rowOf = [this](std::string_view cell) { return game.find<Node>(cell)->getParent()->getName(); };
    EXPECT_EQ(rowOf("owned3"), "ownedrow3");
    game.resize({2400, 1080});
    EXPECT_EQ(rowOf("owned3"), "ownedrow1");
    EXPECT_EQ(rowOf("missing4"), "missingrow4");
    const Rect row = game.find<Node>("ownedrow1")->worldBox();
    // The first cell's left edge and the third's right edge must meet the row's own edges, so no
    // space is left over at either side.
    EXPECT_NEAR(game.find<Node>("owned1")->worldBox().x, row.x, 1);
    EXPECT_NEAR(game.find<Node>("owned3")->worldBox().right(), row.right(), 1);
    EXPECT_GT(row.width, 0.8 * director::visibleSize().width) << "the list spans the window";
    game.resize({960, 640});
    EXPECT_EQ(rowOf("owned3"), "ownedrow3");
}

TEST_F(Pets, AHeldItemHatchesFromTheList) {
    game.look("pet_list");
    EXPECT_FALSE(game.sees("tabxunshou"));
    game.scrollTo("missing1");
    EXPECT_EQ(game.textOf("missing1.name"), "Linh Miêu");
    game.tap("missing1");
    const double listHeight = listInnerHeight();
    // Resizing there and back makes the list lay itself out again while the egg is playing. The
    // old height and the old first name show that the hatched pet has not slipped into the list
    // early.
    game.resize({2400, 1080});
    game.resize({960, 640});
    EXPECT_EQ(listInnerHeight(), listHeight) << "under the egg, the list keeps what it showed";
    EXPECT_EQ(game.textOf("missing1.name"), "Linh Miêu");
    game.look("pet_egg");
    // The gain panel must still be absent after 3.5 seconds of waiting and present after 5.
    game.wait(3.5);
    EXPECT_FALSE(game.sees("status_get"));
    game.wait(1.5);
    game.look("pet_gain");
    EXPECT_EQ(game.textOf("status_get.skill.name"), "Kĩ năngNanh Sắc");
    EXPECT_EQ(game.textOf("status_get.special.name"), "Sở trường:Sinh Cơ");
    EXPECT_THAT(game.textOf("status_get.special.desc"), testing::EndsWith("bảo vệ tướng3%HP"));
    game.tap("status_get.sure");
    EXPECT_EQ(ownedPet(CAT).m_iLevel, 1);
    EXPECT_EQ(getPropNumber(ITEM_PET_ITEM, CAT_ITEM), 0);
    EXPECT_TRUE(game.sees("owned6"));
    // The hatched pet has moved to the owned ones as the sixth, so the next missing pet takes the
    // first place.
    EXPECT_EQ(game.textOf("missing1.name"), "Kỳ Lân Con");
}

TEST_F(Pets, TheTutorialsEggWaitsForATapAndASecondOneBecomesDiamonds) {
    // Two of the item: the first hatches, and the second finds its pet already owned.
    hold({ITEM_PET_ITEM, 14107, 2});
    guideProgress().isInGuide = true;
    rules::_guideEggCallback();
    // Longer than an untouched egg takes in the ordinary hatching test, so an egg that opened by
    // itself would be gone before the tap.
    game.wait(10);
    game.tap("status_egg.egg");
    game.wait(5);
    game.tap("status_get.sure");
    routes::pet::showTutorialPet();
    EXPECT_EQ(game.textOf("name"), "Cánh Cụt");

    const std::int64_t diamonds = getPropNumber(ITEM_DIAMOND, 1004);
    rules::_guideEggCallback();
    game.wait(1);
    EXPECT_FALSE(game.sees("status_egg"));
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 1004), diamonds + 200);
    EXPECT_EQ(getPropNumber(ITEM_PET_ITEM, 14107), 0);
}

TEST_F(Pets, APetThatIsNotOwnedShowsItsStartAndItsHighestSkill) {
    game.scrollTo("missing2");
    game.tap("missing2");
    game.look("pet_info");
    EXPECT_FALSE(game.sees("Button_get"));
    game.tap("skill.icon");
    // A pet that is not owned is shown at level 1 beside its highest level, 10, where an owned pet
    // shows its next level.
    EXPECT_EQ(game.textOf("progress"), "Lv.1/10");
    EXPECT_EQ(game.textOf("progress_next"), "Lv.10/10");
    EXPECT_TRUE(game.shows("Kĩ năng Pet đạt cấp tối đa"));
    game.tap("close");
    game.tap("special.icon");
    EXPECT_EQ(game.textOf("condition_next"), "Sở trường Pet đạt cấp tối da");  // as the game spells it
}

TEST_F(Pets, TheArrowsWalkRoundByPowerAndTheTipsFollow) {
    openPet(TIGER);
    game.look("pet_main");
    // TIGER is the strongest, so a step back wraps round to DOG, the weakest. DOG guards no hero
    // and therefore has no button to change places.
    game.tap("Button_1");
    EXPECT_EQ(game.textOf("name"), ownedPet(DOG).m_sName);
    EXPECT_FALSE(game.sees("changepet"));
    // Two steps forward from DOG wrap round to TIGER and then reach PANDA, whose skill and
    // specialty are read below.
    game.tap("Button_2");
    game.tap("Button_2");
    game.tap("skill.icon");
    game.look("pet_skill");
    EXPECT_EQ(game.textOf("progress_next"), "Lv.3/10");
    EXPECT_EQ(game.textOf("condition_next"), "Pet4sao kích hoạt");
    game.tap("close");
    game.tap("special.icon");
    game.look("pet_specialty");
    EXPECT_EQ(game.textOf("condition_next"), "Pet30Lv kích hoạt");
    // Each level's words stand in a text of their own, in place of the layout's description.
    EXPECT_FALSE(game.sees("desc"));
    EXPECT_THAT(game.textOf("desc_specialty"), testing::EndsWith("6%Công"));
    EXPECT_THAT(game.textOf("desc_next_specialty"), testing::EndsWith("7%Công"));
    game.tap("close");
    game.back();
    EXPECT_TRUE(game.canTap("owned1"));
    EXPECT_EQ(getDialog<PetMainLayer>(), nullptr);
}

TEST_F(Pets, ATapFeedsOneAndAHoldFeedsUntilTheFoodRunsOut) {
    hold(food(2007, 2));
    openPet(DOG, "tablevel");
    game.look("pet_level");
    game.tap("food2006.iconpos");
    EXPECT_TRUE(game.shows("Nâng cấp Linh Sủng thành công"));
    // The whole hold becomes one message with the summed amount, which is why only two messages
    // are expected: one for the tap and one for the hold.
    game.hold("food2007.iconpos", 1.2);
    EXPECT_TRUE(game.shows("Không đủ đạo cụ"));
    const auto sent = server.sent<UpgradePetLevel>();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_THAT(sent[0].food, ElementsAre(food(2006, 1)));
    EXPECT_THAT(sent[1].food, ElementsAre(food(2007, 2)));
    // The sum of one food 2006 and two of food 2007, since DOG starts with no exp.
    EXPECT_EQ(ownedPet(DOG).m_iExp, 2300);
    expectInStep(ITEM_EXP_DRINK, 2007);
}

TEST_F(Pets, FeedingStopsAtThePlayersLevel) {
    const auto expAt = [](int level) { return atPosition(getPetDataByID(DOG)->leveldata, level)->exp_value; };
    // Level 60 is 7000 exp away, which takes three of food 2008. The finger stays down for two
    // seconds, yet nothing more is fed.
    editPet(DOG, [&](PetRow& pet) { pet.m_iExp = expAt(60) - 7000; });
    openPet(DOG, "tablevel");
    game.hold("food2008.iconpos", 2);
    EXPECT_THAT(server.sent<UpgradePetLevel>().at(0).food, ElementsAre(food(2008, 3)));

    // One exp short of level 61, so even the smallest food would carry the pet past the player's
    // level. Both the tap and the quick level-up must refuse without sending anything.
    editPet(DOG, [&](PetRow& pet) { pet.m_iExp = expAt(61) - 1; });
    game.tap("food2006.iconpos");
    EXPECT_TRUE(game.shows(textByKey("pet_text5")));
    game.tap("levelup");
    EXPECT_TRUE(game.shows(textByKey("pet_text8")));
    EXPECT_THAT(server.sent<UpgradePetLevel>(), SizeIs(1));
}

TEST_F(Pets, ARefusedFeedIsUndoneEvenAfterTheScreenWasClosed) {
    openPet(DOG, "tablevel");
    server.refuseNext(UPGRADE_PET_LEVEL, MAX_LEVEL_REACHED);
    // The hold shows its gain before the server answers. The refusal then has to restore both the
    // level and the food count.
    game.hold("food2009.iconpos", 1);
    game.tap("Button_3");
    EXPECT_EQ(game.textOf("level"), "Lv.1");
    EXPECT_EQ(game.textOf("food2009.iconpos"), "x99");

    server.refuseNext(UPGRADE_PET_LEVEL, MAX_LEVEL_REACHED);
    // The answer is held back so that it comes after the screen has closed. The undo must then
    // work on the player's data, without any widget to refresh.
    server.holdReplies();
    game.tap("food2009.iconpos");
    EXPECT_GT(ownedPet(DOG).m_iLevel, 1);
    closeScreen<PetMainLayer>();
    server.release();
    game.wait(0.5);
    EXPECT_EQ(ownedPet(DOG).m_iExp, 0);
    EXPECT_EQ(ownedPet(DOG).m_iLevel, 1);
}

TEST_F(Pets, TheQuickLevelUpChoosesFromTheRichestFoodDown) {
    // The list holds the stock of foods 2006 to 2009 and the number is the exp needed. Here the
    // whole stock is used. For 3500, the single 2008 goes first and two of 2006 cover the rest.
    // For 500, a lone 2009 is used, as nothing smaller is held. For 2000, two of 2007 are enough
    // and 2006 stays untouched.
    EXPECT_THAT(util_compute_exp_tbl({5, 2, 0, 1}, 4150), ElementsAre(food(2006, 5), food(2007, 2), food(2009, 1)));
    EXPECT_THAT(util_compute_exp_tbl({10, 0, 1, 0}, 3500), ElementsAre(food(2006, 2), food(2008, 1)));
    EXPECT_THAT(util_compute_exp_tbl({0, 0, 0, 1}, 500), ElementsAre(food(2009, 1)));
    EXPECT_THAT(util_compute_exp_tbl({9, 9, 0, 0}, 2000), ElementsAre(food(2007, 2)));
    openPet(FOX, "tablevel");
    game.tap("levelup");
    EXPECT_EQ(game.textOf("level"), "Lv.60");
    expectInStep(ITEM_EXP_DRINK, 2009);
}

// The recycling dialog leaves the back button in reach; going back to the list takes the dialog with the pet.
TEST_F(Pets, GoingBackFromAPetClosesItsRecyclingDialog) {
    openPet(TIGER, "tabstar");
    game.tap("recycle");
    EXPECT_TRUE(game.sees("PetRecycleLayer.confirm"));
    game.back();
    EXPECT_FALSE(game.sees("confirm"));
    EXPECT_TRUE(game.shows(ownedPet(TIGER).m_sName));
}

TEST_F(Pets, AStarIsPaidForAndRecyclingGivesItBack) {
    const ItemTriple pills = getPetDataByID(DOG)->stardata.at(0).cost;
    // Taken before the star is bought, so that recycling can be checked to return the pills in
    // full.
    const std::int64_t held = getPropNumber(pills);
    openPet(DOG, "tabstar");
    game.look("pet_star");
    // With no star bought yet, recycling answers with a message instead of opening its dialog.
    game.tap("recycle");
    EXPECT_TRUE(game.shows(textByKey("pet_text11")));
    game.tap("starup");
    EXPECT_TRUE(game.shows("Nâng sao Linh Sủng thành công"));
    EXPECT_EQ(game.textOf("upgrade.item"), "10/60");

    game.wait(5);
    game.tap("recycle");
    game.look("pet_recycle");
    game.tap("confirm");
    game.wait(3);
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("nowstar"), "0");
    EXPECT_EQ(getPropNumber(pills), held);
    expectInStep(ITEM_DIAMOND, 1004);
    expectInStep(ITEM_GOLD, 1001);

    // Jumps straight to the last star. The open screen is then refreshed by hand and must show its
    // maximum mark in place of the upgrade button.
    editPet(DOG, [](PetRow& pet) { pet.m_iStar = 15; });
    updatePetDetail();
    EXPECT_TRUE(game.sees("maxstar"));
    EXPECT_FALSE(game.sees("starup"));
}

TEST_F(Pets, APetIsRenamedAndFollows) {
    openPet(FOX);
    game.tap("changename");
    game.look("pet_rename");
    // Confirming without typing a name sends nothing to the server.
    game.tap("Button_ok");
    EXPECT_THAT(server.sent<RenamePet>(), IsEmpty());
    game.tap("editbox");
    game.type("Cáo Lửa");
    game.tap("Button_ok");
    // The name is cut after six characters, the space included: the typed one has seven and loses
    // its last letter.
    EXPECT_EQ(game.textOf("name"), "Cáo Lử");

    game.tap("follow");
    EXPECT_EQ(qxdata::Pet().getFollowPet(), FOX);
    // One pet follows at a time, so TIGER's flag on the server must be 0 once FOX follows.
    EXPECT_EQ(server.data<localserver::PetHouse>().pets.at(TIGER).m_iFollow, 0);
    game.tap("unfollow");
    EXPECT_EQ(qxdata::Pet().getFollowPet(), 0);
    EXPECT_TRUE(game.sees("follow"));
}

TEST_F(Pets, AGuardRaisesItsHerosPowerUntilItIsTakenOff) {
    openPet(TIGER);
    // The guard comes off first, so that the power read next is the hero's own, and both the tip's
    // number and the final check can be measured from it.
    game.tap("unpickpet");
    const std::int64_t alone = hero(TIGERS_HERO).getFight();
    game.jump(JUMP_TYPE_UPGRADE);
    game.tap("btn_pet");
    game.tap("choose3");
    EXPECT_FALSE(game.sees("petchooseitem1"));
    game.wait(5);
    game.tap("choose1");
    game.look("pet_choose");
    game.tap("petchooseitem1.iconpos");
    game.look("pet_preview");
    game.tapAt({60, 320});
    game.tap("petchooseitem1.choose");
    EXPECT_EQ(game.textOf("choose1.name"), ownedPet(TIGER).m_sName);
    game.wait(1.3);  // the full dialog leaves room for one tip: the power's follows the guard's
    // The tip names the difference: a hero that goes from 1000 to 1250 shows 250.
    EXPECT_TRUE(game.shows(textByKey("guild_text21", hero(TIGERS_HERO).getFight() - alone)));
    game.wait(5);
    game.look("pet_slots");

    game.tap("choose1");
    EXPECT_FALSE(game.sees("Button_1"));
    game.tap("unpickpet");
    game.back();
    EXPECT_EQ(game.textOf("atk"), "0");
    EXPECT_EQ(hero(TIGERS_HERO).getFight(), alone);
}

TEST_F(Pets, APetThatLeftItsHeroElsewhereOffersNoChangeOfHero) {
    openPet(TIGER);
    ASSERT_TRUE(game.canTap("changepet"));
    editPet(TIGER, [](PetRow& pet) { pet.m_iHeroid = pet.m_iHeropos = 0; });
    EXPECT_FALSE(game.sees("changepet"));
    EXPECT_FALSE(game.sees("unpickpet"));
    // The change came from the server, so the client must not answer it with a command of its own.
    EXPECT_TRUE(server.sent(PET_PROTECT_HERO).empty());
}

TEST_F(Pets, AMinorPetLendsHalfAndItsSpecialtyButNoSkill) {
    game.jump(JUMP_TYPE_UPGRADE);
    game.tap("btn_pet");
    game.tap("choose2");
    game.tap("petchooseitem1[1].choose");
    // TIGER held this hero's first place, so 0 means that taking the second place emptied it.
    EXPECT_EQ(hero(TIGERS_HERO).getEquipedPetID(1), 0);
    // Half of 575 is 287.5, and the fraction is dropped.
    EXPECT_EQ(game.textOf("atk"), "287");  // of 575
    EXPECT_TRUE(game.sees("special2.icon"));
    EXPECT_FALSE(game.sees("skill.icon"));
}

TEST_F(Pets, TwoGuardsChangePlaces) {
    openPet(TIGER);
    game.tap("changepet");
    game.tap("petchooseitem2[1].choose");
    EXPECT_EQ(game.textOf("name"), ownedPet(PANDA).m_sName);
    EXPECT_EQ(hero(TIGERS_HERO).getEquipedPetID(1), PANDA);
    EXPECT_EQ(hero(PANDAS_HERO).getEquipedPetID(1), TIGER);
    // The server's array counts from 0, so its entry 0 is the place that the client's getter calls
    // 1.
    EXPECT_EQ(server.data<localserver::HeroRoster>().heroes.at(PANDAS_HERO).m_iPetID[0], TIGER);

    // Two triples of pet, hero and place: TIGER is freed with zeros, and RABBIT goes to the second
    // place of PANDAS_HERO.
    server.push(PET_PROTECT_HERO, Value::Array{TIGER, 0, 0, RABBIT, PANDAS_HERO, 2});
    game.wait(0.5);
    EXPECT_EQ(hero(PANDAS_HERO).getEquipedPetID(2), RABBIT);
}

// An upgrade of a pet that the player has not was damaged on the way: its costs stay unpaid. A pet that no table has
// is refused before any handler runs, and one that the player has not by the handler.
TEST_F(Pets, AnUpgradeOfAPetThatIsNotOwnedIsRefusedBeforeItsCostsArePaid) {
    // Two are held and each damaged upgrade names a cost of one, so a count still at 2 shows that
    // nothing was paid.
    hold(food(2007, 2));
    const auto missing = std::ranges::find_if(
        getAllPetData(), [](const auto& entry) { return !qxdata::Pet().getPetServerData(entry.first); });
    ASSERT_NE(missing, getAllPetData().end());
    for (const Command command : {UPGRADE_PET_LEVEL, UPGRADE_PET_STAR}) {
        // Pet 0 is in no table, and its error names the field. The other pet exists in the table
        // but not with the player, so its message comes from the handler.
        for (const auto& [petId, refusal] :
             {std::pair{0, "petId: there is no pet 0"}, std::pair{missing->first, "there is no pet"}}) {
            server.push(command, encodeBody(PetUpgradeReply{.petId = petId, .costs = {food(2007, 1)}}));
            game.wait(0.5);
            EXPECT_THAT(game.takeErrors(),
                        testing::ElementsAre(testing::HasSubstr(fmt::format("{}: {}", commandName(command), refusal))));
            EXPECT_EQ(getPropNumber(food(2007, 1)), 2);
        }
    }
}

TEST_F(Pets, TrainingStrengthensTheLineUpUpToItsLastLevel) {
    getDialog<PetListLayer>()->showTrain();
    game.look("pet_training");
    EXPECT_THAT(game.textOf("guard"), testing::MatchesRegex("Bảo Vệ Linh Sủng[0-9]+%"));
    EXPECT_TRUE(GameEffect::HaveCircle(game.find("sure")));
    game.tap("sure");
    EXPECT_EQ(qxdata::Base().getTrainLevel(), 1);
    EXPECT_TRUE(game.shows("Chiến lực đội hình +"));
    expectInStep(ITEM_EXCHANGE, 8059);

    // The table is ordered by level, so its last key is the final one, and pushing it skips the
    // levels between.
    server.push<NotifyXunchongInfo>({getTrainLevelData().rbegin()->first});
    game.wait(0.5);
    EXPECT_EQ(game.textOf("nextlevel"), "Đã đạt cấp tối đa");
    EXPECT_FALSE(game.sees("gain"));
    // At the last level there is nothing left to buy, so the button loses the circle it had before
    // the first training.
    EXPECT_FALSE(GameEffect::HaveCircle(game.find("sure")));
}

}  // namespace
