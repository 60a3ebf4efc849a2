#include "localserver/other_players.h"

#include "localserver/team_power.h"

namespace localserver {
namespace {

constexpr int SAMPLE_GROUP = 1;

std::vector<OtherPlayer> makeOtherPlayers() {
    return {
        {.key = {SAMPLE_GROUP, 200101},
         .nick = "Phong Vân",
         .level = 72,
         .vipLevel = 6,
         .avatarIcon = 10028,
         .avatarBorder = 20004,
         .bubble = 30003,
         .guildName = "Đào Viên",
         .charm = 1'250,
         .team = {{28, 6, 72, 14}, {12, 6, 72, 14}, {23, 5, 71, 13}, {24, 5, 70, 13}, {30, 5, 69, 13}},
         .sayings = {"Ai đi phó bản tổ đội không? Mình thiếu một người.", "Hôm nay lại được Quan Vũ, vui quá /emoji03",
                     "Đấu trường tối nay ai lên top vậy?"},
         .answer = "Chào bạn, mình đang bận đánh ải, lát nói chuyện nhé!"},
        {.key = {SAMPLE_GROUP, 200102},
         .nick = "Liễu Như Yên",
         .level = 58,
         .vipLevel = 3,
         .avatarIcon = 10015,
         .avatarBorder = 20006,
         .bubble = 30002,
         .guildName = "Thanh Phong Các",
         .charm = 3'420,
         .team = {{15, 5, 58, 11}, {29, 5, 57, 11}, {26, 4, 56, 10}, {37, 4, 55, 10}, {20, 4, 54, 9}},
         .sayings = {"Bang Thanh Phong Các tuyển thành viên, ai vào không?", "Chúc cả nhà một ngày vui vẻ /emoji12"},
         .answer = "Cảm ơn bạn đã nhắn tin! Có gì cần giúp cứ nói nhé /emoji05"},
        {.key = {SAMPLE_GROUP, 200103},
         .nick = "Bạch Mã Khách",
         .level = 45,
         .vipLevel = 1,
         .avatarIcon = 10031,
         .avatarBorder = 20002,
         .charm = 320,
         .isOnline = false,
         .team = {{31, 4, 45, 8}, {19, 3, 44, 8}, {20, 3, 44, 7}, {17, 3, 43, 7}},
         .sayings = {"Ải tinh anh chương 8 khó quá, có ai chỉ mình đội hình với?"},
         .answer = "Mình vừa đăng nhập lại, bạn cần gì thế?"},
        {.key = {SAMPLE_GROUP, 200104},
         .nick = "Thiết Diện Lang",
         .level = 80,
         .vipLevel = 9,
         .avatarIcon = 10032,
         .avatarBorder = 20010,
         .bubble = 30006,
         .honorId = 1010,  // "Vô Song", the title of his power
         .guildName = "Hổ Báo Doanh",
         .charm = 880,
         .team = {{32, 7, 80, 16}, {27, 6, 80, 15}, {34, 6, 80, 15}, {33, 6, 79, 15}, {18, 6, 79, 15}},
         .sayings = {"Thủ thành đêm nay, anh em Hổ Báo Doanh tập hợp!", "Ai muốn đấu thử thì vào đấu trường nhé."},
         .answer = "Ta là Thiết Diện Lang. Muốn đấu thì gặp ở đấu trường!"},
        {.key = {SAMPLE_GROUP, 200105},
         .nick = "Tiểu Kiều",
         .level = 63,
         .vipLevel = 4,
         .avatarIcon = 10016,
         .avatarBorder = 20003,
         .charm = 1'960,
         .team = {{29, 5, 63, 12}, {15, 5, 62, 12}, {26, 5, 62, 11}, {37, 4, 61, 11}, {24, 4, 60, 10}},
         .sayings = {"Phó bản tổ đội chương 1 còn thiếu người, ai vào không?"},
         .answer = "Chào bạn, đi phó bản tổ đội cùng nhau nhé!"},
        {.key = {SAMPLE_GROUP, 200106},
         .nick = "Mãnh Hổ",
         .level = 66,
         .vipLevel = 5,
         .avatarIcon = 10033,
         .avatarBorder = 20005,
         .charm = 410,
         .team = {{18, 5, 66, 13}, {34, 5, 65, 12}, {27, 5, 65, 12}, {36, 4, 64, 12}, {22, 4, 63, 11}},
         .sayings = {"Đội của Thiết Diện Lang cần người, có mật khẩu đó nha."},
         .answer = "Có việc gì thế? Mình đang chờ đội."},
        {.key = {SAMPLE_GROUP, 200107},
         .nick = "Vân Trung Hạc",
         .level = 54,
         .vipLevel = 2,
         .avatarIcon = 10030,
         .avatarBorder = 20002,
         .charm = 150,
         .team = {{23, 4, 54, 10}, {24, 4, 53, 10}, {19, 4, 52, 9}, {21, 3, 52, 9}, {13, 3, 50, 8}},
         .sayings = {"Mình mới tới, có ai chỉ cách lật thẻ rương không?"},
         .answer = "Mình mới chơi, mong được chỉ giáo!"},
        {.key = {SAMPLE_GROUP, 200108},
         .nick = "Hàn Sương",
         .level = 70,
         .vipLevel = 7,
         .avatarIcon = 10018,
         .avatarBorder = 20008,
         .charm = 2'640,
         .team = {{12, 6, 70, 14}, {30, 5, 70, 13}, {28, 5, 69, 13}, {31, 5, 68, 13}, {35, 5, 68, 12}},
         .sayings = {"Vào đội ta thì chuẩn bị nhanh, ta không chờ lâu đâu!"},
         .answer = "Vào đội của ta thì nhớ chuẩn bị nhanh lên nhé."},
        {.key = {SAMPLE_GROUP, 200109},
         .nick = "Lãng Khách",
         .level = 49,
         .vipLevel = 1,
         .avatarIcon = 10031,
         .avatarBorder = 20001,
         .charm = 90,
         .team = {{31, 4, 49, 9}, {20, 4, 48, 9}, {17, 3, 47, 8}, {19, 3, 46, 8}},
         .sayings = {"Ai lập phòng tổ đội thì gọi mình với."},
         .answer = "Đang tìm đội phó bản, bạn có phòng không?"},
        {.key = {SAMPLE_GROUP, 200121},
         .nick = "Tuyết Liên",
         .level = 64,
         .vipLevel = 4,
         .avatarIcon = 10037,
         .avatarBorder = 20003,
         .guildName = "Đào Viên",
         .charm = 2'100,
         .team = {{37, 5, 64, 12}, {31, 5, 63, 12}, {21, 4, 62, 12}, {13, 4, 62, 11}},
         .sayings = {"Anh em Đào Viên nhớ đánh boss bang hôm nay nhé!"},
         .answer = "Chào bạn, hẹn gặp ở boss bang tối nay!"},
        {.key = {SAMPLE_GROUP, 200122},
         .nick = "Mạnh Hoạch",
         .level = 55,
         .vipLevel = 2,
         .avatarIcon = 10034,
         .avatarBorder = 20002,
         .guildName = "Đào Viên",
         .charm = 450,
         .isOnline = false,
         .team = {{34, 4, 55, 10}, {22, 4, 54, 10}, {14, 4, 54, 10}, {17, 3, 53, 9}, {19, 3, 52, 9}},
         .sayings = {"Ai có hồn tướng Trương Phi cho mình xin một ít với."},
         .answer = "Mình đang đi săn, lát nữa nói chuyện nhé."},
        {.key = {SAMPLE_GROUP, 200123},
         .nick = "Nguyệt Anh",
         .level = 68,
         .vipLevel = 5,
         .avatarIcon = 10018,
         .avatarBorder = 20005,
         .bubble = 30004,
         .guildName = "Đào Viên",
         .charm = 2'980,
         .team = {{18, 5, 68, 13}, {26, 5, 67, 13}, {11, 5, 66, 13}, {29, 5, 66, 12}, {15, 4, 65, 12}},
         .sayings = {"Nhiệm vụ bang hôm nay có chủ đề nhân đôi, tranh thủ nhận nhé."},
         .answer = "Cảm ơn đã nhắn, mình sẽ trả lời sớm!"},
        {.key = {SAMPLE_GROUP, 200124},
         .nick = "Từ Thứ",
         .level = 47,
         .vipLevel = 1,
         .avatarIcon = 10027,
         .avatarBorder = 20001,
         .guildName = "Đào Viên",
         .charm = 210,
         .team = {{27, 4, 47, 9}, {17, 3, 46, 8}, {19, 3, 46, 8}, {14, 3, 45, 8}},
         .sayings = {"Mới vào bang, mong các huynh chỉ giáo."},
         .answer = "Xin chào, mình là người mới, rất vui được làm quen!"},
    };
}

// Each stands in the lists with the power of the team he fields.
std::vector<OtherPlayer> withPowers(std::vector<OtherPlayer> players) {
    for (OtherPlayer& player : players) player.fightPower = teamPower(player.team);
    return players;
}

}  // namespace

const std::vector<OtherPlayer>& otherPlayers() {
    static const std::vector<OtherPlayer> players = withPowers(makeOtherPlayers());
    return players;
}

Found<const OtherPlayer> otherPlayer(const PlayerKey& key) {
    return findFirst(otherPlayers(), [&key](const OtherPlayer& player) { return player.key == key; });
}

FriendProfile profileOf(const OtherPlayer& player) {
    return {.m_iUin = player.key.uin,
            .m_iGroupID = player.key.groupId,
            .m_strNick = player.nick,
            .m_iLevel = player.level,
            .m_iVip = player.vipLevel,
            .m_iAvatarIcon = player.avatarIcon,
            .m_iAvatarBorder = player.avatarBorder,
            .m_iTotalCombat = player.fightPower,
            .m_bIsOnline = player.isOnline};
}

OpponentRecord opponentOf(const OtherPlayer& player, std::string groupName) {
    return {.uin = player.key.uin,
            .group_id = player.key.groupId,
            .name = player.nick,
            .level = player.level,
            .fight = player.fightPower,
            .m_iAvatarIcon = player.avatarIcon,
            .m_iAvatarBorder = player.avatarBorder,
            .m_strGroupName = std::move(groupName),
            .m_iShowGroupID = player.key.groupId};
}

}  // namespace localserver
