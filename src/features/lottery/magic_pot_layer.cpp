/*
 * Lets the player smash five pots with hammers for rewards, while the points earned fill a bar of
 * five milestones that can be claimed. getServerDataOnServer fetches the activity record and
 * redraws from it; the small-pot update works out pot_level, which then decides the look of the
 * big pots and the prize strip. A smash locks the buttons, plays its effects and sends the request
 * after a delay, and updateUi_rightInfo_bigPot unlocks them and puts rewards in place of the pots.
 * Flags kept for the whole run remember the confirmation choices and whether a recolouring is
 * announced.
 */
#include "features/lottery/magic_pot_layer.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/text.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "features/lottery/countdown.h"
#include "features/lottery/magic_pot_popups.h"
#include "host/app_config.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/activity.h"
#include "protocol/magic_pot.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/items.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr const char* SEEN_MARK = "LuckMagicPotLayer";
constexpr const char* REWARD_ICON = "Reward_Item_";
// One picture for each level from 1 to 5, taken at pot_level - 1.
constexpr const char* POT_PICTURES[] = {"ui_main/LuckMagicPot/sp_greenPot.png", "ui_main/LuckMagicPot/sp_bluePot.png",
                                        "ui_main/LuckMagicPot/sp_purperPot.png", "ui_main/LuckMagicPot/sp_goldPot.png",
                                        "ui_main/LuckMagicPot/sp_redPot.png"};
constexpr Color CLAIM_YELLOW{250, 250, 116};
constexpr Color TOP_THREE[] = {{250, 252, 2}, {250, 0, 252}, {0, 222, 252}};
// These are steps to be added up, not times on one clock: the hammer effect starts at 0.5 seconds
// and the burst at 1.3. A single smash is sent at 2.3 seconds, a smash of all five at 1.5.
constexpr double HAMMER_AFTER = 0.5, BURST_AFTER = 0.8, SEND_AFTER = 1.0;
constexpr double REFRESH_AFTER_REWARD = 0.34;
constexpr double REWARD_SIZE = 88;

// What the screen keeps for the program's run, also between its openings.
struct MagicPotScreenFlags {
    static constexpr Scope scope = Scope::Run;
    bool single_check = true;   // ask before a single smash
    bool all_check = true;      // ask before smashing all five
    // Starting the program, claiming a milestone and closing the screen leave this true; a smash
    // result makes it false, so only the redraws that follow a smash can bring up the dialog.
    bool bigPot_State = true;   // the next recolouring of the pots needs no word
    bool hitBtn_state = false;  // smash-all is a free refresh: all five show their rewards
};

MagicPotScreenFlags& flags() { return state<MagicPotScreenFlags>(); }

std::string potName(int pot) { return "pot_" + std::to_string(pot); }

enum class Milestone { Open, Claimable, Taken };

Milestone milestoneState(const ActivityRecord& record, int index) {
    // The taken bit is tested first, so a tier with both bits set reads as Taken and cannot be
    // offered again.
    if (isTierSet(record.m_strActiveBitmap, index)) return Milestone::Taken;
    return isTierSet(record.m_strCompleteBitmap, index) ? Milestone::Claimable : Milestone::Open;
}

std::string requirementText(int rankScore) { return formatText("Cần đạt trên %d điểm mới lọt bảng", rankScore); }

// The first groups of a platform name their batch in place of a server.
std::string serverLabel(const MagicPotRankRow& row) {
    const std::string platform = AppConfig().getPlatform();
    // A platform marked -1 gets an empty label. With six first groups, group 8 reads S2, while
    // group 6 still shows its batch number.
    const int firstGroups = platform == "kx_orlgame" ? 6 : platform == "kx_new" ? 1 : -1;
    if (firstGroups < 0) return {};
    if (row.groupId > firstGroups) return "S" + std::to_string(row.groupId - firstGroups);
    return formatText("Khóa %d", row.batchNumber);
}

