/*
 * Shows a page of offers that can be bought back, and a dialog that asks how many. The page builds
 * its rows from the offer table and the player's remaining buys; a row's button opens the dialog
 * with the offer's kind and a weak handle to the page. The dialog turns the slider into a count,
 * sends it, and on the reply has the page rebuild its rows before closing itself. Either of them
 * may be gone by then, so the reply tests both handles.
 */
#include <fmt/format.h>

#include "base/text.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "protocol/activity_panels.h"
#include "rules/badges/activities.h"
#include "tables/small_features.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

namespace {

constexpr const char* PAGE_NAME = "buyback";
constexpr const char* COUNT_DIALOG_NAME = "actitity_buyback_num";

// Null when the table has no row of this kind. The pointer leads into the table itself, not to a
// copy.
const BuyBackOffer* offerOf(int kind) {
    const auto& offers = getBuyBackData();
    const auto offer = std::ranges::find(offers, kind, &BuyBackOffer::back_type);
    return offer == offers.end() ? nullptr : &*offer;
}

// From 1 up to the buys left: the slider's share of them, in whole percents, taken up to the next whole one.
int countAt(double percent, int most) {
    const int whole = static_cast<int>(std::lround(percent));
    return std::max(1, (whole * most + 99) / 100);
}

// Declared ahead because the dialog holds a handle to the page, while the page opens the dialog.
class ActivityBuyBack;

// How many of a kind to buy back, on a slider from one to all that are left today.
class ActivityBuyBackNum : public Screen {
public:
    ActivityBuyBackNum(int kind, Weak<ActivityBuyBack> page)
        : Screen(common::res::actitity_buy_back_num_csb,
                 {.name = COUNT_DIALOG_NAME, .order = HIGHER_THAN_BACK_LAYER_ORDER}),
          kind_(kind),
          most_(qxdata::Base().getBuyBackInfoByType(kind).m_iLeftBuyCount),
          page_(std::move(page)) {
        onTap(
            "center.normalbg.min", [this] { setPercent(1); }, feedback::click);
        onTap(
            "center.normalbg.max", [this] { setPercent(100); }, feedback::click);
        onTap(
            "center.normalbg.confirm", [this] { confirm(); }, feedback::click);
        onTap(
            "center.normalbg.cancel", [this] { leave(); }, feedback::none);
        slider_->onChanged([this] { showCount(); });
        // Starts at the full amount and fills in the texts, which nothing has set before.
        setPercent(100);
    }

private:
    void setPercent(int percent) {
        slider_->setPercent(percent);
        // Called directly, so the count and price are right without relying on the slider to
        // report a change made from code.
        showCount();
    }

    void showCount() {
        // confirm sends this stored count, so the number shown and the number asked for are the
        // same. The price is the total: 3 buys at 20 show 60. With no offer found, the name is
        // empty and the price 0.
        count_ = countAt(slider_->getPercent(), most_);
        const BuyBackOffer* offer = offerOf(kind_);
        textAt("center.normalbg.title")->setKey("activity_text_21", offer ? offer->name : "");
        textAt("center.normalbg.count")->setString(std::to_string(count_));
        textAt("center.normalbg.price")->setString(std::to_string(count_ * (offer ? offer->price : 0)));
    }

    void confirm();

    void leave() {
        GameSound::PlaySound("sound_ui_return");
        close();
    }

    int kind_, most_, count_ = 1;
    Weak<ActivityBuyBack> page_;
    Weak<Slider> slider_ = widget("center.normalbg.slider");
};

// The day's chances that the player let pass, bought back for a price.
class ActivityBuyBack : public ActivityPanel {
public:
    ActivityBuyBack() : ActivityPanel(common::res::actitity_node_buy_back_csb, LayoutWidth::Stretches) {
        // Comes before updateItem, so the hub badges refreshed there already see the visit.
        qxdata::Base().addSystemVisited(PAGE_NAME);
        template_->setVisible(false);
        updateItem();
    }

    // Accepting the host lets ActivityLayer name the panel, although the page has no use for the
    // layer itself.
    bool setHost(ActivityLayer&) override { return true; }

    void updateItem() override {
        // Rows are rebuilt from nothing each time, so a repeated call adds no duplicates and drops
        // kinds that can no longer be bought back.
        list_->removeAllItems();
        for (const BuyBackOffer& offer : getBuyBackData()) {
            if (canBeBoughtBack(offer.back_type)) addRow(offer);
        }
        updateHubBadges();
    }

private:
    void addRow(const BuyBackOffer& offer) {
        auto* row = static_cast<Widget*>(template_->clone());
        row->setName(fmt::format("kind{}", offer.back_type));
        row->imageAt("icon")->setImage(fmt::format("ui_main/Activity/ActivityBuyBack/{}.png", offer.back_type));
        row->textAt("title")->setString(offer.name);
        row->textAt("desc")->setString(offer.desc);
        const int left = qxdata::Base().getBuyBackInfoByType(offer.back_type).m_iLeftBuyCount;
        row->textAt("num")->setString(fmt::format("{}/{}", left, offer.max_count));
        auto* buy = row->buttonAt("buybtn");
        buy->textAt("price")->setString(std::to_string(offer.price));
        buy->setCallback([this, kind = offer.back_type] { openScreen<ActivityBuyBackNum>(kind, weak(this)); },
                         feedback::click);
        // A listed kind with no buys left still shows its row, with the button grey and
        // untouchable.
        buy->setTouchEnabled(left > 0);
        helper::GrayManager::setGray(buy, left <= 0);
        // The template is hidden, so its clone has to be made visible.
        row->setVisible(true);
        list_->pushBackCustomItem(row);
    }

    Weak<ListView> list_ = widget("ListView_1");
    Weak<Widget> template_ = widget("cloneitem");
};

// The gains come in even when the page has gone meanwhile.
void ActivityBuyBackNum::confirm() {
    sendMessage(GetBuyBackCount{kind_, count_},
                [self = weak(this), page = page_](const GetBuyBackCount::Reply& reply) {
                    if (page) page->updateItem();
                    if (self) self->leave();
                    GameNotice::ShowTextNotice(textByKey("activity_text_22"));
                    AddPropData(reply.gained);
                },
                {.ownAnswer = true});
}

}  // namespace

ActivityPanel* makeBuyBackPage() { return make<ActivityBuyBack>(); }
