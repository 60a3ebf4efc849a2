/*
 * Plays the team war for one player among sample players: listing, creating and joining rooms,
 * fighting a run, opening its chests, the lottery, invitations and team chat. All state sits in
 * the session's TeamWarWorld, whose record and room are changed by the handlers and pushed again
 * to the client. A run passes through enter, startRun and then startFight and fightResult for each
 * stage, after which turnCards may open that stage's chest. What room members do by themselves is
 * scheduled with a delay and tied to a team id, because the player may have left by then.
 */
#include <algorithm>
#include <ranges>

#include "localserver/chat.h"
#include "localserver/former_names.h"
#include "localserver/guild.h"
#include "localserver/heroes.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/chat.h"
#include "protocol/fight.h"
#include "protocol/team_war.h"
#include "tables/items.h"
#include "tables/team_war.h"

// The team war of the sample world. A while after the lobby first opens on a day, the first room's leader invites
// the world channel to it. Three rooms wait in the last chapter that the player has unlocked: one of two
// players, a locked one of four whose members are ready, and one whose leader puts out a player who is slow to get
// ready; two plain rooms wait in each other chapter. A room of the player's own is joined by a player of the sample
// world a little later, and by those whom the player invites; each gets ready soon after joining. The other members
// fight beside the player, but each member's progress in the run is their own.
namespace localserver {
namespace {

// Also the divisor that turns a sample player's team power into the power of the one hero brought.
constexpr int ROOM_SIZE = 5;
constexpr int STAGES = 5;
constexpr int CHEST_CARDS = 3;
constexpr int PAGE_SIZE = 2;
// Lies above the ids of the sample rooms, so a room of the player's own cannot be mistaken for one
// of them by a lookup or a waiting timer.
constexpr std::int64_t FIRST_OWN_TEAM = 5001;
constexpr std::int64_t JOINER = 200109;     // joins the player's new room
constexpr std::int64_t VOLUNTEER = 200103;  // answers an invitation in a channel
constexpr const char* TEAM_ANSWER = "Đã rõ, cả đội cùng cố gắng nhé!";
constexpr const char* ARRIVAL_GREETING = "Chào cả đội, mình sẵn sàng rồi!";
constexpr const char* LEADER_WELCOME = "Chào mừng bạn vào đội, chuẩn bị xong là xuất phát nhé!";
// Seconds from the event that starts each wait. READY_SECONDS is added to the arrival: the joiner
// of a new room comes after 3 seconds and is ready after 5.
constexpr double JOIN_SECONDS = 3, READY_SECONDS = 2, LEAVE_SECONDS = 4, KICK_SECONDS = 8, INVITE_SECONDS = 20,
                 ANSWER_SECONDS = 2;

// What a run pays, settled once when it starts and kept in the record for its whole length.
enum FightType { NO_REWARD = 0, MAIN_FIGHT = 1, HELP_FIGHT = 2 };

// A room of the sample world, as it waits in the list.
struct SampleRoom {
    std::int64_t teamId;
    std::vector<std::int64_t> members;  // the leader first
    // Empty for an open room.
    std::string password;
    // What happens some seconds after the player has joined: the last member walks out, or the
    // player is put out unless ready.
    enum class Habit { None, OneLeaves, KicksTheSlow } habit = Habit::None;
    bool elsewhere = false;  // waits in every chapter but the one the lobby opens on
};

const std::vector<SampleRoom>& sampleRooms() {
    // Static, so that the references handed out by roomToJoin outlive the call. The ids ascend,
    // and the paging in teamList counts on that order.
    static const std::vector<SampleRoom> rooms = {
        {1001, {200101, 200102}, "", SampleRoom::Habit::OneLeaves},
        {1002, {200104, 200105, 200106, 200107}, "0427"},
        {1003, {200108}, "", SampleRoom::Habit::KicksTheSlow},
        {1101, {200121, 200122, 200123}, "", SampleRoom::Habit::None, true},
        {1102, {200124}, "", SampleRoom::Habit::None, true},
    };
    return rooms;
}

// The record's team id decides whether the rest has meaning: at 0 the room and password are empty.
// enter and leave change these parts together, and other code should go through them.
struct TeamWarWorld {
    static constexpr const char* savedAs = "team_war";
    TeamWarOwnRecord record;
    TeamWarRoomInfo room;  // while the player is in one
    std::string password;
    // Saved with the account and counted up for each created room, so a timer left over from an
    // earlier room does not match a later one.
    std::int64_t nextTeamId = FIRST_OWN_TEAM;
    std::int64_t invitedOn = 0;  // the game day of the world channel's last invitation
    FIELDS(record, room, password, nextTeamId, invitedOn)

