/*
 * Draws the guild boss screen, three bosses to a page, along with the dialog for a boss's box and
 * a ranking of members by damage. Bosses are numbered from 1, and a cell's boss follows from
 * `page_` and the cell's place on the page. Progress comes from `qxdata::Guild()` and fixed rows
 * from `getguildbossdata()`; the screen keeps just its page and redraws from those two.
 * `updateGuildBossPage` chooses the page and passes on to `updateGuildBossInfo`, which redraws
 * cells, arrows, the fight counter and the red marks. Taps lead to a fight through `enterLevel` or
 * to the box dialog through `showBoxReward`.
 */
#include <cmath>

#include "base/text.h"
#include "engine/action.h"
#include "engine/widgets/bars.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/social/guild.h"
#include "player/stage_context.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "routes/stage.h"
#include "tables/guild.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/bubble_style.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"
#include "ui/step_aside.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* RULES_SEEN = "GuildBossLayer";
constexpr int PER_PAGE = 3;
constexpr int FLOAT = 601;
constexpr Vec2 FIGURE_HOME{120, 176};  // in its cell, as the layout places it

enum class BoxState { Claimed = 1, Claimable, Unreached };

int bossCount() { return static_cast<int>(getguildbossdata().size()); }
int bossLevel(int boss) { return chapter_guild_boss_type * LEVEL_IDS_PER_MODE + boss; }
// Rounds up, so boss 3 gives 5 / 3 = 1 and boss 4 gives 6 / 3 = 2. Zero bosses give page 0, which
// `updateGuildBossPage` has to raise to 1.
int pageOf(int boss) { return (boss + PER_PAGE - 1) / PER_PAGE; }

// The bit number is the boss number itself, not one less: a mask of 6 (binary 110) marks bosses 1
// and 2.
bool isClaimed(int boss) { return (qxdata::Guild().getGuildBossBonus() >> boss) & 1; }
bool isWeekly(int boss) { return (qxdata::Guild().getGuildBossBoxType() >> boss) & 1; }

// Comes back empty both when no boss list is held and when the list has no entry for this boss, so
// callers must test it before reading.
Found<GuildBossState> serverBoss(int boss) {
    const auto bosses = qxdata::Guild().getGuildBossInfo();
    return bosses ? atPosition(*bosses, boss) : Found<GuildBossState>();
}

bool isPassed(int boss) {
    const auto state = serverBoss(boss);
    return state && state->m_bIsPassed;
}

// The first boss not yet passed; one past the last when all are.
int getCurrentBossID() {
    const auto bosses = qxdata::Guild().getGuildBossInfo();
    // With no list to go by, boss 1 counts as current, so a first draw shows it open and the later
    // ones sealed.
    if (!bosses || bosses->empty()) return 1;
    for (int boss = 1; boss <= std::ssize(*bosses); ++boss)
        if (!(*bosses)[boss - 1].m_bIsPassed) return boss;
    return static_cast<int>(bosses->size()) + 1;
}

// A boss stands on its own place before it floats or stands still.
void resetItemPostion(Node& figure) {
    // The endless float has to stop first, or it would go on moving the figure away from the place
    // set next.
    figure.stopActionByTag(FLOAT);
    figure.setPosition(FIGURE_HOME);
}

// An absent count is read as no fights used, which leaves the full daily number.
int fightsLeft() { return getguilddata().info.daily_copy_count - qxdata::Guild().getGuildBossCount().value_or(0); }

