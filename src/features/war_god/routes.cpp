/*
 * Opens the war god screen, and redraws it only if it is open.
 */
#include "features/war_god/wushen_layer.h"
#include "routes/war_god.h"

void routes::war_god::openWarGods() { findOrOpenScreen<WuShenLayer>(); }

void routes::war_god::update_layer_for_god() {
    if (auto* screen = getDialog<WuShenLayer>()) screen->update_layer_for_god();
}
