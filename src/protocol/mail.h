/*
 * Describes the mailbox traffic: fetching the list, marking one mail as read, collecting the
 * attachments of several, and the push for new mail. MailModel is the row that the list reply
 * carries, and later replies refer to mails by id only.
 */
#pragma once

#include "protocol/message.h"
#include "protocol/wire.h"

struct MailModel {
    int m_iMailID = 0;
    int m_cIsNew = 0;  // 1 while unread
    int m_cIsReceived = 0;
    std::int64_t m_iCreateTime = 0;
    std::string m_strTitle;
    std::string m_strSender;
    std::string m_strContent;
    ItemTriples m_stAttachment;
    int m_iAwardMultiple = 1;  // only shown: the amounts already hold it
    FIELDS(m_iMailID, m_cIsNew, m_cIsReceived, m_iCreateTime, m_strTitle, m_strSender, m_strContent, m_stAttachment,
           m_iAwardMultiple)

    bool isUnread() const { return m_cIsNew == 1; }
    // Tells only that items are attached, not whether they were taken; m_cIsReceived is a separate
    // mark.
    bool hasAttachments() const { return !m_stAttachment.empty(); }
};

struct GetUserMail {
    static constexpr Command command = GET_USER_MAIL;

    struct Reply {
        std::vector<MailModel> m_stUserMailVec;
        FIELDS(m_stUserMailVec)
    };
};

struct ReadUserMail {
    static constexpr Command command = READ_USER_MAIL;
    int mailId = 0;
    FIELDS(mailId)

    struct Reply {
        int mailId = 0;
        FIELDS(mailId)
    };
};

struct GetUserMailBonus {
    static constexpr Command command = GET_USER_MAIL_BONUS;
    // Several mails can be collected in one request, with one combined reward list in the reply.
    std::vector<int> mailIds;
    FIELDS(mailIds)

    struct Reply {
        std::vector<int> mailIds;
        ItemTriples rewards;
        FIELDS(mailIds, rewards)
    };
};

struct NotifyHasNewMail {
    static constexpr Command command = NOTIFY_HAS_NEW_MAIL;
};
