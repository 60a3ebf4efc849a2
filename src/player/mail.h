#pragma once

#include "base/found.h"
#include "base/state.h"
#include "protocol/mail.h"

// The mails of the last list received. It also keeps the profile's unread count in step.
class MailDataMgr {
public:
    static constexpr Scope scope = Scope::Player;

    void sync_data_for_get_user_mail(const std::vector<MailModel>& mails);
    void sync_data_for_read_user_mail(int mailId);
    void sync_data_for_get_user_mail_bonus(const std::vector<int>& claimedIds);

    const MailModel& at(int mailId) const { return *lookup(mail_models, mailId); }
    // Unread ones first, then the latest.
    const std::vector<int>& order() const { return mail_order_arr; }
    std::vector<int> idsWithAttachments() const;

private:
    void util_sort_mail_data();

    std::map<int, MailModel> mail_models;
    std::vector<int> mail_order_arr;
};

MailDataMgr& mail_data_mgr();
