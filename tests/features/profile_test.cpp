/*
 * Plays through the profile screen: its fields, the pickers for avatar and frame, renaming and the
 * sound box. The Profile fixture logs in and opens the screen from the top bar's portrait, so a
 * test that closes it must tap the portrait again. A choice goes to the server, and its answer
 * changes the player's data, from which the portraits and the name are redrawn. Several tests hold
 * that answer back until the dialogs are gone. AvatarIconGroups needs only the tables and checks
 * the picker's sorting without a running game.
 */
#include "protocol/profile.h"
#include "base/item_type.h"
#include "base/text.h"
#include "engine/director.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "features/profile/avatar_pickers.h"
#include "host/audio_mgr.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/hero_looks.h"
#include "player/heros.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/avatars.h"
#include "tables/heroes.h"
#include "widgets/head_icon.h"
#include "widgets/player_icon.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double WAIT_PANEL_SECONDS = DEFAULT_WAIT_SECONDS + 1;  // the wait panel has given way

// The veteran owns the twelve common monsters' pictures, those of the heroes recruited, and three frames besides the
// plain one.
class Profile : public GameTest {
protected:
    Profile() {
        game.login();
        game.tap("image_role");
    }

    // The holder's first child must be the PlayerIcon. It is looked up anew on each call, so the
    // tests keep no reference across a redraw that might replace it.
    PlayerIcon& portraitIn(std::string_view holder) {
        return *dynamic_cast<PlayerIcon*>(game.find(holder)->getChildren().at(0));
    }
    PlayerIcon& topBarPortrait() { return portraitIn("image_role"); }
    // A hero that the veteran has not recruited.
    static int firstLockedIcon() {
        const std::vector<int>& owned = qxdata::Base().getAvatarIconIDList();
        for (const auto& [id, icon] : avatar_icon_data_all()) {
            // Monsters are passed over, and so are both lead heroes, since the picker leaves the
            // other lead out and there would be no icon to tap. The result is 0 when every hero is
            // owned, which the caller has to rule out.
            if (!icon.isMonster() && !isLeadCard(icon.unlock_value) && std::ranges::find(owned, id) == owned.end()) {
                return id;
            }
        }
        return 0;
    }
};

TEST_F(Profile, TheTopBarsPortraitOpensTheProfileWithThePlayersFields) {
    game.look("profile");
    EXPECT_EQ(game.textOf("nick"), qxdata::Base().getNick());
    EXPECT_EQ(game.textOf("uin"), std::to_string(qxdata::Base().getUin()));
    EXPECT_EQ(game.textOf("guild"), "Đào Viên");  // the sample veteran leads a guild
    EXPECT_EQ(game.textOf("btn_kuang"), "Đổi khung");
    game.tap("btn_bulletin");
    EXPECT_TRUE(game.shows("Hiện không có thông báo"));
    game.tap("btn_service");
    game.look("profile_service");
    game.tap("btn_sure");
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("btn_rename"));
}

// Every military rank, at the longest step of its band, reads at the values' own size across the row it has to
// itself, as a rank is longer than the half-width cells beside it hold.
TEST_F(Profile, EveryMilitaryRankReadsAtTheValuesSize) {
    // The charm row gives the size to compare with, so the test follows a change of style instead
    // of fixing a number.
    const int valueSize = game.find<Text>("row_charm.charm")->inkStyles().front().size;
    for (const int rank : {10, 20, 30, 39, 50, 60, 70, 80, 90, 95}) {
        // The rank is changed while the profile is closed, and opening it again builds the row
        // from the new value.
        game.tap("btn_close");
        qxdata::Currency().setMilitaryRank(rank);
        game.tap("image_role");
        const Text& name = *game.find<Text>("row_rank.rank");
        EXPECT_EQ(name.inkStyles().front().size, valueSize) << name.getString();
        // The box of the letters themselves is turned into world coordinates and compared with the
        // row, so words that run over its edge are caught even if the node keeps its size.
        EXPECT_TRUE(game.find("row_rank")->worldBox().contains(name.toWorld().apply(name.inkBox())))
            << name.getString();
    }
}

