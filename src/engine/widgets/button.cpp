/*
 * Buttons and tick boxes are laid out when their look, text or size changes, and choose what to
 * draw from their state at paint time. A button's setters replace pictures, words or measures, and
 * those that affect the title fit it to the content size again. Painting picks one picture for the
 * current state, then draws the icon and title over it, so a change of state needs no layout. A
 * tick box instead takes its size from its mark and label.
 */
#include "engine/widgets/button.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/widgets/image_view.h"

namespace {

constexpr Color pressedTint{200, 200, 200};
constexpr double iconShare = 0.62;  // of the button's height
constexpr double iconGap = 4;
constexpr double labelGap = 8;

}  // namespace

// The title's single run must exist before anything else touches the title, since `setString`
// writes to `runs[0]`. Growing comes last because it needs the style's font, padding and size.
Button::Button(std::string_view title, std::string_view style) {
    setAnchorPoint(0.5, 0.5);
    setTouchEnabled(true);
    title_.runs = {{std::string(title)}};
    title_.align = TextAlign::Center;
    setStyle(style);
    growToFitTitle();
}

void Button::setStyle(std::string_view buttonStyle) {
    const ButtonLook& look = theme().button(buttonStyle);
    normal_ = Picture(look.normal);
    pressed_ = Picture(look.pressed);
    disabled_ = Picture(look.disabled);
    selected_ = Picture(look.selected);
    // Lets the next `setImage1` drop this style's pictures in turn.
    hasOwnPictures_ = false;
    title_.look = theme().text(look.text);
    chosenLook_ = theme().text(look.selectedText);
    padding_ = look.padding;
    captionBelow_ = look.captionBelow;
    captionDrop_ = look.captionDrop;
    captionOverhang_ = look.captionOverhang;
    if (normal_) setBackdrop(look.backdrop);
    // The look's own size wins over the normal picture's.
    if (getContentSize().isEmpty()) setContentSize(look.size.isEmpty() && normal_ ? normal_.size() : look.size);
    layOutTitle();
}

void Button::setString(std::string_view title) {
    title_.runs[0].text = title;
    layOutTitle();
}

void Button::setTitleFontSize(double size) {
    title_.look.size = size;
    layOutTitle();
}

void Button::setIcon(std::string_view path) {
    icon_ = Picture(path);
    layOutTitle();
}

// Only ever grows the button. A title 90 wide with padding 10 and no icon needs 90 + 2 * 10 = 110,
// so a width of 100 becomes 110 and one of 150 stays.
void Button::growToFitTitle() {
    if (captionBelow_ || getString().empty()) return;
    title_.layOut({});
    const Size size = getContentSize();
    setContentSize(std::max(size.width, title_.size().width + iconRoom() + 2 * padding_),
                   std::max(size.height, title_.size().height));
    // Replaces the unlimited layout made above for measuring with one held to the button's box.
    layOutTitle();
}

void Button::setImage1(std::string_view path) {
    // `std::exchange` returns the old flag, so only the first own picture clears the style's;
    // later calls leave the other states alone.
    if (!std::exchange(hasOwnPictures_, true)) pressed_ = disabled_ = selected_ = {};
    normal_ = Picture(path);
    if (normal_) setBackdrop(Backdrop::Art);
    if (getContentSize().isEmpty() && normal_) setContentSize(normal_.size());
}

void Button::setImage2(std::string_view path) {
    // Passing the normal picture through `setImage1` keeps it while the style's other states are
    // dropped.
    if (!hasOwnPictures_) setImage1(normal_ ? std::string(normal_.path()) : "");
    pressed_ = selected_ = Picture(path);
}

void Button::setImage3(std::string_view path) {
    if (!hasOwnPictures_) setImage1(normal_ ? std::string(normal_.path()) : "");
    disabled_ = Picture(path);
}

void Button::setImages(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    setImage1(normal);
    setImage2(pressed);
    setImage3(disabled);
}

// Unlighting turns touches on, whatever they were before.
void Button::setLight(bool on) {
    lit_ = on;
    setTouchEnabled(!on);
}

void Button::addFollowChild(Node* decoration, Vec2 offset) {
    addChild(decoration);
    // Placed once, from the size at this moment; a later resize does not move it.
    decoration->setPosition(getContentSize().center() + offset);
    followers_.emplace_back(decoration);
    setFramesEnabled(true);
}

void Button::onFrame(double seconds) {
    Widget::onFrame(seconds);
    for (const Weak<Node>& follower : followers_) {
        // Set anew on each frame, so a visibility given to the decoration elsewhere does not last.
        if (follower) follower->setVisible(!looksDisabled() || !disabled_);
    }
}

std::optional<std::string> Button::shownText() const {
    return getString().empty() ? std::nullopt : std::optional(getString());
}

std::vector<std::string> Button::shownPictures() const { return pathsOf({statePicture(), icon_}); }

void Button::readLooks(LooksReader& reader) const {
    for (const TextRun& run : title_.runs) {
        if (!run.text.empty()) reader.words(run.text);
    }
    for (const Picture* picture : {&statePicture(), &icon_}) {
        if (*picture) reader.picture(picture->path());
    }
}

