#pragma once

namespace routes::war_god {

// Both do nothing while the war-god screen is closed.
void sync_local_client_data();
void update_layer_for_god();

}  // namespace routes::war_god
