/*
 * Builds two top-up panels and handles the server messages behind the first. The single top-up
 * page makes its rows from the table, then redraws them from the rows stored in qxdata::Base(),
 * which the reply handlers fill whether or not the page is open. Handlers store first and then
 * look the page up by its registered name, so a closed page costs nothing and a page opened later
 * starts from the latest news. The bonus panel is drawn once, from its activity's dates or days.
 */
#include <fmt/format.h>

#include "base/server_time.h"
#include "base/text.h"
#include "features/activity/activity_layer.h"
#include "features/activity/panel_factory.h"
#include "features/activity/reward_strip.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/item_lists.h"
#include "protocol/activity_panels.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/pay_events.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"
#include "ui/ui_manager.h"
#include "widgets/reward_box.h"

namespace {

// Registration and lookup share this name; find() reaches the page only while both use it.
constexpr const char* SINGLE_PAY_NAME = "SinglePay";
constexpr int TIMES_BEFORE_NEWS = 5;  // what a row shows until the server tells its times
// Three rewards make a strip 5 + 86 * 3 = 263 wide, the 5 being the default edge of StripLook.
constexpr StripLook ROW_STRIP{.scale = 0.7, .slot = 86, .height = 84};

void openPayLayer() { routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER); }

// Rows of single top-ups, each earned some times a day; the server counts the times and tells them.
class ActivitySinglePay : public ActivityPanel {
public:
    // Rows must exist before updateItem() runs, since it finds them by name; that last call
    // applies news which arrived before the page was opened.
    ActivitySinglePay() : ActivityPanel(common::res::actitity_node_single_pay_csb, LayoutWidth::Stretches) {
        helper::UIManager::registerLayer(SINGLE_PAY_NAME, this);
        setActivityNew(SINGLE_PAY_NAME, getServerTime());
        template_->setVisible(false);
        createItem();
        updateItem();
    }

    static ActivitySinglePay* find() { return getDialog<ActivitySinglePay>(SINGLE_PAY_NAME); }

    bool setHost(ActivityLayer&) override { return true; }

    // Goes by the server's rows, not the table's: a row the news doesn't mention keeps what it
    // last showed.
    void updateItem() override {
        updateHubBadges();
        for (const SingleRechargeTaskRow& news : qxdata::Base().getServerData()) {
            Widget* row = list_->getChildByName<Widget>(fmt::format("item{}", news.number));
            // A negative count leaves the row as it is, and a number without a table tier finds no
            // row and is skipped.
            if (news.timesLeft >= 0 && row) showRow(*row, news);
        }
    }

private:
    static const SinglePayActivity& table() { return getActivitySinglePayInfo(); }

    void createItem() {
        list_->removeAllItems();
        // Numbers run from 1 in table order and must agree with the server's: the same number
        // names the row, matches news.number and is sent back in the claim.
        for (int number = 1; const SinglePayTier& tier : table().data) {
            auto* row = static_cast<Widget*>(template_->clone());
            row->setName(fmt::format("item{}", number++));
            row->textAt("pay_info")->setKey("activity_text_30", tier.rmb);
            row->textAt("Text_8")->setString("");
            row->textAt("buytime")->setKey("activity5_text_1", TIMES_BEFORE_NEWS);
            fillRewardStrip(*row->at("rewards"), tier.rewards, ROW_STRIP);
            // Until news says otherwise a row leads to the pay screen; showRow() swaps in the
            // claim.
            row->buttonAt("myButton")->setCallback(openPayLayer, feedback::click);
            row->setVisible(true);
            list_->pushBackCustomItem(row);
        }
    }

    // A waiting reward wins over remaining times. With canTake set and timesLeft 0 the button
    // still claims; with canTake unset and timesLeft 2 it leads to the pay screen; with neither it
    // shows the taken picture and ignores touches.
    void showRow(Widget& row, const SingleRechargeTaskRow& news) {
        auto* button = row.buttonAt("myButton");
        // Rows are redrawn on every piece of news, so the old glow goes first; otherwise it would
        // pile up or outlive the claim.
        button->removeChildByName("effect_359");
        button->textAt("Text_10")->setString("");
        row.textAt("Text_8")->setString("");
        row.textAt("buytime")->setKey("activity5_text_1", news.timesLeft);
        button->setTouchEnabled(news.canTake || news.timesLeft > 0);
        if (news.canTake) {
            button->setImages("ui_main/common_btn/get-l.png");
            addEffectToBtn(weak(button), "effect_359", 0.85);
            // Captures the number by value, because the news row belongs to a temporary list and
            // is gone by the time of the press.
            button->setCallback([number = news.number] { claim(number); }, feedback::click);
        } else if (news.timesLeft > 0) {
            button->setImages("ui_main/common_btn/qianwang_l.png");
            button->setCallback(openPayLayer, feedback::click);
        } else {
            button->setImages("ui_main/common_btn/got-l.png");
        }
    }

