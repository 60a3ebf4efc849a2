/*
 * Shows the busy lord's rewards: those for levels, with their claim buttons, and the score ranking
 * with its bands of rewards. The level list is drawn at once from the stored state, while the two
 * ranking screens are filled by initRewaradList and initRankList from a ranking reply. Open those
 * two through their static open, which checks the festival and requests the ranking; their
 * constructors do not ask for it.
 */
#include "features/festival/busy_lord/leader_rewards.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "engine/node_timers.h"
#include "features/festival/busy_lord/leader_busy_layer.h"
#include "net/send_message.h"
#include "player/events/festivals.h"
#include "player/events/open_activities.h"
#include "tables/activity/festival_events.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/one_way_out.h"
#include "ui/small_effects.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* OFFICIAL_NAME = "leader_official_reward";
constexpr const char* RANK_REWARD_NAME = "leader_rank_reward";
constexpr const char* RANK_NAME = "leader_rank_layer";
constexpr const char* CLAIM_EFFECT = "effect_359";
constexpr double CLAIM_EFFECT_SCALE = 0.58;
constexpr std::array MEDALS{"ui_main/common_item/1st.png", "ui_main/common_item/2nd.png",
                            "ui_main/common_item/3rd.png"};

enum class LevelRewardState { Locked, Claimable, Taken };

// Taken is tested first, because a taken reward can meet the level condition as well. At base
// level 5, an untaken reward for level 5 is claimable and one for level 6 is locked.
LevelRewardState stateOf(const BusyLevelReward& reward) {
    if (qxdata::IBusy().isLevelRewardTaken(reward.level)) return LevelRewardState::Taken;
    return qxdata::IBusy().getBaseLevel() >= reward.level ? LevelRewardState::Claimable : LevelRewardState::Locked;
}

// The medal of a rank from 1 to 3 in place of its number.
void showRank(Widget& row, int first, int last, std::string_view image, std::string_view text) {
    // Only a single rank from 1 to 3 has a medal: 2~2 does, while 1~3 and 4~4 show their text.
    const bool medal = first == last && first >= 1 && first <= std::ssize(MEDALS);
    row.at(image)->setVisible(medal);
    row.at(text)->setVisible(!medal);
    if (medal) row.imageAt(image)->setImage(MEDALS[first - 1]);
}

void requestRanking() { sendMessage(IbusyGetScoreRankList{}); }

}  // namespace

