/*
 * Holds the drawing helpers and the back step that the fair arena's screens share. Heroes are
 * drawn with the star, level and colour of the fair attributes, whatever the player's own card
 * has.
 */
#include "features/fair_pvp/fair_views.h"

#include "player/modes/pvp.h"
#include "routes/challenge.h"
#include "routes/city.h"
#include "tables/matches.h"
#include "ui/ui_manager.h"
#include "widgets/icon_spots.h"

HeadIcon* showFairHero(const Weak<Node>& spot, int cardId) {
    const FairPvpAttributes& fair = get_fair_attr();
    return showHeroIcon(spot, {cardId, fair.card_star, fair.card_level, fair.card_color});
}

void showDigits(Node* point, int number, double scale) {
    constexpr const char* STRIP = "ui_main/common_txt/shuzi.png";
    point->removeAllChildren();
    auto* digits = point->add<DigitLabel>(std::to_string(number), STRIP, Size{30, 32}, '0');
    digits->setScale(scale);
    digits->setAnchorPoint(0.5, 0.5);
    digits->setPosition(point->getContentSize().width / 2, point->getContentSize().height / 2);
}

void setFairBackStep(std::function<void()> close) {
    if (!helper::UIManager::getLayer("CHALLENGE_LAYER")) return;
    routes::city::restartBackSteps([close = std::move(close)] {
        close();
        routes::challenge::showChallengByType(2);
        // Pushed after the hall is shown again, so that the next step back leads to the main city.
        routes::city::pushBackStep(routes::city::jumpToMainCity);
    });
}

LineUp storedFairTeam() { return fairLineUp(qxdata::FairPVP().getTeam()); }
