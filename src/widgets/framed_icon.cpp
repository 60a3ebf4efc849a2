/*
 * Builds square icons out of layered pictures and optional parts. The constructor makes the cover,
 * the frame and the head, while stars, level, count, bar and selected mark come from their own
 * init or add methods. The setters pass over a part that is absent, so callers need not know which
 * ones an icon has. Stars and count share the bottom edge, so what changes the stars also places
 * the count again.
 */
#include "widgets/framed_icon.h"

#include <algorithm>

#include "engine/audit.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "tables/heroes.h"
#include "ui/game_color.h"
#include "ui/small_effects.h"
#include "widgets/celebrations.h"

namespace {

// Puts figures and the selected mark above the icon's pictures.
constexpr int LABEL_ORDER = 10;
constexpr int FIRST_COLOR = 2;
constexpr double PICTURE_SIDE = 92;
constexpr double STAR_SIDE = 28;
constexpr double STAR_STEP = 20;
constexpr Vec2 MIDDLE{ICON_SIDE / 2, ICON_SIDE / 2};

// Does nothing for a part that was never built.
void showPart(const Weak<Node>& part, bool shown) {
    if (part) part->setVisible(shown);
}

}  // namespace

// An unknown colour falls back to row 1 of the frame table, which must therefore exist.
std::string frameOfColor(int color) {
    const auto frame = card_frame_xml_data(color);
    return "images/HeadIcon/" + (frame ? frame : card_frame_xml_data(1))->face_frame + ".png";
}

SquareIcon::SquareIcon(double side) {
    setName("icon");
    setAnchorPoint(0, 0);
    setContentSize(side, side);
    setReadPicture(true);
}

void SquareIcon::setPressFunc(WidgetCallback callback) { setCallbackTotal(std::move(callback), {}, {}, {}); }
void SquareIcon::setClickFunc(WidgetCallback callback) { setCallback(std::move(callback), feedback::none); }

// With the adaptation to content off, the picture fills the given side instead of keeping its own
// size.
ImageView* SquareIcon::addImage(std::string name, std::string_view path, double side) {
    auto* image = add<ImageView>(path);
    image->setName(std::move(name));
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(side, side);
    image->setPosition(getContentSize().center());
    return image;
}

// An icon's figures. Greyed with their icon, their letters take a grey as light as the greyed picture under them, which
// their dark rim is lost on; drawn in a caller's colour, as the warning red of a count that falls short, they may melt
// into an item's picture of the same depth, as a blue gem's: then they stand on a dark ground of their own, as a
// prize's name does.
class IconFigures : public Text {
public:
    IconFigures() : Text("", "outlined") {}

    using Text::setString;
    // The ground is fitted to the drawn words, so new words need it laid again.
    void setString(std::string_view text) override {
        Text::setString(text);
        ground();
    }

    void setGreyed(bool greyed) override {
        Text::setGreyed(greyed);
        greyed_ = greyed;
        ground();
    }

    // White counts as no special colour: setting it takes the ground away again, unless the
    // figures are greyed.
    void setColour(Color colour) {
        setTextColor(colour);
        coloured_ = colour != colors::white;
        ground();
    }

private:
    void ground() { groundPrizeName(*this, greyed_ || coloured_); }

    bool greyed_ = false;
    bool coloured_ = false;
};

// The label is always an IconFigures, which the cast in `setCustomNumber` relies on. The anchor
// decides which way long figures grow: {1, 0} keeps the right end in place and extends them to the
// left.
Text* SquareIcon::addFigures(std::string name, Vec2 anchor, Vec2 position) {
    auto* label = make<IconFigures>();
    label->setFontSize(28);
    label->enableOutline(Color::rgb(0x1a0a04), 3);
    label->setMaxWidth(ICON_SIDE - 8);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, LABEL_ORDER, std::move(name));
    return label;
}

// Members are initialised in the order of their declaration, so cover, frame and head are added in
// that order and the head lies over the other two.
FramedIcon::FramedIcon()
    : cover_(addImage("head_bg", ICON_COVER)),
      frame_(addImage("kuang", frameOfColor(FIRST_COLOR))),
      head_(addImage("head", {}, PICTURE_SIDE)) {}

// A second call keeps the bar as it is. The new bar stays hidden until `showExpBar`, and it hangs
// below the icon's square.
void FramedIcon::_init_progress_bar() {
    if (bar_) return;
    bar_ = add<LoadingBar>();
    bar_->setName("LoadingBar");
    bar_->setContentSize(ICON_SIDE + 12, 24);
    bar_->setPosition(MIDDLE.x, -20);
    bar_->setPercent(50);
    bar_->setVisible(false);
}

void FramedIcon::_init_ui_level() {
    if (!level_) level_ = addFigures("level_node", {1, 1}, {ICON_SIDE - 6, ICON_SIDE - 2});
}

