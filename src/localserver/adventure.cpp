/*
 * Builds boards of event nodes and answers the requests that walk them, in two slots per session:
 * the day's board and a treasure map's. A node goes from Hidden to Opened through move, and from
 * Opened to Finished through finishEvent, which pays the reward; a node is reachable once the one
 * before it is finished. Fights and smelting sit between those two steps and leave their results
 * in the node's event numbers, the board's losses or foughtNode, where finishEvent looks for them.
 * All of this lives in AdventureState, and pushState sends both slots to the client. The boards
 * must exist before they are read, so startDay runs ahead of pushes and veteran set-up.
 */
#include <algorithm>

#include "base/bitmap.h"
#include "base/number.h"
#include "localserver/adventure.h"
#include "localserver/bag.h"
#include "localserver/collections.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "protocol/adventure_blocks.h"
#include "protocol/bag.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "protocol/user_info.h"
#include "tables/adventure.h"
#include "tables/guidance.h"
#include "tables/items.h"

// The adventure: a board of events each day, and one for a treasure map while it lasts.
namespace localserver {
namespace {

using enum AdventureEventKind;

// KINDS is the number of slots in maps.rows; DAILY and TREASURE are the indices into it.
constexpr int KINDS = 2, DAILY = 0, TREASURE = 1;
// Held fragments are kept as a string of nine '0' and '1' characters, one per fragment, so this
// count and the string below must agree in length.
constexpr int FRAGMENTS = 9;
constexpr const char* NO_FRAGMENTS = "000000000";
constexpr Timestamp TREASURE_MAP_SECONDS = 2 * SECONDS_PER_DAY;
constexpr double HEALING = 50;
constexpr AdventureBuff TOTEM_BUFF{1, 10};
constexpr int FURNACE_FULL = 100;
constexpr int VETERANS_CELLS_TODAY = 4;
constexpr int FIRST_GUARD = 103001, FIRST_BANDIT = 103011, FIRST_CHALLENGER = 130001;

const AdventureConfig& config() { return adventureTables().qiyu_xml.qiyu_config; }

// Finds the slot that holds a board. An empty slot has mapId 0, so a request for board 0 is
// refused rather than matched to a slot with no treasure map in it.
int kindOf(Session& s, int mapId) {
    const auto& maps = s.read<AdventureState>().maps.rows;
    for (int kind = 0; kind < KINDS; ++kind) {
        if (maps[kind].mapId == mapId && mapId != 0) return kind;
    }
    refuse(PARAMETER_ERROR);
}

AdventureMapRow& mapOf(Session& s, int mapId) { return s.data<AdventureState>().maps.rows[kindOf(s, mapId)]; }

// The reference points into the board's own node list, so changes through it are kept in the
// session. It must not be held across a rebuild of that board, which replaces the list.
AdventureNodeRow& nodeOf(Session& s, int mapId, int nodeId) {
    auto& nodes = mapOf(s, mapId).nodes;
    const auto node = std::ranges::find(nodes, nodeId, &AdventureNodeRow::id);
    require(node != nodes.end(), PARAMETER_ERROR);
    return *node;
}

std::string text(int number) { return std::to_string(number); }

// Draws what an event will offer when the board is built, so the player's later requests work on
// fixed content. The meaning of the numbers and texts depends on the kind, and finishEvent reads
// them by the same positions.
AdventureEvent contentOf(Session& s, AdventureEventKind kind) {
    Random& random = s.random();
    AdventureEvent event{.type = static_cast<int>(kind), .id = 1};
    switch (kind) {
        case GoodFortune: {
            const int content = random.between(1, 3);
            event.numbers = {content};
            event.texts = {"hongyun_" + text(content)};
            break;
        }
        case HiddenFortune:
            event.numbers = {random.between(1, 2)}, event.texts = {"hongyun_" + text(random.between(1, 3))};
            break;
        case Fate: event.numbers = {random.between(1, 2)}; break;
        case Riddle: {
            const int question = random.between(1, 3);
            event.numbers = {question, question};  // the n-th riddle's right answer is its n-th
            break;
        }
        case UltimateTreasure: event.texts = {"baozang_1"}; break;
        case Exchange: {
            // Three different pools out of four: shuffling and cutting the list rules out
            // duplicates. The three zeros are the flags of trades not yet made, in the order of
            // the texts.
            std::vector<std::string> pools{"1", "2", "3", "4"};
            random.shuffle(pools);
            pools.resize(3);
            event.numbers = {0, 0, 0};
            event.texts = pools;
            break;
        }
        // The first number is the heat needed, the second the heat gathered so far, which smelt
        // raises.
        case Furnace: event.numbers = {FURNACE_FULL, 0}; break;
        case Vault: event.numbers = {0, 0, 0}, event.texts = {"mibaoku_1", "mibaoku_2", "mibaoku_3"}; break;
        case StrongChallenge: {
            // Gives one of 130001, 130002 and 130003. The bot's reward group is stored with the
            // event, so finishing needs no second look at the bot's row.
            const int bot = FIRST_CHALLENGER + random.between(0, 2);
            event.numbers = {bot, 2, random.between(1, 2)};
            event.texts = {getQiYuPVPBot(bot)->reward_group};
            break;
        }
        case TreasureGuard: event.numbers = {FIRST_GUARD + random.between(0, 2), 1}; break;
        case Bandit:
            event.numbers = {FIRST_BANDIT + random.between(0, 2), 1, random.between(1, 2), random.between(1, 2)};
            break;
        case Tombstone: event.numbers = {random.between(1, 2)}; break;
        default: break;
    }
    return event;
}

// The start cell is a plain reward, the fixed cells hold their events, and the other events are spread at random.
// The walk begins on the start, which is entered already, so its roads lie open.
AdventureMapRow buildMap(Session& s, int boardId, Timestamp endTime) {
    const AdventureBoard& board = config().boards.at(boardId);
    std::vector<AdventureEventKind> kinds;
    std::map<int, AdventureEventKind> fixed;
    // Takes the first pool of the board. An entry with a count of 3 and node_1 set to 5 puts one
    // event on cell 5 and leaves two to be spread at random.
    for (const auto& [name, entry] : board.qiyu_pool.begin()->second) {
        for (int count = 0; count < entry.count; ++count) {
            if (count == 0 && entry.node_1 != 0) {
                fixed[entry.node_1] = entry.type;
            } else {
                kinds.push_back(entry.type);
            }
        }
    }
    // The start shows a plain reward without drawing from the list, so one is taken out here to
    // keep the total in step with the pool.
    if (const auto plain = std::ranges::find(kinds, PlainReward); plain != kinds.end())
        kinds.erase(plain);  // the start's
    s.random().shuffle(kinds);
    AdventureMapRow map{.mapId = boardId, .endTime = endTime, .treasureMapId = board.info.cangbaotu_id};
    for (const auto& [id, cell] : board.node) {
        AdventureEventKind kind = PlainReward;
        if (const auto found = lookup(fixed, id)) {
            // A cell named by the pool keeps its event whatever the shuffle gave. Other cells draw
            // from the end of the list until it is empty, and then stay plain rewards.
            kind = *found;
        } else if (cell.pre_node != 0 && !kinds.empty()) {
            kind = kinds.back();
            kinds.pop_back();
        }
        // A cell with no predecessor is a start. Marking it Finished is what lets isPassable open
        // the cells behind it.
        const auto state = cell.pre_node == 0 ? AdventureNodeState::Finished : AdventureNodeState::Hidden;
        map.nodes.push_back({id, state, contentOf(s, kind)});
    }
    return map;
}

int todaysBoard(Session& s) {
    // Picks the list for the weekday: day 0 gives index 4 and day 3 gives index 0. If days are
    // counted from 1 January 1970, a Thursday, index 0 is Sunday.
    const auto& boards = config().day_qiyu.boards[static_cast<std::size_t>(floorModulo(s.today() + 4, 7))];
    // A weekday without boards falls back to the first board in the table, so there is one for the
    // day either way.
    return boards.empty() ? config().boards.begin()->first : boards[s.random().between(0, std::ssize(boards) - 1)];
}

// Also serves as the timer callback that ends a treasure map. The fragments in a map row are a
// copy for the client; the lasting ones are in state.fragments, so they are copied over before
// each send.
void pushState(Session& s) {
    AdventureState& state = s.data<AdventureState>();
    for (AdventureMapRow& map : state.maps.rows) {
        if (map.treasureMapId != 0)
            map.fragments = state.fragments.try_emplace(map.treasureMapId, NO_FRAGMENTS).first->second;
    }
    // Clears the slot once its time has come, including the exact second. If a newer map has
    // replaced the one a timer was set for, its end still lies ahead and it stays.
    if (state.maps.rows[TREASURE].mapId != 0 && state.maps.rows[TREASURE].endTime <= s.now())
        state.maps.rows[TREASURE] = {};
    s.push<AdventureInfoNotify>({state.maps.rows[DAILY], state.maps.rows[TREASURE]});
}

// A treasure map runs, or an event waits on a node.
bool isUnderWay(const AdventureState& state) {
    // A treasure map past its end still counts here until pushState clears the slot, so the push
    // that follows tells the client it is over.
    return state.maps.rows[TREASURE].mapId != 0 || std::ranges::any_of(state.maps.rows, [](const AdventureMapRow& map) {
               return std::ranges::any_of(
                   map.nodes, [](const AdventureNodeRow& node) { return node.state == AdventureNodeState::Opened; });
           });
}

// The player has gone past the start of today's board: the challenge hall tells him what is left of it.
bool walkedToday(const AdventureState& state) {
    const AdventureMapRow& today = state.maps.rows[DAILY];
    return std::ranges::any_of(today.nodes, [&today](const AdventureNodeRow& node) {
        // Start cells are Finished from the moment the board is built, so they are left out;
        // otherwise an untouched board would count as walked.
        return node.state == AdventureNodeState::Finished && get_gezi_position(today.mapId, node.id)->pre_node != 0;
    });
}

// Can be called as often as needed: once the day is stored, further calls on that day change
// nothing. A new board drops the blessings and losses kept in the old row.
void startDay(Session& s) {
    AdventureState& state = s.data<AdventureState>();
    if (state.day == s.today()) return;
    // The line-up sits in the row that is about to be replaced, so it is saved first and put back
    // to carry over to the new day.
    const LineUp team = state.maps.rows[DAILY].team;
    // The board ends where the next day begins, so for day 10 that is 11 * SECONDS_PER_DAY.
    state.maps.rows[DAILY] = buildMap(s, todaysBoard(s), (s.today() + 1) * SECONDS_PER_DAY);
    state.maps.rows[DAILY].team = team;
    state.day = s.today();
}

bool isPassable(const AdventureMapRow& map, const AdventureNodeRow& node) {
    const AdventureCell& cell = *get_gezi_position(map.mapId, node.id);
    if (cell.pre_node == 0) return true;
    const auto before = std::ranges::find(map.nodes, cell.pre_node, &AdventureNodeRow::id);
    // The cell before must be Finished; one that is merely Opened still blocks the way.
    return before != map.nodes.end() && before->state == AdventureNodeState::Finished;
}

// The strongest hero that the player named.
int insightHero(const std::vector<std::int64_t>& heroes) {
    int best = 0;
    std::int64_t power = -1;
    // The list alternates hero id and power, so {11, 500, 12, 900} picks 12 if both have offers.
    // An odd last entry is ignored, and on equal power the first hero stays. Starting from -1 lets
    // a hero with power 0 win; the result is 0 if no hero has offers.
    for (std::size_t i = 0; i + 1 < heroes.size(); i += 2) {
        if (heroes[i + 1] > power && get_jingjieganwu_cardlist(static_cast<int>(heroes[i]))) {
            best = static_cast<int>(heroes[i]);
            power = heroes[i + 1];
        }
    }
    return best;
}

// Opens a node and tells the client its event. A node already open may be entered again and sends
// its event again, while a finished one is refused.
void move(Session& s, const AdventureMove& request) {
    AdventureMapRow& map = mapOf(s, request.mapId);
    AdventureNodeRow& node = nodeOf(s, request.mapId, request.nodeId);
    require(node.state != AdventureNodeState::Finished && isPassable(map, node), CONDITION_NOT_MET);
    // An insight depends on the heroes named in the request, so its numbers are filled on entry,
    // not when the board is built. A request without a suitable hero is refused before the node
    // changes state.
    if (node.event.type == static_cast<int>(Insight)) {
        const int hero = insightHero(request.heroes);
        require(hero != 0, PARAMETER_ERROR);
        node.event.numbers = {hero, 1};
    }
    node.state = AdventureNodeState::Opened;
    s.push<AdventureEventNotice>(node.event);
}

ItemTriples groupRewards(std::string_view group) {
    const auto found = get_baseaward(group);
    return found ? found->rewards : ItemTriples{};
}

ItemTriples bagRewards(std::string_view bag) {
    ItemTriples items;
    if (const auto rows = tables::_cardbag(bag)) {
        for (const BagRow& row : *rows) items.push_back(row.item());
    }
    return items;
}

// Positions count from 1, and a list that is too short grows with zeros, so even a read may
// lengthen it. A reference obtained here can be left dangling by a later call that makes the list
// grow.
std::int64_t& parameter(AdventureNodeRow& node, std::size_t position) {
    if (node.event.numbers.size() < position) node.event.numbers.resize(position);
    return node.event.numbers[position - 1];
}

// A blessing lasts as long as its board, and one of a kind already held adds to it.
void keepBuff(AdventureMapRow& map, const AdventureBuff& buff) {
    auto& buffs = map.buffs.content;
    const auto held = std::ranges::find(buffs, buff.type, &AdventureBuff::type);
    if (held == buffs.end()) {
        buffs.push_back(buff);
    } else {
        // The percentages add up: two war totems of 10 give one blessing of 20, not two entries.
        held->percent += buff.percent;
    }
}

// A request without a choice reads as 0, which means the first trade for an exchange and becomes 1
// for fate.
int choice(const AdventureFinish& request) { return request.choices.empty() ? 0 : request.choices.front(); }

// The fragment found is one not yet held; the push goes before the reply.
void grantFragment(Session& s, const AdventureMapRow& map) {
    std::string& bits = s.data<AdventureState>().fragments.try_emplace(map.treasureMapId, NO_FRAGMENTS).first->second;
    std::vector<int> missing;
    for (int index = 0; index < FRAGMENTS; ++index) {
        if (!isBitSet(bits, index)) missing.push_back(index);
    }
    // With all nine held, no fragment is given and no push is sent; the tombstone's other reward
    // is still paid by finishEvent.
    if (missing.empty()) return;
    const int index = missing[s.random().between(0, std::ssize(missing) - 1)];
    setBitMapStatusByIndex(bits, index);
    // Keeps the last nine characters, so the stored string holds the fixed length whatever the
    // call above leaves in front.
    bits = bits.substr(bits.size() - FRAGMENTS);
    s.push<AdventureFragmentNotify>({{{map.treasureMapId, bits}}, index + 1});
}

// Makes one trade and returns true when all have been made. Trades count from 0 but flags from 1,
// so trade 2 uses position 3. Paying comes before the flag, so a refused payment leaves the trade
// open.
bool tradeEvent(Session& s, AdventureNodeRow& node, int trade, ItemTriples& goods) {
    require(trade >= 0 && trade < std::ssize(node.event.texts) && parameter(node, trade + 1) == 0, PARAMETER_ERROR);
    const auto pool = get_jiaoyi_pool(static_cast<int>(parseInteger(node.event.texts[trade]).value_or(0)));
    require(static_cast<bool>(pool), PARAMETER_ERROR);
    s.pay(pool->costs);
    goods = pool->goods;
    parameter(node, trade + 1) = 1;
    return std::ranges::count(node.event.numbers, 1) == std::ssize(node.event.texts);
}

// Opens a random closed box; the request has no say in which. The first is free, the second costs
// box_2_cash and the third box_3_cash, so the price follows how many are open, not which box it
// is.
ItemTriples openBox(Session& s, AdventureNodeRow& node, bool& done) {
    const int opened = static_cast<int>(std::ranges::count(node.event.numbers, 1));
    const auto vault = get_mibaoku(node.event.id);
    if (opened > 0 && vault) s.pay({ITEM_DIAMOND, 0, opened == 1 ? vault->box_2_cash : vault->box_3_cash});
    std::vector<int> closed;
    for (int box = 1; box <= std::ssize(node.event.texts); ++box) {
        if (parameter(node, box) != 1) closed.push_back(box);
    }
    require(!closed.empty(), CONDITION_NOT_MET);
    const int box = closed[s.random().between(0, std::ssize(closed) - 1)];
    parameter(node, box) = 1;
    // The list was made before this box was marked, so a size of 1 means the last one has just
    // been opened. The node then becomes Finished, and finishEvent refuses further openings before
    // any payment.
    done = closed.size() == 1;
    return groupRewards(node.event.texts[box - 1]);
}

// Uses up the mark that reportFight leaves, so one report serves one finish, and a mark left for
// another node does not count.
void requireWonFight(Session& s, const AdventureNodeRow& node) {
    require(s.data<AdventureState>().foughtNode == node.id, CONDITION_NOT_MET);
    s.data<AdventureState>().foughtNode = 0;
}

// Settles an open node: checks and payments come first, then the grant, then the new state, so a
// refusal leaves the node open. Vaults and exchanges clear done until their last box or trade, so
// the same node can be finished in several requests.
AdventureFinish::Reply finishEvent(Session& s, const AdventureFinish& request) {
    AdventureMapRow& map = mapOf(s, request.mapId);
    AdventureNodeRow& node = nodeOf(s, request.mapId, request.nodeId);
    require(node.state == AdventureNodeState::Opened, CONDITION_NOT_MET);
    AdventureFinish::Reply reply{.mapId = request.mapId, .nodeId = request.nodeId};
    bool done = true;
    switch (static_cast<AdventureEventKind>(node.event.type)) {
        case GoodFortune:
        case HiddenFortune:
        case UltimateTreasure: reply.rewards = groupRewards(node.event.texts.at(0)); break;
        case Fate: reply.rewards = groupRewards("mingyun_" + text(std::clamp(choice(request), 1, 2))); break;
        case Riddle:
            // A wrong answer brings no reward but still finishes the node, so there is one
            // attempt.
            if (choice(request) == parameter(node, 2)) reply.rewards = groupRewards("miti_1");
            break;
        case HealingSpring:
            // The healing takes effect at once and is not added to the board's blessings. A loss
            // of 72.5 becomes 22.5, of which the reply shows 22, and a loss of 30 becomes 0.
            reply.buff = {7, HEALING};
            for (auto& [hero, lost] : map.lostHp) {
                lost = std::max(0.0, lost - HEALING);
                reply.lostHp.push_back({hero, floorToInteger(lost)});
            }
            break;
        case WarTotem:
            reply.buff = {TOTEM_BUFF.type, TOTEM_BUFF.percent, map.endTime};
            keepBuff(map, reply.buff);
            break;
        case Exchange: done = tradeEvent(s, node, choice(request), reply.rewards); break;
        case Insight: {
            // The first number is the hero that move stored on entry.
            const auto offers = get_jingjieganwu_cardlist(static_cast<int>(parameter(node, 1)));
            const auto offer = offers ? atPosition(offers->offers, choice(request)) : nullptr;
            require(static_cast<bool>(offer), PARAMETER_ERROR);
            s.pay({ITEM_DIAMOND, 0, offer->price});
            reply.rewards = {offer->reward};
            break;
        }
        case Furnace:
            // Smelting does not finish the furnace by itself; this request does, once the gathered
            // heat has reached the needed amount.
            require(parameter(node, 2) >= parameter(node, 1), CONDITION_NOT_MET);
            reply.rewards = bagRewards(*get_ronglian_award(node.event.id));
            break;
        case Vault: reply.rewards = openBox(s, node, done); break;
        case StrongChallenge:
            requireWonFight(s, node);
            reply.rewards = groupRewards(node.event.texts.at(0));
            break;
        case TreasureGuard:
            requireWonFight(s, node);
            reply.rewards = bagRewards(get_baozangshouwei_info(node.event.id)->showBagFor(s.role().level));
            break;
        case Bandit:
            // Choice 2 buys the bandit off at a price picked by the third number, drawn when the
            // board was built. Other choices need a reported fight.
            if (choice(request) == 2) {
                s.pay(get_maozei_consume(static_cast<int>(parameter(node, 3)))->cost);
            } else {
                requireWonFight(s, node);
            }
            reply.rewards = groupRewards("maozei_1");
            break;
        case Tombstone:
            grantFragment(s, map);
            reply.rewards = groupRewards("mubei_1");
            break;
        default: reply.rewards = groupRewards("putong_1");
    }
    s.grant(reply.rewards);
    if (done) node.state = AdventureNodeState::Finished;
    return reply;
}

// Burns items to heat an open furnace. With fuel worth 5 each, 20 pieces add 100, which fills a
// cold furnace.
AdventureSmelt::Reply smelt(Session& s, const AdventureSmelt& request) {
    AdventureNodeRow& node = nodeOf(s, request.mapId, request.nodeId);
    require(node.event.type == static_cast<int>(Furnace) && node.state == AdventureNodeState::Opened,
            CONDITION_NOT_MET);
    const auto fuel = std::ranges::find_if(get_ronglian_item(), [&](const AdventureFurnaceItem& item) {
        return item.item_type == request.item.type && item.item_id == request.item.id;
    });
    // The amount must be above zero, since it multiplies both what is paid and the heat gained.
    require(fuel != get_ronglian_item().end() && request.item.amount > 0, PARAMETER_ERROR);
    s.pay(request.item);
    parameter(node, 2) += fuel->ronglian_value * request.item.amount;
    return {{request.item}};
}

AdventureFightStart::Reply startFight(Session& s, const AdventureFightStart& request) {
    AdventureNodeRow& node = nodeOf(s, request.mapId, request.nodeId);
    const int type = node.event.type;
    require(node.state == AdventureNodeState::Opened &&
                (type == static_cast<int>(StrongChallenge) || type == static_cast<int>(TreasureGuard) ||
                 type == static_cast<int>(Bandit)),
            CONDITION_NOT_MET);
    // The guard's panel names its challenge cost in energy; the client neither checks nor deducts it.
    if (type == static_cast<int>(TreasureGuard)) {
        if (const auto guard = get_baozangshouwei_info(node.event.id))
            s.pay(ItemTriple{ITEM_ENERGY, 0, guard->consume_item_num_1});
    }
    sendWarGod(s, request.warGodId);
    // The line-up is remembered on the board, from where startDay carries the daily one to the
    // next day.
    mapOf(s, request.mapId).team = request.team;
    // Clears an earlier mark, so this fight needs its own report before the node can be finished.
    s.data<AdventureState>().foughtNode = 0;
    return {request.mapId, request.nodeId};
}

// A report marks the node as fought; only a won battle goes on to finish it.
void reportFight(Session& s, const AdventureFightResult& request) {
    AdventureMapRow& map = mapOf(s, request.mapId);
    AdventureNodeRow& node = nodeOf(s, request.mapId, request.nodeId);
    if (node.event.type == static_cast<int>(TreasureGuard) && !request.enemyLosses.empty())
        parameter(node, 3) = request.enemyLosses.front();
    if (node.event.type == static_cast<int>(StrongChallenge)) {
        // Positions 1 to 3 hold the bot and its settings, so up to five losses go to positions 4
        // to 8. Losses of 30 and 0 land in positions 4 and 5.
        for (std::size_t slot = 0; slot < std::min<std::size_t>(request.enemyLosses.size(), 5); ++slot)
            parameter(node, slot + 4) = request.enemyLosses[slot];
    }
    // The report replaces the stored loss of the heroes it names and leaves the others as they
    // were. Limiting it to 0 to 100 keeps the values in the range that the healing spring counts
    // down from.
    for (const CardAmount& hero : request.ownLosses) map.lostHp[hero.cardId] = std::clamp<double>(hero.amount, 0, 100);
    s.data<AdventureState>().foughtNode = node.id;
}

AdventureExchangeFragments::Reply exchangeFragments(Session& s, const AdventureExchangeFragments& request) {
    const auto bits = lookup(s.data<AdventureState>().fragments, request.treasureMapId);
    // Counts the '1' characters, so all nine must be there: "011111111" has eight and is refused.
    // The set is emptied before the map is granted and can be collected anew.
    require(bits && std::ranges::count(*bits, '1') >= FRAGMENTS, CONDITION_NOT_MET);
    *bits = NO_FRAGMENTS;
    const ItemTriple map{ITEM_EXCHANGE, request.treasureMapId, 1};
    s.grant(map);
    return {{map}};
}

// Starts the board that belongs to the item used, replacing a treasure map still running. An item
// that no board names starts nothing.
void startTreasureMap(Session& s, const UseTreasureMap& request, SpentItem&) {
    for (const auto& [id, board] : config().boards) {
        if (board.info.cangbaotu_id != request.itemId) continue;
        s.data<AdventureState>().maps.rows[TREASURE] = buildMap(s, id, s.now() + TREASURE_MAP_SECONDS);
        s.later(static_cast<double>(TREASURE_MAP_SECONDS), pushState);  // the push that ends it
        return pushState(s);
    }
}

// The cells nearest the start, each entered after the one before it, stopping short of a tombstone: the walk of a
// player who has been out today.
void walkVeteransDay(Session& s) {
    startDay(s);
    AdventureMapRow& map = s.data<AdventureState>().maps.rows[DAILY];
    const auto& cells = *get_qiyu_node(map.mapId);
    std::vector<int> open;
    for (const auto& [id, cell] : cells) {
        if (cell.pre_node == 0) open.push_back(id);
    }
    int entered = 0;
    for (std::size_t next = 0; next < open.size() && entered < VETERANS_CELLS_TODAY; ++next) {
        AdventureNodeRow& node = nodeOf(s, map.mapId, open[next]);
        // Skipping before the followers are queued leaves the tombstone unfinished and keeps the
        // cells behind it out of the walk.
        if (node.event.type == static_cast<int>(Tombstone)) continue;
        if (node.state != AdventureNodeState::Finished) ++entered;
        // Finishing a cell here grants no rewards. The blessing of a totem is the one effect that
        // is kept.
        node.state = AdventureNodeState::Finished;
        if (node.event.type == static_cast<int>(WarTotem))
            keepBuff(map, {TOTEM_BUFF.type, TOTEM_BUFF.percent, map.endTime});
        for (const auto& [id, cell] : cells) {
            if (cell.pre_node == node.id) open.push_back(id);
        }
    }
    countVeteransDeed(s, TaskKind::PlayMode, FUNCTION_ADVENTURE, VETERANS_CELLS_TODAY);
}

void sampleFragments(Session& s) {
    // The fragments are stored under the treasure map of today's board, so that board has to be
    // built first.
    startDay(s);
    const int treasureMap = s.data<AdventureState>().maps.rows[DAILY].treasureMapId;
    s.data<AdventureState>().fragments[treasureMap] = "011111111";  // the next tombstone brings the ninth
}

}  // namespace

void addAdventureAnswers(Server& server) {
    server.onVeteran(sampleFragments);
    server.onPlainVeteran(walkVeteransDay);
    // The new board is built at once, while the push is scheduled separately with no delay.
    server.onDayChange([](Session& s) {
        startDay(s);
        s.later(0, pushState);
    });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) {
        // The day is started before the state is judged, so yesterday's steps do not count as
        // today's walk.
        startDay(s);
        const AdventureState& state = s.data<AdventureState>();
        if (isUnderWay(state) || walkedToday(state)) pushState(s);  // for the city's button, badges and hall
    });
    // An explicit request is answered with a push in any case, without the test used after
    // GetUserInfo.
    server.on<AdventureGetInfo>([](Session& s) {
        startDay(s);
        pushState(s);
    });
    server.on<AdventureMove>(move);
    server.on<AdventureFinish>(finishEvent);
    server.on<AdventureSmelt>(smelt);
    server.on<AdventureFightStart>(startFight);
    server.on<AdventureFightResult>(reportFight);
    server.on<AdventureExchangeFragments>(exchangeFragments);
    server.after<UseTreasureMap>(startTreasureMap);
}

}  // namespace localserver
