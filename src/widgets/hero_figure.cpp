/*
 * Makes hero figures, stands them in layout spots and builds the paths of card pictures. A figure
 * is chosen by resource name, and by look unless it is a fashion or custom one. Looks are capped
 * by what the card's figure offers.
 */
#include "widgets/hero_figure.h"

#include <algorithm>

#include "base/text.h"
#include "player/hero_looks.h"
#include "player/heroes/hero_info.h"
#include "tables/fashions.h"
#include "tables/heroes.h"

namespace {

constexpr const char* FIGURE_NAME = "figure";

Figure* createInLook(std::string_view name, int look) { return make<Figure>(name, look); }

// The male lead stands in for a hero that the table lacks.
const std::string& figureOfCard(int cardId) {
    // The lead's row must be in the table, as it is used without a further check.
    const auto card = card_xml_data(cardId);
    return (card ? card : card_xml_data(LEAD_MALE_CARD))->card_res;
}

// The id is padded to five digits after a 1: hero 42 in form 31 gives "images/card/100042/31.png".
std::string cardPicture(int heroId, int form) { return formatText("images/card/1%05d/%d.png", heroId, form); }

}  // namespace

Figure* createHeroArmature(const HeroInfo& hero) {
    return createInLook(getHeroFashion(hero.getID()), hero.getSurfaceState());
}

Figure* createHeroArmatureByInfo(int cardId, int stars, int fashionId) {
    const auto fashion = fashionId != 0 ? get_fashion_info(fashionId) : nullptr;
    // No fashion, or an unknown one, falls back to the card's figure in the look for its stars.
    if (!fashion) return createInLook(figureOfCard(cardId), HeroInfo::GetSurface(stars));
    return createCustomArmature(cardId == LEAD_FEMALE_CARD ? fashion->card_res_female : fashion->card_res_male);
}

Figure* createCustomArmature(std::string_view name) { return make<Figure>(name); }

Figure* showFigure(const Weak<Node>& spot, Figure* figure) {
    const Size room = spot->getContentSize();
    // A figure 600 high in a spot of 300 is scaled by 0.5. A spot without height leaves the scale
    // alone.
    if (room.height > 0) figure->setScale(room.height / figure->figureSize().height);
    figure->setPosition(room.width / 2, 0);
    // Must precede the adding, since both figures bear the same name.
    spot->removeChildByName(FIGURE_NAME);
    spot->addChild(figure, 0, FIGURE_NAME);
    return figure;
}

int getHeroUpgradeStateByInfo(int heroId, int wantedLook) {
    // Wanting look 4 of a figure with 3 gives 3.
    return std::min(wantedLook, Figure::lookCountOf(figureOfCard(heroId)));
}

int getHeroUpgradeState(const HeroInfo& hero) {
    return getHeroUpgradeStateByInfo(hero.getID(), hero.getSurfaceState());
}

std::string get_large_card_file_path(int heroId) { return cardPicture(heroId, 31); }
std::string get_small_card_file_path(int heroId) { return cardPicture(heroId, 32); }
std::string get_small_gray_card_file_path(int heroId) { return cardPicture(heroId, 33); }
std::string get_turn_card_file_path(int heroId) { return cardPicture(heroId, 34); }
