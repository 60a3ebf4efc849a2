/*
 * Draws one hero's card for the list from a copy of the hero taken at construction. Recruitment
 * decides much of it: a hero not yet recruited is grey, unless it is the lead, and has no level or
 * badge.
 */
#include "features/hero/roster/general_view.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "features/hero/growth/growth_common.h"
#include "player/heros.h"
#include "rules/badges/heroes.h"
#include "tables/heroes.h"
#include "ui/narrowed_name.h"
#include "widgets/hero_figure.h"

namespace {
constexpr double NAME_ROOM = 128;  // of the name band, clear of the card's border
}

int getStarLevel(const HeroInfo& hero) {
    return hero.isRecruited() ? hero.getStar() : card_xml_data(hero.getID())->init_star;
}

GeneralView::GeneralView(int heroId, WidgetCallback onTapped) : View("ui_main/General/GeneralView") {
    const HeroInfo hero = *qxdata::Heros().getHero(heroId);
    const bool isLead = heroId == qxdata::Heros().getMainID(), isGrey = !isLead && !hero.isRecruited();
    // The tutorial finds the picture by this name.
    ImageView* picture = imageAt("picture");
    // The lead has one name whatever the card id. Hero 12 is "hero_12", or "hero_12_gray" until
    // recruited.
    picture->setName(isLead ? "lead" : fmt::format("hero_{}{}", heroId, isGrey ? "_gray" : ""));
    picture->setImage(isGrey ? get_small_gray_card_file_path(heroId) : get_small_card_file_path(heroId));
    picture->setCallbackScroll(std::move(onTapped), feedback::none);

    imageAt("border")->setImage("ui_main/common_item/" + card_frame_xml_data(hero.getColor())->small_card_border +
                                ".png");
    imageAt("type")->setImage(professionMap(card_xml_data(heroId)->card_type));
    for (int star = 1; star <= MAX_HERO_STAR; ++star)
        at(fmt::format("star{}", star))->setVisible(star <= getStarLevel(hero));
    if (hero.isRecruited()) textAt("level")->setString(fmt::format("Lv {}", hero.getLevel()));
    showGradedName(*textAt("name"), hero, "+");
    narrowToFit(*textAt("name"), NAME_ROOM);
    showSouls(hero);
    at("glow")->setVisible(hero.isCanRecruited());
    if (hero.isRecruited()) showBadge(heroId);
}

void GeneralView::showSouls(const HeroInfo& hero) {
    // An empty need means there is no further star, so the bar is full and the text says so. With
    // 30 of 80 souls the bar stands at 37.5; with 90 of 80 it is held at 100, though the text
    // still reads 90/80.
    const auto needed = hero.getUpgradeNeedSoul();
    at<LoadingBar>("bar")->setPercent(needed ? std::min(100.0, 100.0 * hero.getSoul() / *needed) : 100);
    textAt("bar.soul")->setString(needed ? fmt::format("{}/{}", hero.getSoul(), *needed) : "Sao đã tối đa");
}

void GeneralView::showBadge(int heroId) {
    // One reason out of three is enough. The character check takes no hero, so it lights all
    // recruited cards together.
    if (!isHeroCanUpgrate(heroId) && !(isLeadCard(heroId) && isNeedFashionRed(heroId)) && !isNeedCharacterRed()) return;
    at("circle")->setVisible(true);
    at("circle")->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, 0.9), act::scaleTo(0.3, 0.7)})));
}