// Asks unless the player turned that question off; a cancel turns it on again.
void confirmUnlessOff(bool& asks, int hammers, std::function<void()> go) {
    if (!asks) return go();
    // The dialog's callbacks hold asks by reference, so it must outlive the dialog; both callers
    // pass a field of the run-long flags. The last callback flips the flag each time it runs.
    helper::Dialog::ShowDoubleCheck(
        formatText("Tiêu %d Búa Ma đập được %d chum?", hammers, hammers), go, [&asks] { asks = true; },
        [&asks] { asks = !asks; });
}

}  // namespace

LuckMagicPotLayer::LuckMagicPotLayer()
    : Screen(common::res::luckMagicPot_layer, {.name = "luck_magic_pot", .stretches = true}),
      xml_AcitvityId(getActivityOpenByType(ACTIVITY_MAGIC_POT)),
      xml_ActivityInfo(get_activity_info(xml_AcitvityId)) {
    // onFrame needs frames switched on to keep the reward icons at their pots.
    setFramesEnabled(true);
    GameEffect::ShowUnseenHelp(btn_help, SEEN_MARK);
    setActivityNew(SEEN_MARK, getServerTime());
    onTap("btn_help", [this] { openRules(); });
    onTap(
        "btn_close", [this] { close(); }, feedback::none);
    // The texts and the empty bar set here are starting values; the record, ranking and log
    // replace them once they have been fetched.
    txt_require->setString(requirementText(xml_ActivityInfo->commodity.rank_score));
    txt_status->setString("Chưa đạt");
    startDayCountdown(*textAt("txt_time"), getActivityRestTime(xml_AcitvityId));
    txt_rank->setString("Chưa lọt BXH");
    txt_score->setString("0");
    onTap(
        "btn_rank_reward", [this] { openScreen<luckRankRewardLayer>()->updateRankUiData(xml_AcitvityId); },
        feedback::effectOnly);
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) {
        pot_panel->onTap(potName(pot), [this, pot] { clickBigPot_CallBack(pot); });
    }
    onTap("btn_hit_all", [this] { clickHitAllPot_CallBack(); });
    onTap("btn_buy", [this] {
        const ActivityCommodity& hammer = xml_ActivityInfo->commodity;
        openScreen<LuckBuyItemLayer>()->ShowQuikBuy(hammer.buy_item_type, hammer.buy_item,
                                                    ifOpen([this] { updateUi_rightDown(); }));
    });
    score_bar->setPercent(0);
    updateUi_rightDown();
    getServerDataOnServer();
}

LuckMagicPotLayer* LuckMagicPotLayer::find() { return getDialog<LuckMagicPotLayer>(); }

Button* LuckMagicPotLayer::potButton(int pot) const { return pot_panel->buttonAt(potName(pot)); }

void LuckMagicPotLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open, nor keep the marks.
    Screen::close();
    guarded(routes::city::updateLuckMagicPot);
    // Clearing the hit marks and allowing a silent recolouring makes the next opening start
    // afresh: its first recolouring shows no dialog.
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) qxdata::LuckMagicPot().setHitLocalData(pot, false);
    flags().bigPot_State = true;
}

void LuckMagicPotLayer::openRules() {
    CardInfoTip::showText(textByKey("luckMagicPot_rule"), *btn_help);
    // Uses the same key as ShowUnseenHelp in the constructor, so the two refer to one mark.
    GameEffect::MarkHelpSeen(btn_help, SEEN_MARK);
}

void LuckMagicPotLayer::getServerDataOnServer() {
    qxdata::Base().fetchActivityRecord(xml_AcitvityId, [self = weak(this)](const ActivityRow&) {
        if (!self) return;
        self->updataUi_top();
        // This call sets pot_level, which updateUi_rightTopReward reads next, so the order of the
        // two matters.
        self->updateUi_rightInfo_smallPot();
        self->updateUi_rightTopReward();
        self->updateUi_rightDown();
        self->updateHitAllBtnState();
    });
    // Neither request has a callback here; updataUi_leftTop and updateUi_leftDown draw the ranking
    // and the log from the stored player data.
    sendMessage(GetLuckyHammerRank{xml_AcitvityId});
    sendMessage(GetLuckyHammerLog{xml_AcitvityId});
}

