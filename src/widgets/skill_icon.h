#pragma once

#include "widgets/card_info_tip.h"
#include "widgets/framed_icon.h"

inline constexpr const char* SKILL_FRAME = "ui_main/common_item/pet_skill_border.png";
inline constexpr double SKILL_ICON_SIDE = 130;  // the side of its cover

// An unknown skill gives the neutral picture.
std::string skillPicture(int skillId);

// One skill of a hero or a war god.
class SkillIcon : public SquareIcon {
public:
    SkillIcon();

    void setSkillId(int skillId);                  // only the picture, which can be greyed
    void setSkillData(const SkillTipData& skill);  // framed and ready for its tip; it stays in colour
    void setGray(bool grey);
    void HideCover();
    void setLevel(int level) { skill_.level = level; }  // for the tip
    void setClickFunc(WidgetCallback callback);         // also when the finger lifts elsewhere
    void showPressTip();
    void showClickTip();
    void showLimitLevel(int level = 0);
    void hideLimitLevel();

private:
    Weak<ImageView> cover_, picture_, frame_;
    Weak<Text> limit_;
    SkillTipData skill_;
};
