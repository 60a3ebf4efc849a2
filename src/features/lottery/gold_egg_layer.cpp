/*
 * Draws a row of ten eggs from the player's base data and breaks them one by one, or all together
 * for diamonds or a hammer. A break asks first unless that question was turned off, then goes to
 * the server; the reply's prizes are stored in the player's items and in the row, and only then
 * are the eggs redrawn from the row. That order matters because drawEgg() reads the row and never
 * the reply. The buttons offer a hammer or diamonds while IsEggAllBtn() holds, and a refresh
 * otherwise.
 */
#include "features/lottery/gold_egg_layer.h"

#include <algorithm>

#include "base/text.h"
#include "engine/audit.h"
#include "engine/effect.h"
#include "engine/node_timers.h"
#include "features/lottery/countdown.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/modes/mode_rules.h"
#include "protocol/gold_egg.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/activity/pay_events.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "widgets/diamonds_held.h"
#include "widgets/icon_spots.h"
#include "widgets/item_gain_texts.h"
#include "widgets/item_strips.h"
#include "widgets/quality_color.h"

namespace {

constexpr int EGG_COUNT = 10;
constexpr int EGGS_A_ROW = 5;
constexpr double EGG_WIDTH = 78, EGG_HEIGHT = 113, EGG_ROW_OFFSET = -10;  // rows overlap a little
// The tenth egg starts after 9 * 0.11 = 0.99 seconds and shows its prize at 1.99.
constexpr double EGG_STAGGER = 0.11;                                      // between the cells of an animated row
constexpr double PRIZE_DELAY = 1;                                         // from an egg's breaking to its prize
constexpr double BREAKING_SECONDS = 2.8;                                  // the buttons stay locked while all ten break
constexpr double EGG_EFFECT_SCALE = 0.72;                                 // the egg art fills a cell
constexpr const char* EGG_EFFECT = "effect_446";

// Whether to ask before a break; once ticked off they stay so for the program's run.
struct GoldEggConfirmations {
    static constexpr Scope scope = Scope::Run;
    bool single = true;
    bool all = true;
};

GoldEggConfirmations& confirmations() { return state<GoldEggConfirmations>(); }

const GoldEggCost& cost() { return getEggActivityInfo(); }
ItemTriple hammer() { return {cost().item_type, cost().card_id, 1}; }
std::int64_t hammersHeld() { return getPropNumber(cost().item_type, cost().card_id); }

// The prizes go to the player's items at once; each egg shows its own as it breaks.
void storePrizes(const ItemTriples& prizes, int firstSlot) {
    AddPropData(prizes, true);
    // Slots count from 1: a single break of egg 3 stores in slot 4, and ten prizes from a break of
    // all fill slots 1 to 10. A prize past the tenth slot still goes to the player but gets no
    // egg.
    for (int at = 0; at < std::ssize(prizes) && firstSlot + at <= EGG_COUNT; ++at) {
        qxdata::Base().SetAEggInfo(firstSlot + at, prizes[at]);
    }
}

// Asks unless the player turned that question off; a cancel turns it on again.
void confirmUnlessOff(bool& asks, const std::string& question, std::function<void()> go) {
    if (!asks) return go();
    // The last callback flips the flag at once, before the player answers, so a cancel has to set
    // it back. Flipping it twice leaves the question on.
    helper::Dialog::ShowDoubleCheck(
        question, go, [&asks] { asks = true; }, [&asks] { asks = !asks; });
}

}  // namespace

GoldEggLayer::GoldEggLayer()
    : ZEKDialogBase("ui_main/GoldEgg/GoldEggLayer.csb", {.name = "GoldEgg_Layer", .order = TIP_MSG_LAYER_ORDER}) {
    buildGrandPrizes();
    buildEggs();
    m_TxtMoney->setString(std::to_string(cost().all_break) + "KC");
    auditAsFixedRim(*m_TxtMoney);  // in yellow, which only its dark rim sets off the parchment
    m_TxtCostItem->setString(GetPropName(cost().item_type, cost().card_id));
    GameColor::FormatItemName(cost().item_type, cost().card_id, m_TxtCostItem);
    drawHammers();
    showDiamondsHeld(*at("held"));
    m_BtnFree->setCallback([this] { breakWithItem(); });
    m_BtnAll->setCallback([this] { askToBreakAll(); });
    m_BtnRefresh->setCallback([this] { refresh(); });
    at<Button>("m_BtnClose")->setCallback([this] { Close(); });
    startDayCountdown(*m_TxtLeftTime, getGoldEggActivityRestTime(getEggActivityOpen()));
    setActivityNew("goldegg", getEggActivityOpen());
}

