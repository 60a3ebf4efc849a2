/*
 * Runs the chat from the player's lines to the replies of the others, with its state in the saved
 * ChatRoom. A login raises the run number and starts the marquee; the first opening of the chat
 * after that pushes the history and starts the chatter. Both go on by timers that schedule their
 * own successor, and a timer whose run number is out of date stops there. World and guild lines
 * share one short list, while private lines are kept by partner.
 */
#include "localserver/chat.h"

#include "localserver/collections.h"
#include "localserver/fight_power.h"
#include "localserver/guild.h"
#include "localserver/heroes.h"
#include "localserver/looks.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/chat.h"
#include "protocol/city.h"
#include "protocol/jump_ids.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"
#include "tables/settings.h"

// The chat of the sample world: its other players talk now and then, and answer a private message.
namespace localserver {
namespace {

// Sent unchanged in the talk info; no line that the player sends lowers it.
constexpr int FREE_TALKS = 99;
constexpr double ANSWER_SECONDS = 3;
constexpr int TALK_PACE_SECONDS = 5;  // the least time between two of the player's lines in the world or his guild
constexpr int QUIET_SECONDS = 40, BUSY_SECONDS = 90;  // between two lines of the world channel
constexpr int FIRST_DEED_SECONDS = 240, DEEDS_QUIET_SECONDS = 600, DEEDS_BUSY_SECONDS = 1'200;  // along the marquee
constexpr std::size_t HISTORY_LINES = 12;
constexpr int SAMPLE_VOICE_MILLISECONDS = 4'500;
constexpr std::int64_t RECRUITING_GUILD = 301;
constexpr std::array VETERAN_BUBBLES{30007, 30008};
// Must name a player that otherPlayer finds, because greetWithFlowers dereferences the result
// directly.
constexpr PlayerKey FLOWER_GIVER{1, 200101};  // a friend of every account
const std::vector<std::string> GUILD_ANSWERS{"Rõ rồi, huynh đệ!", "Tối nay cùng đánh boss bang nhé.",
                                             "Ai cần hồn tướng thì ước nguyện đi, mình tặng cho."};

// The chat state of one account. It is saved as a whole, so the run number goes on counting from
// one login to the next and the greeting is given once per account.
struct ChatRoom {
    static constexpr const char* savedAs = "chat";
    int bubble = DEFAULT_CHAT_BUBBLE;
    // Holds at most one entry per partner, because new ones are added only through the free
    // conversationWith, which looks for an old one first.
    std::vector<PrivateConversation> conversations;
    // Holds no key twice; hidePlayer looks before it adds. A hidden player neither chats in the
    // world nor answers.
    std::vector<PlayerKey> hidden;
    std::vector<ChatMessage> world;  // the newest lines, for the history of the next login
    // Starts at 0, so the first line ever is not held back by the pace check. Private lines set it
    // too.
    std::int64_t lastTalk = 0;
    int run = 0;  // of the chatter; a new login starts another one
    bool historyShown = false;
    bool greeted = false;  // by a friend's private gift, at the first login
    FIELDS(bubble, conversations, hidden, world, lastTalk, run, historyShown, greeted)