TEST_F(Profile, AGreyIconSendsNothingAndAnOwnedOneBecomesTheAvatarEverywhere) {
    game.tap("btn_icon");
    game.wait(0.1);
    game.look("profile_icons");
    const int locked = firstLockedIcon();
    ASSERT_NE(locked, 0);
    // The list is longer than its view, so the icon has to be brought into sight before it can be
    // tapped.
    game.scrollTo("avatar_" + std::to_string(locked));
    game.tap("avatar_" + std::to_string(locked));
    EXPECT_TRUE(game.shows(textByKey("player_info_text_7")));
    EXPECT_THAT(server.sent<SetAvatarIcon>(), IsEmpty());

    game.scrollTo("avatar_3");
    game.tap("avatar_3");
    // The count of one covers both taps, which shows again that the grey icon sent nothing. The
    // answer has also been handled by now: the picker has closed, and both portraits carry the new
    // icon.
    EXPECT_THAT(server.sent<SetAvatarIcon>(), SizeIs(1));
    EXPECT_EQ(qxdata::Base().getAvatarIcon(), 3);
    EXPECT_FALSE(game.sees("avatar_3"));
    EXPECT_EQ(portraitIn("PlayerInfoLayer.center.avatar").getAvatarIconId(), 3);
    EXPECT_EQ(topBarPortrait().getAvatarIconId(), 3);
}

// Each picker stands over the profile with one cross in sight, none: the profile's hides under its cover while it is
// open, and shows again when a tap on that cover closes it.
TEST_F(Profile, APickerHidesTheProfilesCloseWhileItStandsOverIt) {
    for (const char* picker : {"btn_icon", "btn_kuang"}) {
        game.tap(picker);
        game.wait(0.1);
        EXPECT_FALSE(game.sees("PlayerInfoLayer.center.btn_close")) << picker;
        game.look(std::string("profile_picker_") + picker);
        // Four points in from the window's corner lies outside the picker's panel, so the tap
        // lands on the cover.
        game.tapAt(director::visibleRect().origin() + Vec2{4, 4});
        game.wait(0.1);
        EXPECT_TRUE(game.sees("PlayerInfoLayer.center.btn_close")) << picker;
    }
}

// The lead hero's head stands in the top bar and the profile until the player picks an avatar, which then stays
// through the bar's redraws.
TEST_F(Profile, TheLeadHeroStandsForThePlayerUntilHePicksAnAvatar) {
    const auto head = [](PlayerIcon& icon) {
        return std::string(dynamic_cast<ImageView&>(*icon.findDescendant("head")).getPicture().path());
    };
    // An avatar of 0 means that none has been picked, and only then does the lead hero's picture
    // stand in.
    ASSERT_EQ(qxdata::Base().getAvatarIcon(), 0);
    const std::string lead = GameItem::getIcon(ITEM_HERO, qxdata::Heros().getLeadHero()->getID());
    EXPECT_EQ(head(topBarPortrait()), lead);
    EXPECT_EQ(head(portraitIn("PlayerInfoLayer.center.avatar")), lead);

    game.tap("btn_icon");
    game.wait(0.1);
    game.scrollTo("avatar_3");
    game.tap("avatar_3");
    const std::string picked = get_player_avatar_icon_res(3);
    EXPECT_EQ(head(portraitIn("PlayerInfoLayer.center.avatar")), picked);
    // The event makes the top bar draw its portrait again. A redraw that went back to the lead
    // hero would show itself here.
    helper::EventDispatcher().dispatchEvent<TeamLevelChanged>();
    EXPECT_EQ(head(topBarPortrait()), picked);
}