    // The rewards come with their popup even when the page has closed; the row's times come with the server's news.
    static void claim(int number) {
        sendMessage(DaySingleRechargeGetRewardReq{number},
                    [] {
                        // These are the rewards that the handler in registerSinglePayReplies()
                        // stored with setRew(), so that store has to come before this read.
                        ItemTriples rewards = qxdata::Base().getRew();
                        AddPropData(rewards);
                        showRewardBox(rewards);
                        // Looked up again instead of captured, as the page may have been closed
                        // while the request was under way.
                        if (auto* page = find()) page->updateItem();
                    },
                    {.ownAnswer = true});
    }

    Weak<ListView> list_ = widget("ListView_2");
    Weak<Widget> template_ = widget("item");
    // Takes a rest time of its own because this page has no activity id; the time is worked out
    // once, when the page is built.
    ActivityCountdown countdown_{*this,
                                 ActivityCountdown::Seconds{getCommonRestTime(table().desc)},
                                 ActivityCountdown::Form::OneText,
                                 {widget("remain_time")}};
};

// "2019-2-7 00:00:00" as year, month and day, as written.
std::array<int, 3> writtenDate(const std::string& text) {
    // Starts at zeros, so a part that can't be read stays 0. Reading stops after the third number,
    // which drops the time of day: "2019-2-7 00:00:00" gives 2019, 2, 7.
    std::array<int, 3> date{};
    std::sscanf(text.c_str(), "%d-%d-%d", &date[0], &date[1], &date[2]);
    return date;
}

// The dates of a top-up bonus, and the way to the pay screen.
class ActivityPayDouble : public PosterPage {
public:
    explicit ActivityPayDouble(int activityId) : PosterPage(common::res::actitity_node_pay_double_csb, "poster") {
        setActivityNew("ActivityPayDouble", activityId);
        const ActivityDesc& desc = activity_xml_common_data(activityId);
        // Fixed dates win over a length in days; with neither, the text is left untouched and no
        // countdown exists.
        if (desc.hasDates()) {
            const auto [y1, m1, d1] = writtenDate(desc.start_date);
            const auto [y2, m2, d2] = writtenDate(desc.end_date);
            time_->setKey("activity_text_19", y1, m1, d1, y2, m2, d2);
        } else if (desc.hasDays()) {
            // Built here and not as a plain member, since only the form with days needs a ticking
            // countdown. It writes into time_, which is declared before it and so is already set.
            countdown_.emplace(*this, activityId, ActivityCountdown::Form::OneText, std::vector<Weak<Text>>{time_},
                               "activity5_text_9");
        }
        updateHubBadges();
        buttonAt("goto")->setCallback(openPayLayer, feedback::click);
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    Weak<Text> time_ = widget("time");
    std::optional<ActivityCountdown> countdown_;
};

}  // namespace

void registerSinglePayReplies(ReplyHandlers& handlers) {
    handlers.on<DaySingleRechargeGetRewardReq>(
        [](const DaySingleRechargeGetRewardReq::Reply& reply) { qxdata::Base().setRew(reply.rewards); });
    // The full list replaces the stored one.
    handlers.on<DaySingleRechargeInfoNotice>([](const DaySingleRechargeInfoNotice::Reply& news) {
        qxdata::Base().setServerData(news.rows);
        if (auto* page = ActivitySinglePay::find()) page->updateItem();
    });
    // Carries one row: the stored row of the same number is replaced, or the news is appended when
    // there is none. The change is made on a copy, which has to be stored back before the page
    // redraws from it.
    handlers.on<DaySingleRechargeTaskElemNotice>([](const SingleRechargeTaskRow& news) {
        std::vector<SingleRechargeTaskRow> rows = qxdata::Base().getServerData();
        const auto row = std::ranges::find(rows, news.number, &SingleRechargeTaskRow::number);
        // The cast to void gives both branches the same type, as push_back returns nothing.
        row == rows.end() ? rows.push_back(news) : void(*row = news);
        qxdata::Base().setServerData(rows);
        if (auto* page = ActivitySinglePay::find()) page->updateItem();
    });
}

ActivityPanel* makeSinglePayPage() { return make<ActivitySinglePay>(); }
ActivityPanel* makePayDouble(int activityId) { return make<ActivityPayDouble>(activityId); }
