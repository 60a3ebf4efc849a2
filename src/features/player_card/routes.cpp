/*
 * Opens the player card as a screen of its own, or builds one to hand out its getClonePlayerInfo
 * node.
 */
#include "features/player_card/check_info_layer.h"
#include "routes/player_card.h"

void routes::player_card::show(const PlayerKey& player, const std::string& mode) {
    openScreen<CheckInfoLayer>(player, mode);
}

Node* routes::player_card::embed(const PlayerKey& player, const std::string& mode) {
    return make<CheckInfoLayer>(player, mode)->getClonePlayerInfo();
}
