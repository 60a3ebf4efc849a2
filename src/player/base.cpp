/*
 * Starts the player's record afresh from a profile block and picks the icon shown for the player.
 */
#include "player/base.h"

#include "tables/avatars.h"

BaseData& qxdata::Base() { return state<BaseData>(); }

void BaseData::init(const ProfileBlock& block) {
    *this = {};
    // Fills the profile area only; the others keep their defaults until their own init methods
    // run.
    initProfile(block);
}

int BaseData::getShownAvatarIcon() const {
    if (getAvatarIcon() != 0) return getAvatarIcon();
    const int leadsFace = HERO_AVATAR_ICONS + getLeadCardId();
    return avatar_icon_data_all().contains(leadsFace) ? leadsFace : DEFAULT_AVATAR_ICON;
}
