/*
 * Serves one player route by passing it on to pendingRoute.
 */
#include "routes/pending.h"

#include "routes/player.h"

void routes::player::init_xml_data_for_native() { pendingRoute(); }
