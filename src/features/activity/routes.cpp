/*
 * Connects the activity routes to the hub: the opening routes each make a new hub, choose its
 * entry and then show it, while the two update routes reach only a hub that is already open.
 */
#include "features/activity/activity_layer.h"
#include "features/activity/panel_factory.h"
#include "routes/activity.h"

namespace routes::activity {

namespace {

// A jump that names no entry asks for the level gifts.
constexpr int DEFAULT_ENTRY = 11;

// The entry is chosen before the hub is shown; the result is true on every call.
bool openAt(const EntryId& id) {
    auto* hub = make<ActivityLayer>();
    hub->_clickActivity(id);
    hub->show();
    return true;
}

}  // namespace

bool openActivity(int activityId) { return openAt(activityId == 0 ? DEFAULT_ENTRY : activityId); }
bool openActivityPage(const std::string& pageName) { return openAt(pageName); }

bool openDefaultActivity() {
    auto* hub = make<ActivityLayer>();
    hub->gotoDefalutActivity();
    hub->show();
    return true;
}

// An id of 0 means a page: "ActivityRedeem" becomes the page id "Redeem". The name must be at
// least as long as the prefix, since substr throws on a shorter one.
Node* makeUnusedPanel(const std::string& panelClass, int activityId) {
    return makePanel(panelClass, activityId == 0 ? EntryId{panelClass.substr(std::string_view("Activity").size())}
                                                 : EntryId{activityId});
}

void updateRedPoint() {
    if (auto* hub = ActivityLayer::find()) hub->updateRedPoint();
}

void BuySuccess() {
    if (auto* hub = ActivityLayer::find()) hub->BuySuccess();
}

}  // namespace routes::activity
