/*
 * Draws four screens beside the campaign map: the contribution ranking with its worship, the
 * military rank, the rewards for occupied cities and the rules. The ranking starts almost empty,
 * asks the server for its rows and is filled when a reply reaches updateInfo. The rank and reward
 * screens draw at once from the player's stored data and the tables. Worship, promotion and claims
 * check what they can locally, send a request and redraw nothing themselves, so the update methods
 * must run again once the stored data has changed.
 */
#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/text.h"
#include "engine/figure.h"
#include "features/entire_war/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/modes/entire_war.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/player_card.h"
#include "rules/entire_war.h"
#include "tables/entire_war.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/items.h"
#include "ui/color_text.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int RANKS_A_BAND = 10;
constexpr int MEDAL_RANKS = 3;
constexpr int PREVIEW_PRIZES = 4;
// Heights of one tier row and of the list's visible part. updateList turns them into a scroll
// percentage, so they have to follow the layout.
constexpr double TIER_ROW_HEIGHT = 95, TIER_LIST_HEIGHT = 427;

// The first tier that holds the rank, else the last.
const WarRankReward& getRankRewardData(int rank) {
    // The table must hold at least one tier, because back() on an empty list is undefined. Ranks
    // past the last range, and ranks in a gap between ranges, get the last tier's reward.
    const auto& tiers = getEntireWarData().rank_reward;
    const auto tier =
        std::ranges::find_if(tiers, [rank](const WarRankReward& row) { return row.min <= rank && rank <= row.max; });
    return tier == tiers.end() ? tiers.back() : *tier;
}

// Ranks 1 to 3 show a medal picture and others a number; rank 0 shows a text in place of the
// number. The row needs both widgets, since one is hidden whenever the other is shown.
void drawRank(Widget& row, int rank) {
    const bool medal = rank >= 1 && rank <= MEDAL_RANKS;
    row.at("medal")->setVisible(medal);
    row.at("number")->setVisible(!medal);
    if (medal)
        row.imageAt("medal")->setImage(fmt::format("ui_main/RankList/ranking_list_num{}.png", rank));
    else
        row.textAt("number")->setString(rank == 0 ? textByKey("entirewar_text24") : std::to_string(rank));
}

void badge(Widget* button, bool on) {
    // The old point goes first, so repeated calls never stack two points, and a call with on false
    // simply clears the button.
    safeRemoveRedPoint(weak<Node>(button));
    if (!on) return;
    Node* point = createRedPoint(0.8);
    point->setPosition({button->getContentSize().width - 10, button->getContentSize().height - 10});
    button->addChild(point);
}

}  // namespace

EntireContributionLayer::EntireContributionLayer()
    : Screen(common::res::entire_contribution_layer, {.name = "entire_contribution_layer"}) {
    sendMessage(GetEntireWarRank{});
    closeOnTap("btn_close");
    onTap("god.btn_worship", [this] { worship(); });
    // These parts stay hidden until updateInfo has a reply to draw; the own row loses its layout
    // texts for the same reason.
    for (const char* hidden : {"no_god", "god", "list"}) at(hidden)->setVisible(false);
    Widget* own = at("own");
    for (const char* hidden : {"medal", "number", "rewards"}) own->at(hidden)->setVisible(false);
    own->textAt("name")->setString("");
    own->textAt("contribution")->setString("");
}

void EntireContributionLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    Screen::close();
    if (auto* map = getDialog<EntireMainLayer>()) map->updateRedPoint();
}

void EntireContributionLayer::updateInfo(const GetEntireWarRank::Reply& rank) {
    drawWarGod(rank);
    at("list")->setVisible(true);
    at<ListView>("list")->setItems(rank.rows, [](Widget& row, const EntireWarRankRow& player, int index) {
        // The place is the row's position in the reply, not a field of the row, so the reply has
        // to be sorted by rank already.
        const int place = index + 1;
        row.setName(fmt::format("rank_{}", place));
        drawRank(row, place);
        row.textAt("name")->setString(player.nick);
        row.textAt("contribution")->setString(textByKey("entirewar_text22", player.contribution));
        // Level 0 counts as unknown and is passed as no level.
        showPlayerIcon(row.at("avatar"), player.avatarIcon, player.avatarBorder,
                       player.level == 0 ? std::nullopt : std::optional(player.level));
        showItemRow(row.at("rewards"), getRankRewardData(place).rewards);
        // The key is copied into the callback, because the tap comes long after the reference to
        // the reply's row has ended.
        row.setCallbackScroll(
            [key = PlayerKey{player.groupId, player.uin}] { routes::player_card::show(key, "entirewar"); },
            feedback::click);
    });
    drawOwnRow(rank);
    // The point shows only while the player has not worshipped yet, the same count that worship()
    // tests.
    badge(at("god.btn_worship"), qxdata::Base().getWorshipCount() == 0);
}

