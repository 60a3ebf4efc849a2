/*
 * Builds two dialogs with a hero's details over a shared base that fills the card, texts, stars
 * and common buttons. One shows the player's own hero, with souls, relations and talent; the other
 * takes stars and colour from `get_fair_attr` and adds a walking figure. The two route functions
 * at the end open them.
 */
#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "features/hero/growth/relation_layer.h"
#include "features/hero/roster/general_view.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "routes/hero.h"
#include "routes/skill_preview.h"
#include "tables/heroes.h"
#include "tables/matches.h"
#include "tables/talents.h"
#include "ui/game_color.h"
#include "ui/layout_paths.h"
#include "ui/star_list.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/large_card.h"

namespace {

// Given to the walking figure in place of the fair card's star.
constexpr int HIGHEST_CLOTH_STAR = 20;

// Shows the talent's value at its default star and colour, not at the hero's own. A description
// "Attack +" with a value of 12 reads "Attack +12%" if the talent counts in percent, else "Attack
// +12".
CustomSkillTip talentTip(const TalentRecord& talent) {
    const TalentMain& main = talent.main;
    const bool isPercent = main.talent_num_type == TALENT_PERCENT || main.type == 5 || main.type == 6;
    return {
        main.name,
        fmt::format("{}{}{}", main.desc, talent.valueAt(main.default_star, main.default_color), isPercent ? "%" : ""),
        textByKey("talent_text2"), GameColor::Red};
}

// What both detail views show of a hero.
class HeroDetailView : public Screen {
protected:
    HeroDetailView(std::string_view layout, std::string_view name, int heroId, int stars)
        : Screen(layout, {.name = name}), card_(at("card")->add<LagerGeneralView>(heroId)) {
        const CardMain& card = *card_xml_data(heroId);
        imageAt("Image_4_0")->setImage(professionMap(card.card_type));
        textAt("Text_4")->setString(card.quality);
        textAt("desc")->setString(card.card_des);
        starRow_->UpdateStarList(stars);
        closeOnTap("Button_2");
        // Closes this dialog before the soul sources open, while the battle show below leaves it
        // open.
        onTap("Button_3", [this, heroId] {
            close();
            routes::hero::openSoulSources(ITEM_HERO_SOUL, heroId);
        });
        onTap("Button_3_1", [heroId] { routes::skill_preview::openBattleShow(heroId); });
    }

    Weak<LagerGeneralView> card_;
    // Made by its initialiser, after the base has loaded the layout and before the constructor's
    // body sets the stars.
    Weak<StarList> starRow_ = at("stars")->add<StarList>(StarKind::Hero, 4, 0.9);
};

class SoulSourceView : public HeroDetailView {
public:
    explicit SoulSourceView(const HeroInfo hero)
        : HeroDetailView(common::res::soul_source_json_csb, "SoulSourceView", hero.getID(), getStarLevel(hero)) {
        const int id = hero.getID();
        starRow_->setPosition(card_->at("starBlackImage")->getPosition());
        textAt("Text_3")->setString(card_xml_data(id)->card_name + textByKey("grade_target_view_1"));
        showItemIcon(at("soul"), {ITEM_HERO_SOUL, id, 0});
        // A hero with no further star has an empty need, which is passed on as 0.
        at<LoadingBar>("LoadingBar_1")->setProgress(hero.getSoul(), hero.getUpgradeNeedSoul().value_or(0));
        textAt("Button_3_0.Text_1")
            ->setString(fmt::format("{}/{}", hero.GetActivedNum(), RelationConfig::GetRelationNum(id)));
        onTap("Button_3_0", [id] { openScreen<GeneralRelationLayer>(id); });
        // Without a talent record the talent widgets stay as the layout has them.
        if (const auto talent = HerosData::getTalentData(id)) showTalent(id, *talent);
    }

private:
    void showTalent(int heroId, const TalentRecord& talent) {
        textAt("talentname")->setString(talent.main.name);
        imageAt("talent")->setImage(fmt::format("images/Talent/{}.png", heroId));
        // Holds the tip by value, because the talent record belongs to the constructor's scope and
        // is gone by the time of a press.
        const auto showTip = [tip = talentTip(talent)](Widget* image) {
            CardInfoTip::showCustomSkill(TipMode::Press, image->worldBox().center(), tip);
        };
        at("talent")->setCallbackTotal(showTip, {}, CardInfoTip::close, CardInfoTip::close);
    }
};

class SoulSourceViewFairPvp : public HeroDetailView {
public:
    explicit SoulSourceViewFairPvp(int heroId)
        : HeroDetailView("ui_main/PropOrigin/SoulSourceViewFairPvp.csb", "SoulSourceViewFairPvp", heroId,
                         get_fair_attr().card_star) {
        // The returned step becomes the suffix of the name: 2 gives "+2", and 0 gives none.
        const int step = GameColor::FormatCardNameAll(textAt("Text_3"), get_fair_attr().card_color);
        textAt("Text_3")->setString(card_xml_data(heroId)->card_name + (step != 0 ? fmt::format("+{}", step) : ""));
        card_->setFairPvpMode();
        starRow_->setPosition(card_->at("starBlackImage")->getPosition());

        constexpr double SCALE = 0.5;
        Figure* figure = createHeroArmatureByInfo(heroId, HIGHEST_CLOTH_STAR);
        at("node_common")->addChild(figure, 1, "armature");
        figure->setScale(SCALE);
        figure->play("walk");
        // One leg: an instant scale turns the figure, as a negative horizontal scale mirrors it,
        // then it moves 230 in three seconds. The second leg undoes the first, so the loop does
        // not drift.
        const auto walk = [](int direction) {
            return act::sequence({act::scaleTo(0, direction * SCALE, SCALE), act::moveBy(3, {230.0 * direction, 0})});
        };
        figure->runAction(act::repeatForever(act::sequence({walk(1), walk(-1)})));
    }
};

}  // namespace

// The player's hero must exist here, as its record is passed on; the fair view needs only the id.
void routes::hero::openHeroDetail(int heroId) { openScreen<SoulSourceView>(*qxdata::Heros().getHero(heroId)); }
void routes::hero::openFairHeroDetail(int heroId) { openScreen<SoulSourceViewFairPvp>(heroId); }
