/*
 * Applies the server's mail answers: each handler changes the mail store first and refreshes
 * afterwards, since the list and the badge are drawn from that store.
 */
#include "features/mail/mail_info_layer.h"
#include "features/mail/mail_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/mail.h"
#include "routes/city.h"
#include "widgets/reward_box.h"

namespace {

// The open mailbox redraws itself, and with it the city's mail badge; with the mailbox closed, the badge alone follows.
void refreshScreens() {
    if (auto* mailbox = getDialog<MailLayer>()) return mailbox->update_ui();
    routes::city::updateMailCircle();
}

void onMails(const GetUserMail::Reply& reply) {
    mail_data_mgr().sync_data_for_get_user_mail(reply.m_stUserMailVec);
    // The mailbox opens only once its letters have arrived; one already open is reused and
    // redrawn.
    findOrOpenScreen<MailLayer>();
    refreshScreens();
}

void onRead(const ReadUserMail::Reply& reply) {
    mail_data_mgr().sync_data_for_read_user_mail(reply.mailId);
    refreshScreens();
}

// The letter is closed before its rewards are shown. Repeated items are merged for crediting,
// while the reward box gets the list as it was sent.
void onClaimed(const GetUserMailBonus::Reply& reply) {
    closeScreen<MailInfoLayer>();
    AddPropData(RemoveItemRepeat(reply.rewards));
    showRewardBox(reply.rewards);
    mail_data_mgr().sync_data_for_get_user_mail_bonus(reply.mailIds);
    refreshScreens();
}

// Only the flag and the badge change; an open mailbox keeps its current list.
void onNewMail() {
    qxdata::Base().setHasNewMailFlag(true);
    routes::city::updateMailCircle();
}

}  // namespace

void registerMailReplies(ReplyHandlers& handlers) {
    handlers.on<GetUserMail>(onMails);
    handlers.on<ReadUserMail>(onRead);
    handlers.on<GetUserMailBonus>(onClaimed);
    handlers.on<NotifyHasNewMail>(onNewMail);
}