void EntireContributionLayer::drawWarGod(const GetEntireWarRank::Reply& rank) {
    // A uin of 0 means that there is no war god. The early return then leaves the god panel
    // undrawn, which is fine because it is hidden.
    const bool hasGod = rank.god.uin != 0;
    at("no_god")->setVisible(!hasGod);
    at("god")->setVisible(hasGod);
    if (!hasGod) return;
    Widget* god = at("god");
    Figure* figure = createHeroArmatureByInfo(rank.god.sex == 1 ? LEAD_MALE_CARD : LEAD_FEMALE_CARD, rank.god.clothStar,
                                              rank.god.fashionId);
    figure->setScale(0.6);
    showFigure(god->at("figure"), figure);
    god->textAt("nick")->setString(rank.god.nick);
    god->textAt("today")->setString(rank.worshipToday);
    god->textAt("total")->setString(rank.worshipTotal);
    // A player is told apart by uin and group together, so both must match. The war god sees a
    // description where others see the worship button.
    const bool isPlayer = rank.god.uin == qxdata::Base().getUin() && rank.god.groupId == qxdata::Base().getGroupID();
    god->at("btn_worship")->setVisible(!isPlayer);
    god->at("description")->setVisible(isPlayer);
}

void EntireContributionLayer::drawOwnRow(const GetEntireWarRank::Reply& rank) {
    Widget* own = at("own");
    drawRank(*own, rank.ownRank);
    own->textAt("name")->setString(qxdata::Base().getNick());
    own->textAt("contribution")->setString(textByKey("entirewar_text22", rank.ownContribution));
    showPlayerIcon(own->at("avatar"), qxdata::Base().getShownAvatarIcon(), qxdata::Base().getAvatarBorder(),
                   qxdata::Base().getLevel());
    // Without contribution there is no reward to show, whatever the rank. With contribution but
    // rank 0, getRankRewardData falls back to the last tier unless some range includes 0.
    own->at("rewards")->setVisible(rank.ownContribution != 0);
    if (rank.ownContribution != 0) showItemRow(own->at("rewards"), getRankRewardData(rank.ownRank).rewards);
}

// Changes only the mark and the two counters, so the ranking keeps its rows and scroll position
// after a worship.
void EntireContributionLayer::updateWorship(const WorshipEntireWarGod::Reply& worship) {
    safeRemoveRedPoint(weak<Node>(at("god.btn_worship")));
    textAt("god.today")->setString(worship.worshipToday);
    textAt("god.total")->setString(worship.worshipTotal);
}

void EntireContributionLayer::worship() {
    // Any earlier worship ends here with a notice, so no request is sent for a second one.
    if (qxdata::Base().getWorshipCount() != 0) return GameNotice::ShowTextNotice(textByKey("entirewar_text23"));
    sendMessage(WorshipEntireWarGod{});
}

MilitaryLayer::MilitaryLayer()
    : Screen(common::res::military_layer, {.name = "military_layer", .order = COMMON_LAYER_ORDER}) {
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_junxian.png");
    onTap("btn_promote", [this] { promote(); });
    onTap("btn_get", [] { routes::city::jumpToUI(JUMP_TYPE_ENTIREWAR); });
    updateInfo();
}

