/*
 * Keeps the adventure boards and changes them as events are played. A board is found either by its
 * type, which is its position in the stored list, or by its map id, which the node methods use.
 * `setQiYuData` replaces the whole list; the other setters then patch nodes, fragments and boosts
 * in place, so it has to run before the methods that take a type and dereference its board at
 * once. The open event panel is tracked beside the boards, and listeners are told of a new boost
 * and of a dropped panel.
 */
#include "player/modes/adventure.h"

#include "base/game_constants.h"
#include "base/server_time.h"
#include "player/teams.h"
#include "tables/adventure.h"

namespace {

// Position, from 1, of the number that `refreshRongLianState` adds to.
constexpr int MELTING_VALUE_PARAMETER = 2;
constexpr int MOST_PARAMETERS = 64;

// A state of its own, because `AdventureData` has the player's scope and these two answers must
// outlast a logout. Both start by asking.
struct Confirmations {
    bool furnace = true;
    bool vault = true;
};

// Grows a short list with zeros up to the wanted position: writing parameter 3 of a one-number
// list first makes it {n, 0, 0}. Growth stops at `MOST_PARAMETERS`, so a higher parameter must
// already be in the list.
std::int64_t& parameterOf(AdventureNodeRow& node, int parameter) {
    auto& numbers = node.event.numbers;
    if (std::ssize(numbers) < parameter && parameter <= MOST_PARAMETERS) numbers.resize(parameter);
    return *atPosition(numbers, parameter);
}

Found<AdventureBuff> buffOfType(AdventureMapRow& map, int type) {
    return findFirst(map.buffs.content, [type](const AdventureBuff& buff) { return buff.type == type; });
}

}  // namespace

AdventureData& qxdata::QiYu() { return state<AdventureData>(); }

void AdventureData::setQiYuData(std::vector<AdventureMapRow> maps) {
    for (AdventureMapRow& map : maps) map.team = heroesOfTheTables(map.team);
    maps_ = std::move(maps);
    // Reads the new list, so it has to follow the move. A board without a treasure map leaves
    // `remembered_` alone, which keeps the last map's fragments readable after that map has gone.
    const auto treasureHunt = getQiYuData(use_hp_qiyu_map);
    if (treasureHunt && treasureHunt->treasureMapId != 0)
        remembered_ = {treasureHunt->treasureMapId, treasureHunt->fragments};
}

// Map id 0 stands for no adventure, and one that ends at this very second no longer runs.
bool AdventureData::isRunning(int type) const {
    const auto map = atPosition(maps_, type);
    return map && map->mapId != 0 && map->endTime > getServerTime();
}

// Empty when no loss is recorded for the card, which differs from a recorded 0. The board of that
// type must exist.
std::optional<double> AdventureData::getQiYuUseHp(int type, int cardId) {
    const auto lost = lookup(getQiYuData(type)->lostHp, cardId);
    return lost ? std::optional(*lost) : std::nullopt;
}

Found<AdventureMapRow> AdventureData::mapWithId(int mapId) {
    return findFirst(maps_, [mapId](const AdventureMapRow& map) { return map.mapId == mapId; });
}

Found<AdventureNodeRow> AdventureData::getNodeInfo(int mapId, int nodeId) {
    const auto map = mapWithId(mapId);
    return map ? findFirst(map->nodes, [nodeId](const AdventureNodeRow& node) { return node.id == nodeId; }) : nullptr;
}

void AdventureData::setEventState(int mapId, int nodeId, AdventureNodeState state) {
    if (const auto node = getNodeInfo(mapId, nodeId)) node->state = state;
}

// Takes only the two lists from the notice; the rest of the node's event stays as it was.
void AdventureData::replaceEventState(int mapId, int nodeId, const AdventureEvent& notice) {
    const auto node = getNodeInfo(mapId, nodeId);
    if (!node) return;
    node->state = AdventureNodeState::Opened;
    node->event.numbers = notice.numbers;
    node->event.texts = notice.texts;
}

void AdventureData::setSingleEventState(int mapId, int nodeId, int parameter, std::int64_t state) {
    if (const auto node = getNodeInfo(mapId, nodeId)) parameterOf(*node, parameter) = state;
}