// A disabled button still keeps the touch from the row or cover under it.
bool Button::handleTouch(const Touch& touch) { return Widget::handleTouch(touch) || !isEnabled(); }

void Button::onResized() {
    layOutTitle();
    Widget::onResized();
}

// At a height of 50 this is 50 * 0.62 + 4 = 35.
double Button::iconRoom() const { return icon_ ? getContentSize().height * iconShare + iconGap : 0; }

void Button::layOutTitle() {
    const Size size = getContentSize();
    const double width = captionBelow_ ? size.width + 2 * captionOverhang_ : size.width - 2 * padding_ - iconRoom();
    title_.wraps = !captionBelow_;
    title_.verticalAlign = captionBelow_ ? VerticalAlign::Bottom : VerticalAlign::Center;
    // `Caption` takes a side of 0 as no limit, so the width is kept at 1 or more. A button 200
    // wide and 50 high with padding 10 and an icon leaves 200 - 20 - 35 = 145.
    title_.layOut({std::max(width, 1.0), size.height * (normal_ ? 0.8 : 1)});
}

// The order decides: chosen beats disabled, which beats pressed. A chosen button without a
// selected picture falls through to the others.
const Picture& Button::statePicture() const {
    if (looksChosen() && selected_) return selected_;
    if (looksDisabled()) return disabled_ ? disabled_ : normal_;
    return (isPressed() || looksChosen()) && pressed_ ? pressed_ : normal_;
}

void Button::paint(DrawList& list) const {
    const bool isGreyed = looksDisabled() && !(looksChosen() && selected_);
    // The picture is greyed only when no disabled picture stands in for it; the title is greyed
    // below in both cases, hence the two steps around the drawing.
    list.pen.grey |= isGreyed && !disabled_;
    if (const Picture& picture = statePicture()) {
        const Color tint = isPressed() && !pressed_ ? pressedTint : colors::white;
        list.picture(picture, fittedBox(picture, contentBox()), {.tint = tint});
    }
    list.pen.grey |= isGreyed;
    paintTitle(list);
}

Rect Button::titleArea() const {
    Rect box = contentBox();
    // y grows upwards: the title rests one unit high and sinks by it when pressed.
    box.y += captionBelow_ ? -captionDrop_ : isPressed() ? 0 : 1;
    if (icon_) box.x += iconRoom() / 2;
    return box;
}

Rect Button::captionBox() const { return title_.boxIn(titleArea()); }

void Button::paintTitle(DrawList& list) const {
    Rect box = titleArea();
    if (icon_) {
        const double side = box.height * iconShare;
        // Icon and title are centred as one block. With width 200, title 85 and icon room 35, the
        // block is 120 wide: the icon starts at 40, and the title, shifted by half the icon room,
        // at 75.
        const double taken = getString().empty() ? side : title_.size().width + iconRoom();
        list.picture(icon_, fittedBox(icon_, {(box.width - taken) / 2, box.center().y - side / 2, side, side}));
    }
    if (!looksChosen()) return title_.paint(list, box, backdrop());
    // The copy keeps the lines and fitted size of the normal look, so choosing a button changes
    // its colours and weight but never reflows the title.
    Caption chosen = title_;
    chosen.look = chosenLook_;
    chosen.paint(list, box, backdrop());
}

CheckBox::CheckBox(std::string_view label, std::string_view style) {
    const ButtonLook& look = theme().button(style);
    box_ = Picture(look.normal);
    tick_ = Picture(look.selected);
    mark_ = look.size;
    label_.look = theme().text(look.text);
    setAnchorPoint(0.5, 0.5);
    setTouchEnabled(true);
    // Needs `mark_` and the label's look, so it comes last.
    setString(label);
}

void CheckBox::setString(std::string_view label) {
    label_.runs = {{std::string(label)}};
    label_.layOut({});
    // A mark 40 wide with a label of 100 gives 40 + 8 + 100 = 148; without a label, just 40.
    setContentSize(mark_.width + (label.empty() ? 0 : labelGap + label_.size().width), mark_.height);
}

std::vector<std::string> CheckBox::shownPictures() const { return pathsOf({box_, tick_}); }

void CheckBox::paint(DrawList& list) const {
    const Size size = getContentSize();
    // The mark scales with the box's height and keeps its proportions: one of 40 by 40 is drawn 60
    // wide at height 60.
    const Rect mark(0, 0, mark_.width * size.height / mark_.height, size.height);
    list.pen.grey |= !isEnabled() || !isBright();
    list.picture(box_, mark, {.tint = isPressed() ? pressedTint : colors::white});
    if (selected_) list.picture(tick_, mark);
    label_.paint(list, {mark.width + labelGap, 0, label_.size().width, size.height}, backdrop());
}

Node* Button::cloneAlone() const { return make<Button>(*this); }

Node* CheckBox::cloneAlone() const { return make<CheckBox>(*this); }
