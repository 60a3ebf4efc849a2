#include "features/hero/growth/growth_common.h"

#include "base/bitmap.h"
#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/readable.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "widgets/hero_figure.h"
#include "widgets/quality_color.h"

MainAttrs currentAttrs(const HeroInfo& hero) {
    return {static_cast<double>(hero.getAttack()), static_cast<double>(hero.getDef()),
            static_cast<double>(hero.getHP()), static_cast<double>(hero.getCri())};
}

int soulTypeOf(int heroId) { return heroId == qxdata::Heros().getMainID() ? ITEM_LEAD_SOUL : ITEM_HERO_SOUL; }
void openSoulSourcesOf(int heroId) { routes::hero::openSoulSources(soulTypeOf(heroId), heroId); }

Figure* standHeroOn(Node& spot, const HeroInfo& hero, double scale) {
    Figure* figure = createHeroArmature(hero);
    figure->setScale(scale);
    spot.removeAllChildren();
    spot.addChild(figure, 0, "armature");
    return figure;
}

void walkHeroOn(Node& spot, const HeroInfo& hero, double length, double seconds) {
    constexpr double scale = 0.38;
    Figure* figure = standHeroOn(spot, hero, scale);
    const auto walk = [&](int way) {
        return act::sequence({act::scaleTo(0, way * scale, scale), act::moveBy(seconds, {way * length, 0})});
    };
    figure->play("walk");
    figure->runAction(act::repeatForever(act::sequence({walk(1), walk(-1)})));
    walksAcross(*figure, 0, length);  // the rest of his scene is free for what stands over it
    letNoticesOver(*figure);          // the gains of his growth rise over him, and over the scene he walks in
}

void showKindMark(ImageView& mark, int heroId) {
    const int kind = HeroConfig::GetCardType(heroId);
    mark.setVisible(kind >= HERO_KIND_ATTACK && kind <= HERO_KIND_SUPPORT);
    if (mark.isVisible()) mark.setImage(formatText("ui_main/UpgradeMain/kind_%d.png", kind));
}

void showGradedName(Text& label, const HeroInfo& hero, std::string_view joint) {
    const int step = GameColor::FormatCardName(hero.getID(), &label);
    label.setString(step > 0 ? hero.getName() + std::string(joint) + std::to_string(step) : hero.getName());
}

void floatAttrGain(int code, double gain) {
    GameNotice::ShowTextGet(GameText::GetAttrName(code).label + " +" + numberText(gain));
}

void pulseOpacity(Node& node, int lowest) {
    node.runAction(act::repeatForever(act::sequence({act::fadeTo(1, lowest), act::fadeIn(1)})));
}

bool isMysteryActive(const HeroInfo& hero, int index) { return isBitSet(hero.getMysteryStatusBitmap(), index); }

std::string mysteryImage(const NormalMystery& mystery) { return "images/Mystery/" + mystery.image; }

std::string finalMysteryText(std::string_view key, const HeroInfo& hero) {
    const int gained = hero.getMysteryFinalLevel() - 1;
    return textByKey(key, textByKey("mystery_final_type" + std::to_string(hero.getMysteryFinalType())),
                     textByKey("num" + std::to_string(gained / MYSTERY_LEVELS_PER_STEP)),
                     gained % MYSTERY_LEVELS_PER_STEP + 1);
}

std::string finalMysteryLockText(const HeroInfo& hero) {
    const Record<HeroMystery> mysteries = getHeroMysteryData(hero.getID());
    return mysteries ? textByKey("mystery_text4", atPosition(mysteries->normal, FINAL_MYSTERY_BIT - 1)->name)
                     : "Sắp mở";
}

void enterFinalMystery(const HeroInfo& hero) {
    if (isMysteryActive(hero, FINAL_MYSTERY_BIT)) {
        routes::hero_extras::openFinalMystery(hero.getID(), FinalMysteryMode::Normal);
    } else if (isMysteryActive(hero, FINAL_MYSTERY_BIT - 1)) {
        routes::hero_extras::openFinalMystery(hero.getID(), FinalMysteryMode::Choose);
    } else {
        GameNotice::ShowTextNotice(finalMysteryLockText(hero));
    }
}
