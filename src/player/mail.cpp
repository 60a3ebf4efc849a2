/*
 * Keeps the received mails by id, with a separate list of ids in display order. Each sync method
 * changes the map first and then rebuilds that list, since the order depends on the read state.
 * Reading and claiming also lower the unread count in the player's record.
 */
#include "player/mail.h"

#include "base/log.h"
#include "player/base.h"

namespace {

void lowerUnreadCount(int read) {
    const int unread = qxdata::Base().getUnReadMailAmount();
    if (unread < 1) vip_log("warning: mail data error");
    // The count stops at zero: 2 unread less 3 read gives max(2, 3) - 3 = 0.
    qxdata::Base().setUnReadMailAmount(std::max(unread, read) - read);
}

}  // namespace

MailDataMgr& mail_data_mgr() { return state<MailDataMgr>(); }

void MailDataMgr::sync_data_for_get_user_mail(const std::vector<MailModel>& mails) {
    mail_models.clear();
    for (const MailModel& mail : mails) mail_models[mail.m_iMailID] = mail;
    util_sort_mail_data();
}

void MailDataMgr::sync_data_for_read_user_mail(int mailId) {
    lowerUnreadCount(1);
    if (const auto mail = lookup(mail_models, mailId)) mail->m_cIsNew = 0;
    util_sort_mail_data();
}

void MailDataMgr::sync_data_for_get_user_mail_bonus(const std::vector<int>& claimedIds) {
    int unread = 0;
    for (const int id : claimedIds) {
        // Extracting removes the mail, so an id that is repeated or not held adds nothing.
        if (const auto claimed = mail_models.extract(id)) unread += claimed.mapped().isUnread();
    }
    // Skipped for zero, which would log the warning whenever no mail is unread.
    if (unread > 0) lowerUnreadCount(unread);
    util_sort_mail_data();
}

std::vector<int> MailDataMgr::idsWithAttachments() const {
    std::vector<int> ids = mail_order_arr;
    std::erase_if(ids, [this](int id) { return !at(id).hasAttachments(); });
    return ids;
}

void MailDataMgr::util_sort_mail_data() {
    mail_order_arr.clear();
    for (const auto& [id, mail] : mail_models) mail_order_arr.push_back(id);
    // Descending by the whole tuple; the id settles equal times.
    std::ranges::sort(mail_order_arr, std::greater(),
                      [this](int id) { return std::tuple(at(id).isUnread(), at(id).m_iCreateTime, id); });
}
