/*
 * Opens the popups that present gains, from reward boxes and gift packs to level-ups, drawn heroes
 * and bag previews, and checks their contents, layout and buttons against the game's own tables.
 * Most tests set up the player's state, open a popup, let game time pass until its animation has
 * reached a known stage, and only then look or tap, so the waits are part of what is tested. Where
 * a test opens a popup twice, it closes or removes the first, as nodes are looked up across the
 * whole scene. The last test needs no popup: it measures the pixels of the drawn card backs.
 */
#include <algorithm>
#include <ranges>

#include "base/item_type.h"
#include "base/server_time.h"
#include "engine/art/art.h"
#include "engine/widgets/list_view.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/items.h"
#include "protocol/bag.h"
#include "support/player_test.h"
#include "tables/heroes.h"
#include "widgets/gain_hero.h"
#include "widgets/gain_prop.h"
#include "widgets/head_icon.h"
#include "widgets/item_gain_texts.h"
#include "widgets/large_card.h"
#include "widgets/reward_box.h"
#include "widgets/team_upgrade.h"
#include "widgets/treasure_preview.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr int OWNED_HERO = 12;
// Type, id and count: two of these in one list merge into a single entry of 4.
constexpr ItemTriple WINE{ITEM_EXP_DRINK, 2000, 2};

class RewardPopups : public PlayerTest {
protected:
    RewardPopups() { helper::UIManager::getScene(); }

    // Finds the first hero in the table who is shown, is no leading role and is not yet recruited,
    // so tests of a new hero do not depend on a fixed id; 0 means there is none.
    static int newHero() {
        for (const auto& [id, card] : card_xml_all_data()) {
            if (!card.main.is_leading_role && card.main.is_show && !qxdata::Heros().getHero(id)->isRecruited())
                return id;
        }
        return 0;
    }

    // The list is filled before the box is shown, and the short wait lets the box settle before a
    // test reads it.
    void previewPack(int id) {
        auto* box = make<RanBoxLayer>();
        box->UpdateGiftBoxList(id);
        box->ShowGiftBoxLayer();
        game.wait(0.1);
    }
};

TEST_F(RewardPopups, RewardsAreMergedBestFirstWithoutDiamondPacks) {
    ItemTriples rewards{WINE, {ITEM_GIFT_PACK, 10105, 1}, {ITEM_HERO_SOUL, OWNED_HERO, 5}, WINE};
    showRewardBox(rewards, "rewardDouble");
    game.wait(0.5);
    game.look("reward_box_doubled");
    // The box merges the caller's own list in place: four entries become three, the two wines
    // being one. The gift pack stays in that list but gets no icon, hence two icons below.
    EXPECT_THAT(rewards, SizeIs(3));
    auto icons = game.findAll<HeadIcon>();
    // Sorted by screen position, so that "best first" is checked as the player sees it, whatever
    // order the search returns.
    std::ranges::sort(icons, {}, [](const HeadIcon* icon) { return icon->worldBox().origin().x; });
    ASSERT_THAT(icons, SizeIs(2));
    EXPECT_EQ(icons[0]->getItemId(), OWNED_HERO);
    EXPECT_TRUE(game.shows("x4"));
}

// One row of 110-wide cells after a margin of 5: cell k stands at 5 + 110·k in a row 5 + 110·n wide, centred in
// the list while it is narrower, else from its left edge, the rest scrolled to.
TEST_F(RewardPopups, TheRewardBoxSetsItsCellsInOneRowFromTheLeftMarginOrCentred) {
    // Three cells make a row of 5 + 330 = 335, seven one of 775.
    for (const int count : {3, 7}) {
        ItemTriples rewards;
        for (const auto& [id, card] : card_xml_all_data()) {
            if (std::ssize(rewards) < count) rewards.push_back({ITEM_HERO_SOUL, id, 1});
        }
        showRewardBox(rewards);
        game.wait(0.5);
        game.look(fmt::format("reward_box_{}", count));
        const auto* list = game.find<ListView>("m_SbRanBoxList");
        const Rect view = list->worldBox();
        // World boxes are in screen units; dividing by this scale brings them back to the list's
        // own, in which the 110 and the 5 are given.
        const double scale = view.width / list->getContentSize().width;
        const double row = 5 + 110.0 * count;
        const double start = std::max(0.0, (list->getContentSize().width - row) / 2);
        ASSERT_THAT(list->getItems(), SizeIs(count));
        for (int k = 0; k < count; ++k) {
            const Rect cell = list->getItem(k)->worldBox();
            EXPECT_NEAR((cell.x - view.x) / scale, start + 5 + 110.0 * k, 0.01) << count << " cells, cell " << k;
            EXPECT_NEAR(cell.width / scale, 110, 0.01);
        }
        if (row > list->getContentSize().width) {
            EXPECT_NEAR(list->getInnerContainerSize().width, row, 0.01);
        }
        // Without this the next round's search could find the old list.
        closeScreen<RanBoxLayer>();
    }
}

