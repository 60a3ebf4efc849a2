/*
 * Three preview screens for one hero: its attacks in battle, its weapon now and at the next state,
 * and its looks side by side. They share a base that copies the hero's data, finds the field where
 * figures stand and sets up the animated shows on it. Each screen fills itself in its constructor,
 * and the route functions at the end open them by hero id.
 */
#include <fmt/format.h>

#include "player/hero_looks.h"
#include "player/heros.h"
#include "routes/skill_preview.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "ui/screen.h"
#include "widgets/card_hero_anim.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/skill_icon.h"

namespace {

constexpr ShowPlace posBattleModeArma{{180, 320}, 920, 330};
constexpr ShowPlace posBulletModeArma[] = {{{60, 280}, 360, 280}, {{620, 280}, 920, 280}};
constexpr int ULTIMATE_CYCLE_TICKS = 300;

class BulletShowView : public Screen {
protected:
    // The hero is dereferenced untested, so the id must be one that the stored heroes know.
    BulletShowView(std::string_view layout, int heroId)
        : Screen(layout, {.tag = BULLET_SHOW_LAYRE_TAG}), hero_(*qxdata::Heros().getHero(heroId)) {}

    // Uses both hero_ and mNodeFight. These belong to the base and so are ready before a derived
    // class's members, which lets BattleShow call this from a member initializer.
    CardHeroAnim* addShow(const ShowPlace& place) {
        return mNodeFight->add<CardHeroAnim>(
            hero_.getID(), CardHeroAnim::Staging{place, ULTIMATE_CYCLE_TICKS, Figure::normalSpeed, true});
    }

    void wireClosing() {
        for (const char* path : {"node_main.btn_close", "node_main.btn_ok"}) closeOnTap(path);
    }

    // A copy: later changes to the stored hero do not reach an open preview.
    const HeroInfo hero_;
    Weak<Panel> mNodeFight = widget("view.field");
};

class BattleShow : public BulletShowView {
public:
    explicit BattleShow(int heroId) : BulletShowView("ui_main/BulletShow/BattleShow.csb", heroId) {
        closeOnTap("node_main.btn_1");
        for (int tab = 1; tab <= std::ssize(SHOWS); ++tab)
            onTap(
                fmt::format("battle.btn_{}", tab), [this, tab] { select(tab); }, feedback::back);
        const int skill = card_skill_data(heroId, 1)->skill_id;
        textAt("battle.node_desc1.Text_9_0")->setString(card_xml_data(heroId)->card_des);
        textAt("battle.node_desc2.Text_9_1")->setString(skill_xml_data(skill)->desc);
        auto* icon = addFitted<SkillIcon>(at("battle.node_desc2.icon"));
        icon->setSkillData({.id = skill, .level = hero_.getSkillLevel(1).basic});
        icon->showPressTip();
        // Starts the first show and brings the tabs and descriptions in line with it; show_
        // already exists, as members are built before this body runs.
        select(1);
    }

private:
    // In tab order: tab 1 plays the entry at index 0. The tab count follows from this array, so a
    // new entry also needs its btn_ and node_desc nodes in the layout.
    static constexpr std::array SHOWS{&CardHeroAnim::ShowDandao, &CardHeroAnim::ShowBisha, &CardHeroAnim::ShowZhongji};

    void select(int chosen) {
        std::invoke(SHOWS[chosen - 1], *show_);
        for (int tab = 1; tab <= std::ssize(SHOWS); ++tab) {
            buttonAt(fmt::format("battle.btn_{}", tab))->setHighlighted(tab == chosen);
            at(fmt::format("battle.node_desc{}", tab))->setVisible(tab == chosen);
        }
    }

    Weak<CardHeroAnim> show_ = addShow(posBattleModeArma);
};

class WeaponShow : public BulletShowView {
public:
    explicit WeaponShow(int heroId) : BulletShowView("ui_main/BulletShow/BulletShow.csb", heroId) {
        wireClosing();
        // At the highest state next stays equal to current, so both sides show the same weapon and
        // the final text replaces the upgrade text.
        const int current = hero_.getBulletState(), next = std::min(current + 1, HIGHEST_HERO_STATE);
        for (int side = 0; const int weaponState : {current, next}) {
            Figure* figure = createCustomArmature(getHeroFashion(heroId));
            figure->setLook(hero_.getSurfaceState());
            // The places count from 0 but the titles from 1: the increment here makes the current
            // state use place 0 and title1, the next one place 1 and title2.
            addShow(posBulletModeArma[side++])->showWeapon(figure, weaponState);
            textAt(fmt::format("bullet.title{}", side))->setString(fmt::format("{}Đạn đạo bậc", weaponState));
        }
        at("bullet.node_desc.text")->setVisible(next != current);
        at("bullet.node_desc.text_final")->setVisible(next == current);
        // Stars are numbered by the state being left: going from 2 to 3 shows star2.
        if (next != current) at(fmt::format("bullet.node_desc.star{}", next - 1))->setVisible(true);
    }
};

class ClothShow : public BulletShowView {
public:
    explicit ClothShow(int heroId) : BulletShowView("ui_main/BulletShow/ClothShow.csb", heroId) {
        wireClosing();
        for (int look = 1; look <= HIGHEST_HERO_STATE; ++look) showLook(look);
    }

private:
    void showLook(int look) {
        Widget* column = at(fmt::format("bullet_{}", look));
        Figure* figure = createCustomArmature(card_xml_data(hero_.getID())->card_res);
        // The layout has a column for each look up to the highest state, but a hero's figure may
        // have fewer; a column beyond them shows no_arma and gets no figure.
        const bool isWorn = look == hero_.getSurfaceState(), exists = look <= figure->lookCount();
        column->at("cur")->setVisible(isWorn);
        column->at("desc")->setVisible(!isWorn && look > 1);
        column->at("no_arma")->setVisible(!exists);
        figure->setLook(look);
        // Columns stand 228 apart: look 1 at x = 125, look 2 at 353, look 3 at 581.
        if (exists) placeOnField(mNodeFight.get(), figure, {125 + (look - 1) * 228.0, 238}, false);
    }
};

}  // namespace

void routes::skill_preview::openBattleShow(int heroId) { openScreen<BattleShow>(heroId); }
void routes::skill_preview::openBulletShow(int heroId) { openScreen<WeaponShow>(heroId); }
void routes::skill_preview::openClothShow(int heroId) { openScreen<ClothShow>(heroId); }
