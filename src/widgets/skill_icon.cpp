/*
 * Draws a skill's picture in a cover, with a frame, an unlock level over a dimmed picture, and a
 * tip on hold or tap. setSkillId only changes the picture and hides the frame, while setSkillData
 * also stores the record that the tips read and shows the frame. The frame's visibility doubles as
 * the state that setGray checks.
 */
#include "widgets/skill_icon.h"

#include "engine/audit.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "tables/skills.h"
#include "ui/app_type.h"

namespace {

// The picture and its frame stand inset in the cover, a little above its middle; each is placed by its bottom left.
constexpr Vec2 COVER_CORNER{0, -5}, PICTURE_CORNER{23, 20}, FRAME_CORNER{15, 12};
// Picture and frame share the centre (65, 62): 23 + 84 / 2 and 15 + 100 / 2 both give 65, 20 + 42
// and 12 + 50 both give 62. A new side therefore needs a new corner.
constexpr double PICTURE_SIDE = 84, FRAME_SIDE = 100;
constexpr double LIMIT_FONT_SIZE = 24;
constexpr Size LIMIT_AREA{400, 200};  // centred on the icon, wider than it: the words keep their own lines
constexpr Vec2 LIMIT_CENTRE{65, 65};
constexpr int LIMIT_ORDER = 10;
// While the unlock level shows, the picture under it is dimmed, so that the level's white rim stands out from it.
constexpr Color UNDER_LIMIT_SHADE{110, 110, 110};

ImageView* placeByCorner(ImageView* image, Vec2 corner) {
    // With the anchor at the bottom left, the position set next is that corner's, not the
    // middle's.
    image->setAnchorPoint(0, 0);
    image->setPosition(corner);
    return image;
}

}  // namespace

std::string skillPicture(int skillId) {
    const auto skill = skill_xml_data(skillId);
    return skill ? "images/skill/" + skill->skill_image + ".png" : UNKNOWN_ITEM_ICON;
}

SkillIcon::SkillIcon()
    : SquareIcon(SKILL_ICON_SIDE),
      cover_(placeByCorner(addImage("cover", "ui_main/ui_skill_cover.png", SKILL_ICON_SIDE), COVER_CORNER)),
      picture_(placeByCorner(addImage("head", {}, PICTURE_SIDE), PICTURE_CORNER)),
      frame_(placeByCorner(addImage("kuang", SKILL_FRAME, FRAME_SIDE), FRAME_CORNER)) {
    frame_->setVisible(false);
}

void SkillIcon::setSkillId(int skillId) {
    picture_->setImage(skillPicture(skillId));
    frame_->setVisible(false);
}

void SkillIcon::setSkillData(const SkillTipData& skill) {
    skill_ = skill;
    picture_->setImage(skillPicture(skill.id));
    // Clears an earlier grey here, since setGray does nothing once the frame is visible.
    picture_->setGrey(false);
    frame_->setVisible(true);
}

void SkillIcon::setGray(bool grey) {
    if (!frame_->isVisible()) picture_->setGrey(grey);
}

void SkillIcon::HideCover() { cover_->setOpacity(0); }
void SkillIcon::setClickFunc(WidgetCallback callback) { setCallbackTotal({}, {}, callback, callback); }

void SkillIcon::showPressTip() {
    if (isTVTypeApp()) return showClickTip();
    CardInfoTip::showWhileHeld(cover_,
                               [this](TipMode mode, Vec2 point) { CardInfoTip::showSkill(skill_, mode, point); });
}

void SkillIcon::showClickTip() {
    CardInfoTip::showOnTap(cover_, [this](TipMode, Vec2 point) {
        // Passes on the id and level only; the record's other fields stay at their defaults.
        CardInfoTip::showSkill({.id = skill_.id, .level = skill_.level}, TipMode::Press, point);
    });
}

void SkillIcon::showLimitLevel(int level) {
    // The text is made on the first call and reused later, since hideLimitLevel only hides it.
    if (!limit_) {
        limit_ = add<Text>();
        limit_->setName("limit");
        limit_->setFontSize(LIMIT_FONT_SIZE);
        limit_->setTextAreaSize(LIMIT_AREA);
        limit_->setTextVerticalAlignment(VerticalAlign::Center);
        limit_->setPosition(LIMIT_CENTRE);
        limit_->setLocalZOrder(LIMIT_ORDER);
    }
    limit_->setTextColor(colors::red);
    limit_->enableOutline(colors::white, 2);
    auditAsFixedRim(*limit_);
    limit_->setTextHorizontalAlignment(TextAlign::Center);
    limit_->setKey("icon_text_1", level);
    limit_->setVisible(true);
    picture_->setColor(UNDER_LIMIT_SHADE);
}

void SkillIcon::hideLimitLevel() {
    if (limit_) limit_->setVisible(false);
    // White is the neutral tint, so the picture gets its own colours back after the dimming.
    picture_->setColor(colors::white);
}
