/*
 * Runs the screens of three kinds of city: a market that sells goods, a vault dug for prizes and a
 * question to answer. Each constructor sends a request for its city, and the screen fills once an
 * update method is called with the data in place. Market and vault read that data from the
 * player's store by warId_ and do nothing while it is absent, whereas the question arrives as an
 * id. A dig goes from dig() to the server, then through updatePick, walk and reveal, and ends in
 * updateTreasure, which restores the resting state.
 */
#include <fmt/format.h>

#include "base/item_type.h"
#include "base/random.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "features/entire_war/screens.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/modes/entire_war.h"
#include "rules/entire_war.h"
#include "rules/seen_marks.h"
#include "tables/small_features.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr int MARKET_COIN = 8060;
// The number of cells in the layout. A vault may hold fewer prizes, and updateTreasure hides the
// cells left over.
constexpr int SLOTS = 6;
constexpr double WALK_STEP_SECONDS = 0.3;
constexpr double REVEAL_SECONDS = 1.5;
constexpr const char* VAULT_SEEN_MARK = "EntireTreasureLayer";

// Both 0 and 10 stand for the full price, so neither shows a discount mark.
bool hasDiscount(int discount) { return discount != 0 && discount != 10; }

// The steps of the walk before the one that lands on the slot dug: a multiple of the candidates' number.
int walkBase(int candidates) { return candidates == 5 || candidates == 4 ? candidates : 6; }

}  // namespace

EntireMarketLayer::EntireMarketLayer(int warId)
    : Screen(common::res::entire_market_layer, {.name = "entire_market_layer"}), warId_(warId) {
    sendMessage(GetEntireWarMarket{warId});
    closeOnTap("btn_close");
    imageAt("coins.icon")->setImage(GetPropIcon(ITEM_EXCHANGE, MARKET_COIN));
    imageAt("diamonds.icon")->setImage(GetPropIcon(ITEM_DIAMOND, 0));
    updateCurrency();
}

void EntireMarketLayer::updateMarket() {
    const auto rows = qxdata::EntireWar().getMarketData(warId_);
    if (!rows) return;
    // The rows are named goods_1, goods_2 and so on, and buySuccess finds them by these names; the
    // two must change together.
    at<ListView>("list")->setItems(*rows, [this](Widget& column, const MarketRow& goods, int index) {
        column.setName(fmt::format("goods_{}", index + 1));
        column.textAt("name")->setString(GetPropName(goods.m_stItem.type, goods.m_stItem.id));
        showItemIcon(column.at("icon"), goods.m_stItem);
        showCost(column.at("buy.price"), goods.m_stConsume, CostStyle::RedIfShort);
        column.at("discount")->setVisible(hasDiscount(goods.m_iDiscount));
        column.textAt("discount.text")->setString(textByKey("common_text_3", goods.m_iDiscount));
        column.at("sold")->setVisible(!goods.m_bCanBuy);
        // goods is copied because the callback outlives this call. The server gets the row number
        // counted from 1.
        column.onTap("buy", [this, index, goods] { buy(index + 1, goods); });
    });
}

void EntireMarketLayer::buy(int row, const MarketRow& goods) {
    // Stops a purchase that the player's present holdings cannot pay for, before any request is
    // sent.
    if (getPropNumber(goods.m_stConsume) < goods.m_stConsume.amount)
        return GameNotice::ShowTextNotice(textByKey("common_text_4"));
    sendMessage(BuyEntireWarMarket{warId_, row});
}

// A market opened again may still be waiting for its goods, which then come with this purchase in them.
void EntireMarketLayer::buySuccess(int row) {
    // If no row has that name, the cast yields null and only the balances are refreshed.
    if (auto* goods = dynamic_cast<Widget*>(at<ListView>("list")->findByPath(fmt::format("goods_{}", row))))
        goods->at("sold")->setVisible(true);
    updateCurrency();
}

void EntireMarketLayer::updateCurrency() {
    textAt("diamonds.amount")->setString(qxdata::Currency().getYuanBao());
    textAt("coins.amount")->setString(getPropNumber(ITEM_EXCHANGE, MARKET_COIN));
}

