/*
 * Shows one picture as a node, centred on its anchor: setting a texture also sets the content
 * size, and painting fills that box, flipped as asked.
 */
#include "engine/sprite.h"

#include "engine/draw_list.h"

Sprite::Sprite(std::string_view path) {
    setAnchorPoint(0.5, 0.5);
    setTexture(path);
}

void Sprite::setTexture(std::string_view path) {
    picture_ = Picture(path);
    setContentSize(picture_.size());
}

std::vector<std::string> Sprite::shownPictures() const {
    if (!picture_) return {};
    return {picture_.path()};
}

void Sprite::paint(DrawList& list) const { list.picture(picture_, contentBox(), {.flipX = flipX_, .flipY = flipY_}); }

Node* Sprite::cloneAlone() const { return make<Sprite>(*this); }
