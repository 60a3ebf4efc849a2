/*
 * Answers the titles route by showing HonorLayer.
 */
#include "features/titles/honor_layer.h"
#include "routes/titles.h"

void routes::titles::openTitles() { HonorLayer::show(); }