void MilitaryLayer::updateInfo() {
    const int rank = qxdata::Currency().getMilitaryRank();
    const auto record = lookup(getEntireWarData().military_rank, rank);
    const std::int64_t own = qxdata::Currency().getWarContribution();
    // The cost of a promotion stands in the record of the present rank, not of the next one. The
    // top is reached when the present rank has no record or the next rank is missing from the
    // table.
    const bool atTop = !record || !getEntireWarData().military_rank.contains(rank + 1);
    auto* ownText = textAt("own");
    ownText->setString(own);
    textAt("cost")->setString(atTop ? std::string("-") : std::to_string(record->cost_contribution));
    auto* button = at("btn_promote");
    // This method runs again after a promotion, so the point of the previous state is removed
    // before the new state decides whether it returns.
    safeRemoveRedPoint(weak<Node>(button));
    // atTop must be tested first: it is true when record is empty, and the short circuit then
    // keeps record from being dereferenced. At the top the amount takes the warning colour
    // whatever its size.
    if (atTop || own < record->cost_contribution) {
        GameColor::FormatWarn(ownText);
    } else {
        GameColor::FormatDefault(ownText);
        badge(button, true);
    }
    drawRank("current", rank);
    at("next")->setVisible(!atTop);
    at("top")->setVisible(atTop);
    if (!atTop) drawRank("next", rank + 1);
}

void MilitaryLayer::drawRank(std::string_view panelName, int rank) {
    Widget* panel = at(panelName);
    const auto record = lookup(getEntireWarData().military_rank, rank);
    // Ten ranks share one emblem, and the step within the band gives the number of stars. Rank 20
    // gives band 29 / 10 = 2 and step 19 % 10 + 1 = 10; rank 21 gives band 3 and step 1. Rank 0
    // gives band 0 and step 0, so it has no emblem and no stars.
    const int band = (rank + RANKS_A_BAND - 1) / RANKS_A_BAND, step = rank == 0 ? 0 : (rank - 1) % RANKS_A_BAND + 1;
    panel->at("emblem")->setVisible(rank != 0);
    if (rank != 0) panel->imageAt("emblem")->setImage(fmt::format("ui_main/EntireWar/military_{}.png", band));
    panel->textAt("name")->setString(
        rank == 0 ? std::string("Không") : textByKey("num") + std::to_string(step) + textByKey("entirewar_text18"));
    for (int star = 1; star <= RANKS_A_BAND; ++star) panel->at(fmt::format("star{}", star))->setVisible(star <= step);
    // A rank without a record still draws its panel, with the values of a default MilitaryRank.
    const MilitaryRank bonus = record ? *record : MilitaryRank{};
    // The cast drops any fraction, so 12.9 would show as +12.
    for (const auto& [name, value] :
         {std::pair{"atk", bonus.atk}, {"def", bonus.def}, {"hp", bonus.hp}, {"cri", bonus.cri}})
        panel->textAt(name)->setString(fmt::format("+{}", static_cast<std::int64_t>(value)));
}

// Repeats the tests of updateInfo against the current data, because the button stays tappable at
// the top rank and when contribution is short.
void MilitaryLayer::promote() {
    const auto& ranks = getEntireWarData().military_rank;
    const int rank = qxdata::Currency().getMilitaryRank();
    const auto record = lookup(ranks, rank);
    if (!record || !ranks.contains(rank + 1)) return GameNotice::ShowTextNotice("Đã đạt quân hàm cao nhất");
    if (qxdata::Currency().getWarContribution() < record->cost_contribution)
        return GameNotice::ShowTextNotice(textByKey("common_text_4"));
    sendMessage(UpgradeEntireMilitaryLevel{});
}

EntireRewardLayer::EntireRewardLayer() : Screen(common::res::entire_reward_layer, {.name = "entire_reward_layer"}) {
    closeOnTap("btn_close");
    updateInfo();
    updateList();
}

void EntireRewardLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    Screen::close();
    if (auto* map = getDialog<EntireMainLayer>()) map->updateRedPoint();
}

// Previews the first four rows of the final bag. If the bag is missing, prizes stays empty and all
// four spots are hidden; a shorter bag hides just the spots left over.
void EntireRewardLayer::updateInfo() {
    const auto bag = tables::_cardbag(getEntireWarData().info.show_final_bag);
    ItemTriples prizes;
    if (bag) {
        for (const BagRow& row : *bag) {
            if (std::ssize(prizes) < PREVIEW_PRIZES) prizes.push_back(row.item());
        }
    }
    for (int prize = 1; prize <= PREVIEW_PRIZES; ++prize) {
        const auto item = atPosition(prizes, prize);
        at(fmt::format("prize{}", prize))->setVisible(static_cast<bool>(item));
        if (item) showItemIcon(at(fmt::format("prize{}", prize)), *item);
    }
}