// The stars may have been built before the count, so its height is settled here as well as when
// the stars change.
void FramedIcon::_init_ui_num() {
    if (!count_) count_ = addFigures("count", {1, 0}, {ICON_SIDE - 5, 0});
    placeCount();
}

// Only the first call builds the strip. It then applies the number that `setStarNum` may have
// stored before there were any stars.
void FramedIcon::addStars(int most, std::string_view picture) {
    if (stars_) return;
    auto* strip = add<ImageView>("theme/shade");
    strip->ignoreContentAdaptWithSize(false);
    strip->setPosition(MIDDLE.x, STAR_SIDE / 2 - 1);
    stars_ = strip;
    stars_->setName("star_node");
    for (int i = 0; i < most; ++i) {
        auto* star = stars_->add<ImageView>(picture);
        star->ignoreContentAdaptWithSize(false);
        star->setContentSize(STAR_SIDE, STAR_SIDE);
    }
    setStarNum(starCount_);
}

void FramedIcon::addSelectedMark(std::string_view textKey) {
    selected_ = add<ImageView>("ui_main/common_item/tolm_common_god1.png");
    selected_->setName("selected");
    selected_->setPosition(MIDDLE - Vec2(0, 36));
    selected_->setLocalZOrder(LABEL_ORDER);
    auto* words = selected_->add<Text>(textByKey(textKey), "outlined");
    words->setFontSize(24);
    words->setMaxWidth(ICON_SIDE - 8);
    words->setTextColor(GameColor::Green);
    words->setPosition(selected_->getContentSize().center());
}

void FramedIcon::setHead(std::string_view path) { head_->setImage(path); }

// The stars close up so as to stay within the frame, on a dark strip that sets them off from gold armour.
void FramedIcon::setStarNum(int stars) {
    // Stored even when no strip exists yet, for `addStars` to use.
    starCount_ = stars;
    if (!stars_) return;
    // No more stars can show than were built, and a negative number shows none.
    const int shown = std::clamp(stars, 0, stars_->getChildrenCount());
    // Five stars keep the full step of 20, as 82 / 4 is 20.5, and make a strip 108 wide. Six close
    // up to 82 / 5 = 16.4 and fill exactly 110. The lower bound of 1 avoids a division by zero for
    // one star or none.
    const double step = std::min(STAR_STEP, (ICON_SIDE - STAR_SIDE) / std::max(shown - 1, 1));
    const Size strip = shown > 0 ? Size(step * (shown - 1) + STAR_SIDE, STAR_SIDE - 2) : Size();
    stars_->setContentSize(strip);
    int index = 0;
    // Each star gets a place, but those past the number shown are hidden, so they can come back
    // when the number rises.
    for (Node* star : stars_->children()) {
        star->setVisible(index < shown);
        star->setPosition(STAR_SIDE / 2 + step * index++, strip.height / 2);
    }
    placeCount();
}

// The count rises to 20 while a visible strip holds at least one star, and otherwise sits at 1,
// near the bottom edge.
void FramedIcon::placeCount() {
    if (count_) count_->setPositionY(stars_ && stars_->isVisible() && starCount_ > 0 ? STAR_STEP : 1);
}

void FramedIcon::setStarColor(Color color) {
    if (!stars_) return;
    for (Node* star : stars_->children()) star->setColor(color);
}

void FramedIcon::setLevel(int level) {
    if (level_) level_->setString(level);
}

void FramedIcon::setNumber(std::int64_t count) {
    if (count_) count_->setString("x" + std::to_string(count));
}

// The colour is set on each call, so leaving it out returns the figures to white.
void FramedIcon::setCustomNumber(std::string_view text, Color color) {
    if (!count_) return;
    count_->setString(text);
    static_cast<IconFigures&>(*count_).setColour(color);  // as `addFigures` made it
    auditAsFixedColour(*count_);  // the caller's, as the warning red of a count that falls short
}

void FramedIcon::setPercent(double percent) {
    if (bar_) bar_->setPercent(percent);
}

// Without a bar nothing runs, and `done` is not called either.
void FramedIcon::runBarAction(double from, double to, double seconds, std::function<void()> done) {
    if (bar_) excuteBarAction(bar_, from, to, seconds, std::move(done));
}

void FramedIcon::showColor(bool shown) { frame_->setVisible(shown); }
void FramedIcon::showExpBar(bool shown) { showPart(bar_, shown); }
void FramedIcon::showLevel(bool shown) { showPart(level_, shown); }
void FramedIcon::showNumber(bool shown) { showPart(count_, shown); }
void FramedIcon::showSelected(bool shown) { showPart(selected_, shown); }

// The visibility must change first, because `placeCount` reads it.
void FramedIcon::showStar(bool shown) {
    showPart(stars_, shown);
    placeCount();
}
