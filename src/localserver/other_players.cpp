/*
 * Provides the made-up players whom the real one meets: who they are, which heroes they field and
 * what they say. Two lists are built on first use, one of players with sayings and one of guild
 * members, the second a written table followed by a computed crowd of newcomers. Both pass through
 * withPowers, so that fightPower follows from the team. otherPlayer searches both lists by key,
 * and profileOf and opponentOf turn a player into the protocol's own shapes. The lists are const
 * once built, so references into them hold until the program ends.
 */
#include "localserver/other_players.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "localserver/team_power.h"
#include "tables/avatars.h"

namespace localserver {
namespace {

// Each entry sets only what differs from OtherPlayer's defaults, so a player without a guildName,
// such as "Bạch Mã Khách", keeps the default one. fightPower is left out on purpose, as withPowers
// fills it in. The designated initializers must keep the order in which the struct declares its
// fields. In each team the third value is the hero's level: the first hero has the player's own
// level and none is above it. Keys must differ from those in the guild list too, since otherPlayer
// searches both.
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
         .guildName = "Lạc Dương Hội",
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
         .guildName = "Bạch Vân Sơn",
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
         .guildName = "Kim Lăng Phủ",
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

// Those who keep to their guilds: they say nothing in the world channel, and the player meets them in their guild.
std::vector<OtherPlayer> makeGuildMembers() {
    // These entries have no sayings, only an answer. Each avatarIcon is 10000 plus the first hero
    // of the team: "Giang Tuyết" leads with 29 and shows 10029. A guildName that also stands in
    // makeOtherPlayers has to be spelled the same in both, as the text is all that ties the
    // members together here. A new entry needs a uin below FIRST_NEWCOMER or beyond the last
    // newcomer, because the numbers between are given out by count.
    return {
        {.key = {SAMPLE_GROUP, 200131},
         .nick = "Giang Tuyết",
         .level = 60,
         .vipLevel = 4,
         .avatarIcon = 10029,
         .avatarBorder = 20005,
         .guildName = "Thanh Phong Các",
         .team = {{29, 5, 60, 12}, {26, 5, 59, 11}, {15, 4, 59, 11}, {37, 4, 58, 11}, {20, 4, 57, 10}},
         .answer = "Chào bạn, tối nay cùng đánh boss bang nhé!"},
        {.key = {SAMPLE_GROUP, 200132},
         .nick = "Họa Mi",
         .level = 52,
         .vipLevel = 2,
         .avatarIcon = 10026,
         .avatarBorder = 20002,
         .guildName = "Thanh Phong Các",
         .isOnline = false,
         .team = {{26, 4, 52, 10}, {15, 4, 51, 10}, {19, 3, 50, 9}, {17, 3, 49, 9}},
         .answer = "Mình đang bận, lát nữa trả lời nhé."},
        {.key = {SAMPLE_GROUP, 200133},
         .nick = "Kiếm Tâm",
         .level = 56,
         .vipLevel = 3,
         .avatarIcon = 10035,
         .avatarBorder = 20003,
         .guildName = "Thanh Phong Các",
         .team = {{35, 5, 56, 11}, {24, 4, 55, 10}, {22, 4, 54, 10}, {14, 4, 53, 10}, {13, 3, 52, 9}},
         .answer = "Có gì cần giúp cứ nhắn mình."},
        {.key = {SAMPLE_GROUP, 200134},
         .nick = "Bích Ngọc",
         .level = 43,
         .vipLevel = 1,
         .avatarIcon = 10037,
         .avatarBorder = 20001,
         .guildName = "Thanh Phong Các",
         .team = {{37, 4, 43, 8}, {20, 3, 42, 8}, {17, 3, 41, 7}},
         .answer = "Mình mới vào bang, rất vui được làm quen!"},
        {.key = {SAMPLE_GROUP, 200141},
         .nick = "Hắc Phong",
         .level = 76,
         .vipLevel = 8,
         .avatarIcon = 10036,
         .avatarBorder = 20009,
         .guildName = "Hổ Báo Doanh",
         .team = {{36, 6, 76, 15}, {32, 6, 76, 15}, {23, 6, 75, 14}, {28, 5, 75, 14}, {24, 5, 74, 14}},
         .answer = "Muốn vào Hổ Báo Doanh thì lên đấu trường trước đã."},
        {.key = {SAMPLE_GROUP, 200142},
         .nick = "Bá Vương",
         .level = 78,
         .vipLevel = 8,
         .avatarIcon = 10023,
         .avatarBorder = 20008,
         .guildName = "Hổ Báo Doanh",
         .isOnline = false,
         .team = {{23, 6, 78, 15}, {12, 6, 78, 15}, {35, 6, 77, 15}, {31, 5, 77, 14}, {30, 5, 76, 14}},
         .answer = "Ta đang đi thủ thành, có gì để sau."},
        {.key = {SAMPLE_GROUP, 200143},
         .nick = "Cuồng Đao",
         .level = 71,
         .vipLevel = 6,
         .avatarIcon = 10021,
         .avatarBorder = 20006,
         .guildName = "Hổ Báo Doanh",
         .team = {{21, 5, 71, 14}, {22, 5, 70, 13}, {33, 5, 70, 13}, {27, 5, 69, 13}, {18, 4, 69, 13}},
         .answer = "Đánh thì đánh, nói nhiều làm gì!"},
        {.key = {SAMPLE_GROUP, 200144},
         .nick = "Thiết Giáp",
         .level = 69,
         .vipLevel = 5,
         .avatarIcon = 10034,
         .avatarBorder = 20005,
         .guildName = "Hổ Báo Doanh",
         .team = {{34, 5, 69, 13}, {32, 5, 68, 13}, {36, 5, 68, 13}, {14, 4, 67, 12}, {13, 4, 66, 12}},
         .answer = "Chào bạn, mình đang luyện tướng."},
        {.key = {SAMPLE_GROUP, 200145},
         .nick = "Xích Diệm",
         .level = 73,
         .vipLevel = 7,
         .avatarIcon = 10028,
         .avatarBorder = 20007,
         .guildName = "Hổ Báo Doanh",
         .team = {{28, 6, 73, 14}, {31, 5, 73, 14}, {29, 5, 72, 14}, {26, 5, 72, 13}, {15, 5, 71, 13}},
         .answer = "Hẹn gặp ở chiến trường bang!"},
        {.key = {SAMPLE_GROUP, 200151},
         .nick = "Mộc Lan",
         .level = 44,
         .vipLevel = 1,
         .avatarIcon = 10026,
         .avatarBorder = 20002,
         .guildName = "Lạc Dương Hội",
         .team = {{26, 4, 44, 8}, {24, 3, 43, 8}, {20, 3, 43, 8}, {19, 3, 42, 7}},
         .answer = "Lạc Dương Hội vui lắm, bạn vào chơi cùng nhé!"},
        {.key = {SAMPLE_GROUP, 200152},
         .nick = "Lão Ngư",
         .level = 51,
         .vipLevel = 2,
         .avatarIcon = 10039,
         .avatarBorder = 20003,
         .guildName = "Lạc Dương Hội",
         .isOnline = false,
         .team = {{39, 4, 51, 10}, {30, 4, 50, 9}, {13, 3, 50, 9}, {14, 3, 49, 9}, {17, 3, 48, 9}},
         .answer = "Mình đi câu cá rồi, lát nói chuyện."},
        {.key = {SAMPLE_GROUP, 200153},
         .nick = "Tiểu Yến",
         .level = 38,
         .vipLevel = 1,
         .avatarIcon = 10011,
         .avatarBorder = 20001,
         .guildName = "Lạc Dương Hội",
         .team = {{11, 3, 38, 7}, {15, 3, 37, 7}, {20, 3, 36, 7}},
         .answer = "Hi bạn, mình mới chơi được mấy hôm thôi."},
        {.key = {SAMPLE_GROUP, 200154},
         .nick = "Đông Phong",
         .level = 33,
         .vipLevel = 0,
         .avatarIcon = 10031,
         .avatarBorder = 20001,
         .guildName = "Lạc Dương Hội",
         .team = {{31, 3, 33, 6}, {19, 2, 32, 6}, {17, 2, 31, 6}},
         .answer = "Chào bạn, cùng nhau lên cấp nhé!"},
        {.key = {SAMPLE_GROUP, 200161},
         .nick = "Thanh Tùng",
         .level = 57,
         .vipLevel = 3,
         .avatarIcon = 10030,
         .avatarBorder = 20004,
         .guildName = "Bạch Vân Sơn",
         .team = {{30, 5, 57, 11}, {12, 4, 56, 11}, {24, 4, 56, 10}, {39, 4, 55, 10}, {22, 3, 54, 10}},
         .answer = "Tu luyện mỗi ngày mới mạnh được, bạn ạ."},
        {.key = {SAMPLE_GROUP, 200162},
         .nick = "Tịnh Tâm",
         .level = 41,
         .vipLevel = 1,
         .avatarIcon = 10037,
         .avatarBorder = 20002,
         .guildName = "Bạch Vân Sơn",
         .isOnline = false,
         .team = {{37, 3, 41, 8}, {13, 3, 40, 8}, {14, 3, 40, 7}},
         .answer = "Tâm tịnh thì đánh ải mới dễ."},
        {.key = {SAMPLE_GROUP, 200163},
         .nick = "Vô Ảnh",
         .level = 62,
         .vipLevel = 4,
         .avatarIcon = 10033,
         .avatarBorder = 20006,
         .guildName = "Bạch Vân Sơn",
         .team = {{33, 5, 62, 12}, {27, 5, 61, 12}, {21, 4, 61, 11}, {18, 4, 60, 11}, {34, 4, 60, 11}},
         .answer = "Ta không thích nói nhiều."},
    };
}

// "Kim Lăng Phủ" filled up as soon as it was founded: the chief's friends and the newcomers they brought, of levels
// from 18 to 45, named in no other guild.
constexpr std::array<const char*, 7> NEWCOMER_FIRST{"Tiểu", "Lão", "Bạch", "Hắc", "Ngọc", "Thiên", "Độc"};
// Each first part is paired with each last part once, so seven and seven make 49 different names.
// A longer array makes more newcomers, without any other change.
constexpr std::array<const char*, 7> NEWCOMER_LAST{"Hồ", "Ưng", "Lang", "Báo", "Hạc", "Long", "Quy"};
// No hero stands here twice, and newcomersTeam relies on that to field different heroes. It also
// relies on the length: its step of 5 has no common divisor with 16. With 15 or 20 entries the
// step would come back to the same hero within a team of five.
constexpr std::array<int, 16> NEWCOMER_HEROES{31, 20, 17, 19, 27, 14, 13, 16, 24, 29, 26, 37, 15, 39, 23, 30};
// The 49 newcomers take 200171 to 200219. More name parts stretch this range upwards, so the
// numbers just above it should stay free.
constexpr std::int64_t FIRST_NEWCOMER = 200171;

// As a player of that level who keeps up fields them: one hero more at 4, 12, 18 and 30.
std::vector<HeroSummary> newcomersTeam(int level, int first) {
    // Each comparison adds 1 when it holds: level 3 gives one hero, level 18 four and level 30
    // five. The newcomers start at level 18, so they field four or five.
    const int heroes = 1 + (level >= 4) + (level >= 12) + (level >= 18) + (level >= 30);
    std::vector<HeroSummary> team;
    for (int slot = 0; slot < heroes; ++slot) {
        // Walks the list in steps of 5 and wraps round at its end. Newcomer 0 takes places 0, 5,
        // 10 and 15, which are heroes 31, 14, 26 and 30; a fifth slot would wrap to place 4, hero
        // 27. Newcomers with neighbouring numbers start one place apart, so their teams differ.
        const int card = NEWCOMER_HEROES[(first + slot * 5) % NEWCOMER_HEROES.size()];
        // The values grow with the player's level by whole-number division. At level 44 the second
        // is 1 + 2 = 3, the hero levels run from 44 down to 40, and the last is 8 - 1 = 7. The
        // floor of 1 matters below level 10, where level / 5 - 1 would give 0 or less. The hero
        // level stays above 0 for any level from 1 up, because the later slots open only at higher
        // levels.
        team.push_back({card, 1 + level / 15, level - slot, std::max(1, level / 5 - 1)});
    }
    return team;
}

// Everything about a newcomer follows from his number and nothing is random, so each run of the
// program makes the same 49 people under the same keys.
std::vector<OtherPlayer> kimLangNewcomers() {
    std::vector<OtherPlayer> newcomers;
    // std::ssize keeps the bound signed, like the counter. The numbers run from 0 to 48.
    for (int number = 0; number < std::ssize(NEWCOMER_FIRST) * std::ssize(NEWCOMER_LAST); ++number) {
        // Multiplication and remainder go from left to right, so this is 18 + (number * 11) % 28,
        // which stays within 18 to 45. The first numbers give 18, 29, 40 and 23. As 11 and 28
        // share no divisor, 28 numbers in a row meet each level once, and number 28 begins again
        // at 18.
        const int level = 18 + number * 11 % 28;
        // The quotient picks the first part of the name and the remainder the last: number 10
        // gives 1 and 3, "Lão Báo". The icon uses the same place in NEWCOMER_HEROES as slot 0 of
        // newcomersTeam, so it shows the hero who leads the team; the two must change together.
        // vipLevel comes out as 0 below level 20, 1 below 40 and 2 from there on. Every third
        // newcomer, beginning with number 0, is offline, which makes 17 of the 49.
        newcomers.push_back({.key = {SAMPLE_GROUP, FIRST_NEWCOMER + number},
                             .nick = std::string(NEWCOMER_FIRST[number / NEWCOMER_LAST.size()]) + " " +
                                     NEWCOMER_LAST[number % NEWCOMER_LAST.size()],
                             .level = level,
                             .vipLevel = level / 20,
                             .avatarIcon = HERO_AVATAR_ICONS + NEWCOMER_HEROES[number % NEWCOMER_HEROES.size()],
                             .avatarBorder = 20001 + number % 3,
                             .guildName = "Kim Lăng Phủ",
                             .isOnline = number % 3 != 0,
                             .team = newcomersTeam(level, number),
                             .answer = "Bang mình đông vui lắm, rảnh thì ghé chơi nhé!"});
    }
    return newcomers;
}

// Each stands in the lists with the power of the team he fields.
std::vector<OtherPlayer> withPowers(std::vector<OtherPlayer> players) {
    // Overwrites any fightPower written in a table, so a changed team needs no second edit. The
    // loop must go by reference, or the powers would be set on copies.
    for (OtherPlayer& player : players) player.fightPower = teamPower(player.team);
    return players;
}

}  // namespace

const std::vector<OtherPlayer>& otherPlayers() {
    // Built at the first call, not at program start, so teamPower does not run during static
    // initialization. The language makes this happen once even if threads call together, and the
    // list then lives until the program ends, which is what lets callers keep references into it.
    static const std::vector<OtherPlayer> players = withPowers(makeOtherPlayers());
    return players;
}

const std::vector<OtherPlayer>& sampleGuildMembers() {
    // The lambda joins the two sources before the list becomes const. The powers are worked out
    // last, so that the written members and the newcomers both get theirs.
    static const std::vector<OtherPlayer> players = [] {
        std::vector<OtherPlayer> members = makeGuildMembers();
        // Moves the newcomers' strings and teams out of the temporary vector instead of copying
        // them.
        std::ranges::move(kimLangNewcomers(), std::back_inserter(members));
        return withPowers(std::move(members));
    }();
    return players;
}

// Empty when neither list has the key. A player found is one of the shared entries and not a copy.
// The guild list is searched, and if need be built, only when the first list has no match; a key
// standing in both would give the entry of the first.
Found<const OtherPlayer> otherPlayer(const PlayerKey& key) {
    const auto hasKey = [&key](const OtherPlayer& player) { return player.key == key; };
    const auto player = findFirst(otherPlayers(), hasKey);
    return player ? player : findFirst(sampleGuildMembers(), hasKey);
}

// Carries over the fields named here and leaves the rest of FriendProfile at its defaults. The
// player's power has to be set already, which holds for those from the two lists.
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

// The caller supplies the group's name, since the player's key gives only its id. That one id
// fills both group_id and m_iShowGroupID, so the group shown is the one the player belongs to.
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
