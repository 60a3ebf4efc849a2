#include "features/guide/guide_manager.h"
#include "routes/guide.h"

void routes::guide::checkGuide() { guideManager().checkGuide(); }
