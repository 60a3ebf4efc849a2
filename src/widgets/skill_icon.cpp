#include "widgets/skill_icon.h"

#include "engine/audit.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "tables/skills.h"
#include "ui/app_type.h"

namespace {

// The unlock level is drawn in the default font at 24 points on an icon of 130, and so across most of the picture and
// within it on one line: on ours, at the same share of its side.
constexpr double LIMIT_FONT_SIZE = 24 * ICON_SIDE / 130;
constexpr Size LIMIT_AREA{400, 200};  // centred on the icon: room for the level on one line
constexpr int LIMIT_ORDER = 10;
// While the unlock level shows, the picture under it is dimmed, so that the level's white rim stands out from it.
constexpr Color UNDER_LIMIT_SHADE{110, 110, 110};

}  // namespace

std::string skillPicture(int skillId) {
    const auto skill = skill_xml_data(skillId);
    return skill ? "images/skill/" + skill->skill_image + ".png" : UNKNOWN_ITEM_ICON;
}

SkillIcon::SkillIcon()
    : cover_(addImage("cover", "ui_main/ui_skill_cover.png")),
      picture_(addImage("head", {}, 96)),
      frame_(addImage("kuang", SKILL_FRAME)) {
    frame_->setVisible(false);
}

void SkillIcon::setSkillId(int skillId) {
    picture_->setImage(skillPicture(skillId));
    frame_->setVisible(false);
}

void SkillIcon::setSkillData(const SkillTipData& skill) {
    skill_ = skill;
    picture_->setImage(skillPicture(skill.id));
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
        CardInfoTip::showSkill({.id = skill_.id, .level = skill_.level}, TipMode::Press, point);
    });
}

void SkillIcon::showLimitLevel(int level) {
    if (!limit_) {
        limit_ = add<Text>();
        limit_->setName("limit");
        limit_->setFontSize(LIMIT_FONT_SIZE);
        limit_->setTextAreaSize(LIMIT_AREA);
        limit_->setTextVerticalAlignment(VerticalAlign::Center);
        limit_->setPosition(getContentSize().center());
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
    picture_->setColor(colors::white);
}
