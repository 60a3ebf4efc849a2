/*
 * Keeps a player's guild life in one GuildHall per session: his guild with its members, the
 * wishes, skills and daily counts. A guild id of 0 means that he has none, which requireGuild
 * turns into a refusal. Founding, joining, being let in after asking and the veteran's set-up all
 * end in enterGuild, which rebuilds the member list and tells the client. The other guilds are
 * fixed samples whose members are looked up among the sample players. Waiting is settled by
 * comparing stored times with now, in answerOwnWish and answerApplication, and the day change
 * closes the wish and resets the counts.
 */
#include "localserver/guild.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/login.h"
#include "localserver/looks.h"
#include "localserver/mail.h"
#include "localserver/other_players.h"
#include "localserver/role.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "protocol/chat.h"
#include "protocol/guild.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "protocol/player_card.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"
#include "tables/guild.h"
#include "tables/heroes.h"
#include "tables/stage_ids.h"

// The guilds of the sample world. The veteran leads "Đào Viên", whose members donate, wish, take tasks and fight the
// boss; the other guilds can be listed, searched and joined, each by its own rule.
namespace localserver {
namespace {

// Lies outside the ids of sampleGuilds, so the list and sampleGuild cannot take it for one of
// them.
constexpr std::int64_t VETERAN_GUILD = 300;
constexpr int VETERAN_GUILD_LEVEL = 5;
constexpr std::int64_t VETERAN_GUILD_EXP = 2'640'000;  // well into level 5, which runs from 2 000 000 to 3 500 000
constexpr std::int64_t FOUNDER_CONTRIBUTION = 2'400;   // more than any mate's, as the chief who founded the guild
// Donations and tasks bring contribution in fifties, so every member's, today's and in all, is a sum of them.
constexpr std::int64_t CONTRIBUTION_STEP = 50;
constexpr int GIFTS_PER_DAY = 5;
// These three lengths are in letters as the function letters counts them, not in bytes, which
// matters for accented names.
constexpr int LONGEST_GUILD_NAME = 7;
constexpr int LONGEST_NOTICE = 42;
constexpr int LONGEST_RECRUIT_TEXT = 42;
constexpr ItemTriple GIFT_REWARD{ITEM_GUILD_COIN, 1019, 20};
constexpr int RECRUIT_LINE_PRIORITY = -1;        // shown in the world channel
constexpr std::int64_t MATE_GIFT_SECONDS = 600;  // a mate gives a soul to the player's wish this often
constexpr std::int64_t APPROVAL_SECONDS = 120;   // the chief of a guild asked to let the player in answers this soon

// A fixed guild to list or join. It holds no member list: matesOf finds the members by the guild's
// name, so a name changed here must change in the players' guildName too. The two minimums are
// checked only for the join type GUILD_JOIN_RECRUIT.
struct SampleGuild {
    std::int64_t id;
    const char* name;
    PlayerKey chief;  // one of the sample world's players
    int level;
    int joinType;
    int avatar;
    int minLevel = 0;
    std::int64_t minPower = 0;
    const char* notice = "";
    const char* recruitText = "";
};

// The chiefs of the sample guilds, players of the sample world.
constexpr PlayerKey LIEU_NHU_YEN{1, 200102}, THIET_DIEN_LANG{1, 200104}, VAN_TRUNG_HAC{1, 200107}, HAN_SUONG{1, 200108},
    LANG_KHACH{1, 200109};

// 301 also recruits in the world channel.
const std::vector<SampleGuild>& sampleGuilds() {
    static const std::vector<SampleGuild> guilds{
        {301, "Thanh Phong Các", LIEU_NHU_YEN, 5, 2, 10015, 30, 50'000, "Cùng nhau đánh boss bang mỗi tối!",
         "Thanh Phong Các chào đón mọi hảo hán, cùng nhau đánh boss bang mỗi tối!"},
        {302, "Hổ Báo Doanh", THIET_DIEN_LANG, 6, 1, 10032, 0, 0, "Chỉ nhận cao thủ."},
        {303, "Lạc Dương Hội", VAN_TRUNG_HAC, 3, 0, 10012, 0, 0, "Ai cũng được vào, vui là chính."},
        {304, "Kim Lăng Phủ", LANG_KHACH, 1, 0, 10019, 0, 0, "Bang đã đủ người."},
        {305, "Bạch Vân Sơn", HAN_SUONG, 2, 0, 10024, 0, 0, "Tu luyện mỗi ngày."},
    };
    return guilds;
}

// The members of a sample guild beside its chief: the sample world's players who name it as theirs.
std::vector<PlayerKey> matesOf(std::string_view guild, const PlayerKey& chief) {
    std::vector<PlayerKey> mates;
    // The order matters: sampleMateRow makes the first found an elder and derives contribution and
    // join date from the place, so reordering the players changes those rows.
    for (const auto* players : {&otherPlayers(), &sampleGuildMembers()}) {
        for (const OtherPlayer& player : *players) {
            // The chief gets a row of his own in joinSample, so he must not turn up here as well.
            if (player.guildName == guild && player.key != chief) mates.push_back(player.key);
        }
    }
    return mates;
}

GuildHall& hall(Session& s) { return guildHall(s); }
bool inGuild(Session& s) { return hall(s).guild.id != 0; }

PlayerKey ownKey(Session& s) { return {s.role().groupId, s.role().uin}; }

Found<GuildMate> mateOf(Session& s, std::int64_t uid, int groupId) {
    return findFirst(hall(s).guild.members, [&](const GuildMate& mate) { return mate.key == PlayerKey{groupId, uid}; });
}

// Posts count downwards: a smaller number is a higher post, so this lets the chief and the elders
// through.
void requireOfficer(Session& s) { require(ownMemberRow(s).post <= post_admin, NO_PERMISSION); }

int capOf(int level) {
    const auto row = lookup(getguilddata().level, level);
    // A level without a row has room for nobody, so isFull and admit treat such a guild as full.
    return row ? row->member : 0;
}

// Two fifths of the way from the level's start to the next level's.
std::int64_t expWithin(int level) {
    const auto row = lookup(getguilddata().level, level);
    // For level 5, running from 2 000 000 to 3 500 000, this is 2 000 000 + 1 500 000 * 2 / 5 = 2
    // 600 000.
    return row ? row->exp + (row->nextexp - row->exp) * 2 / 5 : 0;
}

}  // namespace

void tellGuildChange(Session& s, bool expelled) {
    const OwnGuild& guild = hall(s).guild;
    // Outside a guild ownMemberRow would refuse, so the post is asked for only with a guild;
    // leaving sends zeros and an empty name.
    const int post = guild.id != 0 ? ownMemberRow(s).post : 0;
    s.push<NotifyGuildChange>(
        {guild.id, guild.id != 0 ? guild.name : "", post, expelled, guild.id != 0 ? guild.level : 0});
}

namespace {

// The sample figures follow from the total, so a member shows the same ones each time he is
// listed. A total of 1500 gives 150 % 7 = 3 steps, or 150 today, and 55 500 boss damage. A total
// of 0 makes these figures 0, which suits a new member.
GuildMate mateRow(PlayerKey key, int post, Timestamp joined, std::int64_t total) {
    return {.key = key,
            .post = post,
            .contributionToday = total / 10 % 7 * CONTRIBUTION_STEP,
            .contributionTotal = total,
            .joinTime = joined,
            .bossDamage = total * 37,
            .strongholdsBroken = static_cast<int>(total % 4),
            .strongholdsRepaired = static_cast<int>(total % 3),
            .ordersSpent = static_cast<int>(total % 7)};
}

GuildWish mateWish(PlayerKey key, int cardId, int gifts) {
    const OtherPlayer& mate = *otherPlayer(key);
    return {.m_iUid = key.uin,
            .m_iGroupID = key.groupId,
            .m_strNick = mate.nick,
            .m_iAvatarID = mate.avatarIcon,
            .m_iAvatarBorder = mate.avatarBorder,
            .m_iPost = post_member,
            .m_stWish = {ITEM_HERO_SOUL, cardId, 0},
            .m_iGiftCount = gifts};
}

// A guild's member beside its chief, by his place among the members: the first is an elder.
GuildMate sampleMateRow(Session& s, PlayerKey key, int order) {
    const int post = order == 0 ? post_admin : post_member;
    // Place 0 has 1500 and 20 days, place 1 has 1350 and 25, place 2 has 1200 and 30, place 3 has
    // 1050 and 20 days again.
    return mateRow(key, post, s.now() - SECONDS_PER_DAY * (20 + order % 3 * 5), 1500 - order * 150);
}

GuildMate sampleChiefRow(Session& s, PlayerKey key) {
    constexpr std::int64_t CHIEF_SINCE_DAYS = 60;
    constexpr std::int64_t CHIEF_CONTRIBUTION = 2'600;
    return mateRow(key, post_chief, s.now() - SECONDS_PER_DAY * CHIEF_SINCE_DAYS, CHIEF_CONTRIBUTION);
}

// The player joins with the given post beside the given members, the first of them an elder; the next three wish.
void enterGuild(Session& s, OwnGuild guild, int post, std::span<const PlayerKey> mates) {
    constexpr std::array WISHED_CARDS{13, 14, 20};
    GuildHall& own = hall(s);
    // The player's own row comes first, and joinSample relies on that when it puts the chief
    // second. Members in the guild passed in are replaced, while its applicants are kept.
    guild.members = {mateRow(ownKey(s), post, s.now(), 0)};
    guild.members.front().bossDamage = guild.members.front().strongholdsBroken = 0;
    guild.members.front().strongholdsRepaired = guild.members.front().ordersSpent = 0;
    guild.members.front().contributionToday = 0;
    for (int order = 0; order < std::ssize(mates); ++order)
        guild.members.push_back(sampleMateRow(s, mates[order], order));
    own.guild = std::move(guild);
    // Entering a guild ends the open applications; otherwise answerApplication could, after he
    // leaves again, pull him into a guild that he asked long before.
    own.appliedTo.clear();
    own.wishes.clear();
    // Place 0, the elder, is skipped. Places 1, 2 and 3 wish for 13, 14 and 20 with 0, 1 and 0
    // gifts; fewer mates mean fewer wishes.
    for (int order = 1; order < std::ssize(mates) && order <= std::ssize(WISHED_CARDS); ++order) {
        own.wishes.push_back(mateWish(mates[order], WISHED_CARDS[order - 1], (order + 1) % 2));
    }
    tellGuildChange(s);
}

OwnGuild guildOf(const SampleGuild& sample) {
    return {.id = sample.id,
            .name = sample.name,
            .level = sample.level,
            .exp = expWithin(sample.level),
            .notice = sample.notice,
            .joinType = sample.joinType,
            .minLevel = sample.minLevel,
            .minPower = sample.minPower};
}

// The player joins a sample guild as a member, under its chief and beside the sample members.
void joinSample(Session& s, const SampleGuild& sample) {
    enterGuild(s, guildOf(sample), post_member, matesOf(sample.name, sample.chief));
    auto& members = hall(s).guild.members;
    // Placed after enterGuild has filled the list, right behind the player's row; inserting moves
    // the rows, so references to them taken before no longer hold.
    members.insert(members.begin() + 1, sampleChiefRow(s, sample.chief));
}

// The row that a player of another guild holds there, as its hall would list him once the player joined it.
std::optional<GuildMate> rowInOtherGuild(Session& s, const PlayerKey& key) {
    const auto player = otherPlayer(key);
    if (!player || player->guildName.empty()) return std::nullopt;
    const auto sample =
        findFirst(sampleGuilds(), [&](const SampleGuild& guild) { return guild.name == player->guildName; });
    const PlayerKey chief = sample ? sample->chief : PlayerKey{};
    if (key == chief) return sampleChiefRow(s, key);
    const std::vector<PlayerKey> mates = matesOf(player->guildName, chief);
    // The place is sought in the same list that joinSample uses, so the figures agree with those
    // in the hall.
    const auto place = std::ranges::find(mates, key);
    if (place == mates.end()) return std::nullopt;
    return sampleMateRow(s, key, static_cast<int>(place - mates.begin()));
}

int headCountOf(const SampleGuild& sample) { return static_cast<int>(matesOf(sample.name, sample.chief).size()) + 1; }
bool isFull(const SampleGuild& sample) { return headCountOf(sample) >= capOf(sample.level); }

GuildInfoRow infoOfSample(Session& s, const SampleGuild& sample) {
    return {.m_iGuildID = sample.id,
            .m_strGuildName = sample.name,
            .m_strChiefNick = otherPlayer(sample.chief)->nick,
            .m_iGuildLevel = sample.level,
            .m_strBulletin = sample.notice,
            .m_iJoinType = sample.joinType,
            .m_iMemberCount = headCountOf(sample),
            .m_bIsApply = std::ranges::count(hall(s).appliedTo, sample.id) > 0,
            .m_iAvatarID = sample.avatar,
            .m_iAvatarBorder = 20004};
}

// Gives a sample guild by id or refuses, so callers need no check of their own. The veteran's
// guild or one founded by the player is not found here.
const SampleGuild& sampleGuild(std::int64_t id) {
    const auto sample = findFirst(sampleGuilds(), [id](const SampleGuild& guild) { return guild.id == id; });
    require(static_cast<bool>(sample), TARGET_NOT_FOUND);
    return *sample;
}

GuildInfoRow ownInfo(Session& s) {
    const OwnGuild& guild = hall(s).guild;
    // Looked up by post, since the chief may be the player or a mate, and a transfer changes it.
    const auto chief = findFirst(guild.members, [](const GuildMate& mate) { return mate.post == post_chief; });
    GuildInfoRow info{.m_iGuildID = guild.id,
                      .m_strGuildName = guild.name,
                      .m_iGuildExp = guild.exp,
                      .m_iGuildLevel = guild.level,
                      .m_strBulletin = guild.notice,
                      .m_iJoinType = guild.joinType,
                      .m_iMemberCount = static_cast<int>(guild.members.size()),
                      .m_iAvatarID = 10028,
                      .m_iAvatarBorder = 20004,
                      .m_iGuildZhaoMuTime = guild.recruitTime};
    if (chief) {
        info.m_iChiefUid = chief->key.uin;
        info.m_iChiefGroupID = chief->key.groupId;
        info.m_strChiefNick = memberRecord(s, *chief).player.m_strNick;
    }
    return info;
}

GuildPlayer playerOf(const OtherPlayer& player) {
    return {player.key.uin,  player.key.groupId, player.nick,        player.level,
            player.vipLevel, player.avatarIcon,  player.avatarBorder};
}

// The guilds ranked by level, then by head count: the sample guilds and the player's own, whose place the reply
// also tells as the best it has held, as the server keeps no earlier places.
GetGuildList::Reply guildList(Session& s) {
    GetGuildList::Reply reply;
    // The guild that the player is in is added below from his hall, whose members and level may
    // differ from the sample's.
    for (const SampleGuild& sample : sampleGuilds())
        if (sample.id != hall(s).guild.id) reply.guilds.push_back(infoOfSample(s, sample));
    if (inGuild(s)) reply.guilds.push_back(ownInfo(s));
    // Pairs compare level first, then head count, largest first: level 5 with 4 members stands
    // before level 3 with 9. Equal pairs keep the order in which they were added.
    std::ranges::stable_sort(reply.guilds, std::greater{}, [](const GuildInfoRow& guild) {
        return std::pair{guild.m_iGuildLevel, guild.m_iMemberCount};
    });
    for (int place = 1; GuildInfoRow & guild : reply.guilds) {
        guild.m_iGuildRank = place++;
        if (inGuild(s) && guild.m_iGuildID == hall(s).guild.id) reply.ownRank = reply.ownRecord = guild.m_iGuildRank;
    }
    return reply;
}

SearchGuild::Reply searchGuild(Session& s, const SearchGuild& request) {
    SearchGuild::Reply reply{request.name, {}};
    // A plain byte search, so case and accents must match; an empty name matches every sample
    // guild.
    for (const SampleGuild& sample : sampleGuilds())
        if (std::string_view(sample.name).find(request.name) != std::string_view::npos)
            reply.guilds.push_back(infoOfSample(s, sample));
    return reply;
}

std::size_t letters(std::string_view text) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx: a two-byte letter such as Đ
    // counts once, so "Đào" in composed letters is 3 and not 5.
    return std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

void createGuild(Session& s, const CreateGuild& request) {
    require(!inGuild(s), ALREADY_IN_GUILD);
    require(!request.name.empty() && letters(request.name) <= LONGEST_GUILD_NAME, TARGET_NOT_FOUND);
    require(std::ranges::none_of(sampleGuilds(), [&](const SampleGuild& g) { return request.name == g.name; }),
            GUILD_NAME_TAKEN);
    // The checks stand before the payment, so a refused name costs nothing.
    s.pay({ITEM_DIAMOND, 0, getguilddata().info.create_cost});
    OwnGuild guild{.id = hall(s).nextGuildId++, .name = request.name, .level = 1};
    // Set before enterGuild, which keeps the applicants when it stores the guild.
    guild.applicants = {{1, 200103}, {1, 200105}};  // players of no guild
    enterGuild(s, std::move(guild), post_chief, {});
}

// A player who left a guild waits before joining another.
void requireJoinable(Session& s) {
    require(!inGuild(s), ALREADY_IN_GUILD);
    // The time is the moment from which joining is open again, as leaveGuild sets it.
    require(s.now() >= s.data<DailyData>().block.m_iGuildJoinTime, STILL_COOLING_DOWN);
}

void joinGuild(Session& s, const JoinGuild& request) {
    requireJoinable(s);
    const SampleGuild& sample = sampleGuild(request.guildId);
    require(sample.joinType != GUILD_JOIN_APPROVAL, NO_PERMISSION);
    require(!isFull(sample), LIST_IS_FULL);
    if (sample.joinType == GUILD_JOIN_RECRUIT) {
        // The power is read from the stored figure for the battle team, not worked out here.
        require(s.role().level >= sample.minLevel && s.data<ReportedPower>().battleTeam >= sample.minPower,
                GUILD_CONDITION_NOT_MET);
    }
    joinSample(s, sample);
}

// The chief of the first guild that the player asked lets him in, unless he has found a guild meanwhile.
void answerApplication(Session& s) {
    GuildHall& own = hall(s);
    // The wait runs from the latest application, though the first guild asked answers: asking one
    // at 0 and another at 60 lets the player into the first from 180 on. Calling this early does
    // no harm, since it returns until its conditions hold.
    if (inGuild(s) || own.appliedTo.empty() || s.now() - own.lastApplied < APPROVAL_SECONDS) return;
    joinSample(s, sampleGuild(own.appliedTo.front()));
}

ApplyJoinGuild::Reply applyToGuild(Session& s, const ApplyJoinGuild& request) {
    requireJoinable(s);
    // Called only for its refusal of an unknown id.
    sampleGuild(request.guildId);
    if (std::ranges::count(hall(s).appliedTo, request.guildId) == 0) hall(s).appliedTo.push_back(request.guildId);
    hall(s).lastApplied = s.now();
    // One second past the wait, so that the check in answerApplication has passed when this runs:
    // asked at 1000, it is due at 1121, 121 seconds on.
    s.later(APPROVAL_SECONDS + 1, answerApplication);
    return {request.guildId};
}

void fastJoin(Session& s) {
    requireJoinable(s);
    // Takes the first fitting guild in the order of sampleGuilds, not the highest ranked; guilds
    // with conditions or approval are passed over.
    const auto open =
        findFirst(sampleGuilds(), [](const SampleGuild& g) { return g.joinType == GUILD_JOIN_FREE && !isFull(g); });
    require(static_cast<bool>(open), TARGET_NOT_FOUND);
    joinSample(s, *open);
}

void leaveGuild(Session& s) {
    requireGuild(s);
    // A chief with members left must first hand the guild over or expel them; alone, he may leave,
    // and the guild goes with him.
    require(ownMemberRow(s).post != post_chief || hall(s).guild.members.size() == 1, NO_PERMISSION);
    hall(s).guild = {};
    hall(s).wishes.clear();
    s.data<DailyData>().block.m_iGuildJoinTime = s.now() + getguilddata().info.join_guild_cd;
    pushDailyData(s);
    // Sent after the guild is cleared, so that it reports having none.
    tellGuildChange(s);
}

GetGuildInfo::Reply guildInfo(Session& s) {
    requireGuild(s);
    GetGuildInfo::Reply reply{ownInfo(s), {}};
    for (const GuildMate& mate : hall(s).guild.members) reply.members.push_back(memberRecord(s, mate));
    return reply;
}

GetGuildApplyList::Reply applications(Session& s) {
    requireGuild(s);
    GetGuildApplyList::Reply reply;
    for (const PlayerKey& key : hall(s).guild.applicants) {
        const auto player = otherPlayer(key);
        if (player) reply.applications.push_back({playerOf(*player), player->fightPower, player->isOnline});
    }
    return reply;
}

void admit(Session& s, const PlayerKey& key) {
    OwnGuild& guild = hall(s).guild;
    require(static_cast<int>(guild.members.size()) < capOf(guild.level), LIST_IS_FULL);
    guild.members.push_back(mateRow(key, post_member, s.now(), 0));
    guild.members.back().canFightWar = false;
}

DealGuildApply::Reply dealApplication(Session& s, const DealGuildApply& request) {
    requireGuild(s);
    requireOfficer(s);
    auto& applicants = hall(s).guild.applicants;
    const PlayerKey key{request.groupId, request.uid};
    require(std::ranges::count(applicants, key) > 0, TARGET_NOT_FOUND);
    std::erase(applicants, key);
    if (request.agree) admit(s, key);
    return {request.uid, request.groupId, request.agree};
}

FastDealGuildApply::Reply dealAllApplications(Session& s, const FastDealGuildApply& request) {
    requireGuild(s);
    requireOfficer(s);
    const std::vector<PlayerKey> waiting = std::exchange(hall(s).guild.applicants, {});
    if (request.agree)
        for (const PlayerKey& key : waiting) admit(s, key);
    return {request.agree};
}

UpdateGuildJoinType::Reply setJoinType(Session& s, const UpdateGuildJoinType& request) {
    requireGuild(s);
    requireOfficer(s);
    require(request.joinType >= GUILD_JOIN_FREE && request.joinType <= GUILD_JOIN_RECRUIT, TARGET_NOT_FOUND);
    hall(s).guild.joinType = request.joinType;
    return {request.joinType};
}

UpdateGuildBulletin::Reply setNotice(Session& s, const UpdateGuildBulletin& request) {
    requireGuild(s);
    requireOfficer(s);
    require(letters(request.text) <= LONGEST_NOTICE, TARGET_NOT_FOUND);
    hall(s).guild.notice = request.text;
    return {request.text};
}

// Finds a member other than the player, so that no chief demotes, hands over to or expels himself.
// The reference points into the member list and must not be used once rows are added or erased.
GuildMate& otherMember(Session& s, std::int64_t uid, int groupId) {
    const auto mate = mateOf(s, uid, groupId);
    require(mate && !(mate->key == ownKey(s)), TARGET_NOT_FOUND);
    return *mate;
}

GuildMemberKey setPost(Session& s, const UpdateGuildPost& request) {
    requireGuild(s);
    require(ownMemberRow(s).post == post_chief, NO_PERMISSION);
    // Chief cannot be given here; only transfer does that, which keeps the guild at one chief.
    require(request.post == post_admin || request.post == post_member, TARGET_NOT_FOUND);
    otherMember(s, request.uid, request.groupId).post = request.post;
    return {request.uid, request.groupId};
}

GuildMemberKey transfer(Session& s, const TransferGuild& request) {
    requireGuild(s);
    require(ownMemberRow(s).post == post_chief, NO_PERMISSION);
    // The new chief is found first: if the target is missing, the refusal leaves the player's own
    // post as it was.
    otherMember(s, request.uid, request.groupId).post = post_chief;
    ownMemberRow(s).post = post_admin;
    tellGuildChange(s);
    return {request.uid, request.groupId};
}

void expel(Session& s, const ExpelGuild& request) {
    requireGuild(s);
    const GuildMate& mate = otherMember(s, request.uid, request.groupId);
    // The player must outrank the target, so an elder can expel members but neither another elder
    // nor the chief.
    require(ownMemberRow(s).post < mate.post && ownMemberRow(s).post <= post_admin, NO_PERMISSION);
    // The key is copied: the row it came from moves while the members are erased.
    const PlayerKey expelled = mate.key;
    std::erase_if(hall(s).guild.members, [&](const GuildMate& row) { return row.key == expelled; });
}

GuildGetZhaomuInfo::Reply recruitSettings(Session& s) {
    requireGuild(s);
    const OwnGuild& guild = hall(s).guild;
    return {guild.recruitText, guild.minLevel, guild.minPower};
}

void setRecruitSettings(Session& s, const GuildSetZhaomuInfo& request) {
    requireGuild(s);
    requireOfficer(s);
    require(letters(request.text) <= LONGEST_RECRUIT_TEXT && request.minLevel >= 0 && request.minPower >= 0,
            TARGET_NOT_FOUND);
    OwnGuild& guild = hall(s).guild;
    guild.recruitText = request.text;
    guild.minLevel = static_cast<std::int64_t>(request.minLevel);
    guild.minPower = request.minPower;
}

GuildZhaomuReq::Reply recruit(Session& s) {
    requireGuild(s);
    requireOfficer(s);
    OwnGuild& guild = hall(s).guild;
    // recruitTime holds the moment from which the next call is allowed, not that of the last one.
    require(guild.recruitTime <= s.now(), TIMES_USED_UP);
    guild.recruitTime = s.now() + getguilddata().info.zhaomu_cd;
    const std::string text = "Bang <color:#7fe07f>" + guild.name + "</color> đang chiêu mộ thành viên, nhấn để xem.";
    s.push<NotifyBroadCastTalk>({{{s.now(), RECRUIT_LINE_PRIORITY, text, JUMP_TYPE_GUILDZHAOMU, {guild.id}}}});
    return {guild.recruitTime};
}

GuildRecruitInfo recruitCard(Session& s, const GuildGetOtherZhaomuInfo& request) {
    const OwnGuild& own = hall(s).guild;
    // The player's own guild is answered from the hall even if it began as a sample, because its
    // settings may have changed there.
    if (inGuild(s) && request.guildId == own.id) {
        return {.joinType = own.joinType,
                .minLevel = own.minLevel,
                .minPower = own.minPower,
                .guildLevel = own.level,
                .memberCount = static_cast<int>(own.members.size()),
                .text = own.recruitText,
                .guildName = own.name};
    }
    const SampleGuild& sample = sampleGuild(request.guildId);
    return {.joinType = sample.joinType,
            .minLevel = sample.minLevel,
            .minPower = sample.minPower,
            .guildLevel = sample.level,
            .memberCount = infoOfSample(s, sample).m_iMemberCount,
            .text = sample.recruitText,
            .guildName = sample.name};
}

}  // namespace

void gainGuildExp(Session& s, std::int64_t exp) {
    OwnGuild& guild = hall(s).guild;
    guild.exp += exp;
    // The exp is a running total that is not reduced at a level-up, so one large gain can pass
    // several levels, each announced. The loop ends at a level whose nextexp is 0 or that has no
    // row.
    for (auto row = lookup(getguilddata().level, guild.level); row && row->nextexp != 0 && guild.exp >= row->nextexp;
         row = lookup(getguilddata().level, guild.level)) {
        ++guild.level;
        tellGuildChange(s);
    }
}

void mailWhenIn(Session& s, std::string title, std::string content, ItemTriples attachments) {
    addMail(s, std::move(title), std::move(content), std::move(attachments));
    s.later(0, [](Session& s) { s.push<NotifyHasNewMail>(); });
}

void contribute(Session& s, std::int64_t amount) {
    GuildMate& own = ownMemberRow(s);
    own.contributionToday += amount;
    own.contributionTotal += amount;
}

namespace {

GuildDonate::Reply donate(Session& s, const GuildDonate& request) {
    requireGuild(s);
    GuildHall& own = hall(s);
    require(own.donationsToday < getguilddata().info.daily_donate_count, TIMES_USED_UP);
    // The kind's number is its position in the table, so a number without a row is refused before
    // anything is paid.
    const auto row = atPosition(getguilddata().donate, static_cast<int>(request.kind));
    require(static_cast<bool>(row), TARGET_NOT_FOUND);
    const ItemTriple cost{request.kind == DonationKind::Gold ? ITEM_GOLD : ITEM_DIAMOND, 0, row->consume_item_amount};
    const ItemTriple gain{ITEM_GUILD_COIN, 1019, row->guild_coin};
    s.pay(cost);
    s.grant(gain);
    ++own.donationsToday;
    // The same amount counts as guild exp and as the donor's contribution.
    gainGuildExp(s, row->guild_exp);
    contribute(s, row->guild_exp);
    return {{}, {}, own.donationsToday, cost, gain};
}

int wishSize(int cardId) {
    // The size goes by the hero's quality; 0 means that no wish size is set for it, and wishedCard
    // passes such heroes over.
    const auto row = lookup(getguilddata().wish, get_tarethero_quality(cardId));
    return row ? row->wish_count : 0;
}

Found<GuildWish> ownWish(Session& s) {
    return findFirst(hall(s).wishes, [&](const GuildWish& wish) { return wish.m_iUid == s.role().uin; });
}

// The souls that the mates gave reach the player by mail, when the wish is full or its day is over.
void deliverOwnWish(Session& s, const GuildWish& wish) {
    // Marks the wish as settled, even with no gifts, so that neither answerOwnWish nor the day
    // change sends it again. The wish itself stays listed until the day change removes it.
    hall(s).ownWishSince = 0;
    if (wish.m_iGiftCount == 0) return;
    const auto card = card_xml_data(wish.m_stWish.id);
    mailWhenIn(s, "Tâm Nguyện",
               fmt::format("Huynh đệ trong Bang đã tặng bạn {} hồn {} theo Tâm Nguyện.", wish.m_iGiftCount,
                           card ? card->card_name : "tướng"),
               {{ITEM_HERO_SOUL, wish.m_stWish.id, wish.m_iGiftCount}});
}

// The mates answer the player's wish as time passes, one soul each while it is not full.
void answerOwnWish(Session& s) {
    const auto wish = ownWish(s);
    const std::int64_t since = hall(s).ownWishSince;
    if (!wish || since == 0) return;
    const int size = wishSize(wish->m_stWish.id);
    // One soul per full 600 seconds, up to the size: 1850 seconds after wishing, 3 have come; a
    // size of 2 would stop at 2.
    const auto given = std::min<std::int64_t>(size, (s.now() - since) / MATE_GIFT_SECONDS);
    // The count is set from the elapsed time, not added to, so repeated calls give no extra souls;
    // the max keeps it from falling.
    wish->m_iGiftCount = std::max(wish->m_iGiftCount, static_cast<int>(given));
    if (wish->m_iGiftCount >= size) deliverOwnWish(s, *wish);
}

void sendWish(Session& s, const SendGuildWish& request) {
    requireGuild(s);
    GuildHall& own = hall(s);
    require(own.guild.level >= 2, NO_PERMISSION);
    // The day change resets this count and also removes the old wish, so the player has one wish
    // of his own at a time.
    require(own.wishesToday == 0, TIMES_USED_UP);
    require(isRecruited(s, request.cardId) && request.cardId != leadCardOf(s), TARGET_NOT_FOUND);
    own.wishesToday = 1;
    const Role& role = s.read<Role>();
    own.wishes.insert(own.wishes.begin(), {.m_iUid = role.uin,
                                           .m_iGroupID = role.groupId,
                                           .m_strNick = role.name,
                                           .m_iAvatarID = ownLooks(s).icon,
                                           .m_iAvatarBorder = ownLooks(s).border,
                                           .m_iPost = ownMemberRow(s).post,
                                           .m_stWish = {ITEM_HERO_SOUL, request.cardId, 0}});
    own.ownWishSince = s.now();
}

// Works on a copy, so the mark reaches the reply and not the stored wish.
GuildWish shownWish(Session& s, GuildWish wish) {
    wish.m_bIsGifted = std::ranges::count(hall(s).giftedWishes, wish.m_iUid) > 0;
    return wish;
}

GetGuildWishList::Reply wishList(Session& s) {
    requireGuild(s);
    // Brings the count up to date before listing, which may also send the mail.
    answerOwnWish(s);
    GetGuildWishList::Reply reply;
    for (const GuildWish& wish : hall(s).wishes) reply.m_guildwishlist.push_back(shownWish(s, wish));
    return reply;
}

GiveWishItem::Reply giveToWish(Session& s, const GiveWishItem& request) {
    requireGuild(s);
    GuildHall& own = hall(s);
    require(own.giftsToday < GIFTS_PER_DAY, TIMES_USED_UP);
    require(request.wisherUid != s.role().uin, TARGET_NOT_FOUND);
    const auto wish = findFirst(own.wishes, [&](const GuildWish& w) {
        return w.m_iUid == request.wisherUid && w.m_iGroupID == request.wisherGroupId;
    });
    require(static_cast<bool>(wish), TARGET_NOT_FOUND);
    // One soul per wisher a day, as giftedWishes is emptied at the day change.
    require(std::ranges::count(own.giftedWishes, wish->m_iUid) == 0, ALREADY_DONE);
    require(wish->m_iGiftCount < wishSize(wish->m_stWish.id), LIST_IS_FULL);
    s.pay({ITEM_HERO_SOUL, wish->m_stWish.id, 1});
    s.grant(GIFT_REWARD);
    ++wish->m_iGiftCount;
    ++own.giftsToday;
    own.giftedWishes.push_back(wish->m_iUid);
    return {own.giftsToday, shownWish(s, *wish), {GIFT_REWARD}};
}

GuildSkillUpgrade::Reply upgradeSkill(Session& s, const GuildSkillUpgrade& request) {
    requireGuild(s);
    const auto skill = atPosition(getguildskilldata(), request.skillId);
    require(static_cast<bool>(skill), TARGET_NOT_FOUND);
    int& level = hall(s).skills[request.skillId];
    const int guildLevel = hall(s).guild.level;
    // At guild level 5 with a modulus of 10, the skill can be raised while it is below 50.
    require(guildLevel >= skill->info.guild_level && level < guildLevel * skill->info.max_level_modulus, NO_PERMISSION);
    const auto step = lookup(skill->skill, level);
    // The row of the current level carries the price of leaving it; the next level must have a row
    // too, or the skill is at its end.
    require(step && lookup(skill->skill, level + 1), LIST_IS_FULL);
    s.pay(step->upgradeCost);
    ++level;
    return {request.skillId, level, s.count(ITEM_GUILD_COIN, 1019)};
}

}  // namespace

GuildHall& guildHall(Session& s) { return s.data<GuildHall>(); }
void requireGuild(Session& s) { require(guildHall(s).guild.id != 0, NOT_IN_GUILD); }

// Gives the player's row for changing in place. It refuses outside a guild, so code that may run
// there checks first, as tellGuildChange does. Adding or erasing members makes the reference
// invalid.
GuildMate& ownMemberRow(Session& s) {
    requireGuild(s);
    const auto own = mateOf(s, s.role().uin, s.role().groupId);
    require(static_cast<bool>(own), NOT_IN_GUILD);
    return *own;
}

GuildMemberRow memberRecord(Session& s, const GuildMate& mate) {
    GuildMemberRow member{.m_iPost = mate.post,
                          .m_iContributionToday = mate.contributionToday,
                          .m_iContributionTotal = mate.contributionTotal,
                          .m_iJoinTime = mate.joinTime,
                          .m_iBossDamage = mate.bossDamage,
                          .m_iStatFightAreaNum = mate.strongholdsBroken,
                          .m_iStatRepairAreaNum = mate.strongholdsRepaired,
                          .m_iStatCostArmyPoint = mate.ordersSpent,
                          .m_bCanGuildWar = mate.canFightWar};
    // The player's data comes from his live role and looks, a mate's from the sample players; a
    // key known to neither leaves the player part at its defaults.
    if (mate.key == ownKey(s)) {
        const Role& role = s.read<Role>();
        member.player = {role.uin,      role.groupId,     role.name,         role.level,
                         role.vipLevel, ownLooks(s).icon, ownLooks(s).border};
        member.m_bIsOnline = true;
        member.m_iLastOnlineTime = s.now();
    } else if (const auto player = otherPlayer(mate.key)) {
        member.player = playerOf(*player);
        member.m_bIsOnline = player->isOnline;
        // Two hours and uin % 97 minutes ago: for 200104 the remainder is 90, so three and a half
        // hours. It moves along with now and is filled in for online players as well.
        member.m_iLastOnlineTime = s.now() - 2 * 3600 - mate.key.uin % 97 * 60;
    }
    return member;
}

namespace {

// A member of a guild, the player's or another, is described with that guild's own figures: his post, his
// contribution and when he was last seen.
void describeMate(Session& s, const GetOtherPlayerDetail& request, PlayerDetail& reply) {
    // The player's own hall is asked first, as its posts and contributions may have changed since
    // it was filled.
    const auto mate = inGuild(s) ? mateOf(s, request.uin, request.groupId) : Found<GuildMate>{};
    const std::optional<GuildMate> row =
        mate ? std::optional{*mate} : rowInOtherGuild(s, {request.groupId, request.uin});
    if (!row) return;
    const GuildMemberRow member = memberRecord(s, *row);
    // The name is set from the hall, since a player admitted there still has no guild in his own
    // record.
    if (mate) reply.guildName = hall(s).guild.name;
    reply.player.guildPost = row->post;
    reply.player.contribution = row->contributionTotal;
    reply.player.lastOnline = member.m_iLastOnlineTime;
    reply.player.isOnline = member.m_bIsOnline;
}

// The highest card of the veteran's heroes that a wish may ask for.
int wishedCard(Session& s) {
    int wished = 0;
    for (const auto& [id, card] : card_xml_all_data()) {
        // Repeats sendWish's conditions, since that would refuse any other card, and adds that the
        // hero's quality has a wish size. Without a match 0 remains and no wish is made.
        if (isRecruited(s, id) && id != leadCardOf(s) && wishSize(id) > 0) wished = id;
    }
    return wished;
}

// The sample veteran has donated as often as he may today and made his wish, and has learnt each skill as far as
// the guild's level allows.
void doVeteransGuildDay(Session& s) {
    GuildHall& own = hall(s);
    // Set directly: nothing is paid and the guild's exp stays as it is; only deeds and
    // contribution are counted.
    own.donationsToday = getguilddata().info.daily_donate_count;
    countVeteransDeed(s, TaskKind::DonateToGuild, 0, own.donationsToday);
    const auto goldDonation = atPosition(getguilddata().donate, static_cast<int>(DonationKind::Gold));
    if (goldDonation) contribute(s, own.donationsToday * goldDonation->guild_exp);
    if (const int card = wishedCard(s)) sendWish(s, {card});
    for (int id = 1; id <= std::ssize(getguildskilldata()); ++id) {
        const GuildSkillRow& skill = *atPosition(getguildskilldata(), id);
        if (own.guild.level < skill.info.guild_level || skill.skill.empty()) continue;
        // The lower of the guild's cap and the table's last level: 5 * 10 = 50 with a table ending
        // at 40 gives 40.
        own.skills[id] = std::min(own.guild.level * skill.info.max_level_modulus, skill.skill.rbegin()->first);
    }
}

}  // namespace

void addGuildTaskAnswers(Server& server);
void addGuildBossAnswers(Server& server);

void addGuildAnswers(Server& server) {
    server.onVeteran([](Session& s) {
        enterGuild(s,
                   {.id = VETERAN_GUILD,
                    .name = "Đào Viên",
                    .level = VETERAN_GUILD_LEVEL,
                    .exp = VETERAN_GUILD_EXP,
                    .notice = "Huynh đệ Đào Viên: tối nay 20h đánh boss!",
                    .joinType = GUILD_JOIN_APPROVAL},
                   post_chief, matesOf("Đào Viên", {}));
        // Comes after enterGuild, which starts the player's row at 0 and replaces the stored guild
        // together with its applicants.
        ownMemberRow(s).contributionTotal = FOUNDER_CONTRIBUTION;
        hall(s).guild.applicants = {{1, 200103}, {1, 200105}, {1, 200106}};  // players of no guild
    });
    server.onPlainVeteran(doVeteransGuildDay);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        const GuildHall& own = hall(s);
        // Without a guild the reply's part stays untouched; ownMemberRow below would refuse.
        if (own.guild.id == 0) return;
        reply.guild = {own.guild.id,   own.guild.name,       own.donationsToday, own.wishesToday,
                       own.giftsToday, ownMemberRow(s).post, own.skills,         own.guild.level};
    });
    server.onDayChange([](Session& s) {
        GuildHall& own = hall(s);
        own.donationsToday = own.wishesToday = own.giftsToday = own.bossFightsToday = 0;
        own.giftedWishes.clear();
        own.tasks.acceptedToday = 0;
        // The order counts: first the souls due by now are added, then an unfilled wish is mailed
        // with what it has, and only then is it removed. A wish already sent has ownWishSince 0
        // and is skipped.
        answerOwnWish(s);
        if (const auto wish = ownWish(s); wish && own.ownWishSince != 0) deliverOwnWish(s, *wish);
        std::erase_if(own.wishes, [&](const GuildWish& wish) { return wish.m_iUid == s.role().uin; });
        // The total remains; only the day's share starts again, for mates as for the player.
        for (GuildMate& mate : own.guild.members) mate.contributionToday = 0;
    });
    // A request answered while the player was away lets him in at his next login or look at the list.
    server.after(GET_USER_INFO, [](Session& s) { s.later(0, answerApplication); });
    server.after(GET_GUILD_LIST, answerApplication);
    server.after<GetOtherPlayerDetail>(describeMate);
    server.on<GetGuildList>(guildList);
    server.on<SearchGuild>(searchGuild);
    server.on<CreateGuild>(createGuild);
    server.on<JoinGuild>(joinGuild);
    server.on<ApplyJoinGuild>(applyToGuild);
    server.on<FastJoinGuild>(fastJoin);
    server.on<LeaveGuild>(leaveGuild);
    server.on<GetGuildInfo>(guildInfo);
    server.on<GetGuildApplyList>(applications);
    server.on<DealGuildApply>(dealApplication);
    server.on<FastDealGuildApply>(dealAllApplications);
    server.on<UpdateGuildJoinType>(setJoinType);
    server.on<UpdateGuildBulletin>(setNotice);
    server.on<UpdateGuildPost>(setPost);
    server.on<TransferGuild>(transfer);
    server.on<ExpelGuild>(expel);
    server.on<GuildGetZhaomuInfo>(recruitSettings);
    server.on<GuildSetZhaomuInfo>(setRecruitSettings);
    server.on<GuildZhaomuReq>(recruit);
    server.on<GuildGetOtherZhaomuInfo>(recruitCard);
    server.on<GuildDonate>(donate);
    server.on<SendGuildWish>(sendWish);
    server.on<GetGuildWishList>(wishList);
    server.on<GiveWishItem>(giveToWish);
    server.on<GuildSkillUpgrade>(upgradeSkill);
    addGuildTaskAnswers(server);
    addGuildBossAnswers(server);
}

}  // namespace localserver
