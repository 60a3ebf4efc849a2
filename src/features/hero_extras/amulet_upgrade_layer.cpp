/*
 * Compares an amulet at its present level with the next one, prices the step and asks the server
 * for it. The stored amulet is the single source: each redraw reads it again by its unique id, and
 * showCosts() also decides whether the button may send. upgradeSuccess() must run after the store
 * holds the new level, because it takes that level from there. It then redraws or closes the
 * screen, and on each fifth level within the skill limit opens a second screen that sets the old
 * attributes beside the new and presents the skill.
 */
#include "features/hero_extras/amulet_upgrade_layer.h"

#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/action.h"
#include "features/hero_extras/amulet_list_layer.h"
#include "features/hero_extras/amulet_nodes.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "protocol/amulets.h"
#include "tables/amulets.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/amulet_icon.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int LEVELS_PER_SKILL = 5;
constexpr double COST_PITCH = 100, COST_SIDE = 72;
const Color SHORT_ITEM = Color::rgb(0xff1b1b), SHORT_GOLD = Color::rgb(0xff0000);

// The id must belong to an amulet the player holds, as the result is dereferenced straight away.
const OwnedAmulet& stored(std::int64_t uniqueId) { return *qxdata::Amulet().getAmuletServerData(uniqueId); }

// Empty when the table has no row for the level, which is how callers recognise the end of the
// amulet's levels.
Record<AmuletLevel> rowAt(const OwnedAmulet& amulet, int level) {
    return getAmuletData().levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, level);
}

// 12000 reads "1.2w".
std::string shortNumber(std::int64_t number) {
    // Below 10000 the number stays exact; above it, one rounded decimal is kept, so 19999 reads
    // "2.0w".
    if (number < 10000) return std::to_string(number);
    return formatText("%.1fw", static_cast<double>(number) / 10000);
}

std::map<int, double> attributesAt(const OwnedAmulet& amulet, int level) {
    std::map<int, double> values;
    if (const auto row = rowAt(amulet, level)) {
        for (const AttrBonus& attr : row->attrs) {
            // Type 0 marks an unused place in the row. Left out here, it cannot appear as an
            // attribute of its own.
            if (attr.type != 0) values[attr.type] = attr.value;
        }
    }
    return values;
}

}  // namespace

AmuletUpgradeLayer::AmuletUpgradeLayer(int heroId, std::int64_t uniqueId)
    : Screen(common::res::amulet_upgrade_layer, {.name = "amulet_upgrade_layer"}), heroid(heroId), uniqueid(uniqueId) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    onTap("btn_upgrade", [this] { confirmUpgrade(); });
    imageAt("gold_icon")->setImage(GameItem::getIcon(ITEM_GOLD, 0));
    updateInfo();
}

void AmuletUpgradeLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
    // The list underneath may still show the level from before an upgrade, so it is drawn again on
    // the way out.
    if (auto* list = getDialog<AmuletListLayer>()) list->updateInfo();
}

void AmuletUpgradeLayer::updateInfo() {
    const OwnedAmulet& amulet = stored(uniqueid);
    const int level = amulet.m_iLevel;
    showSide(*at("now"), level);
    showSide(*at("next"), level + 1);
    Text* hint = textAt("hint");
    // The hint looks at the level about to be reached. With a skill limit of 3, going from 15 to
    // 16 is past the last skill level. Going from 4 to 5 opens a skill at once, and from 6 the
    // third text names level 6 + (5 - 1) = 10.
    if (level + 1 > LEVELS_PER_SKILL * amulet.m_iMaxSkillCount) {
        hint->setKey("amulet_text8");
    } else if ((level + 1) % LEVELS_PER_SKILL == 0) {
        hint->setKey("amulet_text6");
    } else {
        hint->setKey("amulet_text7", level + (LEVELS_PER_SKILL - level % LEVELS_PER_SKILL));
    }
    showCosts();
}

