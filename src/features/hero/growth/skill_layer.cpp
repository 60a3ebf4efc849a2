/*
 * Draws the hero's skill slots with the player's shared skill points, and sends the upgrades.
 * updateUI redraws everything, while a SkillPointChanged event or the timer redraws only the
 * points text. A tap on a slot's button sends that slot's command; the reply handler stores the
 * new level, and the callback here then redraws this page and the growth screen around it.
 */
#include "features/hero/growth/skill_layer.h"

#include "base/events.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/pay_state.h"
#include "player/regain.h"
#include "player/stats/logic_formula.h"
#include "protocol/hero_growth.h"
#include "tables/heroes.h"
#include "tables/settings.h"
#include "tables/skills.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/skill_icon.h"

namespace {

constexpr const char* HELP_SEEN_MARK = "UpgradeSkillLayer";

void showSkillIcon(Widget& holder, int skillId, HeroSkillLevel level) {
    auto* icon = addFitted<SkillIcon>(&holder);
    icon->setSkillData({skillId, level.basic, level.extra});
    icon->showPressTip();
    icon->HideCover();
    // A basic level of 0 means the skill is still locked, the same test that updateSkill uses for
    // its lock line.
    icon->setGreyTree(level.basic == 0);
}

}  // namespace

UpgradeSkillLayer::UpgradeSkillLayer(UpgradeMainLayer& screen)
    : GrowthPage("ui_main/UpgradeSkill/UpgradeSkillLayer", screen) {
    helper::UIManager::registerLayer("UPGRADE_SKILL", this);
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        skillPanel(slot).onTap(
            "open.btn_up", [this, slot] { _skillUpCallback(slot); }, feedback::effectOnly);
    }
    onTap("btn_help", [this] { showHelp(); });
    GameEffect::ShowUnseenHelp(at("btn_help"), HELP_SEEN_MARK);
    // Points can change while this page stands idle, so both the upgrade arrow and the text follow
    // the event.
    helper::EventDispatcher().addEventListener<SkillPointChanged>(this, [this] {
        screen_.UpdateArrow();
        updateSkillPointText();
    });
}

void UpgradeSkillLayer::updateUI() {
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) updateSkill(slot);
    updateSkillPointText();
    safeTimer(this, 1, [this] { updateSkillPointText(); });
}

void UpgradeSkillLayer::updateSkill(int slot) {
    Widget& panel = skillPanel(slot);
    const int skillId = hero().getMysterySkillID(slot);
    const HeroSkillLevel level = hero().getSkillLevel(slot);
    showSkillIcon(*panel.at("icon"), skillId, level);
    const Record<SkillRow> skill = skill_xml_data(skillId);
    panel.textAt("name")->setString(skill ? skill->skill_name : "");

    const int unlockColor = card_skill_data(getCardID(), slot)->skill_unlock_color;
    panel.textAt("lock_tip")->setKey("upgrade_skill_unlock_tip", card_frame_xml_data(unlockColor)->color_name);
    // Exactly one of the lock line and the `open` group shows, so a locked skill has no upgrade
    // button to tap.
    panel.at("lock_tip")->setVisible(level.basic == 0);
    panel.at("open")->setVisible(level.basic > 0);
    // A basic level of 5 with 2 extra reads "5+2"; without extra levels it reads "5".
    panel.textAt("open.level")->setString(formatText(level.extra != 0 ? "%d+%d" : "%d", level.basic, level.extra));
    // The cost is looked up by the basic level alone, as extra levels do not raise it. A level
    // without a cost row leaves the text blank.
    const Record<SkillCostRow> cost = skill_consume_xml_data(level.basic);
    panel.textAt("open.cost")->setString(cost ? std::to_string(cost->ofSlot(slot)) : "");
}

void UpgradeSkillLayer::updateSkillPointText() {
    const std::int64_t points = qxdata::Currency().getSkillPoint();
    const int most = tables::_defaultconfig().config.max_skill_points;
    const std::int64_t wait = CDTime(getSkillPointCd(), qxdata::Currency().getLastAddSkillPoint());
    textAt("points")->setString(formatText("%s/%s", points, most));
    // At or above the maximum nothing is being waited for, so the countdown is blank.
    textAt("countdown")->setString(points < most ? dateFormate(wait, ClockStyle::MinutesSeconds) : "");
}

void UpgradeSkillLayer::showHelp() {
    GameEffect::MarkHelpSeen(at("btn_help"), HELP_SEEN_MARK);
    CardInfoTip::showText(getMonthlyCardLevel() == 0
                              ? "Sau khi mở thẻ tháng điểm kĩ năng hồi cực nhanh, 1 phút hồi 1 điểm (Chưa k.hoạt)"
                              : "Sau khi mở thẻ tháng điểm kĩ năng hồi cực nhanh, 1 phút hồi 1 điểm (Đã k.hoạt)",
                          *at("btn_help"));
}

void UpgradeSkillLayer::showMysteryAnimation(int slot) {
    // Slots outside the range are ignored, as no panel exists for them.
    if (slot >= 1 && slot <= HERO_SKILL_SLOTS) GameEffect::SetEffect("effect_mystery1", &skillPanel(slot));
}

void UpgradeSkillLayer::_skillUpCallback(int slot) {
    // The page may be closed before the answer comes, so it is held weakly: the notice shows in
    // either case, and the redraws only if the page is still there.
    sendMessage(UpgradeCardSkill{SKILL_UPGRADE_COMMANDS[slot - 1], getCardID()}, [self = weak(this), slot] {
        GameNotice::ShowTextGet(formatText("Chiến lực%d", *get_skill_power(slot, 1)));
        if (!self) return;
        self->updateUI();
        self->screen_.updateUI();
        self->screen_.skillUpMysteryAnimation();
    });
}