    void decode(const Value& saved) {
        readFields(saved, *this);
        readFormerFightOrder(saved, room);
    }

    bool inRoom() const { return record.m_iCurrentTeamID != 0; }
};

TeamWarWorld& world(Session& s) { return s.data<TeamWarWorld>(); }

// Refuses an unknown uin, so callers can use the reference without a check.
const OtherPlayer& sampleWorldPlayer(std::int64_t uin) {
    const auto player = findFirst(otherPlayers(), [uin](const OtherPlayer& p) { return p.key.uin == uin; });
    require(static_cast<bool>(player), TARGET_NOT_FOUND);
    return *player;
}

// The first hero of the player's team stands for the player; an empty team gives a default hero. A
// team power of 500000 is shown as 100000 for the one hero.
TeamWarMember memberOf(const OtherPlayer& player, bool ready) {
    const HeroSummary hero = player.team.empty() ? HeroSummary{} : player.team.front();
    return {.player = {.uin = player.key.uin,
                       .groupId = player.key.groupId,
                       .name = player.nick,
                       .serverName = "Đào Viên ",
                       .serverNumber = player.key.groupId},
            .card = {.cardId = hero.cardId,
                     .star = hero.star,
                     .level = hero.level,
                     .color = hero.color,
                     .power = player.fightPower / ROOM_SIZE,
                     .portraitGrade = hero.color},
            .ready = ready};
}

// The power is the caller's figure, taken from the request. Readiness comes from the auto-ready
// setting, which createTeam and changeCard then replace with their own value.
TeamWarMember ownMember(Session& s, int cardId, std::int64_t power) {
    const HeroRow& hero = recruitedHero(s, cardId);
    return {.player = {.uin = s.role().uin,
                       .groupId = s.role().groupId,
                       .name = s.role().name,
                       .serverName = "Đào Viên ",
                       .serverNumber = s.role().groupId},
            .card = {.cardId = cardId,
                     .star = hero.m_iStar,
                     .level = hero.m_iLevel,
                     .color = hero.m_iColor,
                     .power = power,
                     .portraitGrade = hero.m_iColor},
            .ready = world(s).record.m_bAutoReady};
}

// Where the lobby opens.
int sampleChapter(Session& s) {
    // Starts at 1, so a role below every required level still gets a chapter. With chapters asking
    // for levels 30, 40 and 50, a role of level 45 gets chapter 2.
    int chapter = 1;
    const auto& chapters = getTeamWarLevelList();
    for (int i = 1; i <= static_cast<int>(chapters.size()); ++i) {
        if (chapters[i - 1].chapter_info.need_level <= s.role().level) chapter = i;
    }
    return chapter;
}

// Whether the room waits in that chapter.
bool waitsIn(Session& s, const SampleRoom& sample, int chapter) {
    // A plain room passes when the chapter is the lobby's own, an elsewhere room when it is not. A
    // chapter missing from the table has no rooms.
    return static_cast<bool>(getTeamWarLevelInfo(chapter)) && sample.elsewhere != (chapter == sampleChapter(s));
}

TeamWarTeamRecord listedRoom(const SampleRoom& sample, int chapter) {
    TeamWarTeamRecord room{
        .m_iTeamID = sample.teamId, .m_iChapterIndex = chapter, .m_bPassword = !sample.password.empty()};
    for (const std::int64_t uin : sample.members) {
        // Everyone but the leader is listed as ready; startRun does not ask for the leader's
        // readiness.
        room.m_stPlayerVec.push_back(memberOf(sampleWorldPlayer(uin), uin != sample.members.front()));
    }
    return room;
}

void tellRecord(Session& s) { s.push<NotifyTeamData>(world(s).record); }
void tellRoom(Session& s) { s.push<NotifyTeamInfo>(world(s).room); }

// Both uin and group have to match.
bool isPlayer(Session& s, const TeamWarPlayer& player) {
    return player.uin == s.role().uin && player.groupId == s.role().groupId;
}

std::vector<TeamWarMember>& members(Session& s) { return world(s).room.room.m_stPlayerVec; }
// Whoever stands first leads, so the order of the member list carries meaning and must not be
// disturbed.
bool leads(Session& s) { return !members(s).empty() && isPlayer(s, members(s).front().player); }

// The reference points into the member list, so it must not be held across anything that adds or
// removes members.
TeamWarMember& own(Session& s) {
    const auto found = std::ranges::find_if(members(s), [&s](const TeamWarMember& m) { return isPlayer(s, m.player); });
    require(found != members(s).end(), NOT_IN_FIGHT_TEAM);
    return *found;
}

void requireRoom(Session& s) { require(world(s).inRoom(), NOT_IN_FIGHT_TEAM); }

// Runs later only while the player is still in that room, and tells the room of the change.
void inRoomLater(Session& s, double seconds, std::int64_t teamId, std::function<void(Session&)> change) {
    s.later(seconds, [teamId, change = std::move(change)](Session& later) {
        // The id is the one from the time of scheduling, so leaving or changing rooms cancels the
        // action. A run that has begun cancels it too, which keeps the members fixed while they
        // fight.
        if (world(later).record.m_iCurrentTeamID != teamId || world(later).room.room.m_bFighting) return;
        change(later);
        tellRoom(later);
    });
}

// A member of the sample world says something in the team's channel.
void sayInTeam(Session& s, std::int64_t uin, const std::string& text);

// Works in two timers, first the joining and then the getting ready. Both are bound to the room
// the player is in now.
void arrive(Session& s, std::int64_t uin, double seconds) {
    const std::int64_t teamId = world(s).record.m_iCurrentTeamID;
    inRoomLater(s, seconds, teamId, [uin](Session& later) {
        auto& list = members(later);
        const bool present = std::ranges::any_of(list, [uin](const TeamWarMember& m) { return m.player.uin == uin; });
        // Checked on arrival, not on invitation, since the room may have filled meanwhile. A
        // player invited twice is added once.
        if (present || list.size() >= ROOM_SIZE) return;
        list.push_back(memberOf(sampleWorldPlayer(uin), false));
    });
    inRoomLater(s, seconds + READY_SECONDS, teamId, [uin](Session& later) {
        for (TeamWarMember& member : members(later)) {
            if (member.player.uin == uin) member.ready = true;
        }
        // If the newcomer did not get in, the loop above finds nobody and sayInTeam stays silent.
        sayInTeam(later, uin, ARRIVAL_GREETING);
    });
}

// Puts the player into a room and wipes the stage index and chests of an earlier run. Replacing
// the whole room also drops the old fight order. The password is left to the caller.
void enter(Session& s, TeamWarTeamRecord room, int chapter) {
    TeamWarWorld& w = world(s);
    w.record.m_iCurrentTeamID = room.m_iTeamID;
    w.record.m_iCurrentChapter = chapter;
    w.record.m_iCurrentMapIndex = 0;
    w.record.m_stBoxItem.clear();
    w.record.m_strBoxBagVec.clear();
    w.room = {std::move(room), {}};
    tellRecord(s);
    tellRoom(s);
}

void leave(Session& s) {
    TeamWarWorld& w = world(s);
    // A zero id marks the player as roomless and disarms the timers that compare team ids. The
    // day's fight count, the lottery luck and the auto-ready setting stay.
    w.record.m_iCurrentTeamID = 0;
    w.record.m_iCurrentMapIndex = 0;
    w.record.m_iTeamFightType = NO_REWARD;
    w.record.m_stBoxItem.clear();
    w.record.m_strBoxBagVec.clear();
    w.room = {};
    w.password.clear();
    tellRecord(s);
}

void inviteTheWorld(Session& s);

// Pages by team id, not by page number: the client sends the lowest and highest id it shows, and
// the next page is what lies beyond them.
TeamListPage teamList(Session& s, const GetTeamList& request) {
    std::vector<TeamWarTeamRecord> rooms;
    for (const SampleRoom& sample : sampleRooms()) {
        if (waitsIn(s, sample, request.chapter) && sample.teamId != world(s).record.m_iCurrentTeamID)
            rooms.push_back(listedRoom(sample, request.chapter));
    }
    // Both bounds at zero ask for the opening page.
    const bool first = request.lowestTeamId == 0 && request.highestTeamId == 0;
    std::vector<TeamWarTeamRecord> page;
    if (first || request.forward) {
        for (const TeamWarTeamRecord& room : rooms) {
            if ((first || room.m_iTeamID > request.highestTeamId) && page.size() < PAGE_SIZE) page.push_back(room);
        }
    } else {
        // Walks down from the lowest shown id to take the nearest rooms, and inserts at the front
        // to keep them ascending. From a page starting at 1003, it meets 1002 and then 1001 and
        // answers 1001, 1002.
        for (const TeamWarTeamRecord& room : rooms | std::views::reverse) {
            if (room.m_iTeamID < request.lowestTeamId && page.size() < PAGE_SIZE) page.insert(page.begin(), room);
        }
    }
    // Turning past either end is refused, whereas the first page may be empty.
    require(first || !page.empty(), NOT_TEAM_LIST);
    // The exchange stores today and yields the day stored before, so the invitation is scheduled
    // once a day. It stands last in the condition so that a request for another page, or an empty
    // list, does not use up the day.
    if (first && !rooms.empty() && std::exchange(world(s).invitedOn, s.today()) != s.today()) {
        s.later(INVITE_SECONDS, inviteTheWorld);
    }
    TeamListPage reply{.rooms = page, .forward = request.forward};
    if (!page.empty()) reply.lowestTeamId = page.front().m_iTeamID, reply.highestTeamId = page.back().m_iTeamID;
    return reply;
}

void createTeam(Session& s, const CreateTeam& request) {
    require(!world(s).inRoom(), ALREADY_DONE);
    require(static_cast<bool>(getTeamWarLevelInfo(request.chapter)), PARAMETER_ERROR);
    // Creating a room needs a main fight left. joinTeam has no such check, so a player who has
    // used them up can still help in another's room.
    require(world(s).record.m_iHadFightCount < getTeamWarBaseInfo().fight_count, NOT_ENOUGH_TEAM_LEVEL);
    TeamWarTeamRecord room{.m_iTeamID = world(s).nextTeamId++, .m_iChapterIndex = request.chapter};
    room.m_stPlayerVec.push_back(ownMember(s, request.cardId, request.power));
    // Overrides the auto-ready setting: the player leads this room, and a leader is not marked
    // ready.
    room.m_stPlayerVec.front().ready = false;
    enter(s, std::move(room), request.chapter);
    arrive(s, JOINER, JOIN_SECONDS);
}

// The strongest hero offered is the one brought.
int chosenHero(const HeroOffer& offer) {
    require(!offer.empty(), PARAMETER_ERROR);
    // With equal powers, the first of them in the offer is taken.
    return std::ranges::max_element(offer, {}, [](const auto& entry) { return entry.second; })->first;
}

const SampleRoom& roomToJoin(Session& s, const JoinTeam& request) {
    // A given id picks that room whatever its chapter or lock, and joinTeam checks the rest. Id 0
    // is a quick join: the first room in the chapter with a free place and no password, which
    // passes over the locked one.
    const auto fits = [&s, &request](const SampleRoom& room) {
        if (request.teamId != 0) return room.teamId == request.teamId;
        return waitsIn(s, room, request.chapter) && room.password.empty() && room.members.size() < ROOM_SIZE;
    };
    const auto found = findFirst(sampleRooms(), fits);
    require(static_cast<bool>(found), TEAM_NOT_EXSIT);
    return *found;
}

void joinTeam(Session& s, const JoinTeam& request) {
    require(!world(s).inRoom(), ALREADY_DONE);
    const SampleRoom& sample = roomToJoin(s, request);
    // An invitation stands in for the password.
    require(request.fromInvitation || sample.password.empty() || request.password == sample.password, WRONG_PASSWORD);
    require(sample.members.size() < ROOM_SIZE, LIST_IS_FULL);
    const int cardId = chosenHero(request.heroOffer);
    // An elsewhere room waits in several chapters, so the request has to say which one is meant.
    // If that chapter does not fit, or the room is a plain one, the lobby's chapter is used.
    const int chapter = sample.elsewhere && waitsIn(s, sample, request.chapter) ? request.chapter : sampleChapter(s);
    TeamWarTeamRecord room = listedRoom(sample, chapter);
    // Added at the end, so the sample leader stays first and keeps the lead.
    room.m_stPlayerVec.push_back(ownMember(s, cardId, request.heroOffer.at(cardId)));
    world(s).password = sample.password;
    enter(s, std::move(room), chapter);
    // Uses later directly, because a welcome changes nothing in the room and needs no new push of
    // it.
    s.later(READY_SECONDS, [teamId = sample.teamId, leader = sample.members.front()](Session& later) {
        if (world(later).record.m_iCurrentTeamID == teamId) sayInTeam(later, leader, LEADER_WELCOME);
    });
    if (sample.habit == SampleRoom::Habit::OneLeaves) {
        inRoomLater(s, LEAVE_SECONDS, sample.teamId, [leaving = sample.members.back()](Session& later) {
            std::erase_if(members(later), [leaving](const TeamWarMember& m) { return m.player.uin == leaving; });
        });
    }
    if (sample.habit == SampleRoom::Habit::KicksTheSlow) {
        // Not done through inRoomLater, which would push the room after the player has been put
        // out of it. The id is compared first, since own would refuse a player who is no longer a
        // member.
        s.later(KICK_SECONDS, [teamId = sample.teamId](Session& later) {
            if (world(later).record.m_iCurrentTeamID != teamId || own(later).ready) return;
            leave(later);
            later.push<NotifyBeKick>();
        });
    }
}

void kick(Session& s, const KickTeam& request) {
    requireRoom(s);
    require(leads(s), PARAMETER_ERROR);
    // The leader cannot be removed by naming themselves, so the caller stays first in the list.
    // The count of removed members tells whether the target was there.
    const auto gone = std::erase_if(members(s), [&](const TeamWarMember& m) {
        return m.player.uin == request.uin && m.player.groupId == request.groupId && !isPlayer(s, m.player);
    });
    require(gone == 1, TARGET_NOT_FOUND);
    tellRoom(s);
}

void changePassword(Session& s, const ChangeTeamPassword& request) {
    requireRoom(s);
    require(leads(s), PARAMETER_ERROR);
    // A password is exactly four digits; an empty one unlocks the room.
    const bool digits = request.password.size() == 4 &&
                        std::ranges::all_of(request.password, [](char c) { return c >= '0' && c <= '9'; });
    require(request.password.empty() || digits, PARAMETER_ERROR);
    world(s).password = request.password;
    world(s).room.room.m_bPassword = !request.password.empty();
    tellRoom(s);
}

void getReady(Session& s, const TeamReady& request) {
    requireRoom(s);
    // A leader starts the run instead of getting ready.
    require(!leads(s), PARAMETER_ERROR);
    own(s).ready = request.ready;
    tellRoom(s);
}

void changeCard(Session& s, const ChangeTeamCard& request) {
    requireRoom(s);
    // The hero is fixed once the player is ready or the run has begun; to change it, readiness has
    // to be withdrawn first.
    require(!own(s).ready && !world(s).room.room.m_bFighting, PARAMETER_ERROR);
    const bool ready = own(s).ready;
    own(s) = ownMember(s, request.cardId, request.power);
    // ownMember fills in the auto-ready setting, so the earlier value is put back and a change of
    // hero does not make the player ready.
    own(s).ready = ready;
    tellRoom(s);
}

// Takes the number of runs begun before this one. With 2 main and 3 help fights a day, 0 and 1
// give a main fight, 2 to 4 a help fight, and 5 or more no reward.
int fightTypeNow(int done) {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    if (done < settings.fight_count) return MAIN_FIGHT;
    return done < settings.fight_count + settings.help_count ? HELP_FIGHT : NO_REWARD;
}

void startRun(Session& s) {
    requireRoom(s);
    TeamWarWorld& w = world(s);
    require(!w.room.room.m_bFighting, ALREADY_DONE);
    const auto& list = members(s);
    require(list.size() >= 2, PARAMETER_ERROR);
    // The leader, who stands first, is skipped.
    require(std::ranges::all_of(list | std::views::drop(1), &TeamWarMember::ready), PARAMETER_ERROR);
    // A leader may start with two members; a player who does not lead can start just when the room
    // is full.
    require(leads(s) || list.size() == ROOM_SIZE, PARAMETER_ERROR);
    // Chosen before the count goes up, or the last main fight of the day would be taken for a help
    // fight.
    w.record.m_iTeamFightType = fightTypeNow(w.record.m_iHadFightCount);
    ++w.record.m_iHadFightCount;
    w.record.m_iCurrentMapIndex = 0;
    const auto chapter = getTeamWarLevelInfo(w.record.m_iCurrentChapter);
    // Chests are laid out for a main fight alone, one for each stage. In other runs both maps stay
    // empty.
    for (int stage = 1; chapter && stage <= STAGES && w.record.m_iTeamFightType == MAIN_FIGHT; ++stage) {
        // A card whose type is 0 is still face down; turnCards depends on this.
        w.record.m_stBoxItem[stage] = ItemTriples(CHEST_CARDS);
        w.record.m_strBoxBagVec[stage] = atPosition(chapter->cities, stage)->turnCardBags.at(0).bag;
    }
    w.room.room.m_bFighting = true;
    // Gives every member's card a place in the order, also when the player has set none.
    for (const TeamWarMember& member : list) w.room.m_stFightCard.push_back(member.card.cardId);
    tellRecord(s);
    tellRoom(s);
}

OpponentRecord fighterOf(Session& s, const TeamWarMember& member) {
    OpponentHeroRow hero{
        .id = member.card.cardId, .color = member.card.color, .star = member.card.star, .level = member.card.level};
    // The player's own fighter carries the real skill levels and the equipment's stars and levels.
    // A sample member has no such row, so those parts keep their defaults.
    if (isPlayer(s, member.player)) {
        const HeroRow& row = recruitedHero(s, member.card.cardId);
        hero.skill_level = row.m_iCardSkillLevel;
        for (std::size_t slot = 0; slot < hero.m_Equips.size(); ++slot) {
            hero.m_Equips[slot].iStar = row.m_iEquipmentStar[slot];
            hero.m_Equips[slot].iLevel = row.m_iEquipmentLevel[slot];
        }
    }
    return {.uin = member.player.uin,
            .group_id = member.player.groupId,
            .name = member.player.name,
            .level = member.card.level,
            .fight = member.card.power,
            .team = {hero}};
}

// The fighters stand in the order that the team saved.
std::vector<OpponentRecord> fighters(Session& s) {
    // Sorts a copy, because the room's own list must keep its leader in front.
    std::vector<TeamWarMember> list = members(s);
    const std::vector<int>& order = world(s).room.m_stFightCard;
    // A card's rank is its first place in the order; a card missing there ranks last. For the
    // order 7, 3 and members with cards 3, 7 and 9, the fighters stand as 7, 3, 9. The stable sort
    // leaves equal ranks in member order.
    std::ranges::stable_sort(list, {}, [&order](const TeamWarMember& m) {
        return std::ranges::distance(order.begin(), std::ranges::find(order, m.card.cardId));
    });
    std::vector<OpponentRecord> fighting;
    for (const TeamWarMember& member : list) fighting.push_back(fighterOf(s, member));
    return fighting;
}

Record<TeamWarCity> currentCity(Session& s) {
    TeamWarWorld& w = world(s);
    requireRoom(s);
    // The map index counts the stages passed, from 0 to 5. At 5 the run is over, and both
    // startFight and fightResult are refused.
    require(w.room.room.m_bFighting && w.record.m_iCurrentMapIndex < STAGES, PARAMETER_ERROR);
    const auto chapter = getTeamWarLevelInfo(w.record.m_iCurrentChapter);
    require(static_cast<bool>(chapter), PARAMETER_ERROR);
    return atPosition(chapter->cities, w.record.m_iCurrentMapIndex + 1);
}

// Leaves the record as it is, so asking again for the same stage just rolls another enemy level.
FightTeamWarStart::Reply startFight(Session& s) {
    const TeamWarCity& city = *currentCity(s);
    const TeamWarOwnRecord& record = world(s).record;
    return {record.m_iCurrentChapter, record.m_iCurrentMapIndex + 1, s.random().between(city.level_min, city.level_max),
            fighters(s)};
}

TeamWarResult::Reply fightResult(Session& s) {
    // Fetched before the index moves on; afterwards it would be the next stage's city, and after
    // the last stage a refusal.
    const TeamWarCity& city = *currentCity(s);
    TeamWarOwnRecord& record = world(s).record;
    // Passing the stage also opens its chest, as turnCards accepts chests up to this index.
    ++record.m_iCurrentMapIndex;
    ItemTriples rewards;
    if (record.m_iTeamFightType == MAIN_FIGHT) rewards.push_back(city.fightBonus);
    if (record.m_iTeamFightType == HELP_FIGHT) rewards.push_back(city.helpBonus);
    s.grant(rewards);
    tellRecord(s);
    return {.chapter = record.m_iCurrentChapter, .mapIndex = record.m_iCurrentMapIndex, .rewards = rewards};
}

ItemTriple turnPrice(int turn) {
    // A turn with no row in the price table yields an empty triple.
    const auto price = atPosition(getTurnCardCost(), turn);
    return price ? price->cost : ItemTriple{};
}

// Each turned card draws one of the chest's prizes that no card has shown yet.
TurnTeamBoxAward::Reply turnCards(Session& s, const TurnTeamBoxAward& request) {
    TeamWarOwnRecord& record = world(s).record;
    require(record.m_iTeamFightType == MAIN_FIGHT, PARAMETER_ERROR);
    // After two stages, chests 1 and 2 can be opened.
    require(request.chest >= 1 && request.chest <= record.m_iCurrentMapIndex, PARAMETER_ERROR);
    // Card 0 asks for all cards that are still face down.
    require(request.card >= 0 && request.card <= CHEST_CARDS, PARAMETER_ERROR);
    ItemTriples& cards = record.m_stBoxItem.at(request.chest);
    const auto prizes = tables::_cardbag(record.m_strBoxBagVec.at(request.chest));
    require(static_cast<bool>(prizes) && cards.size() == CHEST_CARDS, PARAMETER_ERROR);
    // The prizes not yet shown, compared as whole items, so repeated rows of a shown prize drop
    // out as well.
    std::vector<ItemTriple> left;
    for (const BagRow& row : *prizes) {
        if (std::ranges::find(cards, row.item()) == cards.end()) left.push_back(row.item());
    }
    std::vector<int> turning;
    for (int k = 1; k <= CHEST_CARDS; ++k) {
        if (cards[k - 1].type == 0 && (request.card == 0 || request.card == k)) turning.push_back(k);
    }
    // Refuses when the wanted cards are already face up, or when fewer prizes remain than cards to
    // turn.
    require(!turning.empty() && turning.size() <= left.size(), ALREADY_DONE);
    // Prices depend on how many cards are open already. With one open and the other two turned
    // together, the prices of the second and third turn are added up.
    int turned = CHEST_CARDS - static_cast<int>(std::ranges::count(cards, 0, &ItemTriple::type));
    TurnTeamBoxAward::Reply reply;
    ItemTriple price;
    for (const int k : turning) {
        const ItemTriple cost = turnPrice(++turned);
        // The sum is a single triple with the type and id of the last priced turn, so the turns
        // need to share one currency.
        if (cost.amount > 0) price = {cost.type, cost.id, price.amount + cost.amount};
        const auto drawn = left.begin() + s.random().between(0, static_cast<int>(left.size()) - 1);
        cards[k - 1] = *drawn;
        reply.rewards.push_back(*drawn);
        // Removed so that the next card in the same request cannot show it again.
        left.erase(drawn);
    }
    if (price.amount > 0) reply.price.push_back(price);
    s.pay(reply.price);
    s.grant(reply.rewards);
    tellRecord(s);
    return reply;
}

// The luck grows with each draw; a full bar wins from the big prizes and starts again.
TeamLottery::Reply draw(Session& s) {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    s.pay(settings.lotteryCost);
    TeamWarOwnRecord& record = world(s).record;
    // With a limit of 10, nine draws use the default bag and the tenth the lucky one.
    const bool lucky = ++record.m_iLotteryLucky >= settings.lottery_max_lucky;
    const auto bag = tables::_cardbag(lucky ? settings.lottery_lucky_bag : settings.lottery_default_bag);
    require(bag && !bag->empty(), PARAMETER_ERROR);
    const ItemTriple won = (*bag)[s.random().between(0, static_cast<int>(bag->size()) - 1)].item();
    if (lucky) record.m_iLotteryLucky = 0;
    s.grant(won);
    tellRecord(s);
    return {.luck = record.m_iLotteryLucky, .won = won};
}

// Room members are left out, as they need no invitation. Outside a room the member list is empty,
// and everyone online is offered.
std::vector<FriendRow> onlinePlayers(Session& s) {
    std::vector<FriendRow> online;
    for (const OtherPlayer& player : otherPlayers()) {
        const bool inRoom =
            std::ranges::any_of(members(s), [&](const TeamWarMember& m) { return m.player.uin == player.key.uin; });
        if (!player.isOnline || inRoom) continue;
        online.push_back({profileOf(player)});
    }
    return online;
}

void inviteFriends(Session& s, const TeamInviteFriend& request) {
    requireRoom(s);
    require(!request.invited.empty(), PARAMETER_ERROR);
    // The guests come one after another, at 3, 4, 5 seconds and so on. Those who find the room
    // full are dropped by arrive.
    for (double delay = JOIN_SECONDS; const PlayerKey& key : request.invited) {
        // Called for its refusal of an unknown uin, before a timer is set for it.
        sampleWorldPlayer(key.uin);
        arrive(s, key.uin, delay++);
    }
}

// Builds a chat line whose extra parameters name the team and chapter, the same two values a
// JoinTeam request carries.
ChatMessage invitationLine(Session& s, const TeamWarPlayer& sender, const std::string& text, std::int64_t teamId,
                           int chapter) {
    ChatMessage line{.m_iGroupID = sender.groupId,
                     .m_iUin = sender.uin,
                     .m_szRoleName = sender.name,
                     .m_iSendTime = s.now(),
                     .m_szMessage = text,
                     .boolRead = true,
                     .ExParam = {CHAT_TEAM_INVITATION, teamId, chapter}};
    dressChatLine(s, line);
    return line;
}

void inviteTheWorld(Session& s) {
    // The player may have entered a room during the wait. The invitation is then dropped, and as
    // the day is already marked, it does not come again until the next.
    if (world(s).inRoom()) return;
    const SampleRoom& room = sampleRooms().front();
    const TeamWarTeamRecord listed = listedRoom(room, sampleChapter(s));
    const auto chapter = getTeamWarLevelInfo(listed.m_iChapterIndex);
    const std::string name = chapter ? chapter->chapter_info.name : "";
    s.push<PushWorldTalk>(invitationLine(s, listed.m_stPlayerVec.front().player,
                                         "Tôi tham dự tấn công " + name + " ,mau tới tham dự cùng chúng tôi!",
                                         room.teamId, listed.m_iChapterIndex));
}

// The line goes to the world channel, or to the channel of the player's guild.
void invitePublic(Session& s, const TeamInvitePublic& request) {
    requireRoom(s);
    require(request.message.size() <= LONGEST_CLIENT_TEXT, PARAMETER_ERROR);
    // Checked before anything is sent, so a player without a guild gets neither a line nor a
    // volunteer.
    if (request.channel == InviteChannel::Guild) requireGuild(s);
    const TeamWarTeamRecord& room = world(s).room.room;
    ChatMessage line = invitationLine(s, own(s).player, request.message, room.m_iTeamID, room.m_iChapterIndex);
    // Both channels use the same push; this field is what tells a guild line from a world one.
    if (request.channel == InviteChannel::Guild) line.m_chatChannel = ChatChannel::Guild;
    s.push<PushWorldTalk>(line);
    arrive(s, VOLUNTEER, JOIN_SECONDS);
}

// The player's own line counts as read, a line from another member as unread.
ChatMessage teamLine(Session& s, const TeamWarPlayer& sender, const std::string& text, bool own) {
    ChatMessage line{.m_iGroupID = sender.groupId,
                     .m_iUin = sender.uin,
                     .m_szRoleName = sender.name,
                     .m_iSendTime = s.now(),
                     .m_szMessage = text,
                     .m_chatChannel = ChatChannel::Team,
                     .boolRead = own};
    dressChatLine(s, line);
    return line;
}

void sayInTeam(Session& s, std::int64_t uin, const std::string& text) {
    const auto member = findFirst(members(s), [uin](const TeamWarMember& m) { return m.player.uin == uin; });
    // Silent when the speaker is not in the room, so callers need not check whether that member
    // came or stayed.
    if (member) s.push<PushTeamTalk>(teamLine(s, member->player, text, false));
}

// The team's channel reaches the room's members; the leader, or the first other member, answers.
WorldTalkInfo teamTalk(Session& s, const WorldTalk& request) {
    require(world(s).inRoom(), TARGET_NOT_FOUND);
    require(!request.text.empty() && request.text.size() <= LONGEST_CLIENT_TEXT, PARAMETER_ERROR);
    s.push<PushTeamTalk>(teamLine(s, own(s).player, request.text, true));
    s.later(ANSWER_SECONDS, [teamId = world(s).record.m_iCurrentTeamID](Session& later) {
        // Leaving within the two seconds cancels the answer. In a room without other members
        // nobody replies either.
        if (world(later).record.m_iCurrentTeamID != teamId) return;
        const auto other =
            findFirst(members(later), [&later](const TeamWarMember& m) { return !isPlayer(later, m.player); });
        if (other) later.push<PushTeamTalk>(teamLine(later, other->player, TEAM_ANSWER, false));
    });
    return {s.now(), 0};
}

void tellAtLogin(Session& s) {
    s.later(0, [](Session& later) {
        tellRecord(later);
        // The room is saved with the account, so a player can log in while still in one and has to
        // be shown it again.
        if (world(later).inRoom()) tellRoom(later);
    });
}

}  // namespace

void addTeamWarAnswers(Server& server) {
    server.after(GET_USER_INFO, tellAtLogin);
    // The sample player keeps his last fight of the day for a room of friends.
    server.onPlainVeteran(
        [](Session& s) { world(s).record.m_iHadFightCount = std::max(0, getTeamWarBaseInfo().fight_count - 1); });
    // The new day resets just the run count; a room or a run in progress goes on.
    server.onDayChange([](Session& s) { world(s).record.m_iHadFightCount = 0; });
    server.on<GetTeamList>(teamList);
    server.on<CreateTeam>(createTeam);
    server.on<JoinTeam>(joinTeam);
    server.on<LeaveTeam>([](Session& s) {
        requireRoom(s);
        leave(s);
    });
    server.on<KickTeam>(kick);
    server.on<SetAutoReadySetting>([](Session& s, const SetAutoReadySetting& request) {
        // Applies when the player next enters a room; readiness in the present room stays as it
        // is.
        world(s).record.m_bAutoReady = request.autoReady;
        return SetAutoReadySetting::Reply{request.autoReady};
    });
    server.on<TeamReady>(getReady);
    server.on<ChangeTeamPassword>(changePassword);
    server.on<ChangeTeamCard>(changeCard);
    server.on<SetFightTeamCard>([](Session& s, const SetFightTeamCard& request) {
        requireRoom(s);
        // Stored as sent. fighters copes with an incomplete list by placing the cards it lacks at
        // the end.
        world(s).room.m_stFightCard = request.order;
        return SetFightTeamCard::Reply{request.order};
    });
    server.on<StartFightTeam>(startRun);
    server.on<FightTeamWarStart>(startFight);
    server.on<TeamWarResult>(fightResult);
    server.on<TurnTeamBoxAward>(turnCards);
    server.on<TeamLottery>(draw);
    server.on<TeamGetFriendList>([](Session& s) { return TeamGetFriendList::Reply{onlinePlayers(s)}; });
    server.on<TeamInviteFriend>(inviteFriends);
    server.on<TeamInvitePublic>(invitePublic);
    server.on<WorldTalk>(TEAM_TALK, teamTalk);
}

}  // namespace localserver
