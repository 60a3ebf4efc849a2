/*
 * Rebuilds a row of star pictures each time its count is set, with the picture and star size
 * chosen by the kind given at construction. The count also sets the row's own size.
 */
#include "ui/star_list.h"

#include "engine/widgets/image_view.h"

namespace {

constexpr int MOST_STARS = 30;

struct StarLook {
    const char* picture;
    Size size;
};

StarLook lookOf(StarKind kind) {
    if (kind == StarKind::Equipment) return {"ui_main/team_17.png", {16, 18}};
    return kind == StarKind::Hero ? StarLook{"ui_main/star_01.png", {27, 27}}
                                  : StarLook{"ui_main/star.png", {22.6, 27}};
}

}  // namespace

StarList::StarList(StarKind kind, double gap, double starScale) : kind_(kind), gap_(gap), starScale_(starScale) {
    setName("stars");
    setAnchorPoint(0.5, 0.5);
}

void StarList::UpdateStarList(int stars) {
    stars = std::clamp(stars, 0, MOST_STARS);
    const auto [picture, size] = lookOf(kind_);
    removeAllChildren();
    // Three hero stars with a gap of 2 give 3 * 29 - 2 = 85. With no stars the sum is minus the
    // gap, hence the floor at zero.
    setContentSize(std::max(stars * (size.width + gap_) - gap_, 0.0), size.height);
    for (int i = 0; i < stars; ++i) {
        auto* star = add<ImageView>(picture);
        star->ignoreContentAdaptWithSize(false);
        star->setContentSize(size);
        // Spacing uses the unscaled size, so this scale changes neither the row's width nor the
        // stars' places.
        star->setScale(starScale_);
        star->setPosition(i * (size.width + gap_) + size.width / 2, size.height / 2);
    }
}

void StarList::Center() {
    if (getParent()) setPosition(getParent()->contentBox().center());
}