// Shows what a boss's box holds, and claims it.
class GuildBossBonusPanel : public Screen {
public:
    GuildBossBonusPanel(int boss, BoxState state) : Screen("ui_main/Guild/GuildBossBonus") {
        // This one flag picks the title, its picture and the reward list, so the three must keep
        // following it together.
        const bool weekly = isWeekly(boss);
        const auto level = get_guildboss_level_data(bossLevel(boss));
        const std::string name = level ? level->level_name : std::to_string(boss);
        textAt("center.title")
            ->setString(formatText(weekly ? "Vượt ải tuần này %s nhận" : "Lần đầu vượt %s nhận", name));
        imageAt("center.title_image")
            ->setImage(weekly ? "ui_main/common_item/bonustitle_week.png" : "ui_main/common_item/bonustitle_first.png");
        at("center.img_getted")->setVisible(state == BoxState::Claimed);
        at("center.btn_get")->setVisible(state == BoxState::Claimable);
        at("center.img_unget")->setVisible(state == BoxState::Unreached);
        // The boss must have a table row, since the result is dereferenced untested. Taps come
        // from cells that `drawCell` shows just for bosses with a row.
        const GuildBossRow& row = *atPosition(getguildbossdata(), boss);
        ItemTriples items;
        // An id of 0 marks a blank slot; it is skipped, and later slots still count.
        for (const ItemTriple& item : weekly ? row.weeklyBox : row.firstClearBox)
            if (item.id != 0) items.push_back(item);
        showItemRow(at("center.node_items"), items, {.align = TextAlign::Center, .gap = 20});
        closeOnTap("center.btn_close");
        onTap("center.btn_get", [this, boss] {
            // The dialog closes without waiting for an answer. The claimed bit is not touched
            // here, so the box changes when a later redraw reads it as set.
            sendMessage(GetGuildCopyBonus{boss});
            close();
        });
    }
};

void showBonusPanel(int boss, BoxState state) { openScreen<GuildBossBonusPanel>(boss, state); }

}  // namespace

GuildBossLayer::GuildBossLayer()
    : GuildFullScreen(common::res::guild_boss_layer,
                      {.name = "guild_boss_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetGuildCopyInfo{});
    for (int cell = 1; cell <= PER_PAGE; ++cell) {
        // Cells stay hidden until `drawCell` finds a row for them.
        at(formatText("cell_%d", cell))->setVisible(false);
        // The boss is worked out at the tap, from the page shown then, so turning pages needs no
        // new callbacks. Cell 3 on page 2 is 3 * 1 + 3 = boss 6.
        onTap(formatText("cell_%d.boss", cell), [this, cell] { enterLevel(PER_PAGE * (page_ - 1) + cell); });
        onTap(formatText("cell_%d.box", cell), [this, cell] { showBoxReward(PER_PAGE * (page_ - 1) + cell); });
    }
    onTap("btn_prev", [this] { showPrePage(); });
    onTap("btn_next", [this] { showNextPage(); });
    onTap("btn_rank", [] { showBossRank(); });
    onTap("btn_rule", [this] { showBossRule(); });
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULES_SEEN);
}

void GuildBossLayer::showPrePage() {
    // There is no range check here; `updateGuildBossInfo` keeps the page in range by disabling the
    // arrow that would leave it.
    --page_;
    updateGuildBossInfo();
}

void GuildBossLayer::showNextPage() {
    ++page_;
    updateGuildBossInfo();
}

void GuildBossLayer::showBossRank() { openScreen<GuildBossRankLayer>(); }

void GuildBossLayer::showBossRule() {
    GameEffect::MarkHelpSeen(at("btn_rule"), RULES_SEEN);
    CardInfoTip::showText(textByKey("rule_text5"), *at("btn_rule"));
}

// Past the last boss the page stays at the last page, so that a cleared copy still shows its bosses.
void GuildBossLayer::updateGuildBossPage() {
    // With 9 bosses all passed, the current boss is 10 and its page 4, which is cut back to page
    // 3. The inner `max` keeps the upper bound at 1 for an empty table, because `std::clamp` needs
    // a low bound no higher than the high one.
    page_ = std::clamp(pageOf(getCurrentBossID()), 1, std::max(pageOf(bossCount()), 1));
    updateGuildBossInfo();
}

