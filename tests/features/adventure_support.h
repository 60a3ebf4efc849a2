#pragma once

#include "features/adventure/board_layer.h"
#include "host/device_store.h"
#include "localserver/adventure.h"
#include "net/send_message.h"
#include "player/modes/adventure.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "tables/adventure.h"
#include "widgets/reward_box.h"

// The daily board of the veteran, with the way opened to the node of an event.
class AdventureTest : public GameTest {
protected:
    AdventureTest() {
        deviceStore().setInteger("guide_qiyu_main", 1);
        game.login();
    }

    void openBoard() {
        game.jump(JUMP_TYPE_QIYUEVERYDAY);
        game.wait(0.5);
    }

    // Every node before the first of that kind is done on the server, and the board shows it so.
    int reach(AdventureEventKind kind, const std::function<void(AdventureEvent&)>& change = {}) {
        int found = 0;
        server.edit([&](localserver::Session& s) {
            AdventureMapRow& map = s.data<localserver::AdventureState>().maps.rows[0];
            const auto node = std::ranges::find(map.nodes, static_cast<int>(kind),
                                                [](const AdventureNodeRow& row) { return row.event.type; });
            ASSERT_NE(node, map.nodes.end());
            found = node->id;
            if (change) change(node->event);
            for (int before = get_gezi_position(map.mapId, found)->pre_node; before != 0;
                 before = get_gezi_position(map.mapId, before)->pre_node) {
                std::ranges::find(map.nodes, before, &AdventureNodeRow::id)->state = AdventureNodeState::Finished;
            }
        });
        sendMessage(AdventureGetInfo{});
        game.wait(0.5);
        return found;
    }

    // Taps the node and waits for its panel to pop open.
    void enter(int nodeId) {
        game.scrollTo("node_" + std::to_string(nodeId));
        game.tap("node_" + std::to_string(nodeId));
        game.wait(1.2);
    }

    Found<AdventureNodeRow> node(int nodeId) {
        return qxdata::QiYu().getNodeInfo(qxdata::QiYu().getTargetMap(DAILY_ADVENTURE).mapId, nodeId);
    }

    AdventureNodeState stateOf(int nodeId) { return node(nodeId)->state; }

    static bool rewardBoxOpen() { return getDialog<RanBoxLayer>() != nullptr; }

    AdventureNodeRow serverNode(int nodeId) {
        AdventureNodeRow copy;
        server.edit([&](localserver::Session& s) {
            const auto& nodes = s.data<localserver::AdventureState>().maps.rows[0].nodes;
            copy = *std::ranges::find(nodes, nodeId, &AdventureNodeRow::id);
        });
        return copy;
    }
};
