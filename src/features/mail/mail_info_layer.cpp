#include "features/mail/mail_info_layer.h"

#include "net/send_message.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

MailInfoLayer::MailInfoLayer(const MailModel& mail) : Screen(common::res::mail_info_layer_csb) {
    textAt("title")->setString(mail.m_strTitle);
    textAt("page.content")->setString(mail.m_strContent);
    textAt("sender")->setKey("mail_text_1", mail.m_strSender);

    for (const char* name : {"attachments", "btn_get"}) at(name)->setVisible(mail.hasAttachments());
    showItemRow(at("attachments.items"), mail.m_stAttachment, {.align = TextAlign::Center});
    at("attachments.dailybuff")->setVisible(mail.m_iAwardMultiple == 2);

    closeOnTap("btn_close");
    onTap("btn_get", [id = mail.m_iMailID] { sendMessage(GetUserMailBonus{{id}}); },
          {.sound = "sound_ui_army_levelup"});
}