std::int64_t LuckMagicPotLayer::score() const {
    // Without a record the score counts as 0, so the screen can be drawn before the first answer.
    const auto record = qxdata::Base().findActivityInfo(xml_AcitvityId);
    return record ? record->m_iTargetNum : 0;
}

const ActivityTier& LuckMagicPotLayer::milestone(int index) const {
    // The result is dereferenced unchecked, so index must name an existing tier. Callers use 1 to
    // MAGIC_POTS and clamp or special-case level 0 first.
    return *atPosition(xml_ActivityInfo->tiers(), index);
}

void LuckMagicPotLayer::updataUi_top() {
    // Reaching the required score exactly already counts as qualified.
    const bool ranked = score() >= xml_ActivityInfo->commodity.rank_score;
    txt_status->setString(ranked ? "(Đá đạt)" : "Chưa đạt");
    txt_status->setTextColor(ranked ? colors::green : colors::red);
}

void LuckMagicPotLayer::updataUi_leftTop() {
    const MagicPotRanking& ranking = qxdata::LuckMagicPot().getRankData();
    txt_score->setString(score());
    txt_rank->setString(ranking.selfRank == 0 ? std::string("Chưa lọt BXH") : std::to_string(ranking.selfRank));
    rank_list->setItems(ranking.otherRankTab, [](Widget& row, const MagicPotRankRow& entry, int index) {
        Text& rank = *row.textAt("rank");
        rank.setString("Thứ " + std::to_string(entry.rank) + " Tên");
        // The colour follows the position in the list, not the rank number carried by the entry.
        if (index < std::ssize(TOP_THREE)) {
            rank.setTextColor(TOP_THREE[index]);
            auditAsFixedColour(rank);
        }
        row.textAt("server")->setString(serverLabel(entry));
        row.textAt("name")->setString(entry.name);
        row.textAt("score")->setString(entry.score);
    });
}

void LuckMagicPotLayer::updateUi_leftDown() {
    const std::vector<MagicPotLogRow>& log = qxdata::LuckMagicPot().getLogData();
    // The list is rebuilt from scratch, so old rows do not pile up when the log is drawn again.
    log_list->removeAllItems();
    for (int index = 0; index < std::ssize(log); ++index) {
        auto* row = make<lucktransItem>();
        row->setTag(index + 1);
        row->show(xml_AcitvityId, log[index]);
        log_list->pushBackCustomItem(row);
    }
    const std::int64_t luckId = qxdata::LuckMagicPot().getLuckData();
    // k counts from 1 and the scroll index from 0. In a log of eight rows with the match in the
    // third, k is 3 and index 2 is scrolled to; without a match it is index 7.
    int k = std::ssize(log);  // the row of the luck last taken, else the last
    for (int index = 0; index < std::ssize(log); ++index) {
        if (log[index].id == luckId) k = index + 1;
    }
    scrollLogRowToTop(k - 1);
}

// Brings the row to the top where the list allows; the list holds whole rows, so none shows a sliver.
void LuckMagicPotLayer::scrollLogRowToTop(int index) {
    const Node* row = log_list->getItem(index);
    // Covers the empty log, where the caller passes -1.
    if (!row) return;
    const double inner = log_list->getInnerContainerSize().height;
    const double room = inner - log_list->getContentSize().height;
    // Heights are measured from the bottom, so inner minus the row's top is its distance from the
    // start. With an inner height of 600, a list height of 200 and a row top at 500, that is 100
    // of 400, or 25 percent. A list that does not need scrolling gives 0.
    const double percent = room > 0 ? 100 * (inner - row->getBoundingBox().top()) / room : 0;
    log_list->scrollToPercentVertical(std::clamp(percent, 0.0, 100.0), 0);
}

