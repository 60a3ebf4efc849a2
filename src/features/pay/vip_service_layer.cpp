/*
 * Shows a popup with the customer service contact from the player's base data, decorated with an
 * effect and looping sparkles. openVipService creates it, calls show and then runs the zoom;
 * updateVipService rewrites the contact if the popup is open.
 */
#include "features/pay/vip_service_layer.h"

#include "base/server_time.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "routes/pay.h"
#include "rules/seen_marks.h"
#include "ui/app_type.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"

namespace {

constexpr const char* REGISTRY_NAME = "pay_vip_service_csb";
constexpr const char* SEEN_MARK = "VIPServiceLayer";
constexpr int TIMELINE_FRAMES = 200;
constexpr int SPARKLE_FRAMES = 15;
constexpr double SPARKLE_RATE = 15, SPARKLE_CYCLE = 2.2;

struct Sparkle {
    Vec2 at;  // in the panel
    // A delay must not exceed SPARKLE_CYCLE, as the rest of the cycle is waited out after the
    // animation.
    double scale, delay;
};

constexpr std::array SPARKLES{Sparkle{{78, 300}, 0.8, 0.2},  Sparkle{{560, 318}, 0.5, 0.4},
                              Sparkle{{130, 92}, 1.2, 0.6},  Sparkle{{612, 200}, 0.7, 0.6},
                              Sparkle{{300, 330}, 1.0, 0.8}, Sparkle{{580, 64}, 0.9, 1.0}};

bool isReviewing() { return sdk::GetIOSDebug() || sdk::GetAndroidDebug(); }

}  // namespace

VIPServiceLayer::VIPServiceLayer() : Screen(common::res::pay_vip_service_csb, {.name = REGISTRY_NAME}) {
    closeOnTap("vip_close", feedback::none);
    if (isTVTypeApp()) panel_->setTouchEnabled(false);
}

VIPServiceLayer* VIPServiceLayer::find() { return getDialog<VIPServiceLayer>(REGISTRY_NAME); }

void VIPServiceLayer::show() {
    // Either platform's flag is enough to keep the popup from opening.
    if (isReviewing()) return;
    Screen::show();
    setActivityNew(SEEN_MARK, getServerTime());
    updateInfo();
    showVipEffect();
}

void VIPServiceLayer::updateInfo() { textAt("center.bg.text_vip")->setString(qxdata::Base().getVipServiceqq()); }

void VIPServiceLayer::initScale() {
    // Starts at 80% and grows to full size in 0.06 seconds.
    panel_->setScale(0.8);
    panel_->runAction(act::easeSineIn(act::scaleTo(0.06, 1)));
}

void VIPServiceLayer::showVipEffect() {
    GameEffect::SetEffect("effect_saoguang", panel_, 1);
    timeline()->play(0, TIMELINE_FRAMES, true);
    using namespace act;
    for (const Sparkle& sparkle : SPARKLES) {
        auto* star = panel_->add<Node>();
        star->setPosition(sparkle.at);
        star->setScale(sparkle.scale);
        // The two waits add up to 2.2 seconds for each star, so all loops are equally long and the
        // stars keep their offsets: a delay of 0.2 is followed by a wait of 2.0.
        star->runAction(repeatForever(
            sequence({delay(sparkle.delay), createAnimateByAttr("effect_vipxingxing", SPARKLE_FRAMES, SPARKLE_RATE),
                      delay(SPARKLE_CYCLE - sparkle.delay)})));
    }
}

void routes::pay::openVipService() {
    auto* popup = make<VIPServiceLayer>();
    popup->show();
    // show may return without opening the popup; it then has no parent and the zoom is skipped.
    if (popup->getParent()) popup->initScale();
}

void routes::pay::updateVipService() {
    if (auto* popup = VIPServiceLayer::find()) popup->updateInfo();
}
