/*
 * Connects the summon routes to the screens, the preview and the recruit model. For
 * hasDrawWithoutCost, tokens that cover a ten draw of diamonds or amulets count as well as a free
 * single draw.
 */
#include "features/summon/amulet_result.h"
#include "features/summon/draw_preview.h"
#include "features/summon/summon_layer.h"
#include "player/collections.h"
#include "player/models/recruit_model.h"
#include "routes/summon.h"

void routes::summon::openSummon() { openScreen<SummonLayer>(); }

void routes::summon::showSoulBoxPreview() {
    DrawPreviewController controller;
    controller.show();
    controller.goToHunxiaMode();
}

bool routes::summon::hasDrawWithoutCost() {
    return isFreeOfGold() || isFreeOfYuanbao() || isHasYunbaoItemTen() || isFreeOfAmulet() || isHasAmuletItemTen();
}

void routes::summon::initRecruitModel() {
    RecruitModel().initData();
    RecruitModel().pullServerData();
}

void routes::summon::showGainedAmulet(const OwnedAmulet& amulet) {
    // Stored here because no draw reply did it, and before the screen opens, which expects that.
    qxdata::Amulet().setAmuletInfo(amulet);
    openScreen<ShowZHAmulet>(1, std::vector{amulet}, ShowZHAmulet::Form::Use);
}