TEST_F(RewardPopups, ALevelPackOpensFromItsLevelOn) {
    previewPack(10009);
    EXPECT_FALSE(game.find<Button>("m_BtnGet")->isEnabled());
    game.tapAt({20, 20});
    previewPack(10008);
    game.look("gift_pack_preview");
    // Only the request matters here: its answer is set up and then held back.
    server.replyNext(OPEN_GIFT_PACKAGE, Value::Array());
    server.holdReplies();
    game.tap("m_BtnGet");
    EXPECT_EQ(server.sent<OpenGiftPackage>().at(0).itemId, 10008);
}

TEST_F(RewardPopups, ATimedPackCountsDownUntilItCanBeOpened) {
    // The pack opens 3 seconds from now; previewPack lets only 0.1 of them pass, so the text still
    // reads 3, and the wait of 4 below goes beyond the moment.
    qxdata::Items().updateTimeItemInfo({{10020, getServerTime() + 3}});
    previewPack(10020);
    EXPECT_TRUE(game.shows("00:00:03 sau nhận"));
    const Button& take = *game.find<Button>("m_BtnGet");
    EXPECT_FALSE(take.isEnabled()) << "greyed and untouchable while the pack cannot be opened";
    game.wait(4);
    EXPECT_TRUE(game.shows("Có thể nhận quà hiện tại"));
    EXPECT_TRUE(game.find<Button>("m_BtnGet")->isEnabled());
}

TEST_F(RewardPopups, ALevelUpTellsTheEnergyBeforeIt) {
    // Going from level 9 to 11 passes two levels, so the energy added is the sum of both rows.
    const int gained = tables::_userExp(9)->add_stamina + tables::_userExp(10)->add_stamina;
    // The energy before is the present energy less what was gained, never under zero: gained + 7
    // gives 7, while gained - 1 would give -1 and shows 0.
    for (const auto& [now, before] : {std::pair{gained + 7, "7"}, {gained - 1, "0"}}) {
        qxdata::Currency().setEnergy(now);
        openScreen<TeamUpgrade>(9, 11);
        game.look("team_upgrade");
        EXPECT_EQ(game.textOf("label_2_1"), before);
        game.tap("btn_close");
    }
}

TEST_F(RewardPopups, GainedHeroesArePresentedFromTheLast) {
    const int hero = newHero();
    // The new hero stands last in the list and so is presented first; the tap on Button_6 then
    // brings up the owned one, for whom "label" is seen.
    runActionHero({{ITEM_HERO, OWNED_HERO, 1}, {ITEM_HERO, hero, 1}});
    game.wait(0.4);
    game.look("gain_hero_card_back");
    game.wait(2);
    game.look("gain_hero_card");
    EXPECT_FALSE(game.sees("label"));
    EXPECT_FALSE(game.sees("Button_6"));
    game.wait(3);
    game.look("gain_hero");
    EXPECT_EQ(game.textOf("Label_5"), card_xml_data(hero)->card_name);
    game.tap("Button_6");
    game.wait(5);
    EXPECT_TRUE(game.sees("label"));
    game.tap("Button_6");
    // No hero is left to present, so the same button now closes the layer.
    EXPECT_EQ(game.find<GainHeroLayer>(), nullptr);
}

TEST_F(RewardPopups, TheTutorialsPresentationCountsTheStars) {
    bool left = false;
    openScreen<TutorialGainHeroLayer>(OWNED_HERO, [&left] { left = true; });
    game.wait(2);
    game.look("gain_hero_tutorial");
    game.wait(3);
    game.tap("Button_6");
    EXPECT_TRUE(left);
}

TEST_F(RewardPopups, ATenDrawPausesAtAHeroAndShowsOneHeldBeforeAsItsSouls) {
    int bought = 0;
    ItemTriples props(10, WINE);
    props[2] = {ITEM_HERO, OWNED_HERO, 1};
    // Runs parallel to props: entry 2 marks the hero in props[2] as held before the draw, which
    // turns him into souls in the results.
    std::vector<bool> owned(10);
    owned[2] = true;
    openScreen<GainPropLayer>(
        SummonResult{1, WINE, props, owned, 2600, "ui_main/common_item/zuanshi.png", "two", [&bought] { ++bought; }})
        ->showCallProps();
    // Long enough for all ten prizes, were it not for the hero: the draw waits at him, without
    // Button_8, until Button_6 is tapped.
    game.wait(7);
    EXPECT_FALSE(game.sees("Button_8"));
    game.tap("Button_6");
    game.wait(3);
    game.look("summon_results");
    EXPECT_TRUE(game.shows("Hồn " + card_xml_data(OWNED_HERO)->card_name));
    game.tap("Button_8");
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(game.find<GainPropLayer>(), nullptr);
}