GoldEggLayer* GoldEggLayer::find() { return getDialog<GoldEggLayer>(); }

// A pool that does not fill the strip's frame stands in its middle; a longer one starts at its left and scrolls.
void GoldEggLayer::buildGrandPrizes() {
    Widget* holder = m_SbGrandPrix->at("m_PlPropList");
    auto* strip = holder->add<PropList>(StripOptions{.cell = {86, 68}, .scale = 0.74});
    strip->ShowEffect();
    strip->UpdatePropList(getEggGrandPrixItems(), true);
    m_SbGrandPrix->setInnerContainerSize(strip->getContentSize());
    holder->setPositionX(std::max(0.0, (m_SbGrandPrix->getContentSize().width - strip->getContentSize().width) / 2));
}

// Builds the cells with y growing upward. Rows are 113 - 10 = 103 apart, so egg 0 stands at (0,
// 103) and egg 7, in column 2 of the second row, at (156, 0).
void GoldEggLayer::buildEggs() {
    for (int index = 0; index < EGG_COUNT; ++index) {
        auto* egg = m_PlEggList->add<View>("ui_main/GoldEgg/EggItem");
        egg->setName("egg_" + std::to_string(index));
        const int row = index / EGGS_A_ROW;
        egg->setPosition({EGG_WIDTH * (index % EGGS_A_ROW), (EGG_HEIGHT + EGG_ROW_OFFSET) * (1 - row)});
        auto* effect = egg->at("m_PlEgg")->add<FrameEffect>(EGG_EFFECT);
        effect->setName("egg");
        effect->setScale(EGG_EFFECT_SCALE);
        effect->setPosition({EGG_WIDTH / 2, EGG_HEIGHT / 2});
        egg->onTap("m_PlEgg", [this, index] { askToBreak(index); });
        eggs_.push_back(weak(egg));
    }
}

// The constructor only creates the eggs and sets up the buttons' taps; this has to follow it
// before the row and the choice of buttons are right.
void GoldEggLayer::showEggLayer() {
    UpdateEggList(false);
    UpdateButton();
}

void GoldEggLayer::Close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    Remove();
    routes::city::updateGoldEggBtn();
}

// Shows one of three sets: the hammer's, the diamonds' when no hammer is held, or the refresh
// alone. A held hammer hides the diamond button, so hammers go first.
void GoldEggLayer::UpdateButton() {
    const bool whole = IsEggAllBtn();
    const bool withItem = whole && hammersHeld() > 0;
    for (Node* part :
         std::initializer_list<Node*>{m_BtnFree.get(), m_TxtFree.get(), m_TxtCostItem.get(), m_PlItem.get()})
        part->setVisible(withItem);
    for (Node* part : std::initializer_list<Node*>{m_BtnAll.get(), m_TxtAll.get(), m_TxtMoney.get()})
        part->setVisible(whole && !withItem);
    m_BtnRefresh->setVisible(!whole);
}

void GoldEggLayer::UpdateEggList(bool animate) {
    for (int index = 0; index < EGG_COUNT; ++index) {
        if (!animate) {
            drawEgg(index, false);
            continue;
        }
        excuteFunction(this, EGG_STAGGER * index, [this, index] { drawEgg(index, true); });
    }
}

