/*
 * Keeps a mail box in each session's saved data and answers the requests that list, read and claim
 * its mails. New mails go through addMail, which numbers them and drops the oldest beyond
 * MOST_MAILS; sendMail does the same and then pushes a notice. Reading and claiming both find a
 * mail by its id and refuse an id that the box lacks. The login reply is given the count of unread
 * mails.
 */
#include "localserver/mail.h"

#include "base/found.h"
#include "base/item_type.h"
#include "localserver/server.h"
#include "protocol/user_info.h"

namespace localserver {

namespace {

// The oldest give way; mails are kept in the order they came.
void keepNewest(MailBox& box) {
    // The size test guards the arithmetic: with fewer than MOST_MAILS mails, end() - MOST_MAILS
    // would lie before begin(). With 203 mails the first three go.
    if (box.mails.size() > MOST_MAILS) box.mails.erase(box.mails.begin(), box.mails.end() - MOST_MAILS);
}

}  // namespace

void addMail(Session& s, std::string title, std::string content, ItemTriples attachments) {
    MailBox& box = s.data<MailBox>();
    // lastId is raised before it is used, so the first mail gets id 1. It is not lowered when
    // mails go, so an id is not given out twice.
    box.mails.push_back(
        {++box.lastId, 1, 0, s.now(), std::move(title), "Gia Cát Lượng", std::move(content), std::move(attachments)});
    keepNewest(box);
}

namespace {

// A box saved before the bound, or filled by hand, is brought within it when it is listed.
GetUserMail::Reply listMails(Session& s) {
    if (s.read<MailBox>().mails.size() > MOST_MAILS) keepNewest(s.data<MailBox>());
    return {s.read<MailBox>().mails};
}

// Named because readVeteransMail finds the welcome again by this very title.
constexpr const char* WELCOME_TITLE = "Chào mừng chúa công";

void welcome(Session& s) {
    addMail(
        s, WELCOME_TITLE,
        "Thiên hạ đại loạn, hào kiệt khắp nơi đang chờ minh chủ. Chút lễ mọn này xin giúp chúa công chiêu binh mãi mã.",
        {{ITEM_DIAMOND, 1004, 300}, {ITEM_GOLD, 1001, 20000}, {ITEM_EXP_DRINK, 2000, 10}});
}

// One letter comes with nothing attached and the other with goods, and readVeteransMail tells them
// apart by that.
void writeToVeteran(Session& s) {
    addMail(s, "Quân sư dặn dò", "Thể lực hồi 1 điểm sau mỗi 5 phút. Chúa công chớ để thể lực đầy mà uổng phí.", {});
    addMail(s, "Khao thưởng ba quân",
            "Quân ta liên tiếp thắng trận, xin dâng rượu ngon để chúa công khao thưởng chư tướng.",
            {{ITEM_EXP_DRINK, 2000, 5}, {ITEM_SWEEP_TOKEN, 1009, 20}});
}

// The sample veteran took his welcome long ago and has read the adviser's note; today's reward waits.
void readVeteransMail(Session& s) {
    std::vector<MailModel>& mails = s.data<MailBox>().mails;
    std::erase_if(mails, [](const MailModel& mail) { return mail.m_strTitle == WELCOME_TITLE; });
    for (MailModel& mail : mails) {
        if (mail.m_stAttachment.empty()) mail.m_cIsNew = 0;
    }
}

// The reference points into the box's vector, so it holds only until a mail is added or erased.
MailModel& mailWithId(Session& s, int id) {
    const auto mail = findFirst(s.data<MailBox>().mails, [id](const MailModel& held) { return held.m_iMailID == id; });
    require(static_cast<bool>(mail), TARGET_NOT_FOUND);
    return *mail;
}

GetUserMailBonus::Reply claim(Session& s, const GetUserMailBonus& request) {
    ItemTriples rewards;
    for (const int id : request.mailIds) {
        // The attachment is copied out before its mail is erased. An id repeated in the request
        // then fails its second lookup, so it cannot pay twice.
        std::ranges::copy(mailWithId(s, id).m_stAttachment, std::back_inserter(rewards));
        std::erase_if(s.data<MailBox>().mails, [id](const MailModel& mail) { return mail.m_iMailID == id; });
    }
    s.grant(rewards);
    return {request.mailIds, rewards};
}

}  // namespace

void sendMail(Session& s, std::string title, std::string content, ItemTriples attachments) {
    addMail(s, std::move(title), std::move(content), std::move(attachments));
    s.push<NotifyHasNewMail>();
}

void addMailAnswers(Server& server) {
    server.onNewRole(welcome);
    server.onVeteran(writeToVeteran);
    server.onPlainVeteran(readVeteransMail);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.profile.m_iUnReadMailAmount = std::ranges::count_if(s.data<MailBox>().mails, &MailModel::isUnread);
    });
    server.on<GetUserMail>(listMails);
    server.on<ReadUserMail>([](Session& s, const ReadUserMail& request) {
        mailWithId(s, request.mailId).m_cIsNew = 0;
        return ReadUserMail::Reply{request.mailId};
    });
    server.on<GetUserMailBonus>(claim);
}

}  // namespace localserver