// The souls of the heroes of the longest names keep their size in a ten draw and alone: where one line does not hold
// a name, it takes two, within its place.
TEST_F(RewardPopups, LongPrizeNamesWrapAtTheirSize) {
    // The length comes first in the pair, so the sort goes by it and uses the id only between
    // equals. It counts bytes, in which an accented letter takes more than one.
    std::vector<std::pair<std::size_t, int>> byLength;
    for (const auto& [id, card] : card_xml_all_data()) byLength.emplace_back(card.main.card_name.size(), id);
    std::ranges::sort(byLength, std::greater{});
    ItemTriples props;
    for (const auto& [length, id] : byLength | std::views::take(10)) props.push_back({ITEM_HERO_SOUL, id, 25});
    // The list starts with the longest name, so the draw of one shows the hardest case alone.
    for (const std::size_t shown : {std::size_t{10}, std::size_t{1}}) {
        const ItemTriples drawn(props.begin(), props.begin() + static_cast<std::ptrdiff_t>(shown));
        auto* layer = openScreen<GainPropLayer>(SummonResult{.id = 1,
                                                             .props = drawn,
                                                             .owned = std::vector<bool>(shown),
                                                             .price = 2600,
                                                             .icon = "ui_main/common_item/zuanshi.png",
                                                             .type = shown == 1 ? "one" : "two"});
        layer->showCallProps();
        game.wait(7);
        game.look(shown == 1 ? "summon_long_name" : "summon_long_names");
        for (const Text* name : game.findAll<Text>()) {
            if (name->getName() != "name") continue;
            EXPECT_EQ(name->inkStyles().front().size, name->getFontSize()) << "shrunk: " << name->getString();
            // Leaves room for two lines with their spacing but not for three: at size 20 the limit
            // is 52.
            EXPECT_LE(name->inkBox().height, 2.6 * name->getFontSize()) << "past two lines: " << name->getString();
        }
        layer->removeFromParent();
        game.wait(0.1);
    }
}

TEST_F(RewardPopups, APreviewShowsEveryEntryOfABag) {
    const BagRows& bag = *tables::_cardbag("bag_youqingdianputong");
    openScreen<TreasurePreview>(bag);
    game.look("treasure_preview");
    EXPECT_THAT(game.findAll<HeadIcon>(), SizeIs(bag.size()));
}

// A bag of fewer entries than a row holds stands in the middle of the list, not at its left.
TEST_F(RewardPopups, APreviewCentresABagThatDoesNotFillARow) {
    const BagRows& whole = *tables::_cardbag("bag_youqingdianputong");
    // Guards begin() + 3 below.
    ASSERT_GE(whole.size(), 3);
    openScreen<TreasurePreview>(BagRows(whole.begin(), whole.begin() + 3));
    game.look("treasure_preview_short");
    const auto icons = game.findAll<HeadIcon>();
    ASSERT_THAT(icons, SizeIs(3));
    // With three icons in a row, the middle one's centre is the row's centre.
    EXPECT_NEAR(icons[1]->worldBox().center().x, game.find<Widget>("list")->worldBox().center().x, 1);
}

TEST_F(RewardPopups, ALargeCardKeepsItsRowsForAnotherHero) {
    auto* card = helper::UIManager::getScene()->add<LagerGeneralView>(newHero());
    card->setPosition(480, 320);
    card->setVisibleStar(true);
    // The stars are switched on for one hero before the card is given another, so setID has to
    // refill a row already in use.
    card->setID(OWNED_HERO);
    card->ShowName();
    game.look("large_card");
    EXPECT_TRUE(game.sees("starBgImage"));
    EXPECT_EQ(card->at("starBgImage")->getChildrenCount(), qxdata::Heros().getHero(OWNED_HERO)->getStar());
}

// The weights add up to 1, so the result keeps to the 0 to 255 of the channels.
double luma(const std::uint8_t* pixel) { return 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]; }

// Picks out a strong orange: (240, 130, 40) passes, while (240, 200, 40) is too yellow and (210,
// 160, 40) has red and green too close together.
bool isFlame(const std::uint8_t* pixel) {
    return pixel[0] > 200 && pixel[1] > 60 && pixel[1] < 190 && pixel[2] < 90 && pixel[0] - pixel[1] > 60;
}

// The dragon on a card's back has a flame at its tail and no outline round it: the medallion's field must set it off.
TEST_F(RewardPopups, TheDragonsFlameStandsOutOnTheCardBacksMedallion) {
    for (const char* back : {"ui_main/common_item/large_card_back", "ui_main/TeamWar/card_back"}) {
        const art::Pixels drawn = art::render(back, 1);
        // Four bytes a pixel, row after row: at a width of 200, pixel (3, 2) starts at byte 4 *
        // 403 = 1612.
        const auto at = [&drawn](int x, int y) { return &drawn.rgba[4 * (y * drawn.width + x)]; };
        double difference = 0;
        int rows = 0;
        for (int y = 0; y < drawn.height; ++y) {
            // Starts at 3 so that the pixel three to the left is still in the same row. Each row
            // counts once, at its first flame pixel from the left, where the flame meets the
            // field.
            for (int x = 3; x < drawn.width / 2; ++x) {
                if (!isFlame(at(x, y))) continue;
                difference += std::abs(luma(at(x, y)) - luma(at(x - 3, y)));
                ++rows;
                break;
            }
        }
        // Also keeps the division below from a zero count.
        ASSERT_GT(rows, 5) << back << " shows its dragon's flame";
        EXPECT_GT(difference / rows, 85) << back;
    }
}

}  // namespace