// A second parameter that is not there yet counts as 0 before the sum.
void AdventureData::refreshRongLianState(int mapId, int nodeId, std::int64_t added) {
    if (const auto node = getNodeInfo(mapId, nodeId)) parameterOf(*node, MELTING_VALUE_PARAMETER) += added;
}

// Flags and texts run in parallel, one of each per box, and a missing flag counts as not flagged.
// With rewards A, A, B and flags 1, 0, 0, asking for A gives 2.
int AdventureData::getIndexMiBaoKu(int mapId, int nodeId, const ItemTriple& item) {
    const auto node = getNodeInfo(mapId, nodeId);
    for (int box = 1; node && box <= std::ssize(node->event.texts); ++box) {
        const auto flag = atPosition(node->event.numbers, box);
        if (flag && *flag == 1) continue;  // two boxes may hold equal rewards, and each is flagged once
        const auto group = get_baseaward(node->event.texts[box - 1]);
        if (group && !group->rewards.empty() && group->rewards.front() == item) return box;
    }
    return 0;
}

std::optional<TreasureMapProgress> AdventureData::getCangBaoInfo(int mapId) {
    const auto map = mapWithId(mapId);
    return map ? std::optional(TreasureMapProgress{map->treasureMapId, map->fragments}) : std::nullopt;
}

// Boards whose treasure map is not in the argument keep their fragments. The remembered copy is
// written together with the board's so that the two agree.
void AdventureData::setCangBaoInfo(const std::map<int, std::string>& fragmentsByTreasureMap) {
    for (AdventureMapRow& map : maps_) {
        const auto fragments = lookup(fragmentsByTreasureMap, map.treasureMapId);
        if (fragments) remembered_.fragments = map.fragments = *fragments;
    }
}

void AdventureData::addBuff(int type, const AdventureBuff& buff) {
    if (buff.type == 0) return;
    // Stored ahead of the event, so that a listener that asks for `getLastBuff` gets this boost
    // and not the one before.
    lastBuff_ = buff;
    helper::EventDispatcher().dispatchEvent<AdventureBuffGained>();
    // Leaves before the board is dereferenced, so restoring HP needs no board of that type.
    if (buff.type == ADVENTURE_HP_RESTORE) return;
    AdventureMapRow& map = *getQiYuData(type);
    if (const auto held = buffOfType(map, buff.type)) {
        // One entry per type: a boost of 10 percent followed by one of 5 leaves a single entry of
        // 15.
        held->percent += buff.percent;
    } else {
        map.buffs.content.push_back(buff);
    }
}

double AdventureData::getTargetAddBuff(int type, int buffType) {
    const auto buff = buffOfType(*getQiYuData(type), buffType);
    return buff ? buff->percent : 0;
}

void AdventureData::setCurOpenPanel(AdventurePanelInfo panel) {
    panel_ = std::move(panel);
    panelOpen_ = true;
}

// Forgets the panel without raising an event, unlike `closeCurOpenlayer`.
void AdventureData::removeCurOpenPanel() {
    panel_ = {};
    panelOpen_ = false;
}

void AdventureData::closeCurOpenlayer() {
    // The flag falls before the event goes out, so a second call, even from a listener, raises
    // nothing. `panel_` is kept for the listeners to read.
    if (std::exchange(panelOpen_, false)) helper::EventDispatcher().dispatchEvent<AdventurePanelDropped>();
}

// A missing board, a missing node and a hidden node all count as gone.
void AdventureData::closePanelOfAnEventGone(int type) {
    const auto map = getQiYuData(type);
    const auto node =
        map ? findFirst(map->nodes, [this](const AdventureNodeRow& each) { return each.id == panel_.nodeId; })
            : nullptr;
    if (!node || node->state == AdventureNodeState::Hidden) closeCurOpenlayer();
}

void AdventureData::clearAllData() {
    scratch_ = {};
    // The panel still counts as open, but it now names node 0, so the next
    // `closePanelOfAnEventGone` drops it unless the board has a visible node of that id.
    panel_.nodeId = 0;
}

bool AdventureData::getRongLianNotice() const { return state<Confirmations>().furnace; }
void AdventureData::setRongLianNotice(bool asks) { state<Confirmations>().furnace = asks; }
bool AdventureData::getMiBaoKuNotice() const { return state<Confirmations>().vault; }
void AdventureData::setMiBaoKuNotice(bool asks) { state<Confirmations>().vault = asks; }
