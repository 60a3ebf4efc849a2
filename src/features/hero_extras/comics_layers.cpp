/*
 * Two screens that introduce a hero: one lays out comic pages, the other shows recommended teams
 * and the hero's skills. Both take their content from the hero's introduction record and stay at
 * their bare layout when there is none. On the second, choosing a skill goes through
 * setSkillView(), which fills in picture and text, makes room for the description and then has
 * runFloat() move the floating motion to the chosen icon. The slot last chosen is shared by these
 * steps, and 0 stands for none.
 */
#include "features/hero_extras/comics_layers.h"

#include <fmt/format.h>

#include "routes/hero_extras.h"
#include "routes/skill_preview.h"
#include "tables/hero_character.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"
#include "widgets/skill_icon.h"

namespace {

constexpr int FOUR_PAGES = 4, SIX_PAGES = 6;
constexpr int SKILLS = 4, TEAM_PLACES = 5;
constexpr double FLOAT_RISE = 3;
constexpr Color RESTING_NAME = colors::white, CHOSEN_NAME = Color::rgb(0xffcc00);

// Pages count from 1 in the picture names.
std::string pagePicture(const HeroIntroduceDesc& desc, int page) {
    return fmt::format("images/Comics/{}/{}.png", desc.comics_img, page);
}

int skillOf(int heroId, int slot) {
    const Record<CardSkill> skill = card_skill_data(heroId, slot);
    // Gives 0 for a slot without a skill; the skill lookups that follow allow for a missing row.
    return skill ? skill->skill_id : 0;
}

}  // namespace

ComicsLayer::ComicsLayer(int heroId) : Screen("ui_main/Comics/ComicsLayer") {
    // Wired before the early returns below, so the screen can be closed even when it has nothing
    // to show.
    closeOnTap("btn_close", feedback::click);
    closeOnTap("cover", feedback::none);
    const Record<HeroIntroduce> introduction = getHeroIntroduceInfo(heroId);
    if (!introduction) return;
    const HeroIntroduceDesc& desc = introduction->desc;
    const int pages = desc.comics_num;
    // The layout has a grid for 4 pages, a strip for 6 and a "soon" sign for 0. Any other count
    // has no place to go and leaves the layout as loaded.
    if (pages != 0 && pages != FOUR_PAGES && pages != SIX_PAGES) return;
    textAt("title")->setString(desc.comics_name);
    textAt("title")->setVisible(pages != 0);
    at("soon")->setVisible(pages == 0);
    at("grid")->setVisible(pages == FOUR_PAGES);
    at("strip")->setVisible(pages == SIX_PAGES);
    at("frame")->setVisible(pages == SIX_PAGES);
    if (pages != SIX_PAGES) imageAt("bg")->setImage("ui_main/Comics/comics_bg_4.png");
    if (pages == FOUR_PAGES) {
        for (int page = 1; page <= FOUR_PAGES; ++page)
            imageAt(fmt::format("grid.page{}", page))->setImage(pagePicture(desc, page));
    }
    if (pages == SIX_PAGES) {
        auto* strip = at<ListView>("strip");
        for (int page = 1; page <= SIX_PAGES; ++page) {
            auto* picture = make<ImageView>(pagePicture(desc, page));
            // Keeps the pictures at 372 to 224 while filling the strip's width: a strip 744 wide
            // gives pages 448 high.
            picture->setContentSize({strip->getContentSize().width, strip->getContentSize().width * 224 / 372});
            strip->pushBackCustomItem(picture);
        }
    }
}

QuickUnderstandingLayer::QuickUnderstandingLayer(int heroId)
    : Screen("ui_main/Comics/QuickUnderstandingLayer"), heroId_(heroId) {
    closeOnTap("btn_close", feedback::click);
    closeOnTap("cover", feedback::none);
    onTap("btn_preview", [heroId] { routes::skill_preview::openBattleShow(heroId); });
    GameEffect::addButtonFightEffect(at("btn_preview"), 0.4);
    init_ui();
}

