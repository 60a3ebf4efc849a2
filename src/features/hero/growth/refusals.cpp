#include "engine/sound.h"
#include "net/reply_handlers.h"
#include "ui/dialog.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

namespace {

// The skill buttons repeat while they are held, and one dialog and one sound are enough.
void onSkillAboveHeroLevel(ResponseCode code) {
    if (isLayerExist(QUICK_DIALG_TAG)) return;
    helper::Dialog::ShowSingle(ErrorMsg(code));
    sound::playEffect("sound_ui_return");
}

}  // namespace

void registerHeroGrowthRefusals(ReplyHandlers& handlers) {
    for (const ResponseCode code :
         {CARD_SKILL1_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL2_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL,
          CARD_SKILL3_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL4_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL}) {
        handlers.onRefusedWith(code, onSkillAboveHeroLevel);
    }
}