TEST_F(Profile, TheIconPickerMarksTheIconInUseAndListsOnlyTheOwnLeadHero) {
    game.tap("btn_icon");
    game.wait(0.1);
    const bool male = qxdata::Heros().getLeadHero()->getID() == LEAD_MALE_CARD;
    // A lead hero's avatar has the id of the card plus 10000. The test works out both ids from the
    // player's lead, so it holds for either one.
    const int own = 10000 + (male ? LEAD_MALE_CARD : LEAD_FEMALE_CARD);
    const int other = 10000 + (male ? LEAD_FEMALE_CARD : LEAD_MALE_CARD);
    game.scrollTo("avatar_" + std::to_string(own));
    EXPECT_TRUE(game.sees("avatar_" + std::to_string(own)));
    EXPECT_FALSE(game.sees("avatar_" + std::to_string(other)));
    EXPECT_TRUE(game.sees("avatar_" + std::to_string(own) + ".selected"));  // his face, while he has picked none
}

class AvatarIconGroups : public WithTables {};

TEST_F(AvatarIconGroups, OwnedComeFirstThenByIdAndTheOtherLeadIsLeftOut) {
    // Two monsters and the male lead are owned. The monsters therefore begin 2, 5 and go on with
    // 1, the lowest id not owned, and the lead comes first among the champions.
    const IconGroups groups = avatarIconGroups({2, 5, 10000 + LEAD_MALE_CARD}, LEAD_MALE_CARD);
    ASSERT_GE(groups.monsters.size(), 3u);
    EXPECT_EQ(groups.monsters[0].id, 2);
    EXPECT_EQ(groups.monsters[1].id, 5);
    EXPECT_EQ(groups.monsters[2].id, 1);
    EXPECT_EQ(groups.monsters[2].active, 0);
    EXPECT_EQ(groups.champions.front().id, 10000 + LEAD_MALE_CARD);
    EXPECT_FALSE(
        std::ranges::any_of(groups.champions, [](const IconEntry& e) { return e.id == 10000 + LEAD_FEMALE_CARD; }));
    // The order by id is checked from the second champion on, because the owned lead at the front
    // stands outside it.
    EXPECT_TRUE(std::ranges::is_sorted(groups.champions.begin() + 1, groups.champions.end(), {}, &IconEntry::id));
}

TEST_F(Profile, ALockedFrameShowsItsTipAHoldExplainsAndATapSetsTheFrame) {
    game.tap("btn_kuang");
    game.look("profile_frames");
    game.scrollTo("kuang_20012");
    game.tap("kuang_20012");
    EXPECT_TRUE(game.shows(textByKey("player_info_text_5")));
    game.scrollTo("kuang_20002");
    // Holding the frame shows its explanation, and letting go must not count as a tap. The empty
    // list below covers this as well as the tap on the locked frame before it.
    game.hold("kuang_20002", 0.4);
    EXPECT_THAT(server.sent<SetAvatarBorder>(), IsEmpty());
    game.tap("kuang_20002");
    EXPECT_THAT(server.sent<SetAvatarBorder>(), SizeIs(1));
    EXPECT_EQ(qxdata::Base().getAvatarBorder(), 20002);
    EXPECT_EQ(topBarPortrait().getAvatarBorderId(), 20002);
}

// A player may close the screens before a late answer comes.
TEST_F(Profile, AnIconAndAFrameChosenBeforeThePickersClosedAreTakenWhenTheLateAnswersCome) {
    game.tap("btn_icon");
    game.wait(0.1);
    game.scrollTo("avatar_3");
    // Replies are held from before the tap, so the answer cannot arrive while the picker is still
    // open.
    server.holdReplies(SET_AVATAR_ICON);
    game.tap("avatar_3");
    game.wait(WAIT_PANEL_SECONDS);
    game.tap("PlayerInfoIconChangeLayer.cover");
    // The picker is gone by now, but the profile under it is still open and must take the new icon
    // from the late answer.
    server.release();
    game.wait(0.5);
    EXPECT_EQ(qxdata::Base().getAvatarIcon(), 3);
    EXPECT_EQ(portraitIn("PlayerInfoLayer.center.avatar").getAvatarIconId(), 3);

    game.tap("btn_kuang");
    game.scrollTo("kuang_20002");
    server.holdReplies(SET_AVATAR_BORDER);
    game.tap("kuang_20002");
    game.wait(WAIT_PANEL_SECONDS);
    game.tap("PlayerInfoKuangChangeLayer.cover");
    // This time the profile closes too, which leaves the top bar as the one portrait to update. It
    // must take the frame and keep the icon chosen earlier.
    game.tap("btn_close");
    server.release();
    game.wait(0.5);
    EXPECT_EQ(qxdata::Base().getAvatarBorder(), 20002);
    EXPECT_EQ(topBarPortrait().getAvatarIconId(), 3);
    EXPECT_EQ(topBarPortrait().getAvatarBorderId(), 20002);
}