void QuickUnderstandingLayer::init_ui() {
    const Record<HeroIntroduce> introduction = getHeroIntroduceInfo(heroId_);
    if (!introduction) return;
    specialSkillId_ = introduction->desc.special_skill_id;
    skillMin_ = introduction->desc.skill_min;
    skillMax_ = introduction->desc.skill_max;
    textAt("desc_area.desc")->setString(introduction->desc.hero_desc);
    at<ListView>("teams")->setItems(introduction->recommend, [](Widget& row, const HeroIntroduceLineup& team) {
        row.textAt("reason")->setString(team.desc);
        for (int place = 1; place <= TEAM_PLACES; ++place) {
            const int cardId = team.heroes[place - 1];
            // A team may have fewer than five heroes; 0 marks a free place.
            if (cardId == 0) continue;
            HeadIcon* icon = addFitted<HeadIcon>(row.at(fmt::format("hero{}", place)), true);
            icon->init_custom6();
            icon->setHeroId(cardId, false, true);
            icon->setCardIconColorByQuality();
            icon->showClickTip();
        }
    });
    for (int slot = 1; slot <= SKILLS; ++slot) {
        Widget& place = *at(fmt::format("skill{}", slot));
        const int skillId = skillOf(heroId_, slot);
        SkillIcon* icon = addFitted<SkillIcon>(place.at("icon"));
        icon->setSkillData({.id = skillId, .level = 1});
        icon->HideCover();
        // Two of the handlers choose the same slot. If both fire for one touch, the check at the
        // top of setSkillView() drops the second call.
        icon->setCallbackTotal(
            {}, {}, [this, slot] { setSkillView(slot); }, [this, slot] { setSkillView(slot); });
        icons_[slot - 1] = icon;
        // The resting place is noted before any floating starts. Read later, it could be a point
        // in mid-float, and the icon would drift from its place.
        rests_[slot - 1] = icon->getPosition();
        const Record<SkillRow> skill = skill_xml_data(skillId);
        place.textAt("name")->setString(skill ? skill->skill_name : "");
    }
    // Comes after the loop, because runFloat() needs the icons and resting places to be filled.
    setSkillView(1);
}

void QuickUnderstandingLayer::setSkillView(int index) {
    // Without this, choosing the same skill again would send its icon home and set it floating at
    // the same time.
    if (index == selected_) return;
    const int skillId = skillOf(heroId_, index);
    const Record<SkillRow> skill = skill_xml_data(skillId);
    imageAt("skill_picture")->setImage(fmt::format("images/QuickUnderstanding/{}/{}.png", heroId_, index));
    textAt("skill_desc")->setString(skill ? skill->desc : "");
    // Cleared for both cases: the special skill shows its two values instead of an icon, and the
    // others add a new one.
    at("small_icon")->removeAllChildren();
    const bool special = skillId == specialSkillId_;
    textAt("value_min")->setVisible(special);
    textAt("value_max")->setVisible(special);
    placeDescription(!special);
    if (special) {
        textAt("value_min")->setString(skillMin_);
        textAt("value_max")->setString(skillMax_);
    } else {
        addFitted<SkillIcon>(at("small_icon"))->setSkillData({.id = skillId, .level = 1});
    }
    runFloat(index);
}

// Beside the small icon, or in its room where none is shown.
void QuickUnderstandingLayer::placeDescription(bool besideIcon) {
    constexpr double GAP = 10;
    Text& desc = *textAt("skill_desc");
    const Rect icon = at("small_icon")->getBoundingBox();
    const double left = besideIcon ? icon.right() + GAP : icon.x;
    // The right edge is read before resizing, since a new width can shift it, and it stays fixed
    // so repeated calls do not creep. With the small icon from 40 to 100 and a right edge of 400,
    // the text starts at 110 and is 290 wide beside the icon, or starts at 40 and is 360 wide
    // without it.
    const double right = desc.getBoundingBox().right();
    desc.setContentSize({right - left, desc.getContentSize().height});
    // The position refers to the anchor: at an anchor of 0.5, a left edge of 110 and a width of
    // 290 give x = 255.
    desc.setPositionX(left + (right - left) * desc.getAnchorPoint().x);
}

void QuickUnderstandingLayer::runFloat(int index) {
    if (selected_ != 0) {
        SkillIcon& previous = *icons_[selected_ - 1];
        // The float repeats forever, so it must be stopped before the icon is sent home, or it
        // would keep pulling the icon away.
        previous.stopAllActions();
        previous.runAction(act::moveTo(0.2, rests_[selected_ - 1]));
        at(fmt::format("skill{}", selected_))->textAt("name")->setTextColor(RESTING_NAME);
    }
    SkillIcon& icon = *icons_[index - 1];
    const Vec2 rest = rests_[index - 1];
    // Swings 3 above and 3 below the resting place, 2.2 seconds a round. Both ends are fixed
    // points, so no error builds up over time.
    icon.runAction(act::repeatForever(act::sequence(
        {act::moveTo(1.2, {rest.x, rest.y + FLOAT_RISE}), act::moveTo(1.0, {rest.x, rest.y - FLOAT_RISE})})));
    at(fmt::format("skill{}", index))->textAt("name")->setTextColor(CHOSEN_NAME);
    // Set last, as the steps above still need the previous slot to put its icon and name back.
    selected_ = index;
}

namespace routes::hero_extras {

void openComics(int heroId) { openScreen<ComicsLayer>(heroId); }
void openQuickIntroduction(int heroId) { openScreen<QuickUnderstandingLayer>(heroId); }

}  // namespace routes::hero_extras
