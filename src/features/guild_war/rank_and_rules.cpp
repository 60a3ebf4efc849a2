/*
 * Fills two guild war popups, a ranking of members by orders spent and a page of rules with the
 * rewards. The ranking's constructor only asks for the guild's data; initRankList sorts the
 * members stored at that moment, so it has to be called once they have arrived. The rules page is
 * built whole in its constructor: the sections in the order of their table, then one reward row
 * each for a win, a loss and a draw.
 */
#include "base/text.h"
#include "engine/audit.h"
#include "features/guild_war/screens.h"
#include "net/send_message.h"
#include "player/social/guild.h"
#include "protocol/guild.h"
#include "rules/badges/festivals.h"
#include "tables/guidance.h"
#include "tables/guild.h"
#include "ui/color_text.h"
#include "widgets/framed_icon.h"
#include "widgets/icon_spots.h"

namespace {

// Ties a heading to one list of lines in the rule texts and to the height its long lines need, so
// that initRule can build the sections in one loop.
struct RuleSection {
    const char* heading;
    // A pointer to member: it names which list to read, and initRule supplies the object.
    const RuleLines RuleTexts::*lines;
    // Accented Vietnamese letters take two or three bytes each in UTF-8, so a line reaches this
    // limit with fewer letters than the number suggests.
    std::size_t longerThan;  // bytes
    double tallHeight;
};

constexpr std::array<RuleSection, 4> SECTIONS{{{"Quy tắc:", &RuleTexts::rule1, 300, 80},
                                               {"Giới thiệu:", &RuleTexts::rule2, 120, 50},
                                               {"Phán định thắng thua:", &RuleTexts::rule3, 110, 60},
                                               {"Chi tiết đặc biệt:", &RuleTexts::rule4, 120, 60}}};
constexpr double RULE_WIDTH = 680;
constexpr double RULE_HEIGHT = 30;
constexpr double REWARD_ICON_SIDE = ICON_SIDE * 0.3;
constexpr double REWARD_GAP = 24;

// A settlement reward: its icon without its number, followed by "x" and the amount in gold.
void showRewardEntries(Widget& spot, const ItemTriples& rewards) {
    double x = 0;
    const double middle = spot.getContentSize().height / 2;
    for (const ItemTriple& reward : rewards) {
        auto* icon = spot.add<Panel>(Size(REWARD_ICON_SIDE, REWARD_ICON_SIDE));
        // Half the side is taken off to centre the icon on the middle line; the amount needs no
        // such step, as its anchor is already at half its height.
        icon->setPosition(x, middle - REWARD_ICON_SIDE / 2);
        showItemIcon(icon, {reward.type, reward.id, 0});
        auto* amount = spot.add<Text>("x" + std::to_string(reward.amount));
        amount->setFontSize(20);
        amount->setTextColor(Color::rgb(0xffcc00));
        amount->enableOutline(Color::rgb(0x512f1e), 1.5);
        auditAsFixedRim(*amount);  // the rules' yellow, which only its dark rim sets off the parchment
        amount->setAnchorPoint(0, 0.5);
        amount->setPosition(x + REWARD_ICON_SIDE, middle);
        // The text's width depends on its digits and font size, so the step is taken after both
        // are set. An amount 40 wide moves the next reward on by the icon's side plus 64.
        x += REWARD_ICON_SIDE + amount->getContentSize().width + REWARD_GAP;
    }
}

}  // namespace

GVGRankLayer::GVGRankLayer() : GuildWarPopup(common::res::gvg_rank_layer, {.name = "gvg_rank_layer"}) {
    sendMessage(GetGuildInfo{});
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
}

// The members who spent orders, most first.
std::vector<GuildMemberRow> GVGRankLayer::pickData() {
    // Sorting works on a copy, so the stored member list keeps its own order.
    std::vector<GuildMemberRow> ranked;
    std::ranges::copy_if(qxdata::Guild().getGuildMemberList(), std::back_inserter(ranked),
                         [](const GuildMemberRow& member) { return member.m_iStatCostArmyPoint != 0; });
    // Members with equal orders keep their order in the guild's list: 5, 0, 8, 5 becomes 8, 5, 5,
    // with the earlier 5 still first and the 0 left out.
    std::ranges::stable_sort(ranked, std::greater(), &GuildMemberRow::m_iStatCostArmyPoint);
    return ranked;
}

void GVGRankLayer::initRankList() {
    at<ListView>("list")->setItems(pickData(), [](Widget& row, const GuildMemberRow& member, int index) {
        const int place = index + 1;
        static constexpr std::array MEDALS{"ui_main/common_item/1st.png", "ui_main/common_item/2nd.png",
                                           "ui_main/common_item/3rd.png"};
        row.at("medal")->setVisible(place <= 3);
        row.at("place")->setVisible(place > 3);
        // There are only three medals, so the check keeps the index within 0 to 2; place 4 would
        // read past the end.
        if (place <= 3) row.imageAt("medal")->setImage(MEDALS[place - 1]);
        row.textAt("place")->setString(place);
        showPlayerIcon(row.at("icon"), member.player.m_iAvatarID, member.player.m_iAvatarBorder);
        row.textAt("nick")->setString(member.player.m_strNick);
        row.textAt("orders")->setString(member.m_iStatCostArmyPoint);
        row.textAt("broken")->setString(member.m_iStatFightAreaNum);
        row.textAt("repaired")->setString(member.m_iStatRepairAreaNum);
    });
}

GVGRuleLayer::GVGRuleLayer() : GuildWarPopup(common::res::gvg_rule_layer, {.name = "gvg_rule_layer"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    initRule();
}

void GVGRuleLayer::initRule() {
    auto* list = at<ListView>("list");
    const RuleTexts& texts = guild_war_tip_xml_data();
    for (const RuleSection& section : SECTIONS) {
        Widget* heading = list->addItem<Widget>();
        heading->setContentSize({RULE_WIDTH, 34});
        auto* title = heading->add<Text>(section.heading, "heading");
        title->setTextColor(Color::rgb(0x512f1e));
        title->setAnchorPoint({0, 0.5});
        // Half of the row's height of 34, which with the anchor at half height centres the
        // heading.
        title->setPosition(0, 17);
        for (const RuleLine& line : texts.*section.lines) {
            // A line of 130 bytes gets a height of 50 in the second section, whose limit is 120,
            // but 30 in the first, whose limit is 300. A line exactly at the limit keeps the low
            // height.
            const double height = line.word.size() > section.longerThan ? section.tallHeight : RULE_HEIGHT;
            list->pushBackCustomItem(createColorText(line.word, 20, {RULE_WIDTH, height}, Color::rgb(0x512f1e)));
        }
    }
    // Any activity status other than 0 counts as true. It is read once, so the rewards listed are
    // those that held when the popup opened.
    const GuildWarAwards& awards = get_gvg_atk_def_reward(getMergetActivityStatus() != 0);
    // Pointers, because a braced list of the awards themselves would copy each of them.
    for (const GuildWarAward* award : {&awards.win, &awards.lose, &awards.draw}) {
        Widget* row = list->addItem<View>("ui_main/GuildWar/GvgRewardRow");
        row->textAt("title")->setString(award->tiptitle);
        showRewardEntries(*row->at<Widget>("items"), award->rewards);
    }
}
