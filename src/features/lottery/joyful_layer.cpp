/*
 * Runs a pair-matching board of cards turned with a limited number of flips, with tier rewards by
 * the number of pairs found. The constructor asks the server for the board and draws everything
 * face down; initUI() then opens the cards already turned. After that a tap goes from openCard()
 * through the server's reply to onTurned(), and a second card goes on to finishPair(). first_ and
 * second_ hold the open cards and busy_ bars another flip until a pair is settled, while turned_
 * decides which tiers open.
 */
#include "features/lottery/joyful_layer.h"

#include <map>

#include "base/bitmap.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "features/lottery/playing_main_layer.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "rules/seen_marks.h"
#include "tables/small_features.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr const char* BACK = "ui_main/Playing/Joyful/cardback.png";
constexpr const char* TAKEN = "ui_main/Playing/Joyful/got.png";
constexpr const char* CLAIM_GLOW = "effect_359";
constexpr const char* WAITING_GLOW = "effect_463";
constexpr int SHAKE_TAG = 7404;
constexpr double TURN_HALF = 0.2, TURN_NARROW = 0.1;
// The waits for the effect and for touch are 0.6 seconds, longer than the 0.2 + 0.2 a card takes
// to turn.
constexpr double EFFECT_AFTER = 0.6, REWARD_AFTER = 0.8, TURN_BACK_AFTER = 1.2, TOUCHABLE_AFTER = 0.6;

void refreshHubMarks() {
    if (auto* hub = PlayingMainLayer::find()) hub->updataCircle();
}

std::string dayText(std::int64_t time) {
    const DateTime date = timestampToServerDateTime(time);
    return formatText("%s/%s", date.month, date.day);
}

}  // namespace

JoyfulLayer::JoyfulLayer(const CycleState& cycle)
    : Screen("ui_main/Playing/Joyful/JoyfulLayer.csb", {.name = "JOYFUL", .stretches = true}), cycle_(cycle) {
    sendMessage(GetHappyTurnCard{}, [self = weak(this)](const GetHappyTurnCard::Reply& reply) {
        if (self) self->initUI(reply);
    });
    init();
}

JoyfulLayer* JoyfulLayer::find() { return getDialog<JoyfulLayer>(); }

Widget& JoyfulLayer::cardAt(int card) const { return *at(std::to_string(card)); }

void JoyfulLayer::init() {
    flipsLeft_ = qxdata::Base().getLeftTurnCardCount();
    setActivityNew("joyful", getServerTime());
    deviceStore().setInteger("joyful_cycle", cycle_.cycle);
    textAt("txt_time")->setString("Thời gian: " + dayText(cycle_.start) + " - " + dayText(cycle_.end));
    textAt("txt_rule")->setString(textByKey("rule_text9"));
    drawFlips();
    buildTiers();
    for (int card = 1; card <= TURN_CARDS; ++card) {
        Widget& shown = cardAt(card);
        shown.imageAt("back")->setImage(BACK);
        shown.at("positive")->setVisible(false);
        shown.setCallback([this, card] { openCard(card); }, feedback::none);
    }
    at("notimes")->setVisible(false);
    refreshHubMarks();
}

void JoyfulLayer::drawFlips() {
    flips_->setString(flipsLeft_);
    // A shake already running is stopped first, since each flip comes through here and shakes
    // would otherwise pile up. It starts again only while flips are left and cards are still face
    // down.
    flips_->stopActionByTag(SHAKE_TAG);
    if (flipsLeft_ <= 0 || turned_ >= TURN_CARDS) return;
    flips_->runAction(
        act::repeatForever(act::sequence({act::createShake(0.7, 3, 3), act::delay(4)})).withTag(SHAKE_TAG));
}