TEST_F(Profile, RenamingIsFreeOnceThenPricedAndTheTopBarShowsTheStoredName) {
    game.tap("btn_rename");
    game.look("profile_rename");
    EXPECT_TRUE(game.sees("free"));
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows(textByKey("createrole_name_empty")));
    game.tap("name");
    game.type(qxdata::Base().getNick());
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows("Mời nhập tên mới"));
    // Neither the empty name nor the player's present one has left the client; both are stopped by
    // a message.
    EXPECT_THAT(server.sent<ChangeNick>(), IsEmpty());

    game.tap("name");
    // Typing adds to what the field holds, so the present name has to be deleted first.
    for (int i = 0; i < 20; ++i) game.key(Key::Backspace);
    // The name is typed in small letters with a space at the end and comes back as "Tao Thao". The
    // player's data and the top bar must show this stored form, not the typed one.
    game.type("tao thao ");
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows("Đổi tên thành công"));
    EXPECT_EQ(qxdata::Base().getNick(), "Tao Thao");  // the server keeps no space at the end
    EXPECT_EQ(game.textOf("label_roleName"), "Tao Thao");
    EXPECT_FALSE(game.sees("btn_rename"));  // the profile closed too

    // The diamonds are counted after the free change, so the difference at the end belongs to the
    // paid one alone.
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("image_role");
    game.tap("btn_rename");
    EXPECT_TRUE(game.sees("cost"));
    EXPECT_FALSE(game.sees("free"));
    server.refuseNext(CHANGE_NICK, NICK_HAS_ILLEGAL_CHAR);
    game.tap("name");
    game.type("Luu Bi");
    game.tap("btn_confirm");
    game.tap("Button_3");
    EXPECT_TRUE(game.sees("btn_confirm"));  // a refusal leaves the dialog open
    // The field still holds the refused name, so confirming again sends it without typing.
    game.tap("btn_confirm");
    EXPECT_EQ(qxdata::Base().getNick(), "Luu Bi");
    // The price of 500 is taken once, for the change that went through; the refused try cost
    // nothing.
    EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds - 500);
}

TEST_F(Profile, ANameChangedWhileTheDialogClosedIsStillThePlayers) {
    game.tap("btn_rename");
    game.tap("name");
    game.type("Tao Thao");
    server.holdReplies(CHANGE_NICK);
    game.tap("btn_confirm");
    game.wait(WAIT_PANEL_SECONDS);
    game.tap("btn_cancel");
    game.tap("btn_close");
    server.release();
    game.wait(0.5);
    EXPECT_EQ(qxdata::Base().getNick(), "Tao Thao");
    // The late answer must also raise the count of changes, since that count is what makes the
    // next one cost diamonds.
    EXPECT_EQ(qxdata::Base().getChangeNickCount(), 1);
    EXPECT_EQ(game.textOf("label_roleName"), "Tao Thao");
}

TEST_F(Profile, TheSoundBoxIsTheHostsMuteFlag) {
    // The box and the flag are opposites: a ticked box means sound, an unticked one sets the mute
    // flag.
    EXPECT_TRUE(game.find<CheckBox>("check_audio")->isSelected());
    game.tap("check_audio");
    EXPECT_TRUE(AudioMgr::getMuteFlag());
    game.tap("btn_close");
    // A newly opened profile has to read the flag again, which shows that the choice is kept
    // outside the screen.
    game.tap("image_role");
    EXPECT_FALSE(game.find<CheckBox>("check_audio")->isSelected());
    game.tap("check_audio");
    EXPECT_FALSE(AudioMgr::getMuteFlag());
}

}  // namespace