// Redraws every tier from the stored bitmap and the number of occupied cities, then returns to the
// tier claimed last, if there is one.
void EntireRewardLayer::updateList() {
    const int occupied = occupiedWarCityCount();
    const auto& tiers = getEntireWarData().final_reward;
    auto* list = at<ListView>("list");
    list->setItems(tiers, [this, occupied](Widget& row, const WarFinalReward& tier, int index) {
        const int number = index + 1;
        row.setName(fmt::format("tier_{}", number));
        row.textAt("target")->setString(textByKey("entirewar_text21", tier.level_count));
        // Progress is capped at the target: 12 occupied cities against a target of 10 show as
        // (10/10).
        row.textAt("progress")
            ->setString(fmt::format("({}/{})", std::min(occupied, tier.level_count), tier.level_count));
        // Tier numbers count from 1 here, in the bitmap test and in the claim request alike;
        // passing the index would shift each by one.
        const bool taken = isBitSet(qxdata::EntireWar().getAwardBitmap(), number);
        // Exactly one of the taken mark, the lock and the claim button is visible, since ready
        // excludes taken and the lock needs neither.
        const bool ready = !taken && occupied >= tier.level_count;
        row.at("taken")->setVisible(taken);
        row.at("locked")->setVisible(!taken && !ready);
        row.at("btn_claim")->setVisible(ready);
        if (ready) {
            row.onTap("btn_claim", [this, number] { claim(number); });
            GameEffect::SetCircle(row.at("btn_claim"), row.at("btn_claim")->getContentSize().width - 10,
                                  row.at("btn_claim")->getContentSize().height - 10);
        }
        showItemRow(row.at("rewards"), tier.rewards);
    });
    // Before the first claim the list is left where it is.
    if (claimed_ == 0) return;
    // Scrolls claimed_ - 2 rows out of view, so one row stays visible above the claimed tier where
    // the list's ends allow it. For tier 5 of 10 that is 3 rows: 100 * 95 * 3 / (950 - 427), about
    // 54.5 percent. Near the end the result passes 100, and a list shorter than its window makes
    // the divisor negative; the clamp below handles both.
    const double scrolled = std::max(claimed_ - 2, 0);
    const double percent =
        100 * TIER_ROW_HEIGHT * scrolled / (TIER_ROW_HEIGHT * static_cast<double>(tiers.size()) - TIER_LIST_HEIGHT);
    list->jumpToPercentVertical(std::clamp(percent, 0.0, 100.0));
}

void EntireRewardLayer::claim(int tier) {
    // Remembered before sending, so that the updateList that follows the claim knows which tier to
    // return to.
    claimed_ = tier;
    sendMessage(GetEntireWarFinalAward{tier});
}

// Everything here comes from the rule table and is built once, without a request or a later
// update.
EntireRuleLayer::EntireRuleLayer() : Screen(common::res::entire_rule_layer) {
    closeOnTap("btn_close");
    const RuleTexts& rules = entire_war_tip_xml_data();
    auto* list = at<ListView>("list");
    const auto heading = [list](const char* text) { list->pushBackCustomItem(make<Text>(text, "heading")); };
    // Each of the four groups gets its own heading, even when it has no lines.
    for (const RuleLines* lines : {&rules.rule1, &rules.rule2, &rules.rule3, &rules.rule4}) {
        heading("Quy tắc:");
        for (const RuleLine& line : *lines)
            list->pushBackCustomItem(createColorText(line.word, 20, {669, 50}, Color::rgb(0x512f1e)));
    }
    heading("Giới thiệu ải:");
    for (const StageKindIntroduction& kind : rules.introduce) {
        auto* row = make<View>("ui_main/EntireWar/EntireRuleKind");
        row->imageAt("icon")->setImage(fmt::format("ui_main/EntireWar/{}.png", kind.icon));
        row->textAt("title")->setString(kind.title);
        row->textAt("word1")->setString(kind.word1);
        row->textAt("word2")->setString(kind.word2);
        list->pushBackCustomItem(row);
    }
}