void LuckMagicPotLayer::updateUi_rightInfo_smallPot() {
    const auto record = qxdata::Base().findActivityInfo(xml_AcitvityId);
    if (!record) return;
    // Recounted from zero on each redraw; it ends as the highest milestone that is claimable or
    // taken.
    pot_level = 0;
    for (int index = 1; index <= MAGIC_POTS; ++index) {
        drawMilestone(index);
        if (milestoneState(*record, index) != Milestone::Open) pot_level = index;
    }
    const std::int64_t points = record->m_iTargetNum;
    // Level 0 has no tier, so its starting count is given as 0 rather than looked up.
    const auto c = [this](int index) { return index == 0 ? 0 : milestone(index).count; };
    double percent = 100;
    if (pot_level < MAGIC_POTS) {
        const std::int64_t span = c(pot_level + 1) - c(pot_level);
        // Five milestones leave four stretches of 25 percent. At level 2 with counts 200 and 400,
        // 300 points give 25 + 12.5 = 37.5. At level 0 the result is negative until the first
        // milestone, and the clamp below holds the bar at 0. A span of zero or less adds nothing,
        // which avoids a division by zero.
        percent = 25.0 * (pot_level - 1) + (span > 0 ? 25.0 * static_cast<double>(points - c(pot_level)) / span : 0);
    }
    score_bar->setPercent(std::clamp(percent, 0.0, 100.0));
    recolourPots(points);
}

// Each milestone pot stands on the score bar with its caption under the bar, clear of the pot's picture.
void LuckMagicPotLayer::drawMilestone(int index) {
    // The record is dereferenced directly; updateUi_rightInfo_smallPot has already returned if
    // there is none.
    const Milestone shown = milestoneState(*qxdata::Base().findActivityInfo(xml_AcitvityId), index);
    Text& caption = *textAt("small_pot_caption_" + std::to_string(index));
    caption.setString(shown == Milestone::Claimable ? "Nhận"
                      : shown == Milestone::Taken   ? "Đã nhận"
                                                    : std::to_string(milestone(index).count));
    caption.setTextColor(shown == Milestone::Claimable ? CLAIM_YELLOW : colors::white);
    Button& pot = *buttonAt("small_pot_" + std::to_string(index));
    // Each milestone stays tappable in every state: a claimable one is claimed, the others open a
    // view of their reward.
    pot.setEnabled(true);
    pot.setCallback(
        [this, index, shown] {
            if (shown == Milestone::Claimable) return claimMilestone(index);
            openScreen<luckMagicShowReward>(milestone(index));
        },
        feedback::click);
}

void LuckMagicPotLayer::claimMilestone(int index) {
    sendMessage(ReceiveActiveBonus{xml_AcitvityId, index}, [](const ReceiveActiveBonus::Reply& claim) {
        // Set before the refresh below, so the recolouring that follows a claim is silent.
        flags().bigPot_State = true;
        showRewardBox(claim.rewards);
        runFunctionAfeterDelay(
            [] {
                // The screen is searched for again when the delay ends, since it may have been
                // closed behind the reward box.
                if (auto* screen = find()) screen->getServerDataOnServer();
            },
            REFRESH_AFTER_REWARD);
    });
}

// After a smash the pots change colour with a word when the points reach a milestone exactly or pass the next one.
void LuckMagicPotLayer::recolourPots(std::int64_t points) {
    const auto c = [this](int index) { return milestone(index).count; };
    // Level 0 is settled here, which keeps the lookups below from asking for tier 0.
    bool atOnce = flags().bigPot_State || pot_level == 0;
    if (!atOnce && pot_level == MAGIC_POTS) atOnce = points > c(MAGIC_POTS);
    if (!atOnce && pot_level < MAGIC_POTS) {
        // With milestones at 100 and 200 and level 1, 150 points recolour silently, while exactly
        // 100, or 200 and more, bring up the dialog first. Points below 100 are silent too.
        atOnce = points < c(pot_level) || (c(pot_level) < points && points < c(pot_level + 1));
    }
    if (atOnce) return updateUi_rightInfo_bigPotState();
    // The pots keep their old picture until the dialog's callback runs, and ifOpen ties that
    // callback to the screen still being open.
    helper::Dialog::ShowSingle("Chum Phép đã tiến hóa", ifOpen([this] { updateUi_rightInfo_bigPotState(); }));
}

void LuckMagicPotLayer::updateUi_rightInfo_bigPotState() {
    // Before the first milestone the clamp gives the pots the picture of level 1.
    const char* picture = POT_PICTURES[std::clamp(pot_level, 1, MAGIC_POTS) - 1];
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) potButton(pot)->setImages(picture, picture, picture);
}

