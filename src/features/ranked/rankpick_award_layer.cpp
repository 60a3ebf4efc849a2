/*
 * Shows the ranked rewards by grade and announces a new best grade. The reward screen fills its
 * head at once and its list in batches from a timer. Tapping a claim button just sends the
 * request; the row changes when getRewardSuccess is called with the grade, which finds the row by
 * its tag. Standing, best grade and claimed rewards are read from the ranked store.
 */
#include "features/ranked/rankpick_award_layer.h"

#include <algorithm>

#include "base/bitmap.h"
#include "engine/node_timers.h"
#include "features/ranked/ranked_views.h"
#include "net/send_message.h"
#include "player/modes/pvp.h"
#include "protocol/ranked.h"
#include "rules/fight_rules.h"
#include "tables/matches.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "widgets/drop_in.h"

namespace {

constexpr double FILL_TICK = 0.01;

// A grade without a daily record gives an empty list, so its icon row is simply empty.
ItemTriples dailyRewardOf(int grade) {
    const auto daily = get_cur_match_pvp_daily_award(grade);
    return daily ? firstTwo(daily->rewards) : ItemTriples{};
}

bool isClaimed(int grade) { return isBitSet(qxdata::MatchPVP().getMaxBonusBitmap(), grade); }

}  // namespace

RankpickAwardLayer::RankpickAwardLayer()
    : Screen(common::res::rank_pick_award_layer, {.name = "rank_pick_award_layer"}) {
    closeOnTap("btn_close");
    showHead();
    fillList();
}

void RankpickAwardLayer::showHead() {
    const MatchPvpData& ranked = qxdata::MatchPVP();
    // Before the first standing arrives there is no best grade: its icon stays empty.
    const int best = ranked.getMaxLevel();
    textAt("center.best_score")->setString(ranked.getMaxScore());
    imageAt("center.best_icon")->setVisible(best > 0);
    if (best > 0) imageAt("center.best_icon")->setImage(getImgPathByLevel(best));
    textAt("center.best_segment")->setString(best > 0 ? segmentText(best) : "Chưa có");
    textAt("center.cur_score")->setString(ranked.getMatchScore());
    imageAt("center.cur_icon")->setImage(getImgPathByLevel(ranked.getCurLevel()));
    textAt("center.cur_segment")->setString(segmentText(ranked.getCurLevel()));
    showRewardIcons(at<ListView>("center.daily"), dailyRewardOf(ranked.getCurLevel()));
}

std::vector<int> RankpickAwardLayer::listedGrades() {
    std::vector<int> grades;
    for (int grade = 1; grade <= std::ssize(get_match_pvp_level()); ++grade) grades.push_back(grade);
    // false sorts before true, so unclaimed grades lead, and the stable sort keeps each part
    // rising. With 1 and 3 claimed out of four, the order is 2, 4, 1, 3.
    std::ranges::stable_sort(grades, {}, isClaimed);
    // Leaves just grades that have an entry in the reward table, which addRow relies on when it
    // looks them up with at.
    std::erase_if(grades, [](int grade) { return !get_match_pvp_max_award().contains(grade); });
    return grades;
}

void RankpickAwardLayer::fillList() {
    list_->removeAllItems();
    // The grades and the position are shared pointers so that they outlive this call and carry
    // over from tick to tick.
    auto grades = std::make_shared<std::vector<int>>(listedGrades());
    auto next = std::make_shared<std::size_t>(0);
    // Each tick adds up to ten rows: 25 grades take three ticks of 10, 10 and 5, and the third
    // stops the timer. An empty list stops at the first tick. Stopping ends all actions on the
    // list, so another action run on it would end too.
    safeTimer(list_.get(), FILL_TICK, [this, grades, next] {
        for (int n = 0; n < GRADES_PER_TICK && *next < grades->size(); ++n) addRow((*grades)[(*next)++]);
        if (*next >= grades->size()) list_->stopAllActions();
    });
}

void RankpickAwardLayer::addRow(int grade) {
    Widget& row = *list_->addItem();
    row.setName("grade_" + std::to_string(grade));  // for finding it
    // getRewardSuccess finds the row by this tag.
    row.setTag(grade);
    row.imageAt("icon")->setImage(getImgPathByLevel(grade));
    row.textAt("segment")->setString(segmentText(grade));
    row.textAt("score")->setString(getCurScoreByLevel(grade).value_or(0));
    // Compares with the best grade, not the current one, so dropping in rank does not take a claim
    // away.
    const bool reached = qxdata::MatchPVP().getMaxLevel() >= grade;
    row.at("text_unfinished")->setVisible(!reached);
    Button* claim = row.buttonAt("btn_get");
    claim->setVisible(reached);
    claim->setTag(grade);
    // A claimed reward keeps its button visible but disabled. The glowing effect goes just on
    // rewards that can be claimed now.
    claim->setEnabled(!isClaimed(grade));
    if (reached && !isClaimed(grade)) GameEffect::SetEffect("effect_359", claim, 0.75);
    showRewardIcons(row.at<ListView>("daily"), dailyRewardOf(grade));
    showRewardIcons(row.at<ListView>("rewards"), get_match_pvp_max_award().at(grade).rewards);
    row.onTap(
        "btn_get", [grade] { sendMessage(GetMatchMaxAward{grade}); }, feedback::effectOnly);
}

void RankpickAwardLayer::getRewardSuccess(int grade) {
    const auto& rows = list_->getItems();
    const auto row = std::ranges::find(rows, grade, &Node::getTag);
    // The row may be absent, for instance while the timer is still filling the list; then there is
    // nothing to update.
    if (row == rows.end()) return;
    auto& item = dynamic_cast<Widget&>(**row);
    item.at("text_unfinished")->setVisible(false);
    Button* claim = item.buttonAt("btn_get");
    claim->setVisible(true);
    // Brings the row to the state addRow gives a claimed grade. It stays in its place, since the
    // order is worked out when the list is filled.
    claim->setEnabled(false);
    GameEffect::RemoveEffect("effect_359", claim);
}

HistoryScoreUpLayer::HistoryScoreUpLayer(int formerBest)
    : Screen(common::res::history_score_up_layer, {.name = "history_score_up_layer"}) {
    const MatchPvpData& ranked = qxdata::MatchPVP();
    // The new grade shown is the current one, while the former best comes from the caller.
    textAt("center.panel.text_new")->setString(ranked.ShowStrGrade(ranked.getCurLevel()));
    textAt("center.panel.text_old")->setString(ranked.ShowStrGrade(formerBest));
    dropInWithFireworks(at("center.panel"), at("cover"), at("center.panel.rise"));
    onTap("center.panel.btn_sure", [this] {
        // The flag is cleared on confirmation, not when the screen opens.
        qxdata::MatchPVP().setNeedShow(false);
        close();
    });
}
