/*
 * Keeps one list of records, found by type and id, for gifts, tasks, score boxes, wishes,
 * exchanges and point sources. Deeds arrive through countCelebrationDeed, from hooks on other
 * requests and from the wallet when energy is spent; they move tasks and sources forward, and the
 * points open boxes. Players then claim what is ready, exchange goods or grow wishes. Gifts, tasks
 * and boxes go from state 0 to 1 when ready and to 2 when taken, while a wish is governed by its
 * target time alone.
 */
#include <algorithm>

#include "base/found.h"
#include "base/item_type.h"
#include "localserver/activity_tasks.h"
#include "localserver/server.h"
#include "localserver/wishing.h"
#include "protocol/fight.h"
#include "protocol/friends.h"
#include "protocol/jump_ids.h"
#include "protocol/user_info.h"
#include "protocol/wishing.h"
#include "tables/activity/festival_events.h"

// The wishing celebration: the login gift of each day waits to be claimed, the veteran has done some of the day's
// tasks and gathered points, and each exchange counts its uses. The deeds that a day's tasks and the point sources
// lead to, by their jump, count towards them, and the points towards the boxes. Every change is pushed as it happens.
namespace localserver {
namespace {

constexpr std::int64_t VETERAN_POINTS = 120;
constexpr int WISH_CHARM_ID = 8074;
constexpr std::int64_t VETERAN_CHARMS = 60;

// The records use their fields differently: an exchange counts its uses in progress, a wish keeps
// its ripening time in target, and a box repeats the total score in progress.
struct WishingBook {
    static constexpr const char* savedAs = "wishing";
    std::vector<CelebrationTaskRecord> tasks;
    std::int64_t totalScore = 0;
    FIELDS(tasks, totalScore)
};

// Gives 0 while the celebration is closed. The day follows from the role's creation time and level
// as well as from the server's opening, so it is worked out per session.
int currentDay(Session& s) {
    const RoleCalendar calendar{.now = s.now(),
                                .createTime = s.role().createTime,
                                .openTime = s.role().serverOpenTime,
                                .serverDay = s.serverOpenDay(),
                                .level = s.role().level};
    const CelebrationProgress progress = celebrationProgress(calendar);
    return progress.open ? progress.day : 0;
}

// Makes an empty record when there is none. Adding one can move the whole vector, so a reference
// from an earlier call must not be used after a call that may add.
CelebrationTaskRecord& taskOf(Session& s, WishingTaskType type, int id) {
    auto& tasks = s.data<WishingBook>().tasks;
    const auto found =
        std::ranges::find_if(tasks, [&](const auto& task) { return task.type == type && task.id == id; });
    if (found != tasks.end()) return *found;
    return tasks.emplace_back(CelebrationTaskRecord{.type = type, .id = id});
}

void tell(Session& s, const CelebrationTaskRecord& task) { s.push<NotifyXyqdTaskChange>({task}); }

// Today's login gift waits; gives it when it is new.
Found<CelebrationTaskRecord> giveLoginGift(Session& s) {
    const int day = currentDay(s);
    if (day == 0) return nullptr;
    // Ids join the day and a place within it: the gift of day 3 is 3001.
    CelebrationTaskRecord& gift = taskOf(s, WishingTaskType::Welfare, day * 1000 + 1);
    // A gift already waiting or taken gives null, so a repeated call neither resets it nor has it
    // told again.
    if (gift.state != 0) return nullptr;
    gift.progress = 1;
    gift.state = 1;
    return &gift;
}

void pushAll(Session& s) {
    const WishingBook& book = s.read<WishingBook>();
    s.push<NotifyXyqdAllInfo>({book.totalScore, book.tasks});
}

// The points reach the boxes that they pass.
void addPoints(Session& s, std::int64_t points) {
    WishingBook& book = s.data<WishingBook>();
    book.totalScore += points;
    const auto& boxes = get_xuyuanqingdian_scorebox();
    // Boxes are numbered from 1, the table from 0. Each box gets the new total, also those already
    // open.
    for (int box = 1; box <= std::ssize(boxes); ++box) {
        CelebrationTaskRecord& record = taskOf(s, WishingTaskType::ScoreBox, box);
        record.progress = book.totalScore;
        // Only state 0 may change, or a box already taken would open again with the next points.
        if (record.state == 0 && book.totalScore >= boxes[box - 1].score) record.state = 1;
    }
}

// A wish runs from its charms for the slot's time; its reward waits until it is collected.
void makeWish(Session& s, const XyqdXuyuan& request) {
    require(currentDay(s) != 0, ACTIVITY_NOT_OPEN);
    const auto row = get_target_xuyuanshu(request.slot);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    CelebrationTaskRecord& wish = taskOf(s, WishingTaskType::Wish, request.slot);
    // A target other than 0 means the slot is in use, and a ripe wish blocks it too until it is
    // collected.
    require(wish.target == 0, ALREADY_DONE);
    s.pay({ITEM_EXCHANGE, WISH_CHARM_ID, row->source_amount});
    wish.target = s.now() + row->get_time;
    tell(s, wish);
    // Comes last because it may add records, after which the wish reference could no longer be
    // used.
    countCelebrationDeed(s, JUMP_XUYUAN);
}

GetXyqdReward::Reply collectWish(Session& s, CelebrationTaskRecord& wish) {
    const auto row = get_target_xuyuanshu(wish.id);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    // An empty slot has target 0 and fails the first test; a wish still growing fails the second.
    require(wish.target > 0 && wish.target <= s.now(), CONDITION_NOT_MET);
    wish.target = 0;
    s.grant(row->reward);
    tell(s, wish);
    return {{row->reward}};
}

GetXyqdReward::Reply claim(Session& s, const GetXyqdReward& request) {
    require(currentDay(s) != 0, ACTIVITY_NOT_OPEN);
    CelebrationTaskRecord& task = taskOf(s, request.kind, request.id);
    // Wishes leave before the state check, since their state stays 0.
    if (request.kind == WishingTaskType::Wish) return collectWish(s, task);
    require(task.state == 1, CONDITION_NOT_MET);
    ItemTriples rewards;
    if (request.kind == WishingTaskType::Welfare) {
        // The day is read from the id, not from today, so tasks finished on earlier days can still
        // be claimed while the celebration is open: 2003 is looked up in day 2.
        const auto day = get_task_atTargetDay(request.id / 1000);
        const auto welfare = day ? lookup(day->fuli, request.id) : nullptr;
        require(static_cast<bool>(welfare), PARAMETER_ERROR);
        rewards = welfare->rewards;
    } else {
        const auto box = atPosition(get_xuyuanqingdian_scorebox(), request.id);
        // Refuses the remaining kinds, which have no reward to claim here.
        require(request.kind == WishingTaskType::ScoreBox && box, PARAMETER_ERROR);
        rewards = box->rewards;
    }
    task.state = 2;
    s.grant(rewards);
    tell(s, task);
    return {rewards};
}

XyqdDuihuan::Reply exchange(Session& s, const XyqdDuihuan& request) {
    const int today = currentDay(s), day = request.id / 1000;
    // An id such as 2003 means place 3 of day 2. Earlier days stay open for exchange; later ones
    // are refused until they come.
    require(today != 0 && day >= 1 && day <= today, ACTIVITY_NOT_OPEN);
    const auto entry = get_task_atTargetDay(day);
    const auto row = entry ? atPosition(entry->duihuan, request.id % 1000) : nullptr;
    require(static_cast<bool>(row), PARAMETER_ERROR);
    CelebrationTaskRecord& task = taskOf(s, WishingTaskType::Exchange, request.id);
    require(task.progress < row->max_count, CONDITION_NOT_MET);
    // Paying comes first, so that a shortage stops the exchange before goods are given or a use is
    // counted.
    s.pay(row->costs);
    s.grant(row->goods);
    ++task.progress;
    tell(s, task);
    return {row->goods};
}

// States of gifts, tasks and boxes; 0 stands for one not ready yet.
constexpr int TAKEN = 2, WAITING = 1;

// The veteran has taken yesterday's and today's login gifts, finished and taken today's second task, is half way
// through the third, has taken the boxes that his points reached, and has one wish growing.
void seedVeteran(Session& s) {
    const int day = currentDay(s);
    const auto entry = get_task_atTargetDay(day);
    if (!entry) return;
    // On day 1 the gift of the day before would get id 1, which the check on 1000 leaves out. The
    // values after the id are target, progress and state.
    for (const int gift : {day * 1000 + 1, (day - 1) * 1000 + 1}) {
        if (gift > 1000) taskOf(s, WishingTaskType::Welfare, gift) = {WishingTaskType::Welfare, gift, 0, 1, TAKEN};
    }
    // Places follow the order of the day's table. The half is a whole number: a target of 5 gives
    // 2.
    int place = 0;
    for (const auto& [id, welfare] : entry->fuli) {
        if (++place == 2)
            taskOf(s, WishingTaskType::Welfare, id) = {WishingTaskType::Welfare, id, 0, welfare.target_amount, TAKEN};
        if (place == 3)
            taskOf(s, WishingTaskType::Welfare, id) = {WishingTaskType::Welfare, id, 0, welfare.target_amount / 2, 0};
    }
    WishingBook& book = s.data<WishingBook>();
    book.totalScore = VETERAN_POINTS;
    const auto& boxes = get_xuyuanqingdian_scorebox();
    for (int box = 1; box <= std::ssize(boxes); ++box) {
        const bool reached = boxes[box - 1].score <= VETERAN_POINTS;
        taskOf(s, WishingTaskType::ScoreBox, box) = {WishingTaskType::ScoreBox, box, 0, VETERAN_POINTS,
                                                     reached ? TAKEN : 0};
    }
    s.grant({ITEM_EXCHANGE, WISH_CHARM_ID, VETERAN_CHARMS});
    taskOf(s, WishingTaskType::Wish, 2) = {WishingTaskType::Wish, 2, s.now() + 900, 0, 0};
    // Adds up to VETERAN_POINTS, so the sources agree with the total score; change them together.
    const std::int64_t gained[] = {60, 40, 20};
    for (int source = 1; source <= std::ssize(gained); ++source) {
        taskOf(s, WishingTaskType::Points, source) = {WishingTaskType::Points, source, 0, gained[source - 1], 0};
    }
}

// A stocked one has taken none of the gifts, tasks and boxes, and his first wish is ripe.
void stockVeteran(Session& s) {
    if (currentDay(s) == 0) return;
    // Works on the records that are already there: one still in progress keeps its state, so the
    // half-done task stays half done.
    for (CelebrationTaskRecord& task : s.data<WishingBook>().tasks) {
        if (task.state == TAKEN) task.state = WAITING;
    }
    // A target in the past passes the check in collectWish at once.
    taskOf(s, WishingTaskType::Wish, 1) = {WishingTaskType::Wish, 1, s.now() - 60, 0, 0};
}

// The deeds counted one a request, by the jump of the tasks and point sources that lead to them.
constexpr std::pair<int, Command> COUNTED_REQUESTS[] = {{JUMP_TYPE_CALL, BUY_COMMODITY},
                                                        {JUMP_TYPE_BUY_TILI_LAYER, BUY_ENERGY},
                                                        {JUMP_TYPE_BLACK_MARKET, BUY_BLACK_MARKET_ITEM},
                                                        {JUMP_TYPE_TASK, AWARD_GUILD_TASK},
                                                        {JUMP_TYPE_PEIYANG, TRAIN_HERO_CARD},
                                                        {JUMP_TYPE_FRIENDS, SEND_FRIEND_ENERGY}};

}  // namespace

// The activity tasks count the deed even when the celebration is closed; only what follows depends
// on the day. A jump of 0 stops here, or it would match rows whose jump is 0.
void countCelebrationDeed(Session& s, int jump, std::int64_t amount) {
    countActivityTaskDeed(s, jump, amount);
    const int day = currentDay(s);
    const auto entry = day == 0 ? nullptr : get_task_atTargetDay(day);
    if (!entry || jump == 0) return;
    // Holds types and ids instead of references, because later calls to taskOf may move the
    // records. The pushes wait until all changes are made, so each shows the final state.
    std::vector<std::pair<WishingTaskType, int>> changed;
    for (const auto& [id, welfare] : entry->fuli) {
        if (welfare.jump != jump) continue;
        CelebrationTaskRecord& task = taskOf(s, WishingTaskType::Welfare, id);
        // A task that is ready or taken no longer moves, so one deed cannot make it ready twice.
        if (task.state != 0) continue;
        // Progress stops at the target: at 8 of 10, a deed of 5 gives 10.
        task.progress = std::min<std::int64_t>(task.progress + amount, welfare.target_amount);
        if (task.progress >= welfare.target_amount) task.state = 1;
        changed.emplace_back(WishingTaskType::Welfare, id);
    }
    bool scored = false;
    const auto& sources = get_xuyuanqingdian_task_score();
    for (int row = 1; row <= std::ssize(sources); ++row) {
        if (sources[row - 1].jump != jump) continue;
        // Points have no limit here: a source worth 10 brings 30 for an amount of 3, even when the
        // day's tasks are done.
        const std::int64_t points = sources[row - 1].score * amount;
        taskOf(s, WishingTaskType::Points, row).progress += points;
        addPoints(s, points);
        changed.emplace_back(WishingTaskType::Points, row);
        scored = true;
    }
    if (scored) {
        // All boxes are told, not just newly opened ones, since addPoints wrote the new total into
        // each.
        for (int box = 1; box <= std::ssize(get_xuyuanqingdian_scorebox()); ++box)
            changed.emplace_back(WishingTaskType::ScoreBox, box);
    }
    // Each changed record is told on its own, and new points by the push of the total.
    for (const auto& [type, id] : changed) tell(s, taskOf(s, type, id));
    if (scored) s.push<NotifyXyqdScoreChange>({s.read<WishingBook>().totalScore});
}

void addWishingAnswers(Server& server) {
    for (const auto& [jump, command] : COUNTED_REQUESTS) {
        // The jump is captured by value, as the hook outlives the loop. These hooks use the
        // default amount, whatever the request contained.
        server.after(command, [jump](Session& s) { countCelebrationDeed(s, jump); });
    }
    // A lost fight counts for nothing, here and for PassKillResult below.
    server.after<ArenaResult>([](Session& s, const ArenaResult& result, auto&) {
        if (result.won) countCelebrationDeed(s, JUMP_TYPE_PVP);
    });
    // One request can send to several friends, so the records in the reply are counted: 5 records
    // make 5 deeds.
    server.after<FasetSendFriendEnergy>([](Session& s, const FasetSendFriendEnergy&, auto& reply) {
        countCelebrationDeed(s, JUMP_TYPE_FRIENDS, std::ssize(reply.records));
    });
    server.after<PassKillResult>([](Session& s, const PassKillResult& result, auto&) {
        if (result.won) countCelebrationDeed(s, JUMP_TYPE_PASSKILL);
    });
    server.onNewRole([](Session& s) { giveLoginGift(s); });
    server.onVeteran(seedVeteran);
    server.onStocked(stockVeteran);
    // Pushes today's gift only if it was new; for a new role it is stored without a push.
    server.onDayChange([](Session& s) {
        if (const auto gift = giveLoginGift(s)) tell(s, *gift);
    });
    server.after(GET_USER_INFO, [](Session& s) { s.later(0, pushAll); });
    server.on<GetXyqdReward>(claim);
    server.on<XyqdDuihuan>(exchange);
    server.on<XyqdXuyuan>(makeWish);
}

}  // namespace localserver
