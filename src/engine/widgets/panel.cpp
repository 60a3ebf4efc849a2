#include "engine/widgets/panel.h"

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/widgets/image_view.h"

void Panel::setStyle(std::string_view panelStyle) {
    const PanelLook& look = theme().panel(panelStyle);
    picture_ = Picture(look.picture);
    color_ = look.color;
    halo_ = look.halo.empty() ? Picture() : Picture(look.halo);
    if (look.backdrop) setBackdrop(*look.backdrop);
}

std::vector<std::string> Panel::shownPictures() const { return pathsOf({picture_}); }

void Panel::paint(DrawList& list) const {
    // A shadow that falls a little below it, as from a light above the window.
    constexpr double haloOutset = 16, haloDrop = 5;  // points
    if (halo_) {
        const Rect round = contentBox().inset(-haloOutset);
        list.picture(halo_, {round.x, round.y - haloDrop, round.width, round.height});
    }
    if (color_.a > 0) list.fill(contentBox(), color_);
    if (picture_) list.picture(picture_, contentBox());
}

Cover::Cover(int opacity) : Panel(director::visibleSize()) {
    setName("cover");
    setTouchEnabled(true);
    color_ = colors::black.withAlpha(opacity);
}

void Cover::paint(DrawList& list) const {
    const Rect window = toWorld().inverse().apply(director::visibleRect());
    if (picture_) list.picture(picture_, fittedBox(picture_, window, PictureFit::Cover), {.sliced = false});
    if (color_.a > 0) list.fill(window, color_);
}

Node* Panel::cloneAlone() const { return make<Panel>(*this); }

Node* Cover::cloneAlone() const { return make<Cover>(*this); }