void LuckMagicPotLayer::updateUi_rightTopReward() {
    const auto bag = tables::_cardbag(milestone(std::clamp(pot_level, 1, MAGIC_POTS)).buy_mall_bag);
    ItemTriples prizes;
    if (bag) {
        // Only the kind and id of each prize are kept; the count is set to 0. If the bag is not
        // found, the strip is drawn with an empty list.
        for (const ItemTriple& item : itemsOf(*bag)) prizes.push_back({item.type, item.id, 0});
    }
    showItemRow(prize_strip, prizes);
}

// Reads the hammer count afresh, so it is run again after a purchase and whenever the activity
// record arrives.
void LuckMagicPotLayer::updateUi_rightDown() {
    const ActivityCommodity& hammer = xml_ActivityInfo->commodity;
    txt_cost->setString(formatText("Đập chum mỗi lần tiêu %d Búa Ma, nhận %d điểm", 1, hammer.count_score));
    txt_hammer->setString(getPropNumber(hammer.buy_item_type, hammer.buy_item));
    imageAt("hammer.hammer_icon")->setImage(GetPropIcon(hammer.buy_item_type, hammer.buy_item));
    imageAt("hammer.hammer_frame")->setImage(GameItem::getKuang(hammer.buy_item_type, hammer.buy_item));
}

void LuckMagicPotLayer::updateHitAllBtnState() {
    // Once all five pots are marked as hit, the button changes from a paid smash to a free
    // refresh, and clickHitAllPot_CallBack branches on this flag.
    flags().hitBtn_state = qxdata::LuckMagicPot().getHitBtnState() == MAGIC_POTS;
    btn_hit_all->setString(flags().hitBtn_state ? "Làm mới miễn phí" : "Đập 5");
}

// Locks the pots and the smash-all button together, so no second smash can start while one is
// running. The lock is lifted by the result, by a failed request or when hammers are short.
void LuckMagicPotLayer::setPotsEnabled(bool enabled) {
    btn_hit_all->setEnabled(enabled);
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) potButton(pot)->setEnabled(enabled);
}

void LuckMagicPotLayer::clickBigPot_CallBack(int pot) {
    confirmUnlessOff(flags().single_check, 1, ifOpen([this, pot] { smashOne(pot); }));
}

void LuckMagicPotLayer::smashOne(int pot) {
    setPotsEnabled(false);
    const ActivityCommodity& hammer = xml_ActivityInfo->commodity;
    if (getPropNumber(hammer.buy_item_type, hammer.buy_item) < 1) {
        GameNotice::ShowTextWarn("Không đủ Búa Ma");
        return setPotsEnabled(true);
    }
    // Tells the result handler to leave the rewards of pots smashed earlier where they are.
    remove_item = false;
    playSmash(pot, 0);
    excuteFunction(this, HAMMER_AFTER + BURST_AFTER + SEND_AFTER, [this, pot] {
        // The 1 is the number of pots and is followed by the chosen one; smashing all sends
        // MAGIC_POTS with position 0.
        sendMessage(LuckyHammerLottery{xml_AcitvityId, 1, pot}, {.onError = ifOpen([this] { setPotsEnabled(true); })});
    });
}

void LuckMagicPotLayer::clickHitAllPot_CallBack() {
    // A free refresh sends nothing: it removes the icons, shows the pots again and clears their
    // marks, after which the recomputed state turns the button back into a smash.
    if (flags().hitBtn_state) {
        removeRewardIcons();
        for (int pot = 1; pot <= MAGIC_POTS; ++pot) {
            potButton(pot)->setVisible(true);
            qxdata::LuckMagicPot().setHitLocalData(pot, false);
        }
        return updateHitAllBtnState();
    }
    confirmUnlessOff(flags().all_check, MAGIC_POTS, ifOpen([this] { smashAll(); }));
}