// Sets one egg to match its slot: a prize type of 0 or less means whole and tappable, anything
// above means broken and closed to taps. An unanimated broken egg jumps to the effect's last frame
// with its prize shown.
void GoldEggLayer::drawEgg(int index, bool animate) {
    View& egg = *eggs_.at(index);
    egg.stopAllActions();
    const ItemTriple& prize = qxdata::Base().getEggInfo().at(index);
    Widget& shell = *egg.at("m_PlEgg");
    auto* effect = shell.at<FrameEffect>("egg");
    Widget& prizeSpot = *shell.at("m_PlPropItem");
    if (prize.type <= 0) {
        prizeSpot.setVisible(false);
        effect->GotoAndStop(0);
        shell.setTouchEnabled(true);
        return;
    }
    shell.setTouchEnabled(false);
    showItemIcon(weak(&prizeSpot), prize);
    if (!animate) {
        effect->GotoAndStop(effect->frameCount() - 1);
        prizeSpot.setVisible(true);
        return;
    }
    prizeSpot.setVisible(false);
    effect->playToFrame(effect->frameCount() - 1);
    // The prize is captured by copy, so a row changed during the delay does not alter the text.
    excuteFunction(&egg, PRIZE_DELAY, [&prizeSpot, prize] {
        prizeSpot.setVisible(true);
        ShowAddText(prize.type, prize.id, prize.amount);
    });
}

// The message carries the egg's index from 0, and the slot is index + 1. If the reply has no prize
// nothing is stored, and drawEgg() finds the egg still whole and leaves it tappable.
void GoldEggLayer::askToBreak(int index) {
    confirmUnlessOff(confirmations().single, textByKey("goldegg_text1", cost().single_break), ifOpen([this, index] {
                         sendMessage(BreakGoldEgg{gold_egg_type_single, index},
                                     [self = weak(this), index](const BreakGoldEgg::Reply& reply) {
                                         if (!reply.prizes.empty()) storePrizes({reply.prizes.front()}, index + 1);
                                         // Storing comes before this check, so the prize counts
                                         // even when the dialog has closed.
                                         if (!self) return;
                                         self->UpdateButton();
                                         self->drawEgg(index, true);
                                     },
                                     {.ownAnswer = true});
                     }));
}

void GoldEggLayer::askToBreakAll() {
    confirmUnlessOff(confirmations().all, textByKey("goldegg_text2", cost().all_break), ifOpen([this] { breakAll(); }));
}

void GoldEggLayer::breakAll() {
    if (qxdata::Currency().getYuanBao() < cost().all_break) return GameNotice::ShowTextWarn("Không đủ KC");
    sendMessage(BreakGoldEgg{gold_egg_type_all, 0},
                [self = weak(this)](const BreakGoldEgg::Reply& reply) {
                    storePrizes(reply.prizes, 1);
                    if (self) self->UpdateEggList(true);
                },
                {.ownAnswer = true});
    lockWhileBreaking(*m_BtnAll);
}

void GoldEggLayer::breakWithItem() {
    if (hammersHeld() < 1) return GameNotice::ShowTextWarn("Không đủ đạo cụ");
    sendMessage(BreakGoldEgg{gold_egg_type_props, 0},
                [self = weak(this)](const BreakGoldEgg::Reply& reply) {
                    // The hammer comes off the local count only once the reply is here, and
                    // drawHammers() has to follow to show the new number.
                    const ItemTriple used = hammer();
                    addPropNumber(used.type, used.id, -used.amount);
                    storePrizes(reply.prizes, 1);
                    if (!self) return;
                    self->drawHammers();
                    self->UpdateEggList(true);
                },
                {.ownAnswer = true});
    lockWhileBreaking(*m_BtnFree);
}

// Only the given button is disabled. UpdateButton() is left to the timer, since neither break of
// the whole row calls it on its reply.
void GoldEggLayer::lockWhileBreaking(Button& button) {
    button.setEnabled(false);
    excuteFunction(&button, BREAKING_SECONDS, [this, &button] {
        button.setEnabled(true);
        UpdateButton();
    });
}

void GoldEggLayer::refresh() {
    // The row is made whole first, because the eggs are redrawn from it.
    qxdata::Base().RefreshEggInfo();
    UpdateEggList(false);
    UpdateButton();
}

void GoldEggLayer::drawHammers() { showItemIcon(m_PlItem, {cost().item_type, cost().card_id, hammersHeld()}); }
