#pragma once

#include "engine/widgets/widget.h"

enum class PetIconKind { Pet = 1, Skill, Specialty };

// Up to five stars from its origin on, centred on the room of five: copper, then silver, then gold from the left.
Widget* createPetStar(int stars, double spacing, double scale = 1);

// A pet, its skill or its specialty in a small square, anchored at its centre.
class PetIcon : public Widget {
public:
    PetIcon();

    void setPetID(int petId);
    void setSkillID(int skillId);
    void setSpecial(std::string_view icon);  // a file name with its extension
    void setPos(int position);               // in the line-up; 1 is the main pet
    void setLevel(int level);
    void setHead(std::string_view path);
    void setIconColor(int color);
    void setSkillBorder();
    void setStar(int stars);

    // A tap on a skill or a specialty opens the pet's skill screen.
    void showClickTip(int petId, PetIconKind kind);
    void showPressTip(int petId, PetIconKind kind) { showClickTip(petId, kind); }

private:
    ImageView* addImage(std::string name, std::string_view path, double side, Vec2 position);

    Weak<ImageView> cover_, frame_, head_, position_, levelBadge_;
    Weak<Text> level_;
};
