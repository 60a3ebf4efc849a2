/*
 * Sells the one item of the sale's table row for gold or diamonds. The constructor asks the server
 * for the state of the sale, and showState turns the answer into what the two buttons allow; until
 * then the gold button is hidden and the note shown, as for DIAMONDS_ONLY. A tap goes to buy,
 * which checks the funds and asks the player, then to send, whose reply puts the page into BOUGHT.
 * The countdown runs beside this on its own count in rest_.
 */
#include <fmt/format.h>

#include "base/duration.h"
#include "base/text.h"
#include "engine/action.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "tables/activity/catalogue.h"
#include "ui/common_tip.h"
#include "ui/dialog.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/item_dialogs.h"

namespace {

// What the server says of the sale: only diamonds buy, gold buys too, or bought.
enum SaleState : std::int64_t { DIAMONDS_ONLY = 0, GOLD_TOO = 1, BOUGHT = 2 };
// These values travel in the claim to the server, so they cannot be renumbered on this side alone.
enum PurchaseMode : int { WITH_GOLD = 1, WITH_DIAMONDS = 2 };

constexpr int COUNTDOWN_TAG = 2109;

// One famous hero, for diamonds, or for gold once the condition is met; bought once.
class Activity8 : public PosterPage {
public:
    Activity8() : PosterPage(common::res::actitity_node_8_csb, "poster") {
        for (const char* hidden : {"text_attr_1", "text_attr_2", "text_attr_3", "Text_6"})
            at(hidden)->setVisible(false);
        sendMessage(GetActiveInfo{ONE_ITEM_SALE_ACTIVITY_ID}, [self = weak(this)](const ActivityRow& row) {
            if (self && row.id == ONE_ITEM_SALE_ACTIVITY_ID) self->showState(row.progress);
        });
        gold_->setCallback([this] { buy(WITH_GOLD); }, feedback::click);
        diamonds_->setCallback([this] { buy(WITH_DIAMONDS); }, feedback::click);
        textAt("text_gold")->setString(std::to_string(sale().limit_consume_amount));
        textAt("text_yuanbao")->setString(std::to_string(sale().consume_amount));
        gold_->setVisible(false);
        note_->setVisible(true);
        startCountdown();
    }

private:
    static const OneItemSale& sale() { return activity_desc_xml_data<OneItemSale>(ONE_ITEM_SALE_ACTIVITY_ID); }

    void showState(std::int64_t state) {
        // A state outside 0 to 2 leaves the page as it was last drawn.
        if (state < DIAMONDS_ONLY || state > BOUGHT) return;
        diamonds_->setTouchEnabled(state != BOUGHT);
        helper::GrayManager::setGray(diamonds_, state == BOUGHT);
        // Once bought, the gold button stays in sight but is gray and takes no touch; it can be
        // tapped in GOLD_TOO alone. The diamond button can be tapped in both states before that.
        gold_->setVisible(state != DIAMONDS_ONLY);
        gold_->setTouchEnabled(state == GOLD_TOO);
        helper::GrayManager::setGray(gold_, state == BOUGHT);
        note_->setVisible(state == DIAMONDS_ONLY);
    }

    void buy(PurchaseMode mode) {
        const bool withGold = mode == WITH_GOLD;
        const std::int64_t price = withGold ? sale().limit_consume_amount : sale().consume_amount;
        const std::int64_t held = withGold ? qxdata::Currency().getGold() : qxdata::Currency().getYuanBao();
        // Funds equal to the price are enough: 500 held for a price of 500 goes on to the dialog,
        // while 499 ends in the tip.
        if (held < price) return helper::CommonTip::show(textByKey(withGold ? "activity8_text_3" : "activity5_text_4"));
        helper::Dialog::ShowDouble(textByKey(withGold ? "activity8_text_2" : "activity8_text_1", price),
                                   ifOpen([this, mode] { send(mode); }));
    }

    void send(PurchaseMode mode) {
        sendMessage(ReceiveActiveBonus{ONE_ITEM_SALE_ACTIVITY_ID, mode}, [self = weak(this)] {
            if (!self) return;
            const ItemTriple& award = sale().award;
            helper::CommonTip::showItem(award.type, award.id, award.amount);
            // Locks both buttons at once, without asking the server for the state again.
            self->showState(BOUGHT);
        });
    }

    // Days, hours, minutes and seconds in two digits; no count at all for a rest of exactly 0.
    void startCountdown() {
        // Read once here; from then on tick counts down by itself.
        rest_ = getActivityRestTime(ONE_ITEM_SALE_ACTIVITY_ID);
        if (rest_ == 0) return;
        // The action runs on the day text, so the count ends together with that node.
        day_->runAction(
            act::repeatForever(act::sequence({act::call([this] { tick(); }), act::delay(1)})).withTag(COUNTDOWN_TAG));
    }

    void tick() {
        // The first tick comes before the first delay, so the count shown starts one below the
        // rest that was read: 90061 becomes 90060, shown as 01, 01, 01 and 00. The action keeps
        // repeating at the end, and the lower bound holds the count at 0.
        rest_ = std::max<std::int64_t>(rest_ - 1, 0);
        const Duration left = convert_timestamp_diff_to_tbl(rest_);
        day_->setString(fmt::format("{:02}", left.days));
        textAt("text_hour")->setString(fmt::format("{:02}", left.hours));
        textAt("text_minute")->setString(fmt::format("{:02}", left.minutes));
        textAt("text_second")->setString(fmt::format("{:02}", left.seconds));
    }

    std::int64_t rest_ = 0;
    Weak<Button> gold_ = widget("button_gold"), diamonds_ = widget("button_yuanbao");
    Weak<Text> note_ = widget("Text_2"), day_ = widget("text_day");
};

}  // namespace

ActivityPanel* makeFlashSale(int) { return make<Activity8>(); }
