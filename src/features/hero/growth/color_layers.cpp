/*
 * Runs the two screens around a hero's colour upgrade: the offer, with the hero now and one colour
 * higher, and the success screen. The offer works out its prediction from the card rows of both
 * colours while the hero still has the old one. The success screen is given its display data and
 * reads colour and name from the hero as it stands by then. Both share the head icon and the panel
 * for a newly opened skill.
 */
#include "features/hero/growth/color_layers.h"

#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_growth.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "ui/game_color.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"

namespace {

// Looked up by a frame's colour index, counted from 1. The result is dereferenced, so an index
// must lie between 1 and 6.
constexpr std::array NAME_COLORS{Color::rgb(0x7b7871),   GameColor::BlackGreen, GameColor::LightBlue,
                                 GameColor::LightPurple, GameColor::LightGold,  GameColor::LightRed};
constexpr int LAST_GREEN_COLOR = 4;
constexpr int LAST_BLUE_COLOR = 8;

UpgradeDisplay predictNextColor(int heroId) {
    HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    // The rows of both colours are dereferenced below, so this may be called only while the hero
    // has a next colour.
    const int next = hero.getColor() + 1;
    UpgradeDisplay display =
        UpgradeDisplay::predict(hero, *card_color_data(heroId, hero.getColor()), *card_color_data(heroId, next));
    // The step empties the material slots.
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        // The prediction starts from the hero with its inlaid materials, so their share is taken
        // off again. If they give 50 attack, the predicted attack drops by 50 against the gain of
        // the new colour.
        display.new_data.add(code, -HeroConfig::GetPropAttrByItem(heroId, code));
    }
    // Takes the first skill that opens at exactly this colour. Skills opened earlier don't count
    // as new, and without a match new_skill stays empty.
    const auto opened = findFirst(tables::_card(heroId)->skill,
                                  [next](const CardSkill& skill) { return skill.skill_unlock_color == next; });
    if (opened) display.new_skill = opened->skill_id;
    return display;
}

HeadIcon* addHead(const Widget& parent, int heroId) {
    auto* head = addFitted<HeadIcon>(parent.at("head"));
    head->setHeroId(heroId);
    return head;
}

// Exactly one of the two panels shows. An id without a skill row is treated like no id at all.
void showNewSkill(const Widget& screen, std::optional<int> skillId) {
    const Record<SkillRow> skill = skillId ? skill_xml_data(*skillId) : nullptr;
    Widget& panel = *screen.at("gain");
    panel.setVisible(static_cast<bool>(skill));
    screen.at("no_gain")->setVisible(!skill);
    if (!skill) return;
    setSkillIcon2(panel.imageAt("image"), *skillId);
    panel.textAt("name")->setString(skill->skill_name);
    panel.textAt("desc")->setString(skill->desc);
}

}  // namespace

UpgradeColorLayer::UpgradeColorLayer(int heroId)
    : UpgradeComparison("ui_main/GeneralStar/ColorUpNode", {.name = "UPGRADE_COLOR", .order = ASKING_LAYER_ORDER},
                        predictNextColor(heroId)) {
    closeOnTap("btn_close");
    onTap("btn_upgrade", [heroId] { sendMessage(UpgradeCardColor{heroId}); });
    const int now_color = hero().getColor();
    showHead(*at("now"), now_color);
    showHead(*at("next"), now_color + 1);
    showNewSkill(*this, display_.new_skill);
    timeline()->play(0, 60, true);
    // The price belongs to the colour being left, so the row is that of the current colour, not
    // the next.
    textAt("cost")->setString(evolution_xml_data(hero().getType(), now_color)->consume_item_num);
}

// The head in the frame of `color`, under the grade's name in the grade's colour; the next one also on a glow of it.
void UpgradeColorLayer::showHead(const Widget& panel, int color) {
    addHead(panel, display_.main_id)->setIconColor(color);
    // A step of 0 adds nothing to the name, while step 2 appends "+2".
    const int step = GameColor::GetCardColorNum(color).step;
    const CardFrame& frame = *card_frame_xml_data(color);
    const Color tier = *atPosition(NAME_COLORS, frame.color_index);
    Text& name = *panel.textAt("name");
    name.setString(hero().getName() + (step > 0 ? "+" + std::to_string(step) : ""));
    name.setTextColor(tier);
    Text& grade = *panel.textAt("grade");
    grade.setString(frame.color_name);
    grade.setTextColor(tier);
    ImageView& glow = *panel.imageAt("glow");
    glow.setColor(tier);
    // One function fills both heads. Only the next colour is above the hero's own, so only that
    // head gets the glow.
    glow.setVisible(color > hero().getColor());
}

UpgradeColorSuccessLayer::UpgradeColorSuccessLayer(const UpgradeDisplay& display)
    : UpgradeSuccess("ui_main/GeneralStar/ColorUpAnimationNode", "UPGRADE_COLOR_SUCCESS", display,
                     &UpgradeMainLayer::updateUIAfterUpgradeColor) {
    const int new_color = hero().getColor();
    ImageView& hint = *imageAt("no_gain.hint");
    // Colours up to 4 get the first picture, 5 to 8 the second, and from 9 on the hint is hidden.
    // The hint lies inside "no_gain", so a newly opened skill hides it as well.
    hint.setVisible(new_color <= LAST_BLUE_COLOR);
    hint.setImage(new_color <= LAST_GREEN_COLOR ? "ui_main/GeneralStar/lansezi.png" : "ui_main/GeneralStar/zisezi.png");
    addHead(*this, display.main_id);
    showGradedName(*textAt("name"), hero());
    showNewSkill(*this, display.new_skill);
    timeline()->play(0, 3600, false);
}
