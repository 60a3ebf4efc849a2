/*
 * Builds the large hero cards from named children placed around the card's origin. In
 * LagerGeneralView, setID makes all the children anew, and the other methods find them by name to
 * change border, stars, skills or position, so they need an id set first. The stars and the dark
 * band behind them are two nodes that are moved together. SummonGeneralView is a simpler card with
 * a fixed border, the initial stars and no skills.
 */
#include "widgets/large_card.h"

#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "player/heros.h"
#include "player/stats/carried_bonuses.h"
#include "tables/heroes.h"
#include "ui/color_text.h"
#include "ui/gray_manager.h"
#include "widgets/hero_figure.h"
#include "widgets/quality_color.h"
#include "widgets/skill_icon.h"

namespace {

constexpr int SKILL_ROW_ORDER = 100;
constexpr int FAIR_SKILL_LEVEL = 100;
// The skills stand side by side across the foot of the card, their icons touching.
constexpr double SKILL_SCALE = 0.6, SKILL_PITCH = SKILL_ICON_SIDE * SKILL_SCALE, SKILL_ROW_Y = -240;
constexpr double STAR_SPACING = 40;
constexpr double STAR_BAND_MARGIN = 16;  // the dark band's reach beyond its outer stars
// Over the skill row the band crosses the figure's legs; with no skills it stands on the ground under his shadow.
constexpr double OWNED_STAR_BAND_Y = -150, UNOWNED_STAR_BAND_Y = -138, STAR_BAND_FOOT_Y = -206;
constexpr int NAME_ORDER = 1;
constexpr double NAME_PADDING = 6;

// The further arguments go to the child's constructor. The name is what at() finds later; children
// that nobody looks up get an empty one.
template <class T, class... Args>
T* addAt(Node* parent, std::string name, Vec2 position, Args&&... arguments) {
    T* child = parent->add<T>(std::forward<Args>(arguments)...);
    child->setName(std::move(name));
    child->setPosition(position);
    return child;
}

void fillStarRow(Node* row, std::string_view picture, int count) {
    row->removeAllChildren();
    // The range is cut here, so a count out of bounds can't overfill the card.
    count = std::clamp(count, 0, MAX_HERO_STAR);
    // Stars are centred on the row's origin: three stand at -40, 0 and 40, two at -20 and 20.
    for (int star = 0; star < count; ++star)
        addAt<ImageView>(row, "", {(star - (count - 1) / 2.0) * STAR_SPACING, 0}, picture);
}

// Expects an id that getHero knows. The hero need not be recruited; isRecruited tells the
// difference.
const HeroInfo& heroOf(int cardId) { return *qxdata::Heros().getHero(cardId); }

void raise(Node* node, double distance) { node->setPositionY(node->getPositionY() + distance); }

}  // namespace

LagerGeneralView::LagerGeneralView(int cardId) { setID(cardId); }

void LagerGeneralView::setID(int cardId) {
    cardId_ = cardId;
    removeAllChildren();
    const bool isOwned = heroOf(cardId).isRecruited();
    // Added first, yet its order keeps the skills above the rest. The art, band, stars and border
    // share one order and are drawn as they are added, so the border lies over the stars.
    addAt<Widget>(this, "skill", {})->setLocalZOrder(SKILL_ROW_ORDER);
    auto* art = addAt<ImageView>(this, "art", {}, get_large_card_file_path(cardId));
    art->setScale(0.82);
    art->setReadPicture(true);  // the hero's portrait, which notices and tutorial tips keep off, border and all
    const Node* backing =
        addAt<ImageView>(this, "starBlackImage", {-1, isOwned ? OWNED_STAR_BAND_Y : UNOWNED_STAR_BAND_Y},
                         isOwned ? "ui_main/UpgradePicture/star_0113.png" : "ui_main/UpgradePicture/star_bg.png");
    // Holds the stars themselves and starts at the band's position.
    addAt<Widget>(this, "starBgImage", backing->getPosition());
    addAt<ImageView>(this, "borderImage", {})->setReadPicture(true);

    std::vector<int> skillIds;
    for (const CardSkill& skill : tables::_card(cardId)->skill) skillIds.push_back(skill.skill_id);
    showSkills(skillIds, 1);
    updateBorder();
    updateStar();
    // The new children start out visible, so the choices made before the rebuild are applied
    // again.
    setVisibleStar(showsStars_);
    setVisibleSkill(showsSkills_);
}

void LagerGeneralView::updateBorder() {
    imageAt("borderImage")
        ->setImage("ui_main/common_item/" + card_frame_xml_data(heroOf(cardId_).getColor())->big_card_border + ".png");
}

void LagerGeneralView::updateStar() { showStars(heroOf(cardId_).getStar()); }
void LagerGeneralView::updateDefuatStar() { showStars(card_xml_data(cardId_)->init_star); }