EntireTreasureLayer::EntireTreasureLayer(int warId)
    : Screen(common::res::entire_treasure_layer, {.name = "entire_treasure_layer"}), warId_(warId) {
    sendMessage(GetEntireWarTreasure{warId});
    closeOnTap("btn_close");
    onTap("btn_dig", [this] { dig(); });
    // Opening the rule records it as seen and removes the glow by the name given to it below, so
    // the glow does not return while that mark stands.
    onTap("btn_rule", [this] {
        CardInfoTip::showText(textByKey("rule_entire1"), *at("btn_rule"));
        setActivityNew(VAULT_SEEN_MARK, getServerTime());
        if (Node* glow = at("btn_rule")->getChildByName("effect_rule")) glow->removeFromParent();
    });
    at("anim_cover")->setVisible(false);
    at("digs")->setVisible(false);
    if (checkActivityNew(VAULT_SEEN_MARK) == 0) {
        Widget* rule = at("btn_rule");
        auto* glow = rule->add<FrameEffect>("effect_rule");
        glow->setName("effect_rule");
        glow->setPosition({rule->getContentSize().width / 2, rule->getContentSize().height / 2});
        glow->setScale(1.02);
        glow->setStacked(true);
        glow->loop();
    }
}

void EntireTreasureLayer::close() {
    Screen::close();
    // Digging can change the city's award state through checkPickTimes, so an open map redraws its
    // levels.
    if (auto* map = getDialog<EntireMainLayer>()) map->updateLevel();
}

// Derived from the prizes already taken, not from a counter: an allowance of 3 with 2 taken leaves
// 1. If more were taken than allowed the result is 0, and without vault data it is the whole
// allowance.
int EntireTreasureLayer::digsLeft() const {
    const auto slots = qxdata::EntireWar().getTreasureData(warId_);
    const int taken = slots ? static_cast<int>(std::ranges::count(*slots, true, &EntireWarTreasure::m_bAward)) : 0;
    return std::max(treasureDigAllowance() - taken, 0);
}

// Also the end of every dig animation: it hides the cover and removes the glow that reveal left on
// a cell, so it can be called at any time to return to the resting state.
void EntireTreasureLayer::updateTreasure() {
    const auto slots = qxdata::EntireWar().getTreasureData(warId_);
    if (!slots) return;
    at("anim_cover")->setVisible(false);
    for (int slot = 1; slot <= SLOTS; ++slot) {
        Widget* cell = at(fmt::format("slot{}", slot));
        if (Node* effect = cell->getChildByName("pick_effect")) effect->removeFromParent();
        const auto prize = atPosition(*slots, slot);
        cell->setVisible(static_cast<bool>(prize));
        if (!prize) continue;
        showItemIcon(cell->at("icon"), prize->m_stItem);
        cell->at("taken")->setVisible(prize->m_bAward);
    }
    at("digs")->setVisible(true);
    textAt("digs.count")->setString(digsLeft());
}

void EntireTreasureLayer::dig() {
    // Must come before the count, because digsLeft reports the full allowance when there is no
    // data.
    if (!qxdata::EntireWar().getTreasureData(warId_)) return;
    if (digsLeft() <= 0) return GameNotice::ShowTextNotice(textByKey("no_left_times"));
    sendMessage(DigEntireWarTreasure{warId_});
}

void EntireTreasureLayer::updatePick(int slot) {
    const auto slots = qxdata::EntireWar().getTreasureData(warId_);
    if (!slots) return;
    if (!atPosition(*slots, slot)) return updateTreasure();  // a slot the vault does not have: nothing to walk to
    at("anim_cover")->setVisible(true);
    std::vector<int> candidates;
    for (int s = 1; s <= std::ssize(*slots); ++s) {
        // The dug slot may already be marked as taken in the store, so it is let in by number;
        // without that the walk could not land on it.
        if (!(*slots)[s - 1].m_bAward || s == slot) candidates.push_back(s);
    }
    // With the dug slot as the only candidate there is nothing to walk over, so the prize shows at
    // once.
    if (candidates.size() <= 1) {
        showRewardBox(ItemTriples{atPosition(*slots, slot)->m_stItem});
        return updateTreasure();
    }
    const int position = static_cast<int>(std::ranges::find(candidates, slot) - candidates.begin()) + 1;
    // One or more full rounds, then on to the dug slot. If slot 2 was taken earlier and slot 5 is
    // dug, the candidates are 1, 3, 4, 5, 6 and the position is 4, so the walk has 5 + 4 = 9
    // steps. The last uses index 8 % 5 = 3, which is slot 5, and the reveal follows after 9 * 0.3
    // = 2.7 seconds.
    walk(candidates, walkBase(static_cast<int>(candidates.size())) + position, 0, slot);
}

// One step of the highlight over the candidates, wrapping round, until it lands on the slot dug.
void EntireTreasureLayer::walk(std::vector<int> candidates, int steps, int at, int slot) {
    if (steps == 0) return reveal(slot);
    // this-> is needed because the parameter at hides the method of that name.
    Widget* cell = this->at(fmt::format("slot{}.icon", candidates[at % candidates.size()]));
    auto* flash = cell->add<FrameEffect>("effect_449");
    flash->setPosition({cell->getContentSize().width / 2, cell->getContentSize().height / 2});
    flash->setScale(1.8);
    flash->setStacked(true);
    flash->playOnceAndRemove();
    sound::playEffect("sound_fight_get_jade");
    // The captures are copies, since the next step runs after this call has returned. steps falls
    // as at rises, so the walk always ends.
    runAction(act::sequence({act::delay(WALK_STEP_SECONDS), act::call([this, candidates, steps, at, slot] {
                                 walk(candidates, steps - 1, at + 1, slot);
                             })}));
}

