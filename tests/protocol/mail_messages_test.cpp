/*
 * Pairs one filled mail record with the nine-position JSON array expected for it.
 */
#include "protocol/mail.h"
#include "protocol/wire_cases.h"

namespace {

TEST(MailMessages, TakeTheServersPositions) {
    // Both marks are the numbers 1 and 0, not true and false. The one attachment stays a list
    // inside a list, [[3, 3001, 7]].
    const WireCase cases[] = {
        wire("MailModel",
             MailModel{.m_iMailID = 31,
                       .m_cIsNew = 1,
                       .m_cIsReceived = 0,
                       .m_iCreateTime = 1'800'000'000,
                       .m_strTitle = "Quà đăng nhập",
                       .m_strSender = "Hệ thống",
                       .m_strContent = "Chúc mừng",
                       .m_stAttachment = {{3, 3001, 7}},
                       .m_iAwardMultiple = 2},
             R"([31, 1, 0, 1800000000, "Quà đăng nhập", "Hệ thống", "Chúc mừng", [[3, 3001, 7]], 2])"),
    };
    expectWire(cases);
}

}  // namespace
