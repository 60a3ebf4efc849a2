#include "features/activity/flower_lantern_layer.h"
#include "features/activity/fortune_cat_layer.h"
#include "features/activity/new_player_online_layer.h"
#include "routes/activity.h"

// The activity screens that stand beside the hub.
namespace routes::activity {

void openFortuneCat() { make<FortuneCatLayer>()->show(); }

bool openFlowerLantern() { return make<FlowerLanternLayer>()->show(); }

void openNewPlayerOnline() { make<NewPlayerOnlineLayer>()->Show(); }

}  // namespace routes::activity
