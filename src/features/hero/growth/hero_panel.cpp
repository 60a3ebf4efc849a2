/*
 * Shows the hero beside the tabs of the growth screen: his walking figure, attributes, talent,
 * bonds and the materials for his next colour. update() fills every section from hero(), hidden
 * ones too, so showSectionsOf only has to switch visibility when the tab changes. The colour
 * section works out one state from the material slots, and its two buttons and the badge on the
 * level-up tab follow it. Taps send a request or open a screen and redraw nothing here themselves.
 */
#include "features/hero/growth/hero_panel.h"

#include "engine/figure.h"
#include "engine/readable.h"
#include "features/hero/growth/color_layers.h"
#include "features/hero/growth/color_materials.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/relation_layer.h"
#include "net/send_message.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_growth.h"
#include "routes/skill_preview.h"
#include "rules/badges/heroes.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/talents.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"

namespace {

using Tab = UpgradeMainLayer::Tab;

constexpr double WALK_LENGTH = 220;
constexpr double WALK_SECONDS = 2;
constexpr double BADGE_SCALE = 0.8;

// The value stays on one line with the word before it: "+4" alone under its words reads as a line of its own.
std::string talentLine(const TalentMain& talent, int value) {
    const bool isPercent = talent.talent_num_type == TALENT_PERCENT || talent.type == g_attr_damage_up ||
                           talent.type == g_attr_damage_down;
    std::string words = talent.desc;
    if (const std::size_t lastBreak = words.rfind(' '); lastBreak != std::string::npos)
        words.replace(lastBreak, 1, "\u00a0");  // a no-break space
    // The value follows `desc` directly, so a plus sign has to be the end of `desc` itself:
    // "Attack +" and 4 give "Attack +4".
    return words + std::to_string(value) + (isPercent ? "%" : "");
}

struct TalentRise {
    int rank;  // a star or a colour
    int gain;
};

// Finds the next rank whose value differs from the one before it; `steps` holds rank 1 at index 0.
// Values 5, 5, 8 at rank 1 skip rank 2 and give rank 3 with a gain of 3. As the skipped ranks
// change nothing, that is also the gain over the present rank. Empty at the last rank, or where no
// later one changes the value.
std::optional<TalentRise> nextTalentRise(const std::vector<TalentStep>& steps, int rank) {
    // A rank below 1 counts as 1, which also keeps `next - 2` from going below the first index.
    for (int next = std::max(rank, 1) + 1; next <= std::ssize(steps); ++next) {
        const int gain = steps[next - 1].talent_num - steps[next - 2].talent_num;
        if (gain != 0) return TalentRise{next, gain};
    }
    return {};
}

}  // namespace

HeroPanel::HeroPanel(UpgradeMainLayer& screen) : GrowthPage("ui_main/UpgradeMain/HeroPanel", screen) {
    materials_ = at("color.slots")->add<AscandPropList>();
    onTap("color.btn_inlay", [this] { InlayCallback(); });
    onTap("color.btn_ascand", [this] { AscandCallback(); });
    // The level that the colour waits for shows in a moment where the buttons stand: gains rise clear of it.
    helper::CommonTip::keepRoomFor(*at("color.limit"));
    onTap("btn_relation", [this] { openScreen<GeneralRelationLayer>(getCardID()); });
    onTap("btn_battle_show", [this] { routes::skill_preview::openBattleShow(getCardID()); });
    // Set once, as this button is visible only while the colour can rise; the inlay button's ring
    // changes with each update.
    GameEffect::ShowCircle(ascend_, true, {}, BADGE_SCALE);
    showSectionsOf(Tab::Picture);
}

void HeroPanel::showSectionsOf(Tab tab) {
    at("attrs")->setVisible(tab != Tab::Skill);
    at("talent")->setVisible(tab == Tab::Picture);
    at("color")->setVisible(tab == Tab::LevelUp);
}

void HeroPanel::update() {
    _updateArmature();
    _updateBaseInfo();
    _updateUpgradeAttr();
    _updateUpgradeColor();
    updateTalentInfo();
    updateBonds();
}

void HeroPanel::_updateBaseInfo() {
    showGradedName(*textAt("name"), hero());
    showKindMark(*imageAt("kind"), getCardID());
}

void HeroPanel::_updateArmature() {
    // This replaces the figure, so each update starts his walk again from the beginning of the
    // stretch.
    walkHeroOn(*at("walk"), hero(), WALK_LENGTH, WALK_SECONDS);
    letNoticesOver(*at("garden"));
}

void HeroPanel::_updateUpgradeAttr() {
    HeroInfo& shown = hero();
    textAt("fight")->setString(shown.getFight());
    textAt("attrs.level")->setString(shown.getLevel());
    textAt("attrs.quality")->setString(shown.getQuality());
    textAt("attrs.hp")->setString(shown.getHP());
    textAt("attrs.attack")->setString(shown.getAttack());
    textAt("attrs.defense")->setString(shown.getDef());
    textAt("attrs.crit")->setString(shown.getCri());
}

void HeroPanel::updateBonds() {
    buttonAt("btn_relation")
        ->setString(formatText("Duyên %d/%d", hero().GetActivedNum(), RelationConfig::GetRelationNum(getCardID())));
    GameEffect::ShowCircle(at("btn_relation"), isHeroCanRelation(getCardID()), {}, BADGE_SCALE);
}

