#include "localserver/other_players.h"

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
         .fightPower = 482'300,
         .charm = 1'250,
         .team = {{28, 5, 72, 5}, {12, 5, 72, 5}, {23, 4, 70, 4}, {24, 4, 70, 4}, {30, 4, 68, 4}},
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
         .fightPower = 256'800,
         .charm = 3'420,
         .team = {{15, 4, 58, 4}, {29, 4, 57, 4}, {26, 3, 56, 3}},
         .sayings = {"Bang Thanh Phong Các tuyển thành viên, ai vào không?", "Chúc cả nhà một ngày vui vẻ /emoji12"},
         .answer = "Cảm ơn bạn đã nhắn tin! Có gì cần giúp cứ nói nhé /emoji05"},
        {.key = {SAMPLE_GROUP, 200103},
         .nick = "Bạch Mã Khách",
         .level = 45,
         .vipLevel = 1,
         .avatarIcon = 10031,
         .avatarBorder = 20002,
         .fightPower = 138'900,
         .charm = 320,
         .isOnline = false,
         .team = {{31, 3, 45, 3}, {19, 3, 44, 3}, {20, 3, 44, 2}, {17, 2, 43, 2}},
         .sayings = {"Ải tinh anh chương 8 khó quá, có ai chỉ mình đội hình với?"},
         .answer = "Mình vừa đăng nhập lại, bạn cần gì thế?"},
        {.key = {SAMPLE_GROUP, 200104},
         .nick = "Thiết Diện Lang",
         .level = 80,
         .vipLevel = 9,
         .avatarIcon = 10032,
         .avatarBorder = 20010,
         .bubble = 30006,
         .honorId = 1,
         .guildName = "Hổ Báo Doanh",
         .fightPower = 905'600,
         .charm = 880,
         .team = {{32, 6, 80, 6}, {27, 5, 80, 5}, {34, 5, 80, 5}, {33, 5, 79, 5}, {18, 5, 79, 5}},
         .sayings = {"Thủ thành đêm nay, anh em Hổ Báo Doanh tập hợp!", "Ai muốn đấu thử thì vào đấu trường nhé."},
         .answer = "Ta là Thiết Diện Lang. Muốn đấu thì gặp ở đấu trường!"},
    };
}

}  // namespace

const std::vector<OtherPlayer>& otherPlayers() {
    static const std::vector<OtherPlayer> players = makeOtherPlayers();
    return players;
}

Found<const OtherPlayer> otherPlayer(const PlayerKey& key) {
    return findFirst(otherPlayers(), [&key](const OtherPlayer& player) { return player.key == key; });
}

}  // namespace localserver
