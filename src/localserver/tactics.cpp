/*
 * Answers the requests by which a player unlocks, chooses, upgrades and resets tactics and takes
 * tactics achievements. Everything rests on the session's TacticsState, where presence in the
 * level map is what makes a tactic unlocked. Each request is checked with require first, then paid
 * for, then written to the state, and the new level or achievement list is pushed to the client.
 * The registration at the end also seeds new roles and sample accounts and adds the state to the
 * login reply.
 */
#include "localserver/tactics.h"
#include "base/item_sums.h"
#include "base/item_type.h"
#include "localserver/server.h"
#include "protocol/tactics.h"
#include "protocol/user_info.h"
#include "tables/tactics.h"

namespace localserver {
namespace {

// The first tactic costs nothing, so every role has it from the start.
constexpr int FREE_TACTICS = 1;
constexpr int TACTICS_BOOK = 8018;

TacticsBlock blockOf(const TacticsState& state) {
    TacticsBlock block{.enabled = state.enabled};
    for (const auto& [id, level] : state.levels) block.tactics.push_back({id, level});
    block.achievements = state.achievements;
    return block;
}

// A cost list is charged by its first entry alone; an empty list is refused before front() could
// read it.
const ItemTriple& firstCost(const ItemTriples& costs) {
    require(!costs.empty(), PARAMETER_ERROR);
    return costs.front();
}

// Looks up with find, not with the index operator, which would insert a missing id and so unlock
// the tactic. The returned reference lets callers change the level in place.
int& levelOf(Session& s, int id) {
    const auto found = s.data<TacticsState>().levels.find(id);
    require(found != s.data<TacticsState>().levels.end(), FUNCTION_NOT_OPEN);
    return found->second;
}

// Reads the level at the moment of the call, so it has to come after the change.
void tellChanged(Session& s, int id) { s.push<NotifyUpdateTactics>({{{id, levelOf(s, id)}}}); }

UnlockTactics::Reply unlock(Session& s, const UnlockTactics& request) {
    require(bool(getTacticsDataByID(request.tacticsId)), PARAMETER_ERROR);
    require(!s.data<TacticsState>().levels.contains(request.tacticsId), ALREADY_DONE);
    const ItemTriple cost = firstCost(getTacticsInfo(request.tacticsId).consume);
    s.pay(cost);
    s.data<TacticsState>().levels[request.tacticsId] = 1;
    tellChanged(s, request.tacticsId);
    return {request.tacticsId, {cost}};
}

EnabledTactics::Reply enable(Session& s, const EnabledTactics& request) {
    // Called just for its check: a locked tactic is refused before it can become the enabled one.
    levelOf(s, request.tacticsId);
    s.data<TacticsState>().enabled = request.tacticsId;
    return {request.tacticsId};
}

UpgradeTactics::Reply upgrade(Session& s, const UpgradeTactics& request) {
    int& level = levelOf(s, request.tacticsId);
    require(level < getTacticsMaxLevel(request.tacticsId), MAX_LEVEL_REACHED);
    // A tactic may not outgrow the role: at role level 20 it goes from 19 to 20 and then stops.
    require(level < s.role().level, NOT_ENOUGH_TEAM_LEVEL);
    // The row of the current level holds the price of leaving it: at level 3, row 3 pays for level
    // 4. It must therefore be read before the level goes up.
    const ItemTriple cost = firstCost(getTacticsLevelConsume(request.tacticsId, level)->consume);
    s.pay(cost);
    ++level;
    tellChanged(s, request.tacticsId);
    return {request.tacticsId, {cost}};
}

UnlockTacticsAchieve::Reply reach(Session& s, const UnlockTacticsAchieve& request) {
    TacticsState& state = s.data<TacticsState>();
    require(bool(getTacticsAchieveByID(request.achieveId)), PARAMETER_ERROR);
    require(std::ranges::find(state.achievements, request.achieveId) == state.achievements.end(), ALREADY_DONE);
    require(meetsTacticsAchieve(request.achieveId, state.levels), NOT_ENOUGH_TEAM_LEVEL);
    // Inserting at the upper bound keeps the list ascending, which the binary search in
    // settleVeteransTactics needs.
    state.achievements.insert(std::ranges::upper_bound(state.achievements, request.achieveId), request.achieveId);
    s.push<NotifyTacticsAchieve>({state.achievements});
    return {request.achieveId};
}

// Gives back what the levels cost.
RestoreTactics::Reply restore(Session& s, const RestoreTactics& request) {
    int& level = levelOf(s, request.tacticsId);
    require(level > 1, ALREADY_DONE);
    const ItemTriple price = getTacticsInfo(request.tacticsId).restore;
    s.pay(price);
    ItemTriples returned;
    // Adds up the rows that upgrade charged: from level 4, rows 1, 2 and 3. The unlock cost stays
    // spent, and the level must keep its old value until the loop is done.
    for (int step = 1; step < level; ++step) {
        addMerged(returned, firstCost(getTacticsLevelConsume(request.tacticsId, step)->consume));
    }
    s.grant(returned);
    level = 1;
    tellChanged(s, request.tacticsId);
    return {request.tacticsId, price, returned};
}

// Achievement 2 is met and waits; tactic 4 can be unlocked with the books.
void giveVeteranTactics(Session& s) {
    s.data<TacticsState>() = {.enabled = 1, .levels = {{1, 12}, {2, 10}, {3, 5}}, .achievements = {1}};
    s.grant(ItemTriple{ITEM_EXCHANGE, TACTICS_BOOK, 100});
}

// The sample player has taken what he met, and spent his books but half of what the next level of his tactic asks.
void settleVeteransTactics(Session& s) {
    TacticsState& state = s.data<TacticsState>();
    for (int id = 1; id <= getTacticsAchieveListCount(); ++id) {
        if (meetsTacticsAchieve(id, state.levels) && !std::ranges::binary_search(state.achievements, id)) {
            state.achievements.insert(std::ranges::upper_bound(state.achievements, id), id);
        }
    }
    const ItemTriple& next = firstCost(getTacticsLevelConsume(state.enabled, levelOf(s, state.enabled))->consume);
    // With 100 books held and 60 asked for the next level, 70 are paid and 30 stay. The floor of
    // zero covers an account that holds less than half the price.
    s.pay(ItemTriple{next.type, next.id, std::max<std::int64_t>(0, s.count(next.type, next.id) - next.amount / 2)});
}

}  // namespace

void addTacticsAnswers(Server& server) {
    // The free tactic starts at level 1, while enabled keeps its default 0 until the player
    // chooses one.
    server.onNewRole([](Session& s) { s.data<TacticsState>() = {.levels = {{FREE_TACTICS, 1}}}; });
    server.onVeteran(giveVeteranTactics);
    server.onPlainVeteran(settleVeteransTactics);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        login.tactics = blockOf(s.data<TacticsState>());
    });
    server.on<UnlockTactics>(unlock);
    server.on<EnabledTactics>(enable);
    server.on<UpgradeTactics>(upgrade);
    server.on<UnlockTacticsAchieve>(reach);
    server.on<RestoreTactics>(restore);
}

}  // namespace localserver
