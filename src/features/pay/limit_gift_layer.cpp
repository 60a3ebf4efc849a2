/*
 * Sells the limited gift packs that are live, one shown at a time with tabs for up to four.
 * updateItem reads the live list, lays out the tabs and hands over to showItem, which fills the
 * page for one position and marks that pack as seen on the device. Dated packs show their dates;
 * packs that run by days get a countdown ticking on the date text. Closing, also when no pack is
 * left, updates the city's entry.
 */
#include "features/pay/limit_gift_layer.h"

#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "engine/sprite.h"
#include "host/device_store.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/item_lists.h"
#include "player/models/pay_model.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/badges/pay.h"
#include "tables/pay.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/purchases.h"

namespace {

constexpr int TAB_COUNT = 4;
constexpr int DIAMOND_ID = 1004;
constexpr double TAB_ROOM = 90;  // the background's shift right when tabs show
constexpr const char* NEW_MARK = "new";
constexpr const char* LIMIT_GIFT_FOLDER = "images/LimitGift/";

// Kept per product, not per tab: product 12 uses limit_gift_show_id12 and keeps its mark when it
// moves to another tab.
std::string seenKey(int productIndex) { return "limit_gift_show_id" + std::to_string(productIndex); }
std::string tabName(int position) { return "center.gift" + std::to_string(position); }

// Each unit is the remainder of the one above it: 93784 seconds become 1 day, 2 hours, 3 minutes
// and 4 seconds.
std::string countdownText(std::int64_t rest) {
    return textByKey("activity5_text_9", static_cast<int>(rest / SECONDS_PER_DAY),
                     static_cast<int>(rest % SECONDS_PER_DAY / 3600), static_cast<int>(rest % 3600 / 60),
                     static_cast<int>(rest % 60));
}

}  // namespace

LimitGiftLayer::LimitGiftLayer() : Screen(common::res::limit_gift_layer, {.name = "limit_gift_layer"}) {
    qxdata::Base().addSystemVisited("limit_gift");
    closeOnTap("center.mask");
    // The tag is read at the tap, so this one handler buys whichever pack showItem put up last.
    onTap("center.bg.buybtn", [this] { checkSdkBuy(buybtn->getTag()); });
    for (int position = 1; position <= TAB_COUNT; ++position)
        onTap(tabName(position), [this, position] { showItem(position); });
    onTap("center.bg.btn_tanhao",
          [](Widget* button) { CardInfoTip::showText(textByKey("limit_gift_other"), *button); });
    updateItem();
}

void LimitGiftLayer::updateItem() {
    packs_.clear();
    for (const auto& [index, pack] : getLimitGiftList()) {
        // Packs beyond the fourth are dropped in the order of the live list.
        if (std::ssize(packs_) < TAB_COUNT) packs_.push_back(index);
    }
    if (packs_.empty()) return close();
    const int count = static_cast<int>(packs_.size());
    // The position is worked out from the parent's middle each time, so repeated updates do not
    // add the shift up.
    imgbg->setPositionX(imgbg->getParent()->getContentSize().width / 2 + (count > 1 ? TAB_ROOM : 0));
    for (int position = 1; position <= TAB_COUNT; ++position) {
        Button* tab = buttonAt(tabName(position));
        // A single pack needs no tabs, so they appear from two packs on.
        tab->setVisible(count > 1 && position <= count);
        tab->removeChildByName(NEW_MARK);
        if (position > count) continue;
        tab->setString(lookup(deposit_xml_data(false), packs_[position - 1])->name);
        if (count > 1 && deviceStore().getInteger(seenKey(packs_[position - 1])) == 0) {
            auto* mark = make<Sprite>("ui_main/common_item/new_word.png");
            mark->setName(NEW_MARK);
            mark->setScale(0.6);
            mark->setPosition({tab->getContentSize().width - 20, tab->getContentSize().height - 6});
            tab->addChild(mark, 10);
        }
    }
    // The list may have shrunk: with tab 4 chosen and two packs left, the first is shown.
    // Otherwise the position is kept, even if another pack has moved into it.
    if (current_id > count) current_id = 1;
    showItem(current_id);
}

void LimitGiftLayer::showItem(int position) {
    // Ignores a position without a pack; below this line packs_[position - 1] is valid.
    if (position < 1 || position > std::ssize(packs_)) return;
    current_id = position;
    const int index = packs_[position - 1];
    const PayPack& pack = *lookup(deposit_xml_data(false), index);
    deviceStore().setInteger(seenKey(index), 1);
    for (int tab = 1; tab <= TAB_COUNT; ++tab) {
        buttonAt(tabName(tab))->setHighlighted(tab == position);
        // Opening a pack clears its own mark only; the other tabs keep theirs until they are
        // shown.
        if (tab == position) buttonAt(tabName(tab))->removeChildByName(NEW_MARK);
    }
    lefttimes->setString(std::to_string(PayModel().getBuyLimit(index)));
    // The diamonds head the list, followed by the items of the pack's gift.
    ItemTriples contents{{ITEM_DIAMOND, DIAMOND_ID, pack.normal_amount}};
    for (const ItemTriple& item : get_gift_item_list(pack.buy_item_id)) contents.push_back(item);
    listview->setItems(contents, [](Widget& cell, const ItemTriple& item) { showItemIcon(&cell, item); });
    showPeriod(pack);
    imgbg->setImage(LIMIT_GIFT_FOLDER + pack.desc_text2);
    buybtn->setImages(LIMIT_GIFT_FOLDER + pack.desc_text3);
    buybtn->setTag(index);
}

void LimitGiftLayer::showPeriod(const PayPack& pack) {
    // The countdown of the pack shown before runs on this text. Left running, it would keep
    // writing over the new pack's period.
    date->stopAllActions();
    const ActivityWindow& window = pack.window;
    if (window.hasDates()) {
        const DateTime start = dateTimeFromStdTime(window.start_date);
        const DateTime end = dateTimeFromStdTime(window.end_date);
        date->setString(
            textByKey("activity_text_19", start.year, start.month, start.day, end.year, end.month, end.day));
        return;
    }
    if (!window.hasDays()) return;
    auto rest = std::make_shared<std::int64_t>(getCommonRestTime(window));
    // The counter goes down before it is shown and stops at 0: from 1 it becomes 0, the text shows
    // zeros, and the timer ends itself. It is shared so that it lives as long as the timer's
    // callback does.
    safeTimer(date.get(), 1, [this, rest] {
        *rest = std::max<std::int64_t>(*rest - 1, 0);
        date->setString(countdownText(*rest));
        if (*rest == 0) date->stopAllActions();
    });
}

void LimitGiftLayer::close() {
    Screen::close();
    routes::city::updateLimitGift();
}

namespace routes::pay {

void openLimitGift() { openScreen<LimitGiftLayer>(); }

void updateLimitGiftLayer() {
    if (auto* popup = LimitGiftLayer::find()) popup->updateItem();
}

}  // namespace routes::pay
