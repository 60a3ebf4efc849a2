#include "features/mail/mail_info_layer.h"

#include "net/send_message.h"
#include "ui/layout_paths.h"
#include "widgets/framed_icon.h"
#include "widgets/icon_spots.h"

namespace {

// A letter without attachments signs off at the foot of the window, and its body takes the room between.
void signAtTheFoot(Node& page, Node& sender, const Node& foot) {
    const double drop = sender.getBoundingBox().y - foot.getBoundingBox().y;
    sender.setPositionY(sender.getPositionY() - drop);
    page.setPositionY(page.getPositionY() - drop);
    page.setContentSize({page.getContentSize().width, page.getContentSize().height + drop});
}

}  // namespace

MailInfoLayer::MailInfoLayer(const MailModel& mail) : Screen(common::res::mail_info_layer_csb) {
    textAt("title")->setString(mail.m_strTitle);
    textAt("page.content")->setString(mail.m_strContent);
    textAt("sender")->setKey("mail_text_1", mail.m_strSender);

    for (const char* name : {"attachments", "btn_get"}) at(name)->setVisible(mail.hasAttachments());
    if (!mail.hasAttachments()) signAtTheFoot(*at("page"), *at("sender"), *at("btn_get"));
    // The spot holds them at 0.6 of their size; they stand 80 apart.
    showItemRow(at("attachments.items"), mail.m_stAttachment,
                {.align = TextAlign::Center, .gap = 80 - ICON_SIDE * 0.6});
    at("attachments.dailybuff")->setVisible(mail.m_iAwardMultiple == 2);

    closeOnTap("btn_close");
    onTap("btn_get", [id = mail.m_iMailID] { sendMessage(GetUserMailBonus{{id}}); },
          {.sound = "sound_ui_army_levelup"});
}
