#pragma once

#include "engine/node.h"
#include "engine/picture.h"

// A picture, anchored at its centre. It fills its content box, nine-sliced when the picture has insets.
class Sprite : public Node {
public:
    explicit Sprite(std::string_view path = {});

    void setTexture(std::string_view path);  // and takes its natural size
    const Picture& getPicture() const { return picture_; }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    std::string_view kind() const override { return "Sprite"; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override {
        if (picture_) reader.picture(picture_.path());
    }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

private:
    Picture picture_;
    bool flipX_ = false;
    bool flipY_ = false;
};
