#include "localserver/mail.h"

#include <set>

#include "base/item_type.h"
#include "engine/widgets/button.h"
#include "features/mail/mail_layer.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/mail.h"
#include "routes/mail.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The veteran has a welcome with gifts (1), a letter without any (2) and another gift (3), all unread.
class Mail : public GameTest {
protected:
    Mail() { game.login(); }

    void openMailbox() {
        routes::mail::openMailbox();
        game.wait(0.5);
    }
};

TEST_F(Mail, ReadingMovesAMailDownAndIsReportedOnce) {
    openMailbox();
    game.look("mail_list");
    EXPECT_THAT(mail_data_mgr().order(), ElementsAre(3, 2, 1));
    const Vec2 mailboxClose = game.find("btn_close")->worldBox().center();
    for (int time = 0; time < 2; ++time) {
        game.tapText("Quân sư dặn dò");
        if (time == 0) {
            game.look("mail_letter");
            // The letter's close button stands where the mailbox's, which hides under the letter's cover, stood.
            std::vector<Vec2> closes;
            for (const Button* button : game.findAll<Button>()) {
                if (button->getName() == "btn_close") closes.push_back(button->worldBox().center());
            }
            ASSERT_THAT(closes, SizeIs(1));
            EXPECT_NEAR((closes[0] - mailboxClose).length(), 0, 1);
        }
        EXPECT_FALSE(game.sees("btn_get"));
        game.tap("btn_close");
    }
    EXPECT_THAT(server.sent<ReadUserMail>(), SizeIs(1));
    EXPECT_THAT(mail_data_mgr().order(), ElementsAre(3, 1, 2));
    EXPECT_EQ(qxdata::Base().getUnReadMailAmount(), 2);
}

TEST_F(Mail, ARefusedClaimKeepsTheMailAndAGrantedOnePays) {
    const std::int64_t tokens = getPropNumber(ITEM_SWEEP_TOKEN, 1009);
    openMailbox();
    game.tap("btn_open");
    game.look("mail_detail");
    server.refuseNext(GET_USER_MAIL_BONUS, TARGET_NOT_FOUND);
    game.tap("btn_get");
    game.tap("Button_3");
    EXPECT_THAT(mail_data_mgr().order(), SizeIs(3));

    game.tap("btn_get");
    game.wait(3);
    game.look("reward_box");
    game.tap("m_BtnSure");
    EXPECT_FALSE(game.sees("btn_get"));
    EXPECT_EQ(getPropNumber(ITEM_SWEEP_TOKEN, 1009), tokens + 20);
    EXPECT_THAT(mail_data_mgr().order(), ElementsAre(2, 1));
}

// The gains of a claim rise from the middle of its reward, where the player looks: as a column, or in turns where the
// reward leaves no room for one, not off beside its button.
TEST_F(Mail, AClaimsGainsRiseFromTheMiddleOfItsReward) {
    game.resize({1280, 720});
    openMailbox();
    game.tap("btn_open");
    game.tap("btn_get");
    std::set<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        game.wait(0.1);
        const double middle = game.find("m_PlContent")->worldBox().center().x;
        for (const helper::ColorText* line : gainLines()) {
            EXPECT_NEAR(noticeBox(*line).center().x, middle, 30) << line->getString();
            seen.insert(line->getString());
        }
    }
    EXPECT_THAT(seen, SizeIs(2));
}

TEST_F(Mail, ADoubledAttachmentIsMarked) {
    server.edit([](localserver::Session& s) {
        for (MailModel& mail : s.data<localserver::MailBox>().mails) mail.m_iAwardMultiple = 2;
    });
    openMailbox();
    game.tap("btn_open");
    EXPECT_TRUE(game.sees("dailybuff"));
    game.look("mail_doubled");
}

TEST_F(Mail, ClaimAllTakesOnlyMailsWithAttachments) {
    openMailbox();
    game.tap("btn_all");
    EXPECT_THAT(server.sent<GetUserMailBonus>().at(0).mailIds, ElementsAre(3, 1));
    EXPECT_THAT(mail_data_mgr().order(), ElementsAre(2));
    EXPECT_EQ(qxdata::Base().getUnReadMailAmount(), 1);
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 1004), server.count(ITEM_DIAMOND));
    // With nothing left to claim, claim all still asks, with no mail in the list.
    game.tap("m_BtnSure");
    game.tap("btn_all");
    EXPECT_THAT(server.sent<GetUserMailBonus>().at(1).mailIds, IsEmpty());
    EXPECT_THAT(mail_data_mgr().order(), ElementsAre(2));
}

// The city's mail badge follows a claim that comes back after the mailbox was closed.
TEST_F(Mail, TheCitysBadgeFollowsAClaimAfterTheMailboxCloses) {
    server.edit([](localserver::Session& s) {
        for (MailModel& mail : s.data<localserver::MailBox>().mails) mail.m_stAttachment = {{ITEM_DIAMOND, 1004, 5}};
    });
    ASSERT_TRUE(game.sees("btn_mail.circle"));
    openMailbox();
    server.holdReplies(GET_USER_MAIL_BONUS);
    game.tap("btn_all");
    closeScreen<MailLayer>();
    server.release();
    game.wait(3);
    game.tap("m_BtnSure");
    EXPECT_EQ(qxdata::Base().getUnReadMailAmount(), 0);
    EXPECT_FALSE(game.sees("btn_mail.circle"));
}

TEST_F(Mail, AnEmptyMailboxSaysSoUntilNewMailIsAnnounced) {
    server.edit([](localserver::Session& s) { s.data<localserver::MailBox>().mails.clear(); });
    qxdata::Base().setUnReadMailAmount(0);
    openMailbox();
    game.look("mail_empty");
    EXPECT_TRUE(game.shows("Hộp thư trống"));
    game.tap("btn_all");
    EXPECT_THAT(server.sent<GetUserMailBonus>().at(0).mailIds, IsEmpty());

    server.edit([](localserver::Session& s) { localserver::sendMail(s, "Tin khẩn", "Giặc đã tới."); });
    game.wait(0.5);
    EXPECT_TRUE(qxdata::Base().getHasNewMailFlag());
}

}  // namespace