// Without slots the hero is at the top colour and only the tip shows. Otherwise the inlay button
// stands there until all slots are inlaid, then either the ascend button or the level still
// needed. With three slots inlaid and the fourth at 2 of 5, the inlay button shows but is
// disabled; at 5 of 5 it is enabled, with its ring and the tab's badge.
void HeroPanel::_updateUpgradeColor() {
    const std::vector<MaterialSlot> slots = materialSlotsOf(hero());
    const bool canRise = !slots.empty();
    // all_of holds for an empty list, so `canRise` has to come first: otherwise the top colour
    // would count as filled, and its level limit would be looked up.
    const bool filled = canRise && std::ranges::all_of(slots, &MaterialSlot::isInlaid);
    const bool canInlay = std::ranges::any_of(slots, &MaterialSlot::isReady);
    const int levelLimit = filled ? card_color_data(getCardID(), hero().getColor())->level_limit : 0;
    const bool canAscend = filled && hero().getLevel() >= levelLimit;

    at("color.tip")->setVisible(!canRise);
    materials_->UpdatePropList(slots, [this](const MaterialSlot& slot) { UpdateAscandPropInfo(slot); });
    at("color.limit")->setVisible(filled && !canAscend);
    textAt("color.limit")->setString(formatText("Cấp đạt %d Lv được nâng bậc", levelLimit));
    ascend_->setVisible(canAscend);
    inlay_->setVisible(canRise && !filled);
    // A ready slot is not inlaid yet, so `canAscend` is false here and the return skips no badge
    // of its own. Going on would switch off what UpdateInlayBtn has just switched on.
    if (canInlay) return UpdateInlayBtn();
    inlay_->setEnabled(false);
    GameEffect::ShowCircle(inlay_, false);
    screen_.setTabBadge(Tab::LevelUp, canAscend);
}

void HeroPanel::UpdateInlayBtn() {
    inlay_->setEnabled(true);
    GameEffect::ShowCircle(inlay_, true, {}, BADGE_SCALE);
    screen_.setTabBadge(Tab::LevelUp, true);
}

void HeroPanel::UpdateAscandPropInfo(const MaterialSlot& slot) { openScreen<AscandPropInfo>(getCardID(), slot); }

// Works out the slots afresh at the tap and sends all the ready ones in one request, by position
// from 1. Slots that are inlaid or short are left out, so a part of the row can be inlaid.
void HeroPanel::InlayCallback() {
    UpgradeCardColorMaterial request{getCardID()};
    for (const MaterialSlot& slot : materialSlotsOf(hero())) {
        if (slot.isReady()) request.slots.push_back(slot.position);
    }
    sendMessage(request);
}

// `slots` holds positions from 1, and each has to exist among the hero's present slots, as its
// gain is read from there unchecked. It therefore has to run while he still has the colour that
// the materials were inlaid for.
void HeroPanel::celebrateInlay(const std::vector<int>& slots) {
    materials_->ShowEffect(slots);
    const std::vector<MaterialSlot> all = materialSlotsOf(hero());
    for (const int position : slots) {
        const AttrBonus& gain = atPosition(all, position)->gain;
        floatAttrGain(gain.type, gain.value);
    }
}

void HeroPanel::AscandCallback() {
    // Slots and level were checked when the button was shown; only the function's own opening is
    // checked here.
    if (checkFunctionOpen(FUNCTION_HERO_COLOR)) openScreen<UpgradeColorLayer>(getCardID());
}

void HeroPanel::updateTalentInfo() {
    const Record<TalentRecord> talent = HerosData::getTalentData(getCardID());
    Widget& body = *at("talent.body");
    body.setVisible(static_cast<bool>(talent));
    at("talent.none")->setVisible(!talent);
    // A hero without a talent record shows the "none" note alone; all below reads the record.
    if (!talent) return;

    body.imageAt("image")->setImage(formatText("images/Talent/%d.png", getCardID()));
    body.textAt("name")->setString(talent->main.name);
    // The present value depends on star and colour together, while the two steps below look at
    // each list by itself.
    body.textAt("desc")->setString(talentLine(talent->main, talent->valueAt(hero().getStar(), hero().getColor())));

    const auto star = nextTalentRise(talent->star, hero().getStar());
    body.textAt("steps.star_title")
        ->setString(star ? textByKey("talent_text3", star->rank) : textByKey("talent_text5"));
    body.textAt("steps.star_desc")->setString(star ? talentLine(talent->main, star->gain) : textByKey("talent_text5"));

    const auto color = nextTalentRise(talent->color, hero().getColor());
    // The rank found is a colour number, shown by its name from the frame table. Where no later
    // colour changes the value, title and description both take the same closing text, as with the
    // stars above.
    body.textAt("steps.color_title")
        ->setString(color ? textByKey("talent_text4", card_frame_xml_data(color->rank)->color_name)
                          : textByKey("talent_text6"));
    body.textAt("steps.color_desc")
        ->setString(color ? talentLine(talent->main, color->gain) : textByKey("talent_text6"));
}
