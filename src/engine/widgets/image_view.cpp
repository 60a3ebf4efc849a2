/*
 * Shows one picture in a box, scaled by fittedBox according to the chosen fit. The view follows
 * the picture's natural size until a resize from elsewhere reaches onResized, after which setImage
 * changes the picture and leaves the size alone.
 */
#include "engine/widgets/image_view.h"

#include <algorithm>

#include "engine/draw_list.h"

Rect fittedBox(const Picture& picture, const Rect& box, PictureFit fit) {
    // An empty picture size also ends here, before it would be a divisor below.
    if (!picture || fit == PictureFit::Stretch || picture.insets() != Insets() || picture.size().isEmpty()) return box;
    const double across = box.width / picture.size().width, up = box.height / picture.size().height;
    // A 100 by 100 picture in a 200 by 100 box has ratios 2 and 1: Contain takes 1 and fits whole,
    // Cover takes 2 and overhangs, which is why paint clips it.
    const Size size = picture.size() * (fit == PictureFit::Contain ? std::min(across, up) : std::max(across, up));
    return {box.center() - size.center(), size};
}

std::vector<std::string> pathsOf(std::initializer_list<Picture> pictures) {
    std::vector<std::string> paths;
    for (const Picture& picture : pictures) {
        if (picture) paths.push_back(picture.path());
    }
    return paths;
}

ImageView::ImageView(std::string_view path) {
    setAnchorPoint(0.5, 0.5);
    setImage(path);
}

void ImageView::setImage(std::string_view path) {
    picture_ = Picture(path);
    ignoreContentAdaptWithSize(takesNaturalSize_);
}

void ImageView::ignoreContentAdaptWithSize(bool takesNaturalSize) {
    if (takesNaturalSize && picture_) setContentSize(picture_.size());
    // Stored last, because onResized clears this flag when setting the size above leads to it.
    takesNaturalSize_ = takesNaturalSize;
}

std::optional<Backdrop> ImageView::ownBackdrop() const {
    return picture_ ? Widget::ownBackdrop().value_or(Backdrop::Art) : Widget::ownBackdrop();
}

void ImageView::onResized() {
    takesNaturalSize_ = false;
    Widget::onResized();
}

Rect ImageView::inkBox() const { return fittedBox(picture_, contentBox(), fit_).intersection(contentBox()); }

void ImageView::paint(DrawList& list) const {
    if (!picture_) return;
    if (fit_ == PictureFit::Cover) list.clipTo(contentBox());
    list.picture(picture_, fittedBox(picture_, contentBox(), fit_), {.flipX = flipX_, .flipY = flipY_});
}

Node* ImageView::cloneAlone() const { return make<ImageView>(*this); }
