#pragma once

#include "base/server_time.h"
#include "localserver/session.h"
#include "protocol/sign_in.h"

namespace localserver {

struct SignInBook {
    static constexpr const char* savedAs = "sign_in";
    int year = 0, month = 0;  // that `status` belongs to
    std::string status;
    LuxurySign luxury = LuxurySign::Closed;
    Timestamp paidAt = 0;
    FIELDS(year, month, status, luxury, paidAt)
};

// The player signed in on the game day so many days before today and took its gift; the calendar keeps the mark
// while that day is of this month.
void signInDaysAgo(Session& s, int days);

}  // namespace localserver
