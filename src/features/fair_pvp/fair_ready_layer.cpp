/*
 * Shows the line-up and the standing of the run, and starts the next battle. Heroes appear in the
 * reverse of the stored order, so the team is reversed on the way in and again on the way to the
 * match overlay. A drag runs beginMove, moveTo and endMove over temporary copies of the heroes
 * while shown_ holds the order; finishMove drops the copies and draws anew. The match overlay
 * counts a few seconds on two timers, then stores the team and sends the fight request.
 */
#include "features/fair_pvp/fair_ready_layer.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "features/fair_pvp/fair_boxes.h"
#include "features/fair_pvp/fair_views.h"
#include "net/send_message.h"
#include "player/modes/pvp.h"
#include "protocol/fair_pvp.h"
#include "routes/arena.h"
#include "routes/city.h"
#include "rules/badges/festivals.h"
#include "tables/heroes.h"
#include "tables/matches.h"
#include "ui/dialog.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/hero_figure.h"

namespace {

constexpr int SHAKE_TAG = 7;
constexpr double SLIDE_SECONDS = 0.1;
constexpr double WOBBLE = 2;

LineUp reversed(const LineUp& team) { return {team[4], team[3], team[2], team[1], team[0]}; }

bool isRunOver() {
    const FairPvpSettings& fair = get_fair_info();
    return qxdata::FairPVP().getLoseCount() >= fair.total_fail_count ||
           qxdata::FairPVP().getWinCount() >= fair.total_win_count;
}

Action wobble() { return act::repeatForever(act::sequence({act::rotateTo(0.1, WOBBLE), act::rotateTo(0.1, -WOBBLE)})); }

}  // namespace

FairChallengeReady::FairChallengeReady(const LineUp& team)
    : Screen("ui_main/FairChallenge/fairready",
             {.name = "FairChallengeReady", .order = COMMON_LAYER_ORDER, .stretches = true}),
      shown_(reversed(team)) {
    routes::city::showSmallTopMenu(FAIR_TITLE);
    onTap("btn_start", [this] { start(); });
    onTap("btn_record", [] { routes::arena::openBattleRecord(fairpvp_report); });
    onTap("btn_rule", [this] { CardInfoTip::showText(textByKey("fairpvp_rule"), *at("btn_rule")); });
    box_->setCallback(
        [this] {
            box_->stopActionByTag(SHAKE_TAG);
            openScreen<FairBoxLayer>();
        },
        feedback::click);
    move_->setCallbackTotal([this] { beginMove(move_->getBeginPos()); }, [this] { moveTo(move_->getMovePos()); },
                            [this] { endMove(move_->getEndPos()); }, [this] { endMove(move_->getEndPos()); });
    drawHeroes();
    drawRunState();
    guideFirstEntry();
    setFairBackStep(ifOpen([this] { close(); }));
    // Cleared only after drawRunState has read it, so a finished fight is announced by one ready
    // screen and not by the next.
    qxdata::FairPVP().setBoolFightEnd(false);
}

// Also ends a drag: it shows the filled holders that beginMove hid and puts them back at the left
// edge of their slots.
void FairChallengeReady::drawHeroes() {
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        Widget* holder = move_->at("slot_" + std::to_string(slot));
        const int card = shown_[slot - 1];
        holder->setVisible(card != 0);
        holder->setPosition((slot - 1) * slotWidth(), 0);
        if (card == 0) continue;
        showFairHero(holder->at("icon"), card);
        Text* name = holder->textAt("name");
        name->setString(get_tarethero_name(card));
        GameColor::FormatCardNameAll(name, get_fair_attr().card_color);
    }
}

void FairChallengeReady::drawRunState() {
    const FairPvpData& run = qxdata::FairPVP();
    showDigits(at("center.wins"), run.getWinCount(), 1.2);
    for (int i = 1; i <= get_fair_info().total_fail_count; ++i) {
        at(fmt::format("center.loss_slot_{0}.loss_{0}", i))->setVisible(i <= run.getLoseCount());
    }
    at("center.double_mark")->setVisible(getMergetActivityStatus() != 0);
    // With too few wins for any listed row, the box keeps the picture of the layout.
    if (const auto reached = reachedWinRow(run.getWinCount())) imageAt("center.box")->setImage(boxPicture(*reached));
    const bool over = isRunOver();
    at("center.btn_start")->setVisible(!over);
    at("center.text_over")->setVisible(over);
    if (over && run.getBoolFightEnd()) openScreen<FairPvpNotice>(run.getWinCount() > 0);
}

// Acts only after a fresh draft, when sendTeam has raised the flag. The shake repeats until a tap
// on the box, which stops it by its tag.
void FairChallengeReady::guideFirstEntry() {
    if (!qxdata::FairPVP().getBoolFirst()) return;
    helper::Dialog::ShowSingle("Mời xác nhận vị trí đặt tướng mới bắt đầu khiêu chiến!");
    qxdata::FairPVP().setBoolFirst(false);
    box_->runAction(act::repeatForever(act::sequence({act::createShake(0.7, 3, 3), act::delay(3)})).withTag(SHAKE_TAG));
}

// The button is shown or hidden once, at construction, so the limits are checked again here
// against the current counts.
void FairChallengeReady::start() {
    const FairPvpSettings& fair = get_fair_info();
    if (qxdata::FairPVP().getLoseCount() >= fair.total_fail_count)
        return GameNotice::ShowTextNotice("Bạn đã bại 3 trận, mời khiêu chiến lần sau");
    if (qxdata::FairPVP().getWinCount() >= fair.total_win_count)
        return GameNotice::ShowTextNotice("Bạn đã giành toàn thắng, mời khiêu chiến lần sau");
    openScreen<FairMatchLayer>(reversed(shown_));
}

