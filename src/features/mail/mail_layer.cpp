/*
 * The mailbox list, whose rows are drawn from the mail store by id and open a letter when tapped.
 * Opening, reading and claiming only send requests from here; the store is changed elsewhere, and
 * update_ui() must then be called to show the result.
 */
#include "features/mail/mail_layer.h"

#include "base/server_time.h"
#include "features/mail/mail_info_layer.h"
#include "net/send_message.h"
#include "player/mail.h"
#include "routes/city.h"
#include "ui/key_controller.h"
#include "ui/layout_paths.h"

namespace {

// The read request goes out only for an unread letter, so reopening one sends nothing.
void openMail(int mailId) {
    const MailModel& mail = mail_data_mgr().at(mailId);
    openScreen<MailInfoLayer>(mail);
    if (mail.isUnread()) sendMessage(ReadUserMail{mailId});
}

// One request carries the ids of all letters with attachments.
void getAllReward() { sendMessage(GetUserMailBonus{mail_data_mgr().idsWithAttachments()}); }

class MailItemNode : public View {
public:
    MailItemNode() : View(common::res::mail_item_node_csb) {
        setTag(ZQKeyController::CLICK_ITEM_TAG);
        // The whole row opens the letter, as its button does. Both handlers read mailId_ when
        // tapped, so they follow the letter last set on the row.
        setCallbackScroll([this] { openMail(mailId_); }, feedback::soundOnly);
        onTap("btn_open", [this] { openMail(mailId_); });
    }

    void update_for_mail_id(int mailId) {
        mailId_ = mailId;
        const MailModel& mail = mail_data_mgr().at(mailId);
        const DateTime sent = timestampToServerDateTime(mail.m_iCreateTime);
        textAt("title")->setString(mail.m_strTitle);
        textAt("sender")->setString(mail.m_strSender);
        textAt("date")->setKey("common_text_1", sent.year, sent.month, sent.day);
        imageAt("icon")->setImage(mail.hasAttachments() ? "images/manual/mail_2.png" : "images/manual/mail_1.png");
        at("unread")->setVisible(mail.isUnread());
    }

private:
    int mailId_ = 0;
};

}  // namespace

MailLayer::MailLayer() : Screen(common::res::mail_layer_csb) {
    closeOnTap("btn_close");
    onTap("btn_all", getAllReward);
}

void MailLayer::update_ui() {
    const std::vector<int>& order = mail_data_mgr().order();
    list_->setItems<MailItemNode>(order, [](MailItemNode& row, int mailId) { row.update_for_mail_id(mailId); });
    at("iv_nomail")->setVisible(order.empty());
    // The city's badge is redrawn along with the list, so callers need not do it themselves.
    routes::city::updateMailCircle();
}
