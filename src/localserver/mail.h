#pragma once

#include "localserver/session.h"
#include "protocol/mail.h"

namespace localserver {

// A box keeps the newest mails up to this many, so that their list always fits in one reply.
inline constexpr std::size_t MOST_MAILS = 200;

struct MailBox {
    static constexpr const char* savedAs = "mail";
    int lastId = 0;
    std::vector<MailModel> mails;
    FIELDS(lastId, mails)
};

// Puts an unread mail into the box; the player learns of it with the next list.
void addMail(Session& s, std::string title, std::string content, ItemTriples attachments = {});
// The same, and tells the player.
void sendMail(Session& s, std::string title, std::string content, ItemTriples attachments = {});

}  // namespace localserver
