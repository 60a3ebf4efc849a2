/*
 * Tests a hero's traits: winning one with a wish, locking those to keep, and the price that locks
 * raise. give() writes the traits into the server's session and reloads the player; wishes and
 * locks then go through the dialog, and slots(), the client's copy, can be held against saved(),
 * the server's. The last test needs no game and checks the plain comparison that finds the gained
 * and the lost trait.
 */
#include "protocol/character.h"

#include <limits>

#include "engine/director.h"
#include "engine/readable.h"
#include "features/hero_extras/character_layer.h"
#include "localserver/heroes.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "routes/hero.h"
#include "rules/badges/heroes.h"
#include "support/notices.h"
#include "support/player_test.h"
#include "tables/hero_character.h"
#include "ui/layers.h"

namespace {

// Each pair is a trait's id and its grade.
constexpr CharacterSlots FIVE_TRAITS{{{1, 3}, {2, 2}, {5, 1}, {7, 4}, {9, 5}}};

class Character : public PlayerTest {
protected:
    static const CharacterSlots& slots() { return qxdata::Heros().getHero(LEAD)->getCharacterInfo(); }
    CharacterSlots saved() { return server.data<localserver::HeroRoster>().heroes.at(LEAD).m_aCharacter; }
    void give(const CharacterSlots& traits) {
        server.edit([&](localserver::Session& s) { localserver::recruitedHero(s, LEAD).m_aCharacter = traits; });
        // Without the reload the client would go on showing the traits it had before the edit.
        loadPlayer();
    }
    void open() {
        routes::hero::openHeroGrowth(LEAD, HERO_PAGE_PICTURE);
        game.wait(0.1);
        game.tap("btn_character");
    }
};

TEST_F(Character, AWishAnsweredForAHeroThatIsNotOwnedPaysNothing) {
    // The price of a wish with no trait locked.
    const ItemTriple price = *getCharacterData().info.withLocked(0);
    const std::int64_t held = getPropNumber(price);
    // The player must be able to pay, or an unchanged amount at the end would prove nothing.
    ASSERT_GE(held, price.amount);
    // An answer that nobody asked for, with a real price but a card that does not exist. Code that
    // paid before looking up the card would lower the amount held.
    server.push(WISH_HERO_CHARACTER,
                encodeBody(WishHeroCharacter::Reply{.cardId = std::numeric_limits<int>::max(), .price = price}));
    game.wait(0.5);
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("WISH_HERO_CHARACTER: cardId: there is no card 2147483647"));
    EXPECT_EQ(getPropNumber(price), held);
}

TEST_F(Character, AWishFillsAnEmptySlotAfterItsDraw) {
    EXPECT_TRUE(isNeedCharacterRed());
    open();
    // Opening the page is enough to clear the red mark; no wish is needed.
    EXPECT_FALSE(isNeedCharacterRed());
    game.look("character/grid");
    game.tap("tile_1");
    EXPECT_TRUE(game.sees("detail"));
    EXPECT_FALSE(game.sees("btn_lock"));
    // Kind 1 is the lead's own, so counts double; the amount stands apart from its attribute.
    EXPECT_TRUE(game.sees("detail.double"));
    EXPECT_EQ(game.textOf("detail.line1.text"), "Thường: Bản thân Công+240");
    game.look("character/detail");
    game.tap("detail_mask");

    game.tap("btn_wish");
    EXPECT_TRUE(game.sees("draw_mask"));
    // The button is out of reach during the draw, so a second wish cannot be paid on top of the
    // first.
    EXPECT_FALSE(game.canTap("btn_wish"));
    game.wait(2.0);
    EXPECT_EQ(slots(), saved());
    // Index 3 is the fourth slot, the empty one that the wish fills.
    const CharacterSlot gained = slots()[3];
    EXPECT_NE(gained.id, 0);
    EXPECT_TRUE(game.shows(
        textByKey("character_text3", getCharacterDataByIDandColor(gained.id, gained.color)->character_full_name)));
    EXPECT_FALSE(game.sees("draw_mask"));
}