void JoyfulLayer::buildTiers() {
    const std::string bitmap = qxdata::Base().getTurnCardAwardBitmap();
    const std::map<int, TurnCardPrize>& prizes = getTurnCardAward();
    tiers_->setItems(prizes, [this, &bitmap](Widget& cell, const std::pair<const int, TurnCardPrize>& tier) {
        const int pairs = tier.first;
        // Cell and button both take the pair count as their name, so a tier for 3 pairs is found
        // later as "3" inside "3". openGetReward() also reads the number back from that name with
        // stoi.
        cell.setName(std::to_string(pairs));
        Button& claim = *cell.buttonAt("get");
        claim.setName(std::to_string(pairs));
        claim.setVisible(false);
        GameEffect::SetEffect(CLAIM_GLOW, weak(&claim), 0.5);
        claim.setCallback([this, pairs] { getReward(pairs); }, feedback::click);
        cell.textAt("unget")->setString("Lật" + std::to_string(pairs) + "cặp");
        showItemIcon(cell.at("item"), tier.second.bonus);
        // A claimed button is restyled but stays hidden until openGetReward() shows the tiers
        // reached.
        if (isBitSet(bitmap, pairs)) drawClaimed(claim);
    });
}

void JoyfulLayer::drawClaimed(Button& claim) const {
    claim.setImages(TAKEN, TAKEN, TAKEN);
    claim.setString("");
    helper::GrayManager::setGray(&claim, true);
    claim.setEnabled(false);
    GameEffect::RemoveEffect(CLAIM_GLOW, weak(&claim));
}

// Restores the board, where id 0 is a card still face down. With ids 5, 0, 5, 8 three cards are
// turned, 5 is a pair, and 8 has one copy, so first_ becomes 4.
void JoyfulLayer::initUI(const GetHappyTurnCard::Reply& reply) {
    std::map<int, int> copies;
    for (const ItemTriple& card : reply.board) {
        if (card.id != 0) ++copies[card.id];
    }
    turned_ = 0;
    for (int card = 1; card <= std::min<int>(TURN_CARDS, std::ssize(reply.board)); ++card) {
        const ItemTriple& face = reply.board[card - 1];
        if (face.id == 0) continue;
        ++turned_;
        Widget& shown = cardAt(card);
        shown.imageAt("positive")->setImage(get_turn_card_file_path(face.id));
        shown.at("positive")->setVisible(true);
        shown.at("back")->setVisible(false);
        shown.setTouchEnabled(false);
        if (copies[face.id] == 1) first_ = card;  // the last of them waits for its pair
    }
    if (first_ != 0) GameEffect::SetEffect(WAITING_GLOW, weak(&cardAt(first_)));
    drawFlips();
    openGetReward();
}

void JoyfulLayer::openGetReward() {
    // Halving drops a card that waits alone: 7 turned cards make 3 pairs. Two open cards that do
    // not match would count as a pair, so this is called for a match or a restored board only.
    const int pairs = turned_ / 2;
    for (Node* item : tiers_->getItems()) {
        auto* cell = static_cast<Widget*>(item);
        if (std::stoi(cell->getName()) > pairs) continue;
        cell->at("unget")->setVisible(false);
        cell->at(cell->getName())->setVisible(true);
    }
    if (turned_ < TURN_CARDS) return;
    at("notimes")->setVisible(true);
    flips_->setVisible(false);
    at("txt_flips_label")->setVisible(false);
}

// Guards both flips and claims. A false return has already told the player why, so callers just
// stop.
bool JoyfulLayer::checkTime() const {
    if (!cycle_.open) {
        GameNotice::ShowTextNotice("Sự kiện đã đóng, hãy mở lại giao diện");
        return false;
    }
    if (isNotEnteredToday("joyful_show_time")) {
        GameNotice::ShowTextNotice("Sự kiện đã làm mới, hãy mở lại giao diện");
        return false;
    }
    return true;
}

void JoyfulLayer::openCard(int card) {
    if (busy_ || !checkTime()) return;
    if (flipsLeft_ <= 0) {
        GameNotice::ShowTextNotice("Đã hết lượt lật");
        return GameNotice::ShowTextNotice("Tiêu hao thể lực sẽ nhận lượt");
    }
    // Set before sending, so a second tap cannot start a flip while the reply is on its way. An
    // error clears it here; otherwise onTurned() or finishPair() does.
    busy_ = true;
    sendMessage(TurningHappyCard{card},
                [self = weak(this), card](const TurningHappyCard::Reply& reply) {
                    refreshHubMarks();
                    if (self) self->onTurned(card, reply);
                },
                {.onError = ifOpen([this] { busy_ = false; })});
}

