/*
 * Turns the server's guild replies into stored data and screen updates. A handler typically writes
 * to qxdata first and then refreshes the screen concerned if it is open, since the screens draw
 * from that stored data. Where a reply does not carry the new state, the handler sends a request
 * for it, and the answer comes back through another handler here. registerGuildReplies must run
 * before such replies can be handled.
 */
#include "base/text.h"
#include "features/guild/screens.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/social/guild.h"
#include "protocol/login_follow_ups.h"
#include "protocol/player_card.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "routes/guild.h"
#include "routes/guild_war.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "widgets/item_gain_texts.h"
#include "widgets/reward_box.h"

namespace {

// T is deduced from the member pointer, so a call names only the method. A screen that is not open
// is skipped, which loses nothing where the data was stored beforehand.
template <class T>
void redraw(void (T::*update)()) {
    if (T* screen = getDialog<T>()) (screen->*update)();
}

// Shared ending of creating, joining and leaving: guild screens are cleared away before the notice
// appears.
void cleanToMainWith(const char* notice) {
    helper::UIManager::cleanToMain();
    GameNotice::ShowTextNotice(notice);
}

void onGuildInfo(const GetGuildInfo::Reply& reply) {
    // Stored first, because updateMemberList and updateNotice read from qxdata::Guild and not from
    // the reply.
    qxdata::Guild().init(reply.info, reply.members);
    if (auto* members = getDialog<GuildMemberLayer>()) {
        members->updateGuildInfo(reply.info);
        members->updateMemberList();
    }
    redraw(&GuildBossRankLayer::updateBossRankList);
    // This is where the hub's bubble first appears after the hub has asked for guild info.
    redraw(&GuildMainLayer::updateNotice);
    routes::guild_war::initRankList();
}

void onBulletin(const UpdateGuildBulletin::Reply& reply) {
    GameNotice::ShowTextNotice("Cập nhật thông báo thành công!");
    qxdata::Guild().setGuildNotice(reply.text);
    redraw(&GuildMainLayer::updateNotice);
}

void onApplied(const ApplyJoinGuild::Reply& reply) {
    GameNotice::ShowTextNotice("Yêu cầu vào Bang thành công!");
    if (auto* entry = getDialog<NoGuildLayer>()) entry->updateApplyInfo(reply);
}

void onApplicationsDealt(const FastDealGuildApply::Reply& reply) {
    // The application list is stale after either decision; the roster changes only when applicants
    // were let in.
    sendMessage(GetGuildApplyList{});
    if (reply.accepted) sendMessage(GetGuildInfo{});
}

void onApplications(const GetGuildApplyList::Reply& reply) {
    qxdata::Guild().initApplys(reply.applications);
    redraw(&GuildApplyListLayer::updateApplyList);
}

void reloadAfterPostChange(const GuildMemberKey& member, const char* notice) {
    GameNotice::ShowTextNotice(notice);
    // Refreshes both places that show a post: the detail page, if still open, and the roster
    // through onGuildInfo.
    askMemberDetail(member.uid, member.groupId);
    sendMessage(GetGuildInfo{});
}

void onGuildChange(const NotifyGuildChange::Reply& news) {
    // Identity and post are written before the screens are touched, also when the id is 0 and the
    // player has no guild any more.
    qxdata::Base().setGuildID(news.guildId);
    qxdata::Base().setGuildName(news.guildName);
    qxdata::Base().setGuildPost(news.post);
    // Only an expulsion met while the hub exists sends the player out with a dialog; someone
    // elsewhere in the game is not interrupted.
    if (news.guildId == 0 && news.expelled && helper::UIManager::getLayer(screen_names::guildHub)) {
        helper::UIManager::cleanToMain();
        helper::Dialog::ShowSingle(textByKey("guild_text3"));
    }
    qxdata::Base().setGuildLevel(news.guildLevel);
    // Without a guild there are no bosses or tasks to ask for. With one, both requests go out on
    // every change, so joining loads them at once.
    if (qxdata::Base().getGuildID() == 0) return;
    sendMessage(GetGuildCopyInfo{});
    sendMessage(GetGuildTaskInfo{});
}

void onDonated(const GuildDonate::Reply& reply) {
    GameNotice::ShowTextNotice("Đóng góp Bang thành công!");
    // The count comes from the reply rather than being raised locally, so it cannot drift from the
    // server's.
    qxdata::Base().setGuildDonateCount(reply.donationsToday);
    // The cost is booked as a negative amount: a price of 100 adds -100. The redraw comes last,
    // when all the balances are in place.
    addPropNumber(reply.cost.type, reply.cost.id, -reply.cost.amount);
    addPropNumber(reply.gain);
    ShowAddText(reply.gain.type, reply.gain.id, reply.gain.amount);
    redraw(&GuildDonateLayer::updateGuildDonateInfo);
}

void onWished() {
    GameNotice::ShowTextNotice("Tâm Nguyện phát thành công!");
    // This handler takes no reply data, so the count is set to 1 outright.
    qxdata::Base().setGuildWishCount(1);
    closeScreen<GuildSendWishLayer>();
}

void onWishGiven(const GiveWishItem::Reply& reply) {
    GameNotice::ShowTextNotice("Tặng thành công!");
    qxdata::Base().setGuildGiftCount(reply.giftsToday);
    // One piece of the wished item leaves the giver's bag for each gift.
    addPropNumber(reply.wish.m_stWish.type, reply.wish.m_stWish.id, -1);
    // A gain of 0 shows no intimacy message.
    if (const int gained = qxdata::Base().getAddIntimacy())
        GameNotice::ShowTextGet("và" + reply.wish.m_strNick + ", thân mật +" + std::to_string(gained));
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    // The stored wish is replaced before the list is drawn from it.
    qxdata::Guild().updateGiftItem(reply.wish);
    if (auto* wishes = getDialog<GuildWishLayer>()) wishes->updateWishList();
}

void onSkillUpgraded(const GuildSkillUpgrade::Reply& reply) {
    GameNotice::ShowTextNotice("Nâng kĩ năng Bang thành công!");
    qxdata::Base().setGuildSkillLevel(reply.skillId, reply.level);
    qxdata::Currency().setGuildCoin(reply.guildCoins);
    // The old power must be copied before updateTeamPower, or the difference would be 0. Going
    // from 12000 to 12350 announces 350.
    const auto before = qxdata::Heros().getTeamPower();
    qxdata::Heros().updateTeamPower();
    GameNotice::ShowTextGet(textByKey("guild_text21", qxdata::Heros().getTeamPower() - before));
    if (auto* skills = getDialog<GuildSkillLayer>()) skills->updateAfterUpgrade(reply.skillId);
}

// The task handlers below change no board themselves; they ask for a new one, which onTasks stores
// and draws.
void askTasks() { sendMessage(GetGuildTaskInfo{}); }

void onTasks(const GuildTaskBoard& board) {
    qxdata::Guild().initTaskInfo(board);
    redraw(&GuildTaskLayer::updateGuildTaskInfo);
}

void onTaskRefreshed() {
    // No cost is passed to this handler, so it is taken from the first refresh entry of the table.
    const ItemTriple& cost = getguildtaskdata().refresh.at(0).cost;
    addPropNumber(cost.type, cost.id, -cost.amount);
    askTasks();
}

void onTaskAccepted() {
    GameNotice::ShowTextNotice("Nhận nhiệm vụ thành công!");
    askTasks();
}

void onTaskAwarded(const AwardGuildTask::Reply& reply) {
    addPropNumber(reply.reward);
    ShowAddText(reply.reward.type, reply.reward.id, reply.reward.amount);
    askTasks();
    // The reward box takes a list, so the single reward is wrapped in one.
    showRewardBox(ItemTriples{reply.reward});
}

void onCompletionAwarded(const AwardGuildCompleteTask::Reply& reply) {
    askTasks();
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
}

void onBosses(const GuildBossBoard& board) {
    qxdata::Guild().initBossInfo(board);
    redraw(&GuildBossLayer::updateGuildBossPage);
}

void onBossBattleResult(const GuildBossOutcome::Reply& reply) {
    // Gathers gold, growth and drops into the record the victory screen takes. The drops must be
    // added before the record is moved away.
    FightWinRecord record{.kind = VictoryKind::Guild,
                          .score = 0,
                          .gold = reply.gold,
                          .growth = GrowthAfterFight{reply.level, reply.exp, reply.heroes}};
    record.addBonus(reply.drops);
    routes::battle::showVictory(std::move(record));
}

void onBossBonus(const GetGuildCopyBonus::Reply& reply) {
    // The mask of claimed bonuses is stored before the redraw, so the boss screen draws with the
    // new claims.
    qxdata::Guild().setGuildBossBonus(reply.claimedMask);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    redraw(&GuildBossLayer::updateGuildBossInfo);
}

void registerMembership(ReplyHandlers& handlers) {
    // The full list and the search results go to the same method, so a search replaces what the
    // entry screen shows.
    handlers.on<GetGuildList>([](const GetGuildList::Reply& reply) {
        if (auto* entry = getDialog<NoGuildLayer>()) entry->updateNoGuildInfo(reply.guilds);
    });
    handlers.on<SearchGuild>([](const SearchGuild::Reply& reply) {
        if (auto* entry = getDialog<NoGuildLayer>()) entry->updateNoGuildInfo(reply.guilds);
    });
    // These four only clear the screens and give notice. The player's guild id, name, post and
    // level are written by onGuildChange.
    handlers.on<CreateGuild>([] { cleanToMainWith("Tạo Bang thành công!"); });
    handlers.on<JoinGuild>([] { cleanToMainWith("Vào Bang thành công!"); });
    handlers.on<FastJoinGuild>([] { cleanToMainWith("Vào nhanh Bang thành công!"); });
    handlers.on<LeaveGuild>([] { cleanToMainWith("Thoát Bang thành công!"); });
    handlers.on<ApplyJoinGuild>(onApplied);
    handlers.on<NotifyGuildChange>(onGuildChange);
}

void registerAdministration(ReplyHandlers& handlers) {
    handlers.on<GetGuildInfo>(onGuildInfo);
    handlers.on<UpdateGuildBulletin>(onBulletin);
    handlers.on<UpdateGuildJoinType>([](const UpdateGuildJoinType::Reply& reply) {
        GameNotice::ShowTextNotice("Sửa loại vào Bang thành công!");
        qxdata::Guild().setJoinType(reply.joinType);
    });
    handlers.on<DealGuildApply>([](const DealGuildApply::Reply& reply) {
        GameNotice::ShowTextNotice("Xử lý yêu cầu thành công!");
        // A refused applicant leaves the roster as it was, so guild info is asked for only after
        // an acceptance.
        if (reply.accepted) sendMessage(GetGuildInfo{});
    });
    handlers.on<FastDealGuildApply>(onApplicationsDealt);
    handlers.on<GetGuildApplyList>(onApplications);
    // The reply names the member whose post changed, which is all that reloadAfterPostChange
    // needs.
    handlers.on<UpdateGuildPost>(
        [](const GuildMemberKey& member) { reloadAfterPostChange(member, "Sửa chức vị thành viên thành công!"); });
    handlers.on<TransferGuild>(
        [](const GuildMemberKey& member) { reloadAfterPostChange(member, "Nhượng Bang Chủ thành công!"); });
    handlers.on<ExpelGuild>([] {
        GameNotice::ShowTextNotice("Thoát Bang thành công!");
        sendMessage(GetGuildInfo{});
    });
    handlers.on<GuildGetZhaomuInfo>([](const GuildGetZhaomuInfo::Reply& reply) {
        if (auto* rules = getDialog<GuildApplyRuleLayer>()) rules->showGuildZhaoMuData(reply);
    });
    handlers.on<GuildZhaomuReq>([](const GuildZhaomuReq::Reply& reply) {
        // Stored before the redraw, because showZhaoMuTimes works out its countdown from this
        // value and the server time.
        qxdata::Guild().setGuildZhaoMuTime(reply.nextTime);
        redraw(&GuildMemberLayer::showZhaoMuTimes);
    });
}

void registerGuildLife(ReplyHandlers& handlers) {
    handlers.on<GuildDonate>(onDonated);
    handlers.on<SendGuildWish>(onWished);
    handlers.on<GetGuildWishList>([](const GetGuildWishList::Reply& reply) {
        qxdata::Guild().initWishList(reply.m_guildwishlist);
        redraw(&GuildWishLayer::updateWishList);
    });
    handlers.on<GiveWishItem>(onWishGiven);
    handlers.on<GuildSkillUpgrade>(onSkillUpgraded);
    handlers.on<GetGuildTaskInfo>(onTasks);
    handlers.on<RefreshGuildTask>(onTaskRefreshed);
    handlers.on<AcceptGuildTask>(onTaskAccepted);
    handlers.on<AwardGuildTask>(onTaskAwarded);
    handlers.on<AwardGuildCompleteTask>(onCompletionAwarded);
    // askTasks serves directly as the handler: the notification only means that the board has to
    // be fetched again.
    handlers.on<NotifyGuildTaskNumReward>(askTasks);
    handlers.on<GetGuildCopyInfo>(onBosses);
    handlers.on<GuildBossOutcome>(onBossBattleResult);
    handlers.on<GetGuildCopyBonus>(onBossBonus);
    // A killed boss is not patched into the stored board; a new one is requested and arrives in
    // onBosses.
    handlers.on<NotifyGuildBossKilled>([] { sendMessage(GetGuildCopyInfo{}); });
}

}  // namespace

// No message type appears in more than one group, so the order of the three calls does not matter.
void registerGuildReplies(ReplyHandlers& handlers) {
    registerMembership(handlers);
    registerAdministration(handlers);
    registerGuildLife(handlers);
}
