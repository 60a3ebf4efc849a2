/*
 * Drafts a team from the dealt pool under a shared quality budget and sends it to the server. The
 * constructor lists the pool and seeds the draft from the stored team; after that a tap on a check
 * box goes through pick, which keeps team_, picked_ and budget_ in step, and confirm hands a full
 * team to sendTeam. The reply opens the ready screen and closes this one. A paid refresh of the
 * pool raises a flag in the shared run data, by which the handler of the run's notice knows to
 * call updateHeroList again.
 */
#include "features/fair_pvp/fair_challenger_layer.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/text.h"
#include "features/fair_pvp/fair_ready_layer.h"
#include "features/fair_pvp/fair_views.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/modes/pvp.h"
#include "protocol/fair_pvp.h"
#include "routes/city.h"
#include "routes/hero.h"
#include "tables/heroes.h"
#include "tables/matches.h"
#include "ui/dialog.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/refresh_dialog.h"

FairChallengerLayer::FairChallengerLayer()
    : Screen("ui_main/FairChallenge/FairChallengeLayer",
             {.name = "FairChallengerLayer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    routes::city::showSmallTopMenu(FAIR_TITLE);
    onTap("btn_confirm", [this] { confirm(); });
    onTap("btn_refresh", [this] { refreshPool(); });
    onTap("btn_rule", [this] { CardInfoTip::showText(textByKey("fairpvp_rule"), *at("btn_rule")); });
    GameEffect::SetEffect("effect_rule", at("btn_rule"), 1.02);
    updateHeroList(qxdata::FairPVP().getAllCard());
    showTokens();
    setFairBackStep(ifOpen([this] { close(); }));
}

// Budget and count are rebuilt from the stored team, so picks not yet sent are dropped. With a
// total of 60 and two stored heroes of quality 12 and 13, picked_ becomes 2 and budget_ 35. team_
// must be set before the list is filled, because the check box of a cell reads it.
void FairChallengerLayer::updateHeroList(const std::vector<int>& pool) {
    budget_ = get_fair_info().total_quality;
    picked_ = 0;
    team_ = storedFairTeam();
    for (const int card : team_) {
        if (card == 0) continue;
        budget_ -= get_tarethero_quality(card);
        ++picked_;
    }
    showCounters();
    std::vector<int> sorted = pool;
    // The stable sort leaves heroes of equal quality in pool order.
    std::ranges::stable_sort(sorted, std::greater{}, get_tarethero_quality);
    const FairPvpAttributes& fair = get_fair_attr();
    list_->setItems(sorted, [this, &fair](Widget& cell, int card) {
        cell.setName("hero_" + std::to_string(card));
        showFairHero(cell.at("icon"), card);
        Text* name = cell.textAt("name");
        name->setString(get_tarethero_name(card));
        GameColor::FormatCardNameAll(name, fair.card_color);
        cell.textAt("quality")->setKey("card_info_tips3", get_tarethero_quality(card));
        cell.textAt("star")->setString(fmt::format("x{}", fair.card_star));
        cell.textAt("level")->setString(fmt::format("Lv{}", fair.card_level));
        auto* check = cell.at<CheckBox>("check");
        check->setSelected(contains(team_, card));
        check->setCallback([this, card, check] { pick(card, *check); });
        cell.setCallbackScroll([card] { routes::hero::openFairHeroDetail(card); }, feedback::click);
    });
}

void FairChallengerLayer::showCounters() {
    textAt("center.text_budget")->setString(fmt::format("{}/{}", budget_, get_fair_info().total_quality));
    textAt("center.text_count")->setString(fmt::format("{}/{}", picked_, TEAM_SIZE));
}

void FairChallengerLayer::showTokens() {
    const ItemTriple& cost = get_fair_info().refreshCost;
    const std::string icon = GameItem::getIcon(cost.type, cost.id);
    imageAt("center.token_icon")->setImage(icon);
    textAt("center.text_token")->setString(getPropNumber(cost.type, cost.id));
    imageAt("center.btn_refresh.cost_icon")->setImage(icon);
    textAt("center.btn_refresh.text_cost")->setString(cost.amount);
}

// The box has flipped already: a refused pick flips it back.
void FairChallengerLayer::pick(int cardId, CheckBox& check) {
    // The slot of an unticked card turns to 0 and is open to a later pick, so the order of the
    // team can differ from the order of picking.
    if (!check.isSelected()) {
        *std::ranges::find(team_, cardId) = 0;
        --picked_;
        budget_ += get_tarethero_quality(cardId);
    } else if (!addToTeam(cardId)) {
        check.setSelected(false);
    }
    showCounters();
}

bool FairChallengerLayer::addToTeam(int cardId) {
    // With fewer than TEAM_SIZE picks a 0 slot exists, which the search for one below relies on.
    if (picked_ >= TEAM_SIZE) {
        GameNotice::ShowTextNotice("Số người ra trận đã đạt giới hạn");
        return false;
    }
    // Spending the budget down to exactly 0 is allowed: 12 left admits a quality of 12 and refuses
    // 13.
    if (budget_ - get_tarethero_quality(cardId) < 0) {
        GameNotice::ShowTextNotice("Tổng tư chất tướng ra trận đã vượt giới hạn");
        return false;
    }
    *std::ranges::find(team_, 0) = cardId;
    ++picked_;
    budget_ -= get_tarethero_quality(cardId);
    return true;
}

void FairChallengerLayer::confirm() {
    if (std::ranges::count(team_, 0) > 0) return GameNotice::ShowTextNotice("Đội ra trận phải đủ 5 người");
    // A team that uses the whole budget goes out without a question, as does any full team once
    // getFirstForver is false.
    if (budget_ <= 0 || !qxdata::FairPVP().getFirstForver()) return sendTeam();
    helper::Dialog::ShowDoubleCheck("Có điểm tư chất có thể dùng, chọn đội hình?", ifOpen([this] {
                                        if (helper::Dialog::getCheckBool()) qxdata::FairPVP().setFirstForver();
                                        sendTeam();
                                    }));
    helper::Dialog::setNoticeForver();
}

void FairChallengerLayer::sendTeam() {
    sendMessage(RefreshFairPvpTeam{team_}, [self = weak(this)](const RefreshFairPvpTeam::Reply& reply) {
        // The ready screen reads this flag in its constructor to show the first-entry guide, so it
        // is raised before openScreen and lowered after it.
        qxdata::FairPVP().setBoolFirst(true);
        openScreen<FairChallengeReady>(fairLineUp(reply.team));
        qxdata::FairPVP().setBoolFirst(false);
        if (self) self->close();
    });
}

void FairChallengerLayer::refreshPool() {
    qxdata::FairPVP().setBoolRefresh(true);
    // The cost is copied because the dialog and the reply outlive this call. The tokens are
    // deducted when the answer comes, even if the screen has gone by then; only the redraw needs
    // self.
    const ItemTriple cost = get_fair_info().refreshCost;
    showRefreshDialog(cost, [self = weak(this), cost] {
        sendMessage(RefreshFairPvpCard{},
                    [self, cost] {
                        addPropNumber(cost.type, cost.id, -cost.amount);
                        qxdata::FairPVP().setBoolRefresh(false);
                        if (self) self->showTokens();
                    },
                    {.ownAnswer = true});
    });
}
