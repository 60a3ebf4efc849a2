/*
 * Lists the talent score boxes with their rewards and lets the player claim those the score has
 * reached. Box numbers start at 1 and serve as table position, status index and request value
 * alike. A claim only sends a request; its reply calls updateRewardInfo, which rebuilds the rows.
 */
#include "features/hero/roster/score_reward_layer.h"

#include <numeric>

#include "net/send_message.h"
#include "player/base.h"
#include "player/heros.h"
#include "protocol/hero_roster.h"
#include "tables/talents.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

bool isTaken(int box) { return qxdata::Base().getTalentScoreBoxStatusByIndex(box) == 1; }

void fillBox(Widget& row, int box, int score) {
    const TalentAward& award = *atPosition(gettalentawarddata(), box);
    showItemRow(row.at("rewards"), award.bonus);
    row.textAt("desc")->setKey("talent_text1", award.score_num);
    row.at("got")->setVisible(isTaken(box));
    for (const char* name : {"desc", "getreward"}) row.at(name)->setVisible(!isTaken(box));
    row.onTap(
        "getreward", [box] { sendMessage(GetTalentAward{box}); }, feedback::effectOnly);
    // Reaching the score exactly is enough. The effect also needs the box to be untaken, as the
    // button is hidden by then.
    row.at("getreward")->setEnabled(score >= award.score_num);
    GameEffect::ShowEffect("effect_433", row.at("getreward"), score >= award.score_num && !isTaken(box));
}

}  // namespace

ScoreRewardLayer::ScoreRewardLayer() : Screen(common::res::score_reward_layer, {.name = "score_reward_layer"}) {
    closeOnTap("normalbg.close");
    updateRewardInfo();
}

void ScoreRewardLayer::updateRewardInfo() {
    std::vector<int> boxes(gettalentawarddata().size());
    std::iota(boxes.begin(), boxes.end(), 1);
    // False sorts before true, so taken boxes move to the end while each group keeps its table
    // order: with box 1 of 3 taken, the rows run 2, 3, 1.
    std::ranges::stable_sort(boxes, {}, isTaken);
    const int score = qxdata::Heros().getMyTalentScore();
    at<ListView>("normalbg.ListView_1")->setItems(boxes, [score](Widget& row, int box) { fillBox(row, box, score); });
}
