/*
 * Draws the save-road button in its open or its preview form, and runs the prompt that flies a
 * jade seal into it. Both forms come out of _updateData, which the constructor calls and each
 * SaveRoadChanged event repeats. The prompt turns the button's touch off when it is built, and
 * gives it back in arrive, after the button has been redrawn.
 */
#include "features/stage/save_road_button.h"

#include "base/events.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "routes/festival.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/stand_clear.h"
#include "widgets/celebrations.h"

namespace {

constexpr std::string_view PREVIEW_MARK = "diaochanjiangli";
constexpr double FIREWORKS_SCALE = 0.4;  // so that the seal's fireworks burst within the prompt's panel
const Vec2 SEAL_FLIGHT{-225, -112};      // towards the save-road button, where the prompt has none to fly to

}  // namespace

SaveRoadButton::SaveRoadButton() : Button({}, "icon") {
    setName("jiushi");
    helper::EventDispatcher().addEventListener<SaveRoadChanged>(this, [this] { _updateData(); });
    _updateData();
}

void SaveRoadButton::_updateData() {
    // The button goes once the count redeemed reaches the number of rewards: with 5 rewards it
    // hides at 5, not at 4.
    if (qxdata::Base().getRedemptionRoad() >= std::ssize(save_road_reward())) setVisible(false);
    if (isFunctionOpen(FUNCTION_SAVE_ROAD)) {
        setImages(sdk::GetIOSDebug() ? "ui_main/iosonly/jiushi.png" : "ui_main/common_btn/jiushizhilu.png");
        setCallback([] { routes::festival::openSaveRoad(true); }, feedback::click);
    } else {
        setImages("ui_main/common_btn/diaochanjiangli.png");
        setCallback([this] { showPreview(); }, feedback::click);
    }
    // The preview's picture is a disc in a wider box: its point sits on the disc's rim.
    const Size size = getContentSize();
    // For a preview picture 100 wide and 50 high the point is (72, 42). The open form passes no
    // point.
    const std::optional<Vec2> point =
        isFunctionOpen(FUNCTION_SAVE_ROAD) ? std::nullopt : std::optional(Vec2(size.width * 0.72, size.height * 0.84));
    // The circle needs at least one seal and a preview not yet opened; showPreview sets the mark
    // that ends it for good.
    GameEffect::ShowCircle(this, !qxdata::Base().checkSystemVisited(PREVIEW_MARK) && qxdata::Currency().getYuxi() >= 1,
                           point);
}

void SaveRoadButton::showPreview() {
    qxdata::Base().addSystemVisited(PREVIEW_MARK);
    GameEffect::RemoveCircle(this);
    openScreen<Screen>("ui_main/GameStage/DiaochanLayer", ScreenOptions{.name = "save_road_preview"})
        ->closeOnTap("center.btn_close");
}

JadeSealPrompt::JadeSealPrompt(Weak<SaveRoadButton> button)
    : View("ui_main/GameStage/YuxiLayer"), button_(std::move(button)) {
    // The button must not be pressed before the seal has reached it.
    button_->setTouchEnabled(false);
    at("center")->setScale(0);
    at("center")->runAction(act::scaleTo(0.1, 1));
    GameEffect::SetBoxEffect(icon_, 1.2, -1);
    addCommonLihuaEffect(icon_, FIREWORKS_SCALE);
    // The map still takes taps while it stands, so a notice that one brings, as a locked stage's, keeps off it.
    helper::CommonTip::keepRoomFor(*at("center"), true);
    onTap("center.btn_ok", [this] { flyAway(); });
}

void JadeSealPrompt::standClearOf(const std::vector<Rect>& kept) { ::standClearOf(*at("center"), kept); }

void JadeSealPrompt::flyAway() {
    constexpr double seconds = 1;
    // With the button hidden, a second tap cannot start another flight.
    at("center.btn_ok")->setVisible(false);
    at("center.img_tip")->setVisible(false);
    // The move runs in the coordinates of the icon's parent, so the button's world centre is
    // converted to them. Without a button the seal drifts by SEAL_FLIGHT, as from (300, 200) to
    // (75, 88).
    const Vec2 to = button_ ? icon_->getParent()->convertToNodeSpace(button_->worldBox().center())
                            : icon_->getPosition() + SEAL_FLIGHT;
    icon_->runAction(
        act::sequence({act::spawn({act::moveTo(seconds, to), act::scaleTo(seconds, 0.2), act::fadeOut(seconds)}),
                       act::call([this] { arrive(); })}));
}

void JadeSealPrompt::arrive() {
    GameSound::PlaySound("sound_fight_get_ball");
    // The button can go away during the flight, so it is tested again here.
    if (button_) {
        button_->_updateData();
        button_->setTouchEnabled(true);
    }
    // This comes last, since the prompt may be destroyed by it.
    removeFromParent();
}
