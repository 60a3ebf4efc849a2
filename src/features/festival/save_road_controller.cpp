#include <algorithm>

#include "features/festival/save_road.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "routes/festival.h"
#include "routes/stage.h"
#include "widgets/item_gain_texts.h"

namespace {

struct RoadPosition {
    int chapter = 1;
    int node = 1;  // in its chapter, from 1
};

RoadPosition calChaptherAndLevel(int progress) {
    return {progress / SaveRoadChapter::STEPS + 1, progress % SaveRoadChapter::STEPS + 1};
}

// The player's data changes when the reply comes, whether or not the road is still open. The stage map's prompt that
// waits to hand the player his first jade seal is dropped: the road has been found and a seal spent on it, and the
// prompt would announce as gained the seal that this reply takes away.
void storeRedemption(const GetRedemptionRoadBonus::Reply& reply) {
    qxdata::Base().setRedemptionRoad(reply.progress);
    qxdata::Currency().addYuxi(-reply.spent);
    addPropNumber(reply.reward);
    qxdata::Base().setNeedShowJiushi(false);
}

}  // namespace

void SaveRoadController::init() {
    mRewards = &save_road_reward();
    aDatas = &save_road_data();
    firstSection_ =
        static_cast<int>(std::ranges::count(*aDatas, 1, [](const SaveRoadChapter& c) { return c.desc.section; }));
    const int progress = qxdata::Base().getRedemptionRoad();
    mDatas = save_road_data_Type(progress >= firstSectionEnd() ? 2 : 1);
    mCurChapter = calChaptherAndLevel(progress).chapter;
}

void SaveRoadController::show() {
    auto* shown = make<SaveRoadView>(*this);
    shown->controller().view = weak(shown);
    shown->show();
}

void SaveRoadController::sendShoufuMsg() {
    sendMessage(GetRedemptionRoadBonus{qxdata::Base().getRedemptionRoad() + 1},
                [self = view](const GetRedemptionRoadBonus::Reply& reply) {
                    storeRedemption(reply);
                    if (self) self->controller().OnRecvSaveRoad(reply);
                },
                {.onError =
                     [self = view] {
                         if (self) self->enableBtnShoufu();
                     },
                 .ownAnswer = true});
}

void SaveRoadController::OnRecvSaveRoad(const GetRedemptionRoadBonus::Reply& reply) {
    mCurChapter = calChaptherAndLevel(reply.progress).chapter;
    const RoadPosition redeemed = calChaptherAndLevel(reply.progress - 1);
    const auto chapter = mDatas.find(redeemed.chapter);
    const bool hasBigReward = chapter != mDatas.end() && chapter->second->data.at(redeemed.node - 1).bigIcon;
    const bool endsFirstSection = mCurChapter == firstSection_ + 1 && reply.progress == firstSectionEnd();
    const auto finish = [self = view, reward = reply.reward, endsFirstSection] {
        ShowAddText(reward.type, reward.id, reward.amount);
        if (!self) return;
        self->adjustChapter();
        self->enableBtnShoufu();
        if (endsFirstSection) self->closeView();
    };
    if (!hasBigReward) return view->updateUI(finish);
    view->updateUI([self = view, reward = reply.reward, finish] {
        if (self) self->showPop(reward, finish);
    });
}

void SaveRoadController::onClose() const {
    if (mParentBtn) routes::stage::updateJiushiBtns();
}

void routes::festival::openSaveRoad(bool fromButton) {
    SaveRoadController controller;
    controller.setParent(fromButton);
    controller.show();
}
