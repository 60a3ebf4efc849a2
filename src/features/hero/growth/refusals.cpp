#include "base/item_type.h"
#include "engine/sound.h"
#include "net/reply_handlers.h"
#include "player/game_item.h"
#include "protocol/hero_growth.h"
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

// What runs short in an exchange is the universal fragment, not the hero's souls that it makes.
void onExchangeRefused(ResponseCode code) {
    if (code == NOT_ENOUGH_HEROSOUL)
        return helper::Dialog::ShowSingle("Không đủ " + GameItem::getName(ITEM_UNIVERSAL_SOUL, 0));
    if (!replyHandlers().handleRefusalWith(code)) helper::Dialog::ShowSingle(ErrorMsg(code));
}

}  // namespace

void registerHeroGrowthRefusals(ReplyHandlers& handlers) {
    for (const ResponseCode code :
         {CARD_SKILL1_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL2_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL,
          CARD_SKILL3_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL4_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL}) {
        handlers.onRefusedWith(code, onSkillAboveHeroLevel);
    }
    handlers.onRefused<ChangeVariableSoul>(onExchangeRefused);
}