void LagerGeneralView::setVisibleStar(bool visible) { at("starBgImage")->setVisible(showsStars_ = visible); }
void LagerGeneralView::setVisibleSkill(bool visible) {
    at("skill")->setVisible(showsSkills_ = visible);
    const bool isOwned = heroOf(cardId_).isRecruited();
    // With the skills hidden, the band and stars move down to the free foot of the card. The
    // height is set outright, which undoes the raise of setFairPvpMode, so call that one
    // afterwards.
    const double bandY = visible ? (isOwned ? OWNED_STAR_BAND_Y : UNOWNED_STAR_BAND_Y) : STAR_BAND_FOOT_Y;
    for (const char* name : {"starBlackImage", "starBgImage"}) at(name)->setPositionY(bandY);
}
void LagerGeneralView::setGray(bool grey) { helper::GrayManager::setGray(this, grey); }

void LagerGeneralView::ShowName() {
    std::string name = heroOf(cardId_).getName();
    // Each word of the name gets its own line. The label hangs from its upper left corner, so
    // further lines grow downwards.
    std::ranges::replace(name, ' ', '\n');
    auto* label = addAt<Text>(this, "name", {-145, 61}, name, "outlined");
    label->setAnchorPoint(0, 1);
    label->setFontSize(22);
    // The plate is added after the label; without the higher order it would cover the name.
    label->setLocalZOrder(NAME_ORDER);
    GameColor::FormatCardQuality(cardId_, label);
    // A dark tag behind the name keeps it readable over any card art.
    const Size text = label->getTextSize();
    auto* plate = addAt<Panel>(this, "nameplate", {-145 - NAME_PADDING, 61 + NAME_PADDING});
    plate->setStyle("shade");
    plate->setAnchorPoint(0, 1);
    plate->setContentSize({text.width + 2 * NAME_PADDING, text.height + 2 * NAME_PADDING});
}

// The raises are relative and add up, so call this once after setID. From the usual height, an
// owned hero's band goes from -150 to -103, another's from -138 to -113.
void LagerGeneralView::setFairPvpMode() {
    raise(at("skill"), 26);
    for (const char* name : {"starBlackImage", "starBgImage"}) raise(at(name), heroOf(cardId_).isRecruited() ? 47 : 25);
    // Only the number of skills comes from the card; the ids are then filled in by slot, counted
    // from 1.
    std::vector<int> skillIds(tables::_card(cardId_)->skill.size());
    for (int slot = 0; int& id : skillIds) id = MysteryConfig::getRealSkillID(cardId_, ++slot, {"11110"});
    showSkills(skillIds, FAIR_SKILL_LEVEL);
}

void LagerGeneralView::showSkills(const std::vector<int>& skillIds, int level) {
    at("skill")->removeAllChildren();
    for (int place = 0; const int id : skillIds) {
        // The third skill stands in the middle: five run from -2 to 2 pitches. Fewer than five
        // still start at the left and leave the right end free.
        auto* icon = addAt<SkillIcon>(at("skill"), "", {SKILL_PITCH * (place++ - 2), SKILL_ROW_Y});
        icon->setSkillData({.id = id, .level = level});
        icon->showPressTip();
        icon->HideCover();
        icon->setScale(SKILL_SCALE);
    }
}

void LagerGeneralView::showStars(int count) {
    fillStarRow(at("starBgImage"), "ui_main/common_item/generals_Five_pointed_star.png", count);
    // The dark band spans the stars the hero has, not the most a hero can have.
    auto* band = imageAt("starBlackImage");
    // Limited as in fillStarRow, so band and stars agree. Three stars give a width of 3 * 40 + 2 *
    // 16 = 152; with none the band is hidden.
    const int shown = std::clamp(count, 0, MAX_HERO_STAR);
    band->setVisible(shown > 0);
    // Lets the width set below hold in place of the picture's own; the height stays the picture's.
    band->ignoreContentAdaptWithSize(false);
    band->setFit(PictureFit::Stretch);
    band->setContentSize(shown * STAR_SPACING + 2 * STAR_BAND_MARGIN, band->getPicture().size().height);
}

SummonGeneralView::SummonGeneralView(int cardId) : cardId_(cardId) {
    addAt<ImageView>(this, "art", {0, -30}, get_large_card_file_path(cardId))->setScale(0.77);
    addAt<ImageView>(this, "borderImage", {0, -30});
    addAt<Widget>(this, "starBgImage", {0, -200});
    // These two find their nodes by name, so they come after the children are added.
    updateBorder();
    updateStar();
}

// The name stays on one line, centred on the card at the given height. The label is returned so
// that the caller can go on styling it.
Text* addCardName(Node* card, const std::string& name, double top) {
    auto* label = addAt<Text>(card, "name", {0, top}, name, "outlined");
    label->setFontSize(24);
    label->setTextColor(colors::white);
    return label;
}

void SummonGeneralView::ShowName() { addCardName(this, heroOf(cardId_).getName(), 150); }

void SummonGeneralView::updateBorder() { imageAt("borderImage")->setImage("ui_main/common_item/summon_border.png"); }
void SummonGeneralView::updateStar() {
    // Shows the star the card begins with, not the one the player's hero has reached.
    fillStarRow(at("starBgImage"), "ui_main/common_item/summon_star.png", card_xml_data(cardId_)->init_star);
}
