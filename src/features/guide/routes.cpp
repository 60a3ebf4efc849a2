#include "engine/director.h"
#include "features/guide/guide_manager.h"
#include "routes/guide.h"
#include "ui/layers.h"

void routes::guide::checkGuide() { guideManager().checkGuide(); }

void routes::guide::checkGuideOutsideCity() {
    Scene* scene = director::runningScene();
    if (!scene || !scene->getChildByTag(MAIN_CITY_LAYER_TAG)) guideManager().checkGuide();
}