void GuildBossLayer::updateGuildBossInfo() {
    for (int cell = 1; cell <= PER_PAGE; ++cell) drawCell(cell, PER_PAGE * (page_ - 1) + cell);
    const int current = getCurrentBossID();
    const bool hasPrevious = page_ > 1;
    Button* previous = buttonAt("btn_prev");
    previous->setEnabled(hasPrevious);
    previous->setImages(hasPrevious ? "ui_main/Guild/bossnext2.png" : "ui_main/Guild/bossnext1.png");
    // Two conditions: the next page has at least one boss in the table, and the bosses up to the
    // end of this page are passed. From page 1 that means a boss 4 exists and bosses 1 to 3 are
    // beaten.
    const bool hasNext = PER_PAGE * page_ + 1 <= bossCount() && current > PER_PAGE * page_;
    Button* next = buttonAt("btn_next");
    next->setEnabled(hasNext);
    next->setImages(hasNext ? "ui_main/Guild/bossnext2.png" : "ui_main/Guild/bossnext1.png");
    const int daily = getguilddata().info.daily_copy_count;
    textAt("counter.fights")->setString(formatText("%d/%d", fightsLeft(), daily));
    updateRedPoint();
}

void GuildBossLayer::drawCell(int cell, int boss) {
    Widget* spot = at<Widget>(formatText("cell_%d", cell));
    const auto row = atPosition(getguildbossdata(), boss);
    // The last page may be short: with 7 bosses, page 3 shows one cell and hides two.
    spot->setVisible(static_cast<bool>(row));
    if (!row) return;
    Button* figure = spot->buttonAt("boss");
    spot->textAt("pill.number")->setString(boss);
    figure->setImages(formatText("images/GuildBossIcon/%s.png", row->boss_id));
    const auto state = serverBoss(boss);
    const bool passed = state && state->m_bIsPassed;
    // A passed boss reads 0 whatever its hit points say. Unknown state or a maximum of 0 reads
    // 100, which also avoids dividing by zero. Otherwise 2000 maximum with 500 lost gives 75.
    const double percent = passed || !state || state->m_iMaxHp == 0
                               ? (passed ? 0 : 100)
                               : 100.0 * static_cast<double>(state->m_iMaxHp - state->m_iCostHp) / state->m_iMaxHp;
    spot->at<LoadingBar>("hp")->setPercent(percent);
    // Rounding up keeps a boss with 0.2% left at "1%", so it doesn't look dead while it still
    // stands.
    spot->textAt("hp_text")->setString(std::to_string(static_cast<int>(std::ceil(percent))) + "%");
    // Bosses beyond the current one stay tappable, and `enterLevel` answers those taps with a
    // message.
    figure->setEnabled(!passed);
    Button* box = spot->buttonAt("box");
    const bool claimed = isClaimed(boss);
    const char* image = isWeekly(boss)
                            ? (claimed ? "ui_main/common_item/box2_opened.png" : "ui_main/common_item/box2_closed.png")
                            : (claimed ? "ui_main/common_item/box_opened.png" : "ui_main/common_item/box_closed.png");
    box->setImages(image);
    // Cells are reused from page to page, so the effect of the boss drawn here before must go
    // before this one's is decided.
    GameEffect::RemoveBoxEffect(box);
    if (passed && !claimed) GameEffect::SetBoxEffect(box, 1.2, -1);
    const int current = getCurrentBossID();
    // The float below moves relative to where the figure stands, so a redraw in mid-float must
    // first bring it home or it would drift.
    resetItemPostion(*figure);
    helper::GrayManager::setGray(figure, boss != current);
    spot->at("seal")->setVisible(boss != current);
    spot->imageAt("seal")->setImage(boss < current ? "ui_main/common_item/seal_killed.png"
                                                   : "ui_main/common_item/seal_notopen.png");
    // The moves up and down cancel out, so the figure returns to its place after each round. The
    // tag is how `resetItemPostion` finds this action again.
    if (boss == current) {
        figure->runAction(act::repeatForever(act::sequence({act::moveBy(g_stage_float_time, {0, g_stage_float_gap}),
                                                            act::moveBy(g_stage_float_time, {0, -g_stage_float_gap})}))
                              .withTag(FLOAT));
    }
}

