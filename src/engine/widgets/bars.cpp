/*
 * Draws a progress bar with a label, and a slider built on it that is set by touch. Both keep
 * their value as a percentage that goes through setPercent and share paintBar, which the slider
 * calls with a narrower track and follows with a knob instead of the label.
 */
#include "engine/widgets/bars.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "engine/draw_list.h"
#include "engine/widgets/image_view.h"

namespace {
constexpr double sliderTrackShare = 0.45;  // of the height; the knob takes all of it
}

LoadingBar::LoadingBar(std::string_view style) {
    setAnchorPoint(0.5, 0.5);
    label_.look = theme().text("bar");
    label_.align = TextAlign::Center;
    label_.wraps = false;
    setBackdrop(Backdrop::Art);
    setStyle(style);
}

void LoadingBar::setStyle(std::string_view barStyle) {
    const BarLook& look = theme().bar(barStyle);
    track_ = Picture(look.track);
    fill_ = Picture(look.fill);
    knob_ = Picture(look.knob);
    // A size already set survives a change of style.
    if (getContentSize().isEmpty()) setContentSize(look.size);
}

// Keeps the percentage within 0 to 100; NaN fails the comparison and becomes 0.
void LoadingBar::setPercent(double percent) { percent_ = percent > 0 ? std::min(percent, 100.0) : 0; }

void LoadingBar::setProgress(std::int64_t value, std::int64_t total) {
    setPercent(100 * safeDivide(value, total));
    setString(fmt::format("{}/{}", value, total));
}

void LoadingBar::setString(std::string_view text) {
    label_.runs = {{std::string(text)}};
    label_.layOut({getContentSize().width, 0});
}

void LoadingBar::onResized() {
    label_.layOut({getContentSize().width, 0});
    Widget::onResized();
}

std::optional<std::string> LoadingBar::shownText() const {
    return label_.text().empty() ? std::nullopt : std::optional(label_.text());
}

std::vector<std::string> LoadingBar::shownPictures() const { return pathsOf({track_, fill_, knob_}); }

void LoadingBar::paint(DrawList& list) const {
    paintBar(list, contentBox());
    label_.paint(list, contentBox(), Backdrop::Art);
}

void LoadingBar::paintBar(DrawList& list, const Rect& box) const {
    if (track_) list.picture(track_, box);
    const double share = percent_ / 100;
    if (!fill_ || share <= 0) return;
    // The part shown is in shares of the whole: 25 percent from the right gives x 0.75 and width
    // 0.25.
    const Rect shown = direction_ == Direction::FromBottom
                           ? Rect(0, 0, 1, share)
                           : Rect(direction_ == Direction::FromRight ? 1 - share : 0, 0, share, 1);
    list.picture(fill_, box, {.shown = shown});
}

Slider::Slider(std::string_view style) : LoadingBar(style) { setTouchEnabled(true); }

Rect Slider::travel() const {
    const auto [width, height] = getContentSize();
    // Half a height is left free at each end, so that the knob stays inside the box: 200 by 40
    // gives x 20, y 11, width 160, height 18.
    return {height / 2, height * (1 - sliderTrackShare) / 2, width - height, height * sliderTrackShare};
}

bool Slider::handleTouch(const Touch& touch) {
    if (!Widget::handleTouch(touch)) return false;
    if (touch.phase == TouchPhase::Cancelled) return true;
    const double before = getPercent();
    // Rounded to whole percents: in a box 200 by 40, a touch at x 100 gives 80 / 160, so 50. Past
    // either end setPercent clamps it, and further dragging there reports no change.
    setPercent(std::round(100 * safeDivide(convertToNodeSpace(touch.location).x - travel().x, travel().width)));
    if (getPercent() != before) onChanged_();
    return true;
}

void Slider::paint(DrawList& list) const {
    const Rect track = travel();
    const double side = getContentSize().height;
    list.pen.grey |= !isEnabled();
    paintBar(list, track);
    // This x is the knob's left edge; half a side further, its centre lies on the end of the fill
    // drawn from the left.
    if (knob_) list.picture(knob_, fittedBox(knob_, {track.width * getPercent() / 100, 0, side, side}));
}

Node* LoadingBar::cloneAlone() const { return make<LoadingBar>(*this); }

// Without its own override a slider would be cloned as a plain LoadingBar.
Node* Slider::cloneAlone() const { return make<Slider>(*this); }
