/*
 * Draws the grid of guild skills and the detail panel of the selected one, and sends the request
 * to upgrade it. The constructor builds the cells and then selects skill 1; a tap on an unlocked
 * cell goes through showSkillDetail, which sets the id that the upgrade button sends.
 * updateAfterUpgrade redraws from the player data, so the new level must be stored there before it
 * is called. Skill ids count from 1 without gaps, because they also serve as positions in the
 * skill table.
 */
#include "base/game_text.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "tables/guild.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr const char* RULES_SEEN = "GuildSkillLayer";
constexpr int COLUMNS = 3;
constexpr int HIGHLIGHT = 401;

int skillLevel(int skillId) {
    const auto level = lookup(qxdata::Base().getGuildSkills(), skillId);
    // A skill without an entry in the player data counts as level 0.
    return level ? *level : 0;
}

// The result is dereferenced unchecked, so skillId must lie between 1 and the size of the table.
const GuildSkillRow& skillRow(int skillId) { return *atPosition(getguildskilldata(), skillId); }

// The cap grows with the guild: at guild level 3 and a modulus of 5, a skill at level 4 reads
// "4/15".
std::string levelText(int skillId) {
    return formatText("%d/%d", skillLevel(skillId),
                      qxdata::Base().getGuildLevel() * skillRow(skillId).info.max_level_modulus);
}

std::string bonusName(const GuildSkillRow& skill) {
    return GameText::getCardTypeName(skill.info.hero_card_type) + GameText::GetAttrName(skill.info.add_attr_type).label;
}

// Rows count from 0 and ids from 1: id 4 gives (4 - 1) / 3 = 1, hence "grid.row_1.cell_4". The
// path is found only once the constructor has renamed the row and the cell.
std::string cellPath(int skillId) { return formatText("grid.row_%d.cell_%d", (skillId - 1) / COLUMNS, skillId); }

}  // namespace

GuildSkillLayer::GuildSkillLayer()
    : GuildFullScreen(common::res::guild_skill_layer, {.name = "guild_skill_layer", .order = COMMON_LAYER_ORDER}) {
    qxdata::Base().addSystemVisited("guildskill");
    auto* grid = at<ListView>("grid");
    const int skills = static_cast<int>(getguildskilldata().size());
    // A last row that is only partly filled still gets its line: 7 skills make rows starting after
    // 0, 3 and 6, and the last one hides the cells for 8 and 9.
    for (int row = 0; row * COLUMNS < skills; ++row) {
        Widget* line = grid->addItem();
        line->setName(formatText("row_%d", row));
        for (int column = 1; column <= COLUMNS; ++column) {
            const int skillId = row * COLUMNS + column;
            Widget* cell = line->at<Widget>(formatText("cell_%d", column));
            cell->setVisible(skillId <= skills);
            // Each line starts with the same three cell names, so the skill's id replaces them.
            // This has to come before drawCell, which looks the cell up by that id.
            cell->setName(formatText("cell_%d", skillId));
            if (skillId <= skills) drawCell(skillId);
        }
    }
    onTap("btn_upgrade", [this] { sendMessage(GuildSkillUpgrade{selected_}); });
    onTap("btn_rule", [this] {
        CardInfoTip::showText(textByKey("rule_text3"), *at("btn_rule"));
        GameEffect::MarkHelpSeen(at("btn_rule"), RULES_SEEN);
    });
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULES_SEEN);
    showSkillDetail(1);
    showChoosedEffect(1);
}

