/*
 * Puts wait panels and message boxes on the running scene and takes the tagged ones off again.
 * With no scene running, the openers do nothing. The wait panel and the reconnect tip are found by
 * their tags, while plain messages share tag 0 and close through their own button. Both kinds of
 * message come from openMessageBox, and the reconnect tip then changes the button into a retry.
 */
#include "ui/network_tips.h"

#include "engine/director.h"
#include "engine/node_timers.h"
#include "host/native_functions.h"
#include "net/login_state.h"
#include "routes/ui.h"
#include "ui/screen.h"

namespace {

// A reply that comes sooner shows nothing at all.
constexpr double SPINNER_DELAY = 1;
constexpr double STORE_WAIT_SECONDS = 3;

void openWaitPanel(double time, const std::string& name) {
    Scene* scene = director::runningScene();
    if (!scene || loginState().g_get_user_info_for_school_field) return;

    Screen* panel =
        createWidgetFromFile(scene, "ui_main/Tip/WaitLayer.csb", WAIT_PANEL_LAYER_TAG, WAIT_PANEL_LAYER_ORDER);
    panel->setName(name);
    Node* circle = panel->at("center.circle");
    circle->setVisible(false);
    // The panel is there at once; only its circle waits out the delay, turning unseen meanwhile.
    circle->runAction(act::sequence({act::delay(SPINNER_DELAY), act::show()}));
    circle->runAction(act::repeatForever(act::rotateBy(1, 360)));
    // Limits the wait: the panel goes after `time` seconds even if nobody else calls
    // closeWaitPanel.
    runFunctionAfeterDelay(routes::ui::closeWaitPanel, time);
}

Screen* openMessageBox(Scene* scene, int tag, int order, const std::string& keyOrText, std::function<void()> callback) {
    Screen* box = createWidgetFromFile(scene, "ui_main/Tip/ErrorMsg.csb", tag, order);
    box->textAt("center.msg")->setString(textOrKey(keyOrText));
    box->onTap("center.ok", [box, callback = std::move(callback)] {
        // Closing precedes the callback, since a retry may call showReConnectTip again, which
        // returns early while a tip is up.
        box->close();
        if (callback) callback();
    });
    return box;
}

void removeFromScene(int tag) {
    if (Scene* scene = director::runningScene()) scene->removeChildByTag(tag);
}

}  // namespace

void routes::ui::showWaitPanel(double time, int protocol_id) {
    openWaitPanel(time, "wait" + std::to_string(protocol_id));
}
void routes::ui::closeWaitPanel() { removeFromScene(WAIT_PANEL_LAYER_TAG); }

void showWaitPanelBuy() {
    if (NativeFunctions().isPhone()) openWaitPanel(STORE_WAIT_SECONDS, "wait");
}

void showTipMsg(const std::string& keyOrText, std::function<void()> callback) {
    if (Scene* scene = director::runningScene())
        openMessageBox(scene, 0, COMMON_LAYER_ORDER, keyOrText, std::move(callback));
}

void routes::ui::showReConnectTip(const std::string& keyOrText, std::function<void()> onRetry) {
    Scene* scene = director::runningScene();
    // A second call while the tip is up is dropped along with its onRetry; the first one's stays.
    if (!scene || scene->getChildByTag(RECONNECT_TIP_TAG)) return;
    Screen* tip = openMessageBox(scene, RECONNECT_TIP_TAG, RECONNECT_LAYER_ORDER, keyOrText, std::move(onRetry));
    Button* retry = tip->buttonAt("center.ok");
    retry->setString("");
    retry->setImages("ui_main/common_btn/retry.png", "ui_main/common_btn/retry.png");
}

void routes::ui::closeReConnectTip() { removeFromScene(RECONNECT_TIP_TAG); }