void GuildBossLayer::updateRedPoint() {
    // Both marks are cleared before the test for a list, so none is left over from an earlier page
    // or state.
    GameEffect::RemoveCircle(at("btn_prev"));
    GameEffect::RemoveCircle(at("btn_next"));
    if (!qxdata::Guild().getGuildBossInfo()) return;
    for (int boss = 1; boss <= bossCount(); ++boss) {
        if (!isPassed(boss) || isClaimed(boss)) continue;
        // Points toward unclaimed boxes on other pages: on page 2, an unclaimed boss 2 marks the
        // back arrow and boss 7 the forward one. Boxes on the shown page mark neither, as
        // `drawCell` gives them their own effect.
        if (pageOf(boss) < page_) GameEffect::SetCircle(at("btn_prev"), 40, 48, 0.9);
        if (pageOf(boss) > page_) GameEffect::SetCircle(at("btn_next"), 40, 48, 0.9);
    }
}

void GuildBossLayer::enterLevel(int boss) {
    // The lock is tested before the fights, so a boss not yet open gives its own message even when
    // no fights are left.
    if (boss > getCurrentBossID()) return helper::Dialog::ShowSingle(textByKey("guild_text15"));
    if (fightsLeft() <= 0) return helper::Dialog::ShowSingle(textByKey("guild_text14"));
    // The chosen boss travels in this shared context rather than as an argument, so it is filled
    // in before the battle screen opens.
    StageContext& context = g_stageData();
    context.level = bossLevel(boss);
    context.chapter = chapter_guild_boss_id;
    context.mode = chapter_guild_boss_type;
    routes::stage::showBattleReady({.withSweep = false});
    // The back step may run after this layer is gone, hence the weak reference: the battle screen
    // is closed either way, but the layer is brought back only if it still exists.
    routes::city::pushBackStep([self = weak(this)] {
        routes::stage::closeBattleReady();
        if (self) stepAside(*self, false);
    });
    stepAside(*this, true);
}

void GuildBossLayer::showBoxReward(int boss) {
    // Claimed is tested first, because a passed boss whose box was taken would otherwise be
    // offered again.
    const BoxState state = isClaimed(boss)  ? BoxState::Claimed
                           : isPassed(boss) ? BoxState::Claimable
                                            : BoxState::Unreached;
    showBonusPanel(boss, state);
}

GuildBossRankLayer::GuildBossRankLayer()
    : Screen(common::res::guild_boss_rank_layer, {.name = "guild_boss_rank_layer"}) {
    sendMessage(GetGuildInfo{});
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
}

void GuildBossRankLayer::updateBossRankList() {
    std::vector<GuildMemberRow> ranked;
    // Members without damage are left out. Working on a copy leaves the guild's own member list in
    // its order.
    std::ranges::copy_if(qxdata::Guild().getGuildMemberList(), std::back_inserter(ranked),
                         [](const GuildMemberRow& member) { return member.m_iBossDamage != 0; });
    // Ties keep member list order and still get separate places: 500, 500 and 300 become 1, 2 and
    // 3.
    std::ranges::stable_sort(ranked, std::greater(), &GuildMemberRow::m_iBossDamage);
    at<ListView>("list")->setItems(ranked, [](Widget& row, const GuildMemberRow& member, int index) {
        const int place = index + 1;
        row.at("medal")->setVisible(place <= 3);
        row.at("place")->setVisible(place > 3);
        if (place <= 3) row.imageAt("medal")->setImage(formatText("ui_main/NewRank/ranking_list_num%d.png", place));
        row.textAt("place")->setString(place);
        showPlayerIcon(row.at("icon"), member.player.m_iAvatarID, member.player.m_iAvatarBorder);
        row.textAt("nick")->setString(member.player.m_strNick);
        row.textAt("damage")->setString(member.m_iBossDamage);
        row.textAt("vip")->setString(formatText("VIP %d", member.player.m_iVipLevel));
        const auto award = lookup(getguilddata().copy_award, place);
        ItemTriples items;
        if (award)
            for (const ItemTriple& item : award->awards) {
                // Here a type of 0 ends the list, unlike the boss box, where a blank is stepped
                // over.
                if (item.type == 0) break;
                items.push_back(item);
            }
        showItemRow(row.at("awards"), items);
    });
}
