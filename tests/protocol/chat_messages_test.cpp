/*
 * Checks how chat messages, chat requests and player cards map to positional arrays, and how a
 * received line is read when it ends early. Two small builders supply a player row and a
 * system-style greeting, so that several checks share the same data. The last test covers how a
 * message is recognised as coming from the system.
 */
#include "protocol/chat.h"
#include "protocol/message_binding.h"
#include "protocol/player_card.h"
#include "protocol/wire_cases.h"

namespace {

// Used twice below, alone and inside PlayerDetail, where it must give the same fifteen values.
// Those not set here appear as 0, at positions 9, 11 and 13.
OtherPlayerRow otherPlayerRow() {
    OtherPlayerRow row;
    // Assigns only the base part, whose seven values open the row; the fields set afterwards
    // belong after them.
    static_cast<PlayerCardRow&>(row) = {4'000'000'001, 7, "Phong Vân", 72, 6, 10028, 20004};
    row.guildPost = 3;
    row.lastOnline = 1'799'990'000;
    row.contribution = 500;
    row.isOnline = true;
    row.intimacy = 140;
    return row;
}

// The name is the system's in each case, so the outcome depends on uin alone.
ChatMessage greetingLike(std::int64_t uin) {
    return {.m_iUin = uin, .m_szRoleName = std::string(CHAT_SYSTEM_SENDER), .m_szMessage = "Chúc mừng!"};
}

TEST(ChatMessages, TakeTheServersPositions) {
    // The id 4000000001 is above 2147483647, so a signed 32-bit field could not hold it. Channel
    // Team travels as 3. A conversation's partner is spread into its first two positions, while
    // its items remain a list of arrays.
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

TEST(ChatMessages, RequestsAndTheCardTakeTheServersPositions) {
    // The command that opens WorldTalk selects the message and is not part of the body, which
    // starts at 1. The order of the two ids differs by request: PrivateTalkReq sends 7 first,
    // while ReadPrivateTalkReq and AddFriend send 4000000001 first. In PlayerDetail, charm is the
    // last of seven values, after six zeros.
    const WireCase cases[] = {
        wire("WorldTalk", WorldTalk{WORLD_TALK, 1, 2500, "voice-7", "chào", ChatChannel::Guild},
             R"([1, 2500, "voice-7", "chào", 1])"),
        wire("PrivateTalkReq", PrivateTalkReq{7, 4'000'000'001, 1, 2500, "voice-7", "chào"},
             R"([7, 4000000001, 1, 2500, "voice-7", "chào"])"),
        wire("ReadPrivateTalkReq", ReadPrivateTalkReq{4'000'000'001, 7}, "[4000000001, 7]"),
        wire("JubaoUserReq", JubaoUserReq{7, 4'000'000'001, 4, "quảng cáo", "chat"},
             R"([7, 4000000001, 4, "quảng cáo", "chat"])"),
        wire("AddFriend", AddFriend{{{4'000'000'001, 7}}}, "[[[4000000001, 7]]]"),
        wire("OtherPlayerRow", otherPlayerRow(),
             R"([4000000001, 7, "Phong Vân", 72, 6, 10028, 20004, 3, 1799990000, 0, 500, 0, true, 0, 140])"),
        wire("PlayerDetail",
             PlayerDetail{.guildName = "Đào Viên",
                          .fightPower = 482'300,
                          .player = otherPlayerRow(),
                          .team = {{28, 5, 72, 4}},
                          .arenaTeam = {{23, 4, 70, 3}},
                          .charm = {.charm = 1250}},
             R"([0, "Đào Viên", 482300,
                 [4000000001, 7, "Phong Vân", 72, 6, 10028, 20004, 3, 1799990000, 0, 500, 0, true, 0, 140], [[28, 5, 72, 4]],
                 [[23, 4, 70, 3]], [0, 0, 0, 0, 0, 0, 1250]])"),
    };
    expectWire(cases);
}

// The line has 13 values where a full one has 19. Fields past the end must keep their defaults
// instead of making the decoding fail.
TEST(ChatMessages, AShortLineKeepsTheDefaultsAndAnEmptyAvatar) {
    const auto line =
        decodeBody<ChatMessage>(json(R"([1, 5, 0, 10, "A", 3, 9, 0, 0, "", "hi", "", ""])"), PUSH_WORLD_TALK);
    // Position 11 holds an empty string, not a number, and has to be read as 0.
    EXPECT_EQ(line.m_Icon, 0);
    EXPECT_EQ(line.m_chatChannel, ChatChannel::World);
    EXPECT_EQ(line.qiPaoId, DEFAULT_BUBBLE);
    // A missing flag stays distinct from false, which the full message above sends explicitly.
    EXPECT_FALSE(line.boolRead.has_value());
    EXPECT_EQ(line.kind(), CHAT_PLAIN);
    // No extras arrived, so asking for index 3 goes past the end and must yield 0.
    EXPECT_EQ(line.extra(3), 0);
}

// Both parts count: the system's name with id 0 is the system, while the same name with id 200999
// is a player.
TEST(ChatMessages, OnlyANickWithoutAPlayerIdIsTheSystem) {
    EXPECT_TRUE(greetingLike(0).isSystemSender());
    EXPECT_FALSE(greetingLike(200999).isSystemSender());
}

}  // namespace