void LuckMagicPotLayer::smashAll() {
    setPotsEnabled(false);
    const ActivityCommodity& hammer = xml_ActivityInfo->commodity;
    if (getPropNumber(hammer.buy_item_type, hammer.buy_item) < MAGIC_POTS) {
        GameNotice::ShowTextWarn("Không đủ Búa Ma");
        return setPotsEnabled(true);
    }
    // All five places get new rewards, so older icons are removed now and once more when the
    // result arrives.
    remove_item = true;
    removeRewardIcons();
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) {
        // Pots smashed singly before are hidden behind their rewards and must be visible again for
        // the effects.
        potButton(pot)->setVisible(true);
        playSmash(pot, 0);
    }
    excuteFunction(this, HAMMER_AFTER + SEND_AFTER, [this] {
        sendMessage(LuckyHammerLottery{xml_AcitvityId, MAGIC_POTS, 0},
                    {.onError = ifOpen([this] { setPotsEnabled(true); })});
    });
}

void LuckMagicPotLayer::playSmash(int pot, double after) {
    Node* target = potButton(pot);
    excuteFunction(this, after + HAMMER_AFTER, [target] { GameEffect::SetEffect("luckPot", weak(target)); });
    excuteFunction(this, after + HAMMER_AFTER + BURST_AFTER,
                   [target] { GameEffect::SetEffect("effect_baoxiang", weak(target)); });
}

void LuckMagicPotLayer::updateUi_rightInfo_bigPot() {
    // From here on, reaching a milestone is announced, because this recolouring would follow a
    // smash.
    flags().bigPot_State = false;
    if (remove_item) removeRewardIcons();
    setPotsEnabled(true);
    const MagicPotHit& hit = qxdata::LuckMagicPot().getHitData();
    // A single result goes to the position the reply names; a result for all five is dealt out in
    // order from pot 1. Other hit counts place no rewards.
    if (hit.hitNum == 1 && !hit.hitReward.empty()) {
        qxdata::LuckMagicPot().setHitLocalData(hit.hitPosition, true);
        showReward(hit.hitPosition, hit.hitReward.front());
    }
    // The shorter of the two lengths ends the loop, so a reply with three rewards fills pots 1 to
    // 3 and leaves the others standing.
    for (int pot = 1; hit.hitNum == MAGIC_POTS && pot <= std::min<int>(MAGIC_POTS, std::ssize(hit.hitReward)); ++pot) {
        qxdata::LuckMagicPot().setHitLocalData(pot, true);
        showReward(pot, hit.hitReward[pot - 1]);
    }
    // Runs after the marks are set, so a single smash that completes the five also switches the
    // button to the free refresh.
    updateHitAllBtnState();
}

void LuckMagicPotLayer::showReward(int pot, const ItemTriple& reward) {
    Node* shown = potButton(pot);
    shown->setVisible(false);
    auto* spot = make<Panel>();
    // All reward icons share this name, by which removeRewardIcons and onFrame recognise them; the
    // tag tells which pot each belongs to.
    spot->setName(REWARD_ICON);
    spot->setContentSize({REWARD_SIZE, REWARD_SIZE});
    spot->setAnchorPoint({0.5, 0.5});
    spot->setTag(pot);
    spot->setPosition(shown->getPosition());  // pots are anchored at their middle
    // The icon is added to the pot's own parent, so the copied position means the same spot, and
    // it is layered one step below the pot.
    potRow().addChild(spot, shown->getLocalZOrder() - 1);
    showItemIcon(weak(spot), reward);
}

// A window of another size spreads the pots anew: each reward keeps its pot's place.
void LuckMagicPotLayer::onFrame(double seconds) {
    Screen::onFrame(seconds);
    for (Node* child : potRow().children()) {
        // The hidden pot still has a position, and the icon's tag leads back to it.
        if (child->getName() == REWARD_ICON) child->setPosition(potButton(child->getTag())->getPosition());
    }
}

// Takes the parent of the first pot as the parent of them all; icons are added, found and removed
// there.
Node& LuckMagicPotLayer::potRow() const { return *potButton(1)->getParent(); }

void LuckMagicPotLayer::removeRewardIcons() {
    // Each turn removes one icon, as they share a name. The loop ends when none is left, or after
    // five, one for each pot.
    for (int removed = 0; removed < MAGIC_POTS && potRow().getChildByName(REWARD_ICON); ++removed) {
        potRow().removeChildByName(REWARD_ICON);
    }
}
