/*
 * Builds a small square icon from stacked images: a cover, a frame, a picture and badges for
 * place, level and stars. The constructor makes the fixed layers once; the setters then swap
 * pictures, show badges and change the drawing order, so one icon can turn from a pet into a skill
 * and back. A pet's picture and frame colour come from its item, while skills and specialties get
 * the skill frame.
 */
#include "widgets/pet_icon.h"

#include <algorithm>

#include "base/item_type.h"
#include "base/log.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "routes/pet.h"
#include "tables/pets.h"
#include "widgets/skill_icon.h"

namespace {

constexpr int STARS_IN_ROW = 5;
constexpr double SIDE = 0.65 * ICON_SIDE;
constexpr Vec2 MIDDLE{SIDE / 2, SIDE / 2};
constexpr double BADGE_SIDE = 32;
constexpr double BADGE_INSET = 8;
constexpr int BADGE_ORDER = 15;

}  // namespace

Widget* createPetStar(int stars, double spacing, double scale) {
    auto* row = make<Widget>();
    const int count = std::min(stars, STARS_IN_ROW);
    for (int i = 1; i <= count; ++i) {
        // The metal rises in fives from the left: 7 stars give silver at places 1 and 2 (7 >= 1 +
        // 5, 7 >= 2 + 5) and copper at 3 to 5. From 15 on, all five are gold.
        const char* metal = stars >= i + 2 * STARS_IN_ROW ? "gold" : stars >= i + STARS_IN_ROW ? "silver" : "copper";
        auto* star = row->add<ImageView>(formatText("ui_main/common_item/star_%s.png", metal));
        star->setScale(scale);
        // A short row is centred in the room of five: 3 stars stand at 1, 2 and 3 spacings, while
        // 5 stars start at 0.
        star->setPosition(spacing * (i - 1 + (STARS_IN_ROW - count) / 2.0), 0);
    }
    return row;
}

PetIcon::PetIcon()
    : cover_(addImage("head_bg", ICON_COVER, SIDE, MIDDLE)),
      frame_(addImage("kuang", frameOfColor(2), SIDE, MIDDLE)),
      head_(addImage("head", {}, SIDE - 9, MIDDLE)),
      position_(addImage("pos", "ui_main/common_item/pos_major.png", BADGE_SIDE, {BADGE_INSET, SIDE - BADGE_INSET})),
      levelBadge_(
          addImage("level", "ui_main/common_item/petlvbg.png", BADGE_SIDE, {SIDE - BADGE_INSET, SIDE - BADGE_INSET})),
      level_(add<Text>("50", "bar")) {
    setName("icon");
    setContentSize(SIDE, SIDE);
    setAnchorPoint(0.5, 0.5);
    level_->setName("leveltext");
    level_->setMaxWidth(BADGE_SIDE - 4);
    level_->setPosition(levelBadge_->getPosition());
    // Hidden until setPos or setLevel has something to show; their order of 15 keeps them above
    // the skill frame's 10.
    for (const Weak<Node>& badge : std::initializer_list<Weak<Node>>{position_, levelBadge_, level_}) {
        badge->setVisible(false);
        badge->setLocalZOrder(BADGE_ORDER);
    }
}

ImageView* PetIcon::addImage(std::string name, std::string_view path, double side, Vec2 position) {
    auto* image = add<ImageView>(path);
    image->setName(std::move(name));
    // Without this the image would take its picture's own size, and the side set next would not
    // hold.
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(side, side);
    image->setPosition(position);
    return image;
}

void PetIcon::setPetID(int petId) {
    const auto pet = getPetDataByID(petId);
    if (!pet) format_log("warning: no pet %d for an icon", petId);
    const int itemId = pet ? pet->main.item_id : 0;
    setHead(GameItem::getIcon(ITEM_PET_ITEM, itemId));
    setIconColor(GameItem::getColor(ITEM_PET_ITEM, itemId));
}

void PetIcon::setSkillID(int skillId) {
    setHead(skillPicture(skillId));
    setSkillBorder();
}

void PetIcon::setSpecial(std::string_view icon) {
    setHead("images/skill/" + std::string(icon));
    setSkillBorder();
}

void PetIcon::setPos(int position) {
    position_->setImage(position == 1 ? "ui_main/common_item/pos_major.png" : "ui_main/common_item/pos_minor.png");
    position_->setVisible(true);
}

void PetIcon::setLevel(int level) {
    level_->setString(level);
    level_->setVisible(true);
    levelBadge_->setVisible(true);
}

void PetIcon::setHead(std::string_view path) { head_->setImage(path); }

// A quality frame has a ground of its own, so it lies under the picture.
void PetIcon::setIconColor(int color) {
    // Both orders are set again because setSkillBorder may have lifted the frame to 10, above the
    // picture.
    frame_->setImage(frameOfColor(color));
    head_->setLocalZOrder(1);
    frame_->setLocalZOrder(0);
}

void PetIcon::setSkillBorder() {
    frame_->setImage(SKILL_FRAME);
    frame_->setLocalZOrder(10);
}

void PetIcon::setStar(int stars) {
    constexpr double spacing = 14;
    // Drops the row of an earlier call, or the stars of both would lie over each other.
    removeChildByName("star");
    Widget* row = createPetStar(stars, spacing, 0.65);
    // Two spacings left of the middle puts the third of the five places on the icon's centre line.
    row->setPosition(MIDDLE.x - 2 * spacing, 7);
    addChild(row, BADGE_ORDER, "star");
}

void PetIcon::showClickTip(int petId, PetIconKind kind) {
    cover_->setSwallowTouches(false);
    const auto open = [=] {
        if (kind != PetIconKind::Pet) routes::pet::openPetSkill(petId, static_cast<int>(kind));
    };
    cover_->setCallback(open, feedback::none);
}
