/*
 * Answers the three war god routes with the shared pending helpers.
 */
#include "routes/pending.h"

#include "routes/war_god.h"

void routes::war_god::openWarGods() { pendingScreen(); }
void routes::war_god::sync_local_client_data() { pendingRoute(); }
void routes::war_god::update_layer_for_god() { pendingRoute(); }
