#include "protocol/chat_blocks.h"
#include "protocol/wire_cases.h"

namespace {

TEST(ChatMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("ChatMessage",
             ChatMessage{.m_iGroupID = 7,
                         .m_iUin = 4'000'000'001,
                         .m_Vip = 5,
                         .m_iLeadID = 11,
                         .m_szRoleName = "Quan Vũ",
                         .m_iTeamLevel = 60,
                         .m_iSendTime = 1'800'000'000,
                         .m_iMsgType = 1,
                         .m_iVoiceTime = 2500,
                         .m_szVoiceFile = "voice-7",
                         .m_szMessage = "Xin chào",
                         .m_Icon = 101,
                         .m_Kuang = 202,
                         .m_chatChannel = ChatChannel::Team,
                         .boolLast = true,
                         .qiPaoId = 30002,
                         .boolRead = false,
                         .ExParam = {1, 99},
                         .m_iEquipHonorID = 404},
             R"([7, 4000000001, 5, 11, "Quan Vũ", 60, 1800000000, 1, 2500, "voice-7", "Xin chào", 101, 202, 3, true,
                 30002, false, [1, 99], 404])"),
        wire("SystemChatLine", SystemChatLine{1'800'000'000, 2, "Bang chiêu mộ", 112, {55}},
             R"([1800000000, 2, "Bang chiêu mộ", 112, [55]])"),
        wire("PrivateConversation",
             PrivateConversation{.partner = {7, 4'000'000'001},
                                 .vipLevel = 5,
                                 .leadId = 11,
                                 .nick = "Trương Phi",
                                 .level = 60,
                                 .avatarIcon = 101,
                                 .avatarBorder = 202,
                                 .read = false,
                                 .items = {{.sendTime = 1'800'000'000,
                                            .type = 1,
                                            .voiceTime = 2500,
                                            .voiceFile = "voice-7",
                                            .text = "Đi thôi",
                                            .own = true,
                                            .bubbleId = 30002,
                                            .extras = {0},
                                            .honorId = 404}}},
             R"([7, 4000000001, 5, 11, "Trương Phi", 60, 101, 202, false,
                 [[1800000000, 1, 2500, "voice-7", "Đi thôi", true, 30002, [0], 404]]])"),
        wire("PlayerCardRow", PlayerCardRow{4'000'000'001, 7, "Triệu Vân", 60, 5, 101, 202},
             R"([4000000001, 7, "Triệu Vân", 60, 5, 101, 202])"),
        wire("GuildRecruitInfo", GuildRecruitInfo{2, 30, 150'000, 4, 25, "Chào mừng", "Thục Hán"},
             R"([2, 30, 150000, 4, 25, "Chào mừng", "Thục Hán"])"),
    };
    expectWire(cases);
}

}  // namespace