void AmuletUpgradeLayer::showSide(Widget& side, int level) {
    const OwnedAmulet& amulet = stored(uniqueid);
    ImageView* frame = side.imageAt("head.frame");
    frame->setImage(amuletFrame(amulet.m_iGradeID));
    drawAmulet(*side.imageAt("head.icon"), *frame, amulet);
    side.textAt("level")->setString(formatText("Lv.%d", level));
    const auto row = rowAt(amulet, level);
    const auto first = rowAt(amulet, 1);
    for (int place = 1; place <= 3; ++place) {
        Widget* line = side.at(formatText("attr_%d", place));
        // Past the last level there is no row, so all three lines hide.
        const bool shown = row && place <= std::ssize(row->attrs) && row->attrs[place - 1].type != 0;
        line->setVisible(shown);
        if (!shown) continue;
        const AttrBonus& attr = row->attrs[place - 1];
        // Growth is measured against the same place in the level 1 row, not the same type, so both
        // rows must list their attributes in the same order.
        const double start = first && place <= std::ssize(first->attrs) ? first->attrs[place - 1].value : 0;
        line->textAt("name")->setString(GameText::GetAttrName(attr.type).label);
        line->textAt("value")->setString("+" + numberText(attr.value));
        // A value of 30 that began at 12 passes 12 and 18 to the text. Level 1 has grown by
        // nothing yet and leaves it blank.
        if (level > 1) {
            line->textAt("growth")->setKey("amulet_text5", numberText(start), numberText(attr.value - start));
        } else {
            line->textAt("growth")->setString("");
        }
    }
}

void AmuletUpgradeLayer::showCosts() {
    const auto row = rowAt(stored(uniqueid), stored(uniqueid).m_iLevel);
    Widget* costs = at("costs");
    costs->removeAllChildren();
    // Starts as true when a price exists; each shortage below can only turn it off. The price of a
    // step stands in the row of the level being left, hence the current level and not the next.
    canUpgrade = bool(row);
    if (!row) return;
    std::vector<ItemTriple> items;
    for (const ItemTriple& item : row->consume) {
        if (item.type != 0) items.push_back(item);
    }
    // Centres the icons: two of them in a width of 400 start at (400 - 100 - 72) / 2 = 114.
    const double left = (costs->getContentSize().width - (std::ssize(items) - 1) * COST_PITCH - COST_SIDE) / 2;
    for (int index = 0; index < std::ssize(items); ++index) {
        const ItemTriple& item = items[index];
        auto* spot = costs->add<Panel>();
        spot->setName(formatText("cost_%d", index + 1));
        spot->setContentSize({COST_SIDE, COST_SIDE});
        spot->setPosition(left + index * COST_PITCH, costs->getContentSize().height - COST_SIDE);
        auto* icon = addFitted<HeadIcon>(spot, true);
        icon->setCardId(item.type, item.id);
        icon->showPressTip();
        const std::int64_t owned = getPropNumber(item);
        auto* count = spot->add<Text>();
        count->setName("count");
        count->setString(shortNumber(owned) + "/" + shortNumber(item.amount));
        // Under its icon, on the parchment: dark where enough is held, as the gold is.
        count->setStyle("strong");
        // Compares the full counts, not the shortened text: 19999 of 20000 reads "2.0w/2.0w" but
        // is still short.
        item.amount > owned ? count->setTextColor(SHORT_ITEM) : GameColor::FormatDefault(count);
        count->setAnchorPoint({0.5, 0});
        count->setPosition(COST_SIDE / 2, -26);
        if (item.amount > owned) canUpgrade = false;
    }
    Text* gold = textAt("gold");
    gold->setString(row->consume_gold_num);
    const bool enoughGold = qxdata::Currency().getGold() >= row->consume_gold_num;
    // Dark on the parchment where it is enough.
    enoughGold ? GameColor::FormatDefault(gold) : gold->setTextColor(SHORT_GOLD);
    if (!enoughGold) canUpgrade = false;
}

