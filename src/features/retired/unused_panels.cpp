#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "routes/activity.h"

// The activity panels whose class no running activity's type names and no page of the hub lists: each alone in a
// frame of the hub's size.
namespace {

constexpr int RETIRED_LEVEL_GIFTS = 7, SECOND_LOGIN_DAYS = 10;

Node* showPanel(RetiredStage& stage, const std::string& panelClass, int activityId) {
    auto* frame = make<View>("ui_main/Retired/PanelFrame");
    stage.spot().addChild(frame);
    frame->setPosition(-frame->getContentSize().width / 2, -frame->getContentSize().height / 2 - 20);
    if (Node* panel = routes::activity::makeUnusedPanel(panelClass, activityId)) frame->at("area")->addChild(panel);
    return nullptr;
}

}  // namespace

Node* openRetiredLevelGifts(RetiredStage& stage) { return showPanel(stage, "Activity7", RETIRED_LEVEL_GIFTS); }
Node* openSecondLoginDays(RetiredStage& stage) { return showPanel(stage, "Activity10", SECOND_LOGIN_DAYS); }
Node* openStagePage(RetiredStage& stage) { return showPanel(stage, "Activity3", 0); }
Node* openRedeemPage(RetiredStage& stage) { return showPanel(stage, "ActivityRedeem", 0); }