// The traits' tiles are buttons that a player reads, so the line of a gained trait keeps off the whole grid.
TEST_F(Character, TheLineOfAGainedTraitKeepsOffTheTraitsTiles) {
    open();
    game.tap("btn_wish");
    game.wait(2.0);
    ASSERT_TRUE(game.shows("Nhận được cá tính"));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.05);
        // Taken again at each size, because the notice and the tiles are laid out anew for each
        // window.
        const Rect ground = firstNoticeGround();
        for (int kind = 1; kind <= CHARACTER_KINDS; ++kind) {
            EXPECT_FALSE(ground.intersects(game.find("tile_" + std::to_string(kind))->worldBox()))
                << "tile " << kind << " at " << size.width << "x" << size.height;
        }
        game.look("character/gained");
    }
}

TEST_F(Character, LocksRaiseThePriceUpToThree) {
    give(FIVE_TRAITS);
    open();
    // The number after the slash is the price: 1 with nothing locked, 4 with three locks, and 3
    // once one of them is released.
    EXPECT_EQ(game.textOf("price"), "50/1");
    for (const int kind : {1, 2, 5}) {
        game.tap("tile_" + std::to_string(kind));
        game.tap("btn_lock");
    }
    // A request carries the whole list of locked traits, not just the one that changed.
    EXPECT_EQ(server.sent<LockHeroCharacter>().back().locked, (std::vector{1, 2, 5}));
    EXPECT_EQ(game.textOf("price"), "50/4");
    EXPECT_TRUE(game.sees("tile_5.lock"));
    game.look("character/locked");

    // Emptied here so that the list can show that the fourth lock is refused by the client,
    // without asking the server.
    server.forgetRequests();
    game.tap("tile_7");
    game.tap("btn_lock");
    EXPECT_TRUE(game.shows(textByKey("character_text1")));
    EXPECT_TRUE(server.requests().empty());

    // The detail of tile 7 is still open after the refusal and has to go before another tile is
    // tapped.
    game.tap("detail_mask");
    game.tap("tile_2");
    // The same button releases a trait that is already locked.
    game.tap("btn_lock");
    EXPECT_EQ(server.sent<LockHeroCharacter>().back().locked, (std::vector{1, 5}));
    EXPECT_EQ(game.textOf("price"), "50/3");
}

TEST_F(Character, AWishThatGainsNothingIsDrawnAtOnce) {
    give(FIVE_TRAITS);
    open();
    // The answer repeats the traits already held, so there is no change to draw.
    server.replyNext<WishHeroCharacter>({LEAD, {ITEM_EXCHANGE, 8042, 1}, FIVE_TRAITS});
    game.tap("btn_wish");
    EXPECT_FALSE(game.sees("draw_mask"));
    EXPECT_TRUE(game.canTap("btn_wish"));
    // As long as a draw would take, so a line that came late would be caught too.
    game.wait(2.0);
    EXPECT_FALSE(game.shows("Nhận được cá tính"));
}

TEST(CharacterChanges, TheGainedAndTheLostAreTheLastPairsThatTheOtherSideLacks) {
    const CharacterSlots before{{{1, 3}, {2, 2}, {5, 1}}};
    struct Case {
        CharacterSlots after;
        std::optional<CharacterSlot> gained, lost;
    };
    // A pair counts as a whole. When {2, 2} becomes {2, 4}, the id stays, yet {2, 4} is missing
    // from the old side and so gained, and {2, 2} is missing from the new side and so lost. An
    // empty slot never counts as a lost trait.
    const std::vector<Case> cases{
        {{{{1, 3}, {2, 2}, {5, 1}, {8, 2}}}, CharacterSlot{8, 2}, std::nullopt},  // an empty slot filled
        {{{{1, 3}, {2, 4}, {5, 1}}}, CharacterSlot{2, 4}, CharacterSlot{2, 2}},   // a grade raised
        {{{{1, 3}, {9, 1}, {5, 1}}}, CharacterSlot{9, 1}, CharacterSlot{2, 2}},   // a trait replaced
        {before, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const CharacterChange change = checkChangeID(before, c.after);
        EXPECT_EQ(change.gained, c.gained);
        EXPECT_EQ(change.lost, c.lost);
    }
}

}  // namespace
