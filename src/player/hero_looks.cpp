/*
 * Turns hero, icon and border ids into picture names through the static tables, with the player's
 * owned fashions and sex also deciding a hero's figure.
 */
#include "player/hero_looks.h"

#include "base/item_type.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/stats/account_bonuses.h"
#include "tables/avatars.h"
#include "tables/fashions.h"
#include "tables/heroes.h"

namespace {

constexpr int DEFAULT_BORDER = 20001;

}  // namespace

std::string getHeroFashion(int heroId) {
    const CardMain& hero = *card_xml_data(heroId);
    for (const OwnedFashion& owned : qxdata::Base().getFashionInfo()) {
        const auto fashion = get_fashion_info(owned.id);
        // The first entry in list order that passes all three tests decides. A worn fashion that
        // has no table row or is not active is skipped, and the search goes on.
        if (owned.worn != heroId || !fashion || !getFashionActive(owned.id)) continue;
        return qxdata::Base().getIsMale() ? fashion->card_res_male : fashion->card_res_female;
    }
    return hero.card_res;
}

std::string get_player_avatar_icon_res(int iconId) {
    const auto icon = avatar_icon_data_for_key(iconId);
    if (icon && icon->isMonster()) return "images/ChapterIcon/" + icon->avatar_icon + ".png";
    return GameItem::getIcon(ITEM_HERO, icon ? icon->unlock_value : LEAD_MALE_CARD);
}

std::string get_player_avatar_border_res(int borderId) {
    const auto border = avatar_border_data_for_key(borderId == 0 ? DEFAULT_BORDER : borderId);
    return border ? border->border_img : "";
}