double FairChallengeReady::slotWidth() const { return move_->getContentSize().width / TEAM_SIZE; }

// Rounding down keeps points left of the panel out of slot 1: with slots 100 wide, x = 250 gives
// 3, -1 gives 0 and 500 gives 6.
int FairChallengeReady::slotAt(double x) const { return static_cast<int>(std::floor(x / slotWidth())) + 1; }

void FairChallengeReady::beginMove(Vec2 point) {
    grabStart_ = point;
    const int slot = slotAt(point.x);
    // A press on an empty slot or outside the panel picks nothing, and with picked_ at 0 moveTo
    // and endMove do nothing.
    if (slot < 1 || slot > TEAM_SIZE || shown_[slot - 1] == 0) return;
    picked_ = slot;
    for (int s = 1; s <= TEAM_SIZE; ++s) {
        Widget* holder = move_->at("slot_" + std::to_string(s));
        if (shown_[s - 1] == 0) continue;
        Node* copy = holder->clone();
        copy->setName("copy_" + std::to_string(s));
        // The held copy lies above the others, and is the one that does not wobble.
        move_->addChild(copy, s == slot ? 10 : 1);
        holder->setVisible(false);
        if (s != slot) copy->runAction(wobble());
        copies_[s - 1] = copy;
    }
}

void FairChallengeReady::moveTo(Vec2 point) {
    if (picked_ == 0) return;
    const int target = slotAt(point.x);
    const double w = slotWidth();
    // A swap needs the pointer within EDGE_ZONE of the target's left edge. With slots 100 wide, a
    // hero held in slot 2 changes places with slot 3 for x from 200 to just under 215, and the
    // other copy slides left by 100 into slot 2. An empty target swaps too, with no copy to slide.
    const bool nearAnEdge = std::abs(point.x - (target - 1) * w) < EDGE_ZONE;
    if (target >= 1 && target <= TEAM_SIZE && target != picked_ && nearAnEdge) {
        if (Node* other = copies_[target - 1].get())
            other->runAction(act::moveBy(SLIDE_SECONDS, {(picked_ - target) * w, 0}));
        // copies_, shown_ and picked_ change together, so that one index means the same hero in
        // all three.
        std::swap(copies_[target - 1], copies_[picked_ - 1]);
        std::swap(shown_[target - 1], shown_[picked_ - 1]);
        picked_ = target;
    }
    Node* held = copies_[picked_ - 1].get();
    held->setPosition(point.x - w / 2, point.y - held->getContentSize().height / 2);
}

void FairChallengeReady::endMove(Vec2 point) {
    if (picked_ == 0) return;
    // A tap ends the drag at once; any other release first slides the held copy into the slot it
    // now owns.
    const bool isTap = (point - grabStart_).length() <= GRAB_TOLERANCE && slotAt(point.x) == slotAt(grabStart_.x);
    if (isTap) return finishMove();
    Node* held = copies_[picked_ - 1].get();
    held->runAction(act::sequence(
        {act::moveTo(SLIDE_SECONDS, {(picked_ - 1) * slotWidth(), 0}), act::call([this] { finishMove(); })}));
}

void FairChallengeReady::finishMove() {
    for (Weak<Node>& copy : copies_) {
        if (copy) copy->removeFromParent();
        copy = {};
    }
    picked_ = 0;
    drawHeroes();
}

FairMatchLayer::FairMatchLayer(const LineUp& team)
    : Screen("ui_main/FairChallenge/FairMatchLayer",
             {.name = "FairMatchLayer", .order = HIGHER_THAN_BACK_LAYER_ORDER + 20}),
      team_(team) {
    const std::vector<int>& pool = qxdata::FairPVP().getAllCard();
    if (!pool.empty()) {
        // The upper bound is the last index, so an empty pool has to be skipped, and the overlay
        // then has no figures. Both sides show the same hero, the right one mirrored by its
        // negative scale.
        const int hero = pool[gameRandom().between(0, static_cast<int>(pool.size()) - 1)];
        for (const char* side : {"center.left", "center.right"}) {
            Figure* figure = createHeroArmatureByInfo(hero, get_fair_attr().card_color);
            figure->setScale(std::string_view(side) == "center.right" ? -0.5 : 0.5, 0.5);
            at(side)->addChild(figure);
        }
    }
    // Both timers tick once a second against this number. With 3, the status reports success on
    // its third tick and locks the cancel button, while the counter shows 1, 2, 3 and sends on its
    // fourth.
    seconds_ = gameRandom().between(3, 6);
    safeTimer(at("center.status"), 1, [this] { tickStatus(); });
    safeTimer(at("center.counter"), 1, [this] { tickCounter(); });
    onTap("btn_cancel", [this] { close(); });
}

void FairMatchLayer::tickStatus() {
    Text* status = textAt("center.status");
    if (++statusRuns_ < seconds_) return status->setString("Đang ghép......");
    status->setString("Kết hợp thành công");
    status->setTextColor(GameColor::Green);
    status->stopAllActions();
    Button* cancel = buttonAt("center.btn_cancel");
    helper::GrayManager::setGray(cancel, true);
    cancel->setTouchEnabled(false);
}

void FairMatchLayer::tickCounter() {
    Node* counter = at("center.counter");
    if (++counterRuns_ <= seconds_) return showDigits(counter, counterRuns_, 0.8);
    counter->stopAllActions();
    // team_ is in stored order already, so it is kept and sent as it is.
    qxdata::FairPVP().setTeam({team_.begin(), team_.end()});
    // A refusal closes the overlay, and leaves the ready screen to start again.
    sendMessage(FightFairPvp{team_}, {.onError = ifOpen([this] { close(); })});
}