void JoyfulLayer::onTurned(int card, const TurningHappyCard::Reply& reply) {
    --flipsLeft_;
    drawFlips();
    Widget& shown = cardAt(card);
    shown.imageAt("positive")->setImage(get_turn_card_file_path(reply.face.id));
    shown.setTouchEnabled(false);
    if (first_ == 0) {
        first_ = card;
        cardChange(card, true);
        busy_ = false;
        return;
    }
    second_ = card;
    cardChange(card, true);
    // cardChange() has already raised turned_, so the new pair is counted here.
    if (reply.matched) openGetReward();
    finishPair(reply.matched, reply.face);
}

// Keeps busy_ set until the pair is done: a match shows its reward after 0.6 + 0.8 = 1.4 seconds,
// a miss frees the board after 0.6 + 1.2 + 0.6 = 2.4. Matched cards stay closed to taps, while
// missed ones turn back and take taps again.
void JoyfulLayer::finishPair(bool matched, const ItemTriple& reward) {
    Widget* pair[] = {&cardAt(first_), &cardAt(second_)};
    const auto playOnPair = [pair](const char* effect, const char* sound) {
        for (Widget* card : pair) GameEffect::SetEffect(effect, weak(card));
        GameSound::PlaySound(sound);
    };
    const auto settle = [this] {
        first_ = second_ = 0;
        busy_ = false;
    };
    if (matched) {
        return (void)runAction(act::sequence({act::delay(EFFECT_AFTER),
                                              act::call([playOnPair] { playOnPair("effect_462", "sound_card_right"); }),
                                              act::delay(REWARD_AFTER), act::call([reward, settle] {
                                                  showRewardBox(ItemTriples{reward});
                                                  settle();
                                              })}));
    }
    const int first = first_, second = second_;
    runAction(act::sequence({act::delay(EFFECT_AFTER),
                             act::call([playOnPair] { playOnPair("effect_461", "sound_card_error"); }),
                             act::delay(TURN_BACK_AFTER), act::call([this, first, second] {
                                 cardChange(first, false);
                                 cardChange(second, false);
                             }),
                             act::delay(TOUCHABLE_AFTER), act::call([pair, settle] {
                                 for (Widget* card : pair) card->setTouchEnabled(true);
                                 settle();
                             })}));
}

void JoyfulLayer::cardChange(int card, bool open) {
    GameSound::PlaySound("sound_card_turn");
    turned_ += open ? 1 : -1;
    Widget& shown = cardAt(card);
    const auto swap = [this, &shown, card, open] {
        shown.at("positive")->setVisible(open);
        shown.at("back")->setVisible(!open);
        if (!open || first_ == 0) return;
        const bool waiting = card == first_ && second_ == 0;
        GameEffect::ShowEffect(WAITING_GLOW, weak(&cardAt(first_)), waiting);
    };
    shown.runAction(act::easeSineOut(
        act::sequence({act::scaleTo(TURN_HALF, TURN_NARROW, 1), act::call(swap), act::scaleTo(TURN_HALF, 1, 1)})));
}

void JoyfulLayer::getReward(int pairs) {
    if (!checkTime()) return;
    sendMessage(GetTurnCardAward{pairs}, [self = weak(this), pairs] {
        refreshHubMarks();
        // The reply is not read for a prize; it comes from the table by pair count. If the screen
        // has closed, the hub is still refreshed but no reward box opens.
        const auto prize = lookup(getTurnCardAward(), pairs);
        if (!self || !prize) return;
        showRewardBox(ItemTriples{prize->bonus});
        self->drawClaimed(*self->tiers_->at(std::to_string(pairs))->buttonAt(std::to_string(pairs)));
    });
}