void EntireTreasureLayer::reveal(int slot) {
    Widget* cell = at(fmt::format("slot{}", slot));
    auto* glow = cell->add<FrameEffect>("effect_283");
    // updateTreasure finds the looping glow by this name and removes it; under another name it
    // would stay on the cell.
    glow->setName("pick_effect");
    glow->setPosition({cell->getContentSize().width / 2, cell->getContentSize().height / 2});
    glow->setScale(1.6);
    glow->setStacked(true);
    glow->loop();
    runAction(act::sequence({act::delay(REVEAL_SECONDS), act::call([this, slot] {
                                 if (const auto slots = qxdata::EntireWar().getTreasureData(warId_))
                                     showRewardBox(ItemTriples{atPosition(*slots, slot)->m_stItem});
                                 updateTreasure();
                             })}));
}

// Marks the city's award as taken once no digs remain. The latest dig must already be in the
// store, or digsLeft still counts it as available.
void EntireTreasureLayer::checkPickTimes() {
    if (digsLeft() <= 0) qxdata::EntireWar().setLevelAward(warId_, true);
}

EntireQuestionLayer::EntireQuestionLayer(int warId)
    : Screen(common::res::entire_question_layer, {.name = "entire_question_layer"}), warId_(warId) {
    sendMessage(GetEntireWarQuestion{warId});
    closeOnTap("btn_close");
    onTap("btn_submit", [this] { submit(); });
    textAt("text_question")->setString("");
    for (int slot = 1; slot <= 4; ++slot) {
        Widget* row = at(fmt::format("answer{}", slot));
        row->at<CheckBox>("check")->setSelected(false);
        row->textAt("text")->setString("");
        // The box and its row lead to the same choose(), which sets all four boxes, so exactly one
        // ends up selected whichever was tapped.
        row->at("check")->setCallback([this, slot] { choose(slot); }, feedback::click);
        row->setCallback([this, slot] { choose(slot); }, feedback::click);
    }
}

void EntireQuestionLayer::updateQuestion(int question) {
    const auto record = getQuestion(question);
    if (!record) return;
    textAt("text_question")->setString(record->title);
    // Deals the answers to the display slots without repeats. If answer 1 draws index 2, it goes
    // to slot 3 and slots 1, 2 and 4 remain; if answer 2 then draws index 2 as well, it goes to
    // slot 4.
    std::vector<int> free = {1, 2, 3, 4};
    for (int answer = 1; answer <= 4; ++answer) {
        const int drawn = gameRandom().between(0, static_cast<int>(free.size()) - 1);
        answerAt_[free[drawn] - 1] = answer;
        free.erase(free.begin() + drawn);
    }
    // An earlier choice points at a slot that now holds another answer, so it is dropped.
    chosen_ = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        Widget* row = at(fmt::format("answer{}", slot));
        row->at<CheckBox>("check")->setSelected(false);
        const auto text = atPosition(record->answers, answerAt_[slot - 1]);
        row->textAt("text")->setString(
            fmt::format("{}.{}", textByKey(fmt::format("letter{}", slot)), text ? *text : std::string()));
    }
}

void EntireQuestionLayer::choose(int slot) {
    chosen_ = slot;
    for (int other = 1; other <= 4; ++other)
        at<CheckBox>(fmt::format("answer{}.check", other))->setSelected(other == slot);
}

void EntireQuestionLayer::submit() {
    // 0 covers two cases: nothing chosen, and a slot chosen before any question arrived, when
    // answerAt_ still holds zeros.
    const int answer = chosen_ == 0 ? 0 : answerAt_[chosen_ - 1];
    if (answer == 0) return GameNotice::ShowTextNotice(textByKey("entirewar_text14"));
    // The first answer in the question's record is the right one, wherever the shuffle displayed
    // it. It closes the screen without waiting for the reply; a wrong one asks for a change of
    // question and leaves the screen open for updateQuestion.
    if (answer == 1) {
        sendMessage(AnswerEntireWarQuestion{warId_});
        GameNotice::ShowTextNotice(textByKey("entirewar_text15"));
        return close();
    }
    sendMessage(ChangeEntireWarQuestion{warId_});
    GameNotice::ShowTextNotice(textByKey("entirewar_text16"));
}
