#pragma once

#include "engine/picture.h"
#include "engine/widgets/widget.h"

// How a picture meets a box of another shape. A nine-sliced one is always stretched.
enum class PictureFit { Contain, Stretch, Cover };
Rect fittedBox(const Picture& picture, const Rect& box, PictureFit fit = PictureFit::Contain);
std::vector<std::string> pathsOf(std::initializer_list<Picture> pictures);

// A picture, anchored at its centre. It takes each picture's natural size until it is given a size.
class ImageView : public Widget {
public:
    explicit ImageView(std::string_view path = {});

    void setImage(std::string_view path);
    const Picture& getPicture() const { return picture_; }
    void ignoreContentAdaptWithSize(bool takesNaturalSize);
    void setFit(PictureFit fit) { fit_ = fit; }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }

    std::string_view kind() const override { return "ImageView"; }
    unsigned classes() const override { return Widget::classes() | imageViewClass; }
    std::vector<std::string> shownPictures() const override { return pathsOf({picture_}); }
    void readLooks(LooksReader& reader) const override {
        if (picture_) reader.picture(picture_.path());
    }
    Rect inkBox() const override;

protected:
    Node* cloneAlone() const override;
    std::optional<Backdrop> ownBackdrop() const override;
    void onResized() override;
    void paint(DrawList& list) const override;

private:
    Picture picture_;
    PictureFit fit_ = PictureFit::Contain;
    bool takesNaturalSize_ = true, flipX_ = false, flipY_ = false;
};