void GuildSkillLayer::drawCell(int skillId) {
    Widget* cell = at<Widget>(cellPath(skillId));
    const GuildSkillRow& skill = skillRow(skillId);
    cell->textAt("name")->setString(skill.info.name);
    cell->imageAt("picture")->setImage(formatText("images/guildskill/%d.png", skillId));
    cell->textAt("level")->setString(levelText(skillId));
    const bool locked = skill.info.guild_level > qxdata::Base().getGuildLevel();
    cell->at("lock")->setVisible(locked);
    cell->at("level")->setVisible(!locked);  // the lock's words stand in its place
    cell->textAt("lock.text")->setString(textByKey("guild_text10", skill.info.guild_level));
    cell->at("highlight")->setVisible(false);
    // A locked cell gets no callback, so a tap cannot select it.
    if (!locked) {
        cell->setCallback(
            [this, skillId] {
                showSkillDetail(skillId);
                showChoosedEffect(skillId);
            },
            feedback::soundOnly);
    }
}

void GuildSkillLayer::showSkillDetail(int skillId) {
    selected_ = skillId;
    const GuildSkillRow& skill = skillRow(skillId);
    const int level = skillLevel(skillId);
    textAt("detail.name")->setString(skill.info.name);
    imageAt("detail.picture")->setImage(formatText("images/guildskill/%d.png", skillId));
    textAt("detail.level")->setString(levelText(skillId));
    const auto current = lookup(skill.skill, level);
    textAt("detail.current_name")->setString(bonusName(skill));
    textAt("detail.current")->setString(formatText("+%d", current ? current->add_attr_num : 0));
    textAt("detail.coins")->setString(qxdata::Currency().getGuildCoin());
    const auto next = lookup(skill.skill, level + 1);
    Button* upgrade = buttonAt("btn_upgrade");
    at("detail.next")->setVisible(static_cast<bool>(next));
    // No row for the next level means the skill is at its top, so there is no price to show and
    // nothing to send.
    if (!next) {
        textAt("detail.next_name")->setString(textByKey("guild_text11"));
        textAt("detail.price")->setString(textByKey("guild_text11"));
        GameColor::FormatDefault(textAt("detail.price"));
        upgrade->setImages("ui_main/common_btn/yimanji.png");
        upgrade->setEnabled(false);
        return;
    }
    textAt("detail.next_name")->setString(bonusName(skill));
    textAt("detail.next")->setString(formatText("+%d", next->add_attr_num));
    // The price stands in the row of the present level, not of the next one; a level without a row
    // costs 0.
    const std::int64_t price = current ? current->upgradeCost.amount : 0;
    textAt("detail.price")->setString(price);
    // A price equal to the coins held still gets the default colour. Too high a price changes only
    // the colour, and the button stays enabled.
    price > qxdata::Currency().getGuildCoin() ? GameColor::FormatWarn(textAt("detail.price"))
                                              : GameColor::FormatDefault(textAt("detail.price"));
    // One button serves all the skills, so its image and state are set back here after a skill at
    // its top has disabled it.
    upgrade->setImages("ui_main/common_btn/shengjibig.png");
    upgrade->setEnabled(true);
}

void GuildSkillLayer::showChoosedEffect(int skillId) {
    for (int id = 1; id <= static_cast<int>(getguildskilldata().size()); ++id) {
        Node* highlight = at(cellPath(id) + ".highlight");
        // The fade repeats forever, so it is stopped by its tag before the highlight is hidden;
        // otherwise choosing the same skill twice would leave two fades running on one node.
        highlight->stopActionByTag(HIGHLIGHT);
        highlight->setVisible(false);
    }
    Node* highlight = at(cellPath(skillId) + ".highlight");
    highlight->setVisible(true);
    highlight->setOpacity(0);
    highlight->runAction(
        act::repeatForever(act::sequence({act::easeSineOut(act::fadeIn(1.2)), act::easeSineIn(act::fadeOut(1.2))}))
            .withTag(HIGHLIGHT));
}

void GuildSkillLayer::updateAfterUpgrade(int skillId) {
    textAt(cellPath(skillId) + ".level")->setString(levelText(skillId));
    Node* picture = at("detail.picture");
    auto* effect = picture->add<FrameEffect>("effect_239");
    effect->setScale(1.2);
    effect->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    effect->playOnceAndRemove();
    showSkillDetail(skillId);
}