void AmuletUpgradeLayer::confirmUpgrade() {
    // Relies on the result of the last showCosts(). The same notice answers missing items, missing
    // gold and a level without a price row.
    if (!canUpgrade) return GameNotice::ShowTextNotice(textByKey("common_text_4"));
    sendMessage(UpgradeAmulet{uniqueid});
}

void AmuletUpgradeLayer::upgradeSuccess(std::int64_t uniqueId) {
    // Copied, so the amulet used for the skill screen below stays the same whatever close() or
    // updateInfo() sets off.
    const OwnedAmulet amulet = stored(uniqueId);
    const int level = amulet.m_iLevel;
    const bool atTop = !rowAt(amulet, level + 1);
    if (atTop) {
        GameNotice::ShowTextNotice(textByKey("amulet_text16"));
        close();
    } else {
        updateInfo();
    }
    // Reached after close() too, since the top level may open a skill as well; it therefore uses
    // locals and the argument, not members. With a limit of 3, levels 5, 10 and 15 qualify, and
    // level 10 takes the skill at index 10 / 5 - 1 = 1.
    if (level <= LEVELS_PER_SKILL * amulet.m_iMaxSkillCount && level % LEVELS_PER_SKILL == 0) {
        openScreen<AmuletUnlockSkillLayer>(AmuletUnlockSkillLayer::Data{
            .old_data = attributesAt(amulet, level - 1),
            .new_data = attributesAt(amulet, level),
            .new_skill = amulet.m_aSkillIDVec.at(level / LEVELS_PER_SKILL - 1),
            .uniqueid = uniqueId,
        });
    }
}

AmuletUnlockSkillLayer::AmuletUnlockSkillLayer(const Data& data)
    : Screen("ui_main/GeneralStar/AmuletUnlockSkillNode", {.name = "amulet_unlock_skill"}) {
    onTap("btn_ok", [this] { okCallback(); });
    Node* glow = at("glow");
    // The number sets the motion: 1 and -1 turn with opposite signs, 10 seconds a round, and 0
    // leaves the ray still while its opacity swings between 90 and 255.
    for (const auto& [image, turn] : {std::pair{"ui_main/GeneralStar/guangmang01.png", 1},
                                      {"ui_main/GeneralStar/guangmang02.png", 0},
                                      {"ui_main/GeneralStar/guangmang03.png", -1}}) {
        auto* ray = glow->add<ImageView>(image);
        ray->setAnchorPoint({0.5, 0.5});
        ray->setScale(1.5);
        ray->setStacked(true);
        if (turn != 0) {
            ray->runAction(
                act::repeatForever(act::sequence({act::rotateTo(5, 180 * turn), act::rotateTo(5, 360 * turn)})));
        } else {
            ray->runAction(
                act::repeatForever(act::sequence({act::fadeTo(0.8, 90), act::delay(0.4), act::fadeTo(1, 255)})));
        }
    }
    auto* node = addFitted<AmuletNode>(at("amulet"));
    if (const auto amulet = qxdata::Amulet().getAmuletServerData(data.uniqueid)) node->updateByData(*amulet);
    if (const auto skill = lookup(getAmuletData().amulet_skill, data.new_skill)) {
        imageAt("card.skill")->setImage("images/skill/" + skill->img);
        textAt("card.name")->setString(skill->name);
        GameColor::FormatPetQuality(textAt("card.name"), skill->grade);
        textAt("card.desc")->setString(skill->desc);
    }
    for (int code = 1; code <= 4; ++code) {
        const auto value = [code](const std::map<int, double>& values) {
            const auto found = values.find(code);
            // An attribute missing at either level shows as 0, as when the new level is the first
            // to grant it.
            return numberText(found == values.end() ? 0 : found->second);
        };
        textAt(formatText("card.old_%d", code))->setString(value(data.old_data));
        textAt(formatText("card.new_%d", code))->setString(value(data.new_data));
    }
    timeline()->play(0, 3600, false);
}

void AmuletUnlockSkillLayer::okCallback() { close(); }
