/*
 * Opens the pass-kill screen afresh, closing one that is already open first, and hands refresh
 * requests on only while it exists.
 */
#include "features/pass_kill/pass_kill_layer.h"
#include "routes/pass_kill.h"

namespace routes::pass_kill {

bool openPassKill() {
    closeScreen<PassKillLayer>();
    openScreen<PassKillLayer>();
    return true;
}

void UpdatePassKillLayer() {
    if (PassKillLayer* screen = PassKillLayer::find()) screen->UpdatePassKillLayer(true);
}

}  // namespace routes::pass_kill