    bool isHidden(const PlayerKey& key) const { return std::ranges::find(hidden, key) != hidden.end(); }
    // The pointer leads into the vector and is good only until a conversation is added or removed.
    PrivateConversation* conversationWith(const PlayerKey& key) {
        const auto found = std::ranges::find(conversations, key, &PrivateConversation::partner);
        return found == conversations.end() ? nullptr : &*found;
    }
};

PlayerKey ownKey(Session& s) { return {s.role().groupId, s.role().uin}; }

// Marks the line as read, which suits history and world chatter. Answers meant for the player set
// boolRead to false afterwards.
ChatMessage lineOf(const OtherPlayer& player, Timestamp time, std::string text) {
    return {.m_iGroupID = player.key.groupId,
            .m_iUin = player.key.uin,
            .m_Vip = player.vipLevel,
            .m_szRoleName = player.nick,
            .m_iTeamLevel = player.level,
            .m_iSendTime = time,
            .m_szMessage = std::move(text),
            .m_Icon = player.avatarIcon,
            .m_Kuang = player.avatarBorder,
            .qiPaoId = player.bubble,
            .boolRead = true,
            .m_iEquipHonorID = player.honorId};
}

// Takes level, looks, bubble and title as they are at the moment of sending. A stored line keeps
// these values until dressChatLine renews them.
ChatMessage ownLine(Session& s, const WorldTalk& request) {
    const Role& role = s.read<Role>();
    return {.m_iGroupID = role.groupId,
            .m_iUin = role.uin,
            .m_Vip = role.vipLevel,
            .m_iLeadID = role.isMale ? 10 : 11,
            .m_szRoleName = role.name,
            .m_iTeamLevel = role.level,
            .m_iSendTime = s.now(),
            .m_iMsgType = request.type,
            .m_iVoiceTime = request.voiceTime,
            .m_szVoiceFile = request.voiceFile,
            .m_szMessage = request.text,
            .m_Icon = ownLooks(s).icon,
            .m_Kuang = ownLooks(s).border,
            .m_chatChannel = request.channel,
            .qiPaoId = s.data<ChatRoom>().bubble,
            .boolRead = true,
            .m_iEquipHonorID = s.data<Titles>().worn()};
}

// Stores and pushes a line of the world or of the guild; the channel inside the line tells them
// apart.
void sayInWorld(Session& s, const ChatMessage& line) {
    std::vector<ChatMessage>& world = s.data<ChatRoom>().world;
    world.push_back(line);
    // With twelve lines kept, the thirteenth drives out the oldest, whichever channel it belongs
    // to. This shifts the elements, so the caller must not pass a line that lives in this list.
    if (world.size() > HISTORY_LINES) world.erase(world.begin());
    s.push<PushWorldTalk>(line);
}

// The deeds of the others that the system told before the player came: one of each place that a line leads to.
struct Announcement {
    // One table serves two uses: the system lines take all three values, the marquee only priority
    // and text. An entry added to it therefore shows up in both.
    int priority;
    const char* text;
    int jumpCode;
};

constexpr int ACTIVITY_TURNTABLE_LINE = 200, ACTIVITY_LUCK_DRAW_LINE = 201;  // codes of system lines alone

constexpr Announcement ANNOUNCEMENTS[]{
    {2, "<color:#ffd34a>Thiết Diện Lang</color> chiêu mộ được <color:#ff8a3c>Mã Siêu</color>!", JUMP_TYPE_CALL},
    {1, "<color:#ffd34a>Nguyệt Anh</color> lên <color:#ff8a3c>VIP 8</color>, đặc quyền mới đã mở.",
     JUMP_TYPE_VIP_LAYER},
    {1, "<color:#ffd34a>Từ Thứ</color> đập trứng vàng, nhận được phần thưởng lớn!", JUMP_TYPE_EGG},
    {1, "<color:#ffd34a>Mạnh Hoạch</color> mua Thẻ tháng, ngày nào cũng có quà.", JUMP_TYPE_VIPCARD},
    {1, "<color:#ffd34a>Tiểu Kiều</color> gieo xúc xắc trên bàn cờ, trúng ô thưởng lớn!", JUMP_TYPE_MONOPOLY},
    {1, "Quốc chiến toàn server đã mở, mau tham chiến!", JUMP_TYPE_ENTIREWAR},
    {1, "<color:#ffd34a>Mãnh Hổ</color> cho Mèo tài ăn, được trả lại gấp ba!", JUMP_FORTUNECAT},
    {1, "<color:#ffd34a>Vân Trung Hạc</color> chiêu mộ Thần tướng giới hạn <color:#ff8a3c>Triệu Vân</color>!",
     JUMP_TIMELIMITSHENJIANG},
    {1, "<color:#ffd34a>Hàn Sương</color> mua Bảo hiểm, luyện tướng không lo mất trắng.", JUMP_BAOXIAN},
    {1, "<color:#ffd34a>Lãng Khách</color> thắng 12 trận ở Đấu trường công bằng!", JUMP_TYPE_FAIRVP},
    {1, "<color:#ffd34a>Tuyết Liên</color> quay Vòng quay may mắn, trúng phần thưởng hiếm!", ACTIVITY_TURNTABLE_LINE},
    {1, "<color:#ffd34a>Phong Vân</color> rút thăm may mắn, nhận được tướng cam!", ACTIVITY_LUCK_DRAW_LINE},
    {1, "Boss bang đã xuất hiện, các bang hội mau hợp sức tiêu diệt!", JUMP_TYPE_GUILDBOSS},
    {1, "Đấu trường mở cửa, đạt hạng cao để nhận thưởng lớn.", 0},
};

// Gives the lines oldest first. The fourteen announcements run from 900 to 250 seconds ago in
// steps of 50, ahead of the recruiting line at 120 seconds ago. With more than sixteen of them,
// the last would carry a later time than the recruiting line.
std::vector<SystemChatLine> sampleSystemLines(Timestamp now) {
    std::vector<SystemChatLine> lines;
    Timestamp time = now - 900;
    for (const Announcement& announcement : ANNOUNCEMENTS) {
        lines.push_back({time, announcement.priority, announcement.text, announcement.jumpCode, {}});
        time += 50;
    }
    // This line alone carries a parameter, the id of the guild that it speaks of.
    lines.push_back({now - 120,
                     -1,
                     "Bang <color:#7fe07f>Thanh Phong Các</color> đang chiêu mộ thành viên, nhấn để xem.",
                     JUMP_TYPE_GUILDZHAOMU,
                     {RECRUITING_GUILD}});
    return lines;
}

// Declared early because scheduleDeeds and tellOfADeed call each other by way of the timer.
void tellOfADeed(Session& s, int run, int told);

// The deeds keep a generator of their own, so that the heralds leave the other draws of the server as they were.
Random deedsRandom(int run, int told) { return Random(static_cast<std::uint64_t>(run) * 1'000 + told); }

void scheduleDeeds(Session& s, int run, int told) {
    Random random = deedsRandom(run, told);
    // The first deed after a login comes sooner, after 240 to 390 seconds; later ones are 600 to
    // 1200 seconds apart.
    const int seconds = told == 0 ? random.between(FIRST_DEED_SECONDS, FIRST_DEED_SECONDS + DEEDS_QUIET_SECONDS / 4)
                                  : random.between(DEEDS_QUIET_SECONDS, DEEDS_BUSY_SECONDS);
    // The timer keeps only the two numbers and gets its session when it fires, so it holds no
    // reference to this call's data.
    s.later(seconds, [run, told](Session& later) { tellOfADeed(later, run, told); });
}

// Now and then the marquee tells every player of what one of the others has done, until a later login starts its
// own telling.
void tellOfADeed(Session& s, int run, int told) {
    // Returning before the next scheduling is what ends an old run; without it each login would
    // add one more chain of deeds.
    if (s.read<ChatRoom>().run != run) return;
    // The seed is made of run and count, for example 2003 for run 2 with three deeds told. The
    // same pair thus gives the same deed, whatever else the server has drawn meanwhile.
    Random random = deedsRandom(run, told);
    const Announcement& deed = ANNOUNCEMENTS[random.between(0, static_cast<int>(std::size(ANNOUNCEMENTS)) - 1)];
    s.push<NotifyZouMaDeng>({{{deed.priority, deed.text}}});
    scheduleDeeds(s, run, told + 1);
}

// What was said before the player came: a line of each of the others, one of them spoken.
std::vector<ChatMessage> sampleHistory(Timestamp now) {
    std::vector<ChatMessage> lines;
    // Needs at least one saying for each player in this list, as front() of an empty list is
    // undefined.
    for (const OtherPlayer& player : otherPlayers()) lines.push_back(lineOf(player, now - 900, player.sayings.front()));
    // Takes the middle line, number 4 counted from 0 when there are eight. An empty list makes
    // at() throw.
    ChatMessage& spoken = lines.at(lines.size() / 2);
    // Type 1 with a duration and a file name makes this a voice line; the text of the saying stays
    // in it.
    spoken.m_iMsgType = 1;
    spoken.m_iVoiceTime = SAMPLE_VOICE_MILLISECONDS;
    spoken.m_szVoiceFile = "voice_" + std::to_string(spoken.m_iUin) + "_1";
    return lines;
}

// A member of the player's guild other than the player, picked at random; none outside a guild.
const OtherPlayer* guildMate(Session& s) {
    std::vector<const OtherPlayer*> mates;
    for (const GuildMate& mate : guildHall(s).guild.members)
        if (const auto player = otherPlayer(mate.key)) mates.push_back(&*player);
    return mates.empty() ? nullptr : s.random().pick(mates);
}

ChatMessage guildLine(const OtherPlayer& mate, Timestamp time, std::string text) {
    ChatMessage line = lineOf(mate, time, std::move(text));
    line.m_chatChannel = ChatChannel::Guild;
    return line;
}

// A mate answers in the guild's channel; the line stays unread until the player looks.
void answerInGuild(Session& s) {
    // Picked when the answer is due, not when the player spoke, so there may be no mate by then.
    const OtherPlayer* mate = guildMate(s);
    // A hidden mate means no answer this time; no other mate is picked instead.
    if (!mate || s.data<ChatRoom>().isHidden(mate->key)) return;
    ChatMessage line = guildLine(*mate, s.now(), s.random().pick(GUILD_ANSWERS));
    line.boolRead = false;
    sayInWorld(s, line);
}

// Declared early because the chatter schedules itself again through scheduleChatter.
void chatter(Session& s, int run);

void scheduleChatter(Session& s, int run) {
    s.later(s.random().between(QUIET_SECONDS, BUSY_SECONDS), [run](Session& later) { chatter(later, run); });
}

// Compares sender and text but not the time, and only with the newest line: the same words may
// return once somebody else has spoken in between.
bool repeatsTheLastLine(const ChatRoom& room, const ChatMessage& line) {
    if (room.world.empty()) return false;
    const ChatMessage& last = room.world.back();
    return last.m_iGroupID == line.m_iGroupID && last.m_iUin == line.m_iUin && last.m_szMessage == line.m_szMessage;
}

// One of the other players says something, unless a later login has started chatter of its own. Nobody says
// again what they have just said.
void chatter(Session& s, int run) {
    ChatRoom& room = s.data<ChatRoom>();
    if (room.run != run) return;
    const OtherPlayer& player = s.random().pick(otherPlayers());
    ChatMessage line = lineOf(player, s.now(), s.random().pick(player.sayings));
    // A hidden speaker or a repeated line makes this a silent turn. The next turn is scheduled all
    // the same, otherwise one such draw would end the chatter for the whole login.
    if (!room.isHidden(player.key) && !repeatsTheLastLine(room, line)) sayInWorld(s, line);
    scheduleChatter(s, run);
}

// What a mate said in the guild before the player came: his own first words where he talks in the world, else a
// guild's usual word, since members of the other sample guilds keep off the world channel.
std::string openingWords(Session& s, const OtherPlayer& mate) {
    return mate.sayings.empty() ? s.random().pick(GUILD_ANSWERS) : mate.sayings.front();
}

// Sends what the chat shows when it first opens: system lines, private conversations, a guild line
// if none is stored, then the stored lines from old to new.
void pushHistory(Session& s) {
    ChatRoom& room = s.data<ChatRoom>();
    s.push<PushBroadCast>({sampleSystemLines(s.now())});
    s.push<PushPrivateTalk>({{room.conversations}});
    // Invented only while nothing is stored. From then on these lines are part of the saved list,
    // and new lines gradually drive them out.
    if (room.world.empty()) room.world = sampleHistory(s.now());
    const bool guildSpoke = std::ranges::any_of(
        room.world, [](const ChatMessage& line) { return line.m_chatChannel == ChatChannel::Guild; });
    // This line is pushed but not stored, so a later login invents one again until a real guild
    // line is in the list.
    if (const OtherPlayer* mate = guildMate(s); mate && !guildSpoke)
        s.push<PushWorldTalk>(guildLine(*mate, s.now() - 600, openingWords(s, *mate)));
    for (std::size_t i = 0; i < room.world.size(); ++i) {
        // Works on a copy, because the mark for the last line belongs to this one sending and must
        // not stay on a stored line that is soon followed by others.
        ChatMessage line = room.world[i];
        line.boolLast = i + 1 == room.world.size();
        s.push<PushWorldTalk>(line);
    }
    // The chatter starts only here, so none is heard in a login in which the chat is never opened.
    scheduleChatter(s, room.run);
}

PrivateConversation& conversationWith(Session& s, const OtherPlayer& player);

// A friend has sent flowers before the player first came, and says so in a private line that asks for a gift back.
void greetWithFlowers(Session& s) {
    ChatRoom& room = s.data<ChatRoom>();
    // Sets the flag and tests its old value in one step. The flag is saved, so a greeting that the
    // player has deleted does not come back.
    if (std::exchange(room.greeted, true)) return;
    const OtherPlayer& giver = *otherPlayer(FLOWER_GIVER);
    PrivateConversation& conversation = conversationWith(s, giver);
    conversation.items.push_back({.sendTime = s.now() - 3600,
                                  .text = "Tặng huynh một bó hoa, chúc huynh đánh đâu thắng đó!",
                                  .bubbleId = giver.bubble,
                                  .extras = {CHAT_FLOWERS}});
    // Set after the item is added, so that the conversation shows up as unread even if it existed
    // before.
    conversation.read = false;
}

// The sample veteran has read his friend's greeting.
void readVeteransGreeting(Session& s) {
    // Makes sure that the greeting exists before it is marked as read. The greeted flag then keeps
    // the next login from adding a second, unread one.
    greetWithFlowers(s);
    for (PrivateConversation& conversation : s.data<ChatRoom>().conversations) conversation.read = true;
}

// A login starts a new run of the chatter and of the marquee's deeds; the chat's history goes to the first chat that
// the client opens.
void startChat(Session& s) {
    // Done before the history can be asked for, so the flowers are among the conversations that
    // pushHistory sends.
    greetWithFlowers(s);
    ChatRoom& room = s.data<ChatRoom>();
    // Timers of earlier logins hold the old number and stop when they next fire.
    ++room.run;
    room.historyShown = false;
    scheduleDeeds(s, room.run, 0);
}

WorldTalkInfo talkInfo(Session& s) { return {s.data<ChatRoom>().lastTalk, FREE_TALKS}; }

WorldTalkInfo openChat(Session& s) {
    // The flag goes up at once, so opening the chat again in the same login pushes nothing and
    // starts no second chatter. The history itself is left to a timer and is not sent from within
    // this call.
    if (!std::exchange(s.data<ChatRoom>().historyShown, true)) s.later(0, pushHistory);
    return talkInfo(s);
}

// Makes all its checks before it changes anything, so a refused line leaves the pace clock and the
// history untouched.
WorldTalkInfo talk(Session& s, const WorldTalk& request) {
    require(s.role().level >= tables::_defaultconfig().talk.talk_level_limit, PARAMETER_ERROR);
    require(!request.text.empty(), PARAMETER_ERROR);
    require(request.channel == ChatChannel::World || request.channel == ChatChannel::Guild, PARAMETER_ERROR);
    if (request.channel == ChatChannel::Guild) requireGuild(s);
    // After a line at second 100, one at 104 is refused and one at 105 goes through.
    require(s.now() - s.read<ChatRoom>().lastTalk >= TALK_PACE_SECONDS, TALK_TOO_FAST);
    s.data<ChatRoom>().lastTalk = s.now();
    sayInWorld(s, ownLine(s, request));
    // Only the guild channel gets a direct answer; in the world the chatter goes on at its own
    // pace.
    if (request.channel == ChatChannel::Guild) s.later(ANSWER_SECONDS, answerInGuild);
    return talkInfo(s);
}

// The flag `own` has to be passed in: a line of the player's carries the partner's ids, so the
// sender cannot be read from the line.
PrivateTalkItem itemOf(const ChatMessage& line, bool own) {
    return {line.m_iSendTime,    line.m_iMsgType,
            line.m_iVoiceTime,   line.m_szVoiceFile,
            line.m_szMessage,    own,
            line.qiPaoId,        {0},
            line.m_iEquipHonorID};
}

// Finds the conversation or opens an empty one, so it always gives a result. The reference leads
// into the vector and must not be used after another conversation is added or removed.
PrivateConversation& conversationWith(Session& s, const OtherPlayer& player) {
    ChatRoom& room = s.data<ChatRoom>();
    if (PrivateConversation* conversation = room.conversationWith(player.key)) return *conversation;
    return room.conversations.emplace_back(player.key, player.vipLevel, 10, player.nick, player.level,
                                           player.avatarIcon, player.avatarBorder);
}

void answerPrivately(Session& s, const PlayerKey& partner) {
    // Dereferenced without a check, since talkPrivately schedules an answer only for a partner
    // that it has found.
    const OtherPlayer& player = *otherPlayer(partner);
    ChatMessage line = lineOf(player, s.now(), player.answer);
    line.m_chatChannel = ChatChannel::Private;
    line.boolRead = false;  // not sent by the player
    // Looked up again and not carried over from the request: within the delay the vector may have
    // changed. If the conversation was deleted meanwhile, the answer opens a new one.
    PrivateConversation& conversation = conversationWith(s, player);
    conversation.items.push_back(itemOf(line, false));
    conversation.read = false;
    s.push<NotifyPrivateTalk>(line);
}

WorldTalkInfo talkPrivately(Session& s, const PrivateTalkReq& request) {
    const PlayerKey partner{request.groupId, request.uin};
    const auto player = otherPlayer(partner);
    require(bool(player), TARGET_NOT_FOUND);
    require(!request.text.empty(), PARAMETER_ERROR);
    // Built like a line for the world, so that looks, bubble and title are the player's own; only
    // the two ids are replaced below.
    ChatMessage line = ownLine(s, {.type = request.type,
                                   .voiceTime = request.voiceTime,
                                   .voiceFile = request.voiceFile,
                                   .text = request.text,
                                   .channel = ChatChannel::Private});
    line.m_iGroupID = partner.groupId;  // a line that the player sent names the partner
    line.m_iUin = partner.uin;
    PrivateConversation& conversation = conversationWith(s, *player);
    conversation.items.push_back(itemOf(line, true));
    // Whoever writes in a conversation has seen it, so earlier answers count as read as well.
    conversation.read = true;
    // Private lines are not held to the pace themselves, but a world or guild line must wait its
    // five seconds after one.
    s.data<ChatRoom>().lastTalk = s.now();
    s.push<NotifyPrivateTalk>(line);
    // A line to a hidden player is still stored and shown; it just gets no answer.
    if (!s.data<ChatRoom>().isHidden(partner)) {
        s.later(ANSWER_SECONDS, [partner](Session& later) { answerPrivately(later, partner); });
    }
    return talkInfo(s);
}

void readConversation(Session& s, const ReadPrivateTalkReq& request) {
    // A partner without a conversation is passed over without an error.
    if (PrivateConversation* conversation = s.data<ChatRoom>().conversationWith(request.partner())) {
        conversation->read = true;
    }
}

// Removes the conversation with all its lines. If there is none, nothing happens, which hidePlayer
// relies on.
void deleteConversation(Session& s, const DeletePrivateTalkReq& request) {
    std::erase_if(s.data<ChatRoom>().conversations,
                  [&](const PrivateConversation& conversation) { return conversation.partner == request.partner(); });
}

void setBubble(Session& s, const SetTalkQipao& request) {
    // Bubbles are owned as items of the avatar border type; the default one needs no item.
    const bool owned = request.bubbleId == DEFAULT_CHAT_BUBBLE || s.count(ITEM_AVATAR_BORDER, request.bubbleId) > 0;
    // The check of the id is needed beside that of ownership: without it, an ordinary avatar
    // border that the player owns could be set as a bubble.
    require(isChatBubbleId(request.bubbleId) && owned, TARGET_NOT_FOUND);
    s.data<ChatRoom>().bubble = request.bubbleId;
}

OtherPlayerRow rowOf(const PlayerCardRow& card, bool isOnline) {
    OtherPlayerRow row;
    // Assigns just the base part of the row, so fields that the derived row adds keep their
    // defaults.
    static_cast<PlayerCardRow&>(row) = card;
    row.isOnline = isOnline;
    return row;
}

// The player's own card shows the battle team as the client last reported its power.
PlayerDetail ownDetail(Session& s) {
    const Role& role = s.read<Role>();
    std::vector<HeroSummary> team;
    for (const int card : s.data<LineUps>().land) {
        const auto hero = lookup(s.data<HeroRoster>().heroes, card);
        // Skips empty places, which hold card 0, and cards that have no row in the roster, so the
        // team may be shorter than the line-up.
        if (card != 0 && hero) team.push_back({card, hero->m_iStar, hero->m_iLevel, hero->m_iColor});
    }
    return {
        .fightPower = s.data<ReportedPower>().battleTeam,
        .player = rowOf(
            {role.uin, role.groupId, role.name, role.level, role.vipLevel, ownLooks(s).icon, ownLooks(s).border}, true),
        .team = team,
        .arenaTeam = team};
}

PlayerDetail detailOf(Session& s, const GetOtherPlayerDetail& request) {
    const PlayerKey key{request.groupId, request.uin};
    // Tested first, because the player's own card is built from his saved data and not from the
    // list of the others.
    if (key == ownKey(s)) return ownDetail(s);
    const auto player = otherPlayer(key);
    require(bool(player), TARGET_NOT_FOUND);
    const PlayerCardRow card{key.uin,          key.groupId,        player->nick,        player->level,
                             player->vipLevel, player->avatarIcon, player->avatarBorder};
    // The arena team is the first three heroes of the team, or all of them when there are fewer: a
    // team of two gives two.
    const auto arenaEnd = player->team.begin() + std::min<std::ptrdiff_t>(3, std::ssize(player->team));
    return {.guildName = player->guildName,
            .fightPower = player->fightPower,
            .player = rowOf(card, player->isOnline),
            .team = player->team,
            .arenaTeam = {player->team.begin(), arenaEnd},
            .charm = {.charm = player->charm}};
}

void startConversation(Session& s, const AddPrivateTalkReq& request) {
    const auto player = otherPlayer({request.groupId, request.uin});
    require(bool(player), TARGET_NOT_FOUND);
    // Called for its effect alone: it opens an empty conversation, or leaves an existing one as it
    // is.
    conversationWith(s, *player);
}

void hidePlayer(Session& s, const HideUserTalkReq& request) {
    const PlayerKey key{request.groupId, request.uin};
    require(bool(otherPlayer(key)), TARGET_NOT_FOUND);
    ChatRoom& room = s.data<ChatRoom>();
    if (!room.isHidden(key)) room.hidden.push_back(key);
    // The request takes uin before groupId, the reverse of PlayerKey; swapped values would match
    // no conversation.
    deleteConversation(s, {request.uin, request.groupId});
}

// Checks the reason, 1 to 4, and that the player exists; the report is not stored.
void report(Session&, const JubaoUserReq& request) {
    require(request.reason >= 1 && request.reason <= 4, PARAMETER_ERROR);
    require(bool(otherPlayer({request.groupId, request.uin})), TARGET_NOT_FOUND);
}

}  // namespace

// Gives a line the sender's present level and looks in place of those it was written with. A
// sender who is neither the player nor one of the known others keeps what the line says.
void dressChatLine(Session& s, ChatMessage& line) {
    const PlayerKey sender = line.sender();
    if (sender == ownKey(s)) {
        const Role& role = s.read<Role>();
        line.m_Vip = role.vipLevel;
        line.m_iTeamLevel = role.level;
        line.m_Icon = ownLooks(s).icon;
        line.m_Kuang = ownLooks(s).border;
        line.qiPaoId = s.data<ChatRoom>().bubble;
    } else if (const auto player = otherPlayer(sender)) {
        line.m_Vip = player->vipLevel;
        line.m_iTeamLevel = player->level;
        line.m_Icon = player->avatarIcon;
        line.m_Kuang = player->avatarBorder;
        line.qiPaoId = player->bubble;
        line.m_iEquipHonorID = player->honorId;
    }
}

void addChatAnswers(Server& server) {
    server.onVeteran([](Session& s) {
        // With the items granted, setBubble accepts these bubbles for a veteran.
        for (const int bubble : VETERAN_BUBBLES) s.grant({ITEM_AVATAR_BORDER, bubble, 1});
    });
    server.onPlainVeteran(readVeteransGreeting);
    // A login only starts the run here; the history waits until the client asks for the talk info.
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.avatar.curUseQiPaoId = s.data<ChatRoom>().bubble;
        startChat(s);
    });
    server.after<ReconnectRequest>([](Session& s, const ReconnectRequest&, ReconnectRequest::Reply&) {
        // The order matters: startChat clears historyShown, and openChat then sends the history.
        // The other way round, a chat opened before the reconnect would push nothing.
        startChat(s);
        openChat(s);
    });
    server.on<GetWorldTalkInfo>(openChat);
    server.on<WorldTalk>(WORLD_TALK, talk);
    server.on<PrivateTalkReq>(talkPrivately);
    server.on<ReadPrivateTalkReq>(readConversation);
    server.on<DeletePrivateTalkReq>(deleteConversation);
    // setBubble returns nothing, so the reply with the accepted id is built here, after its checks
    // have passed.
    server.on<SetTalkQipao>([](Session& s, const SetTalkQipao& request) {
        setBubble(s, request);
        return SetTalkQipao::Reply{request.bubbleId};
    });
    server.on<GetOtherPlayerDetail>(detailOf);
    server.on<AddPrivateTalkReq>(startConversation);
    server.on<HideUserTalkReq>(hidePlayer);
    server.on<JubaoUserReq>(report);
}

}  // namespace localserver