std::string busyRestText(std::int64_t seconds) {
    if (seconds <= 0) return "00:00:00";
    // 7384 seconds give "02:03:04"; one day more, 93784, gives "1 ngày 02 giờ 03 phút 04 giây".
    const std::int64_t days = seconds / SECONDS_PER_DAY, hours = seconds % SECONDS_PER_DAY / 3600;
    const std::int64_t minutes = seconds % 3600 / 60, rest = seconds % 60;
    if (days != 0) return fmt::format("{} ngày {:02} giờ {:02} phút {:02} giây", days, hours, minutes, rest);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

LeaderOfficialReward::LeaderOfficialReward() : Screen(common::res::leader_official_reward, {.name = OFFICIAL_NAME}) {
    initRewaradList();
    closeOnTap("center.btn_close");
}

void LeaderOfficialReward::initRewaradList() {
    // The sort works on a copy, so the event table keeps its order. Untaken rewards come first,
    // and each group runs by level: with level 1 taken, levels 1, 2, 3 are listed as 2, 3, 1.
    std::vector<BusyLevelReward> rows = busyLordEvent().level_reward;
    std::ranges::stable_sort(rows, [](const BusyLevelReward& a, const BusyLevelReward& b) {
        const bool takenA = qxdata::IBusy().isLevelRewardTaken(a.level);
        const bool takenB = qxdata::IBusy().isLevelRewardTaken(b.level);
        return takenA != takenB ? !takenA : a.level < b.level;
    });
    at<ListView>("center.list")->setItems(rows, [](Widget& row, const BusyLevelReward& reward) {
        row.setName(fmt::format("level_{}", reward.level));
        row.textAt("level")->setString(fmt::format("{}Cấp", reward.level));
        showItemRow(row.at("rewards"), reward.rewards);
        Button* claim = row.buttonAt("btn_get");
        claim->setTag(reward.level);
        const LevelRewardState state = stateOf(reward);
        claim->setString(state == LevelRewardState::Taken ? "Đã nhận" : "Nhận");
        helper::GrayManager::setGray(claim, state == LevelRewardState::Taken);
        claim->setTouchEnabled(state == LevelRewardState::Claimable);
        // A button drawn again must lose its old effect first, or the effect would stay on a
        // reward that has been taken since.
        claim->removeChildByName(CLAIM_EFFECT);
        if (state == LevelRewardState::Claimable) addEffectToBtn(claim, CLAIM_EFFECT, CLAIM_EFFECT_SCALE);
        // The callback keeps the level by value, since `rows` is gone when the player taps.
        claim->setCallback(
            [level = reward.level] {
                if (isBusyLordRunning()) sendMessage(IbusyGetLevelReward{level});
            },
            feedback::click);
    });
}

void LeaderRankRewardLayer::open() {
    if (!isBusyLordRunning()) return;
    requestRanking();
    openScreen<LeaderRankRewardLayer>();
}

LeaderRankRewardLayer::LeaderRankRewardLayer() : Screen(common::res::leader_rank_reward, {.name = RANK_REWARD_NAME}) {
    safeTimer(time_.get(), 1, [this] { showRest(); });
    closeOnTap("center.btn_close");
    onTap("center.btn_ranklist", [] { LeaderRankLayer::open(); });
}

void LeaderRankRewardLayer::showRest() {
    // Shows one second less than reported; when this reaches 0 the text is 00:00:00 and the clock
    // stops.
    const std::int64_t rest = getIBusyRestTime() - 1;
    time_->setString(busyRestText(rest));
    if (rest <= 0) time_->stopAllActions();
}

void LeaderRankRewardLayer::initRewaradList(const IbusyGetScoreRankList::Reply& ranking) {
    const std::vector<BusyRankReward>& bands = busyLordEvent().score_rank_reward;
    textAt("center.text_score")->setString(ranking.selfScore);
    // Rank 0 counts as unranked, and so does a rank past the finish of the last band: if that band
    // is 51~100, rank 100 is shown as a number and 101 gets the text instead. The test for an
    // empty table must come before back().
    const bool ranked = ranking.selfRank != 0 && !bands.empty() && ranking.selfRank <= bands.back().finish;
    textAt("center.text_rank")->setString(ranked ? std::to_string(ranking.selfRank) : std::string("Chưa lọt BXH"));
    at<ListView>("center.list")->setItems(bands, [](Widget& row, const BusyRankReward& band) {
        showRank(row, band.begin, band.finish, "medal", "band");
        row.textAt("band")->setString(fmt::format("{}~{}", band.begin, band.finish));
        showItemRow(row.at("rewards"), band.rewards);
    });
}

void LeaderRankLayer::open() {
    if (!isBusyLordRunning()) return;
    requestRanking();
    openScreen<LeaderRankLayer>();
}

LeaderRankLayer::LeaderRankLayer() : Screen(common::res::leader_rank_layer, {.name = RANK_NAME}) {
    closeOnTap("center.btn_close");
    // The list can be open without the reward screen, and then there is no close button to pass
    // on.
    if (auto* rewards = getDialog<LeaderRankRewardLayer>()) hideWhileOpen(*this, *rewards->at("center.btn_close"));
}

void LeaderRankLayer::initRankList(const IbusyGetScoreRankList::Reply& ranking) {
    at<ListView>("center.list")->setItems(ranking.rows, [](Widget& row, const BusyRankRow& player) {
        // The rank is passed as both ends of the band, so the first three places get medals.
        showRank(row, player.rank, player.rank, "medal", "rank");
        row.textAt("rank")->setString(player.rank);
        showPlayerIcon(row.at("avatar"), player.avatarIcon, player.avatarBorder);
        row.textAt("nickname")->setString(player.nickname);
        row.textAt("score")->setString(player.score);
    });
}
