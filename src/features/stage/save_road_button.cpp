#include "features/stage/save_road_button.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/events.h"
#include "engine/director.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "routes/festival.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "widgets/celebrations.h"

namespace {

constexpr std::string_view PREVIEW_MARK = "diaochanjiangli";
constexpr double PROMPT_ROOM = 6;        // design points between the prompt and what it keeps clear of
constexpr double PLACE_STEP = 8;         // design points between the places that the prompt tries
constexpr double FIREWORKS_SCALE = 0.4;  // so that the seal's fireworks burst within the prompt's panel
const Vec2 SEAL_FLIGHT{-225, -112};      // towards the save-road button, where the prompt has none to fly to

// In world coordinates, `panel`'s box at its full size.
Rect fullBox(const Node& panel) {
    const Size size = panel.getContentSize();
    const Vec2 anchor = panel.getAnchorPoint();
    const Vec2 at = panel.getPosition();
    return panel.getParent()->toWorld().apply(
        Rect{at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height});
}

bool coversNone(const Rect& box, const std::vector<Rect>& kept, double room) {
    const Rect grown = box.inset(-room);
    return std::ranges::none_of(kept, [&grown](const Rect& each) { return grown.intersects(each); });
}

// The shortest move, in world points, that takes `box` inside `window` clear of `kept`; none where no place is.
std::optional<Vec2> moveClear(const Rect& box, const Rect& window, const std::vector<Rect>& kept, double points) {
    const double step = PLACE_STEP * points, room = PROMPT_ROOM * points;
    std::optional<Vec2> best;
    for (double y = window.y - box.y; y + box.top() <= window.top(); y += step) {
        for (double x = window.x - box.x; x + box.right() <= window.right(); x += step) {
            const Vec2 move{x, y};
            if (best && std::hypot(x, y) >= std::hypot(best->x, best->y)) continue;
            if (coversNone(Rect{box.x + x, box.y + y, box.width, box.height}, kept, room)) best = move;
        }
    }
    return best;
}

}  // namespace

SaveRoadButton::SaveRoadButton() : Button({}, "icon") {
    setName("jiushi");
    helper::EventDispatcher().addEventListener<SaveRoadChanged>(this, [this] { _updateData(); });
    _updateData();
}

void SaveRoadButton::_updateData() {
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
    const std::optional<Vec2> point =
        isFunctionOpen(FUNCTION_SAVE_ROAD) ? std::nullopt : std::optional(Vec2(size.width * 0.72, size.height * 0.84));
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
    button_->setTouchEnabled(false);
    at("center")->setScale(0);
    at("center")->runAction(act::scaleTo(0.1, 1));
    GameEffect::SetBoxEffect(icon_, 1.2, -1);
    addCommonLihuaEffect(icon_, FIREWORKS_SCALE);
    onTap("center.btn_ok", [this] { flyAway(); });
}

void JadeSealPrompt::standClearOf(const std::vector<Rect>& kept) {
    Widget& panel = *at("center");
    const double points = std::abs(panel.getParent()->toWorld().a);
    const Rect box = fullBox(panel);
    if (coversNone(box, kept, PROMPT_ROOM * points)) return;
    const Rect window = director::visibleRect().inset(PROMPT_ROOM * points);
    if (const std::optional<Vec2> move = moveClear(box, window, kept, points))
        panel.setPosition(panel.getPosition() + Vec2{move->x / points, move->y / points});
}

void JadeSealPrompt::flyAway() {
    constexpr double seconds = 1;
    at("center.btn_ok")->setVisible(false);
    at("center.img_tip")->setVisible(false);
    const Vec2 to = button_ ? icon_->getParent()->convertToNodeSpace(button_->worldBox().center())
                            : icon_->getPosition() + SEAL_FLIGHT;
    icon_->runAction(
        act::sequence({act::spawn({act::moveTo(seconds, to), act::scaleTo(seconds, 0.2), act::fadeOut(seconds)}),
                       act::call([this] { arrive(); })}));
}

void JadeSealPrompt::arrive() {
    GameSound::PlaySound("sound_fight_get_ball");
    if (button_) {
        button_->_updateData();
        button_->setTouchEnabled(true);
    }
    removeFromParent();
}
