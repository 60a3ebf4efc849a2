/*
 * Runs the hub of the merged-server event: tabs cloned from a model for the pages of the running
 * series, a countdown, and one page at a time. Choosing a tab closes the old page, builds the next
 * one by its type and puts it in the holder. The pages share a base that keeps their series and
 * position, takes its width from the hub and registers the page by name, which lets server replies
 * find it later. Badges are worked out anew on request, so a changed record needs only a redraw
 * call.
 */
#include <fmt/format.h>

#include "base/lists.h"
#include "base/server_time.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "features/festival/merge_pages.h"
#include "host/device_store.h"
#include "player/calendar.h"
#include "player/events/festivals.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "rules/badges/festivals.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* HUB_NAME = "merge_main_layer";
constexpr const char* BADGE_NAME = "red";
constexpr double BADGE_SCALE = 0.8;

// 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds; zero or less gives a text of its
// own.
std::string countdownText(std::int64_t seconds) {
    if (seconds <= 0) return textByKey("activity_text_9");
    return textByKey("activity_text_28", seconds / SECONDS_PER_DAY, seconds % SECONDS_PER_DAY / SECONDS_PER_HOUR,
                     seconds % SECONDS_PER_HOUR / 60, seconds % 60);
}

// The page that has none is the fourth; each rule holds while its page has something for the player.
const std::array<bool (*)(), 6> TAB_BADGES{checkMergeRewardRed, checkMergePayRed, checkMergeSwapRed, nullptr,
                                           checkMergeGiftRed,   checkMergeFight};

class MergeGo : public MergeActivityPage {
public:
    explicit MergeGo(int index) : MergeActivityPage(common::res::merge_go_layer, "merge_go_layer", index) {}
};

// The pages of the series as tabs, the time left and the chosen page.
class MergeMainLayer : public Screen {
public:
    MergeMainLayer()
        : Screen(common::res::merge_main_layer, {.name = HUB_NAME, .order = COMMON_LAYER_ORDER, .stretches = true}),
          series_(getMergetActivityStatus()) {
        deviceStore().setInteger("MergeActivity", 1);
        routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_huodong.png");
        // Tabs come first, because the badge and page calls below walk the tabs made here. The
        // model they are cloned from is hidden at the end.
        buildTabs();
        startCountdown();
        UpdateAllBtnRed();
        chooseActivity(1);
        at("center.titleitem")->setVisible(false);
    }

    // index counts from 1, as do the tabs' tags. If the event has ended, the method returns before
    // it changes anything, so the current page and tab stay as they are.
    void chooseActivity(int index) {
        const auto series = get_merge_activity_info(series_);
        if (!series) return;
        // The event's window has closed since the hub opened: its pages can no longer be made.
        if (getMergetActivityStatus() != series_) return GameNotice::ShowTextNotice(textByKey("activity_text_9"));
        for (Node* tab : tabs_->getChildren()) {
            auto* button = dynamic_cast<Button*>(tab);
            if (!button) continue;
            const bool chosen = button->getTag() == index;
            const char* image =
                chosen ? "ui_main/MergeActivity/merbg_btn2.png" : "ui_main/MergeActivity/merbg_btn1.png";
            button->setImages(image, image, image);
            button->setTouchEnabled(!chosen);
        }
        // The old page goes before the new one is made, so the holder does not show two at once.
        if (page_) page_->close();
        holder_->removeAllChildren();
        const auto page = atPosition(series->pages, index);
        if (!page) return;
        // A type without a page gives null: the holder then stays empty, while the description
        // still changes.
        if (MergeActivityPage* opened = makeMergePage(page->desc.merge_type, index)) {
            page_ = weak(addPage(*holder_, opened));
        }
        textAt("center.desc")->setString(page->desc.desc_text);
    }

    void UpdateAllBtnRed() {
        for (Node* tab : tabs_->getChildren()) {
            // Dropping the old badge first keeps repeated calls from stacking badges and clears
            // one whose reason is gone.
            tab->removeChildByName(BADGE_NAME);
            const auto rule = atPosition(TAB_BADGES, tab->getTag());
            // No badge for a tab past the six rules, for the null rule of the fourth, or while the
            // rule does not hold.
            if (!rule || !*rule || !(*rule)()) continue;
            Node* badge = createRedPoint(BADGE_SCALE);
            badge->setName(BADGE_NAME);
            badge->setPosition(tab->getContentSize().width - 12, tab->getContentSize().height - 12);
            tab->addChild(badge);
        }
    }

    double pageWidth() const { return holder_->getContentSize().width; }

private:
    void buildTabs() {
        const auto series = get_merge_activity_info(series_);
        if (!series) return;
        const Button& model = *buttonAt("center.titleitem");
        for (int index = 1; index <= std::ssize(series->pages); ++index) {
            auto* tab = dynamic_cast<Button*>(model.clone());
            tab->setVisible(true);
            tab->setTag(index);
            tab->setName(fmt::format("tab{}", index));
            tab->textAt("title")->setString(atPosition(series->pages, index)->desc.title_text);
            tab->setCallback([this, index] { chooseActivity(index); }, feedback::click);
            tabs_->pushBackCustomItem(tab);
        }
    }

    void startCountdown() {
        const auto series = get_merge_activity_info(series_);
        // Read once, then counted down locally. The tick subtracts before it draws, so 10 seconds
        // left at opening show as 9 on the first tick. Without a series the count starts at 0 and
        // the first tick shows the end text.
        restTime_ = series ? getCommonRestTime(series->info) : 0;
        Text* text = textAt("center.time");
        safeTimer(text, 1, [this, text] {
            --restTime_;
            text->setString(countdownText(restTime_));
            if (restTime_ <= 0) text->stopAllActions();
        });
    }

    // The series at opening; chooseActivity compares it with the one running now to notice that
    // the event has moved on.
    int series_;
    std::int64_t restTime_ = 0;
    Weak<MergeActivityPage> page_;
    Weak<ListView> tabs_ = widget("center.ListView_1");
    Weak<Widget> holder_ = widget("center.activity");
};

}  // namespace

// The width is applied here in the base, so a page's own constructor already places its cards by
// the width it will have.
MergeActivityPage::MergeActivityPage(std::string_view layout, std::string_view registryName, int index)
    : View(layout, LayoutWidth::Stretches), series_(getMergetActivityStatus()), index_(index) {
    // What a page places itself it places at the width that the hub gives it.
    if (auto* hub = getDialog<MergeMainLayer>(HUB_NAME)) layOutAtWidth(*this, hub->pageWidth());
    helper::UIManager::registerLayer(registryName, this);
}

// Needs a series that exists; chooseActivity checks this before it makes a page.
const MergeSeries& MergeActivityPage::series() const { return *get_merge_activity_info(series_); }

std::vector<MergeActivityPage::Row> MergeActivityPage::rows() const {
    std::vector<Row> rows;
    const auto page = atPosition(series().pages, index_);
    if (!page) return rows;
    for (const auto& [taskId, row] : page->rows) {
        // Outside the battle page, a row without a description is left out.
        if (page->desc.merge_type == MergePageType::Fight ? row.level_id != 0 : !row.desc.empty())
            rows.push_back({taskId, &row});
    }
    return rows;
}

void redrawMergeHubBadges() {
    if (auto* hub = getDialog<MergeMainLayer>(HUB_NAME)) hub->UpdateAllBtnRed();
}

MergeActivityPage* makeMergePage(MergePageType type, int index) {
    switch (type) {
        case MergePageType::Welfare: return makeMergeReward(index);
        case MergePageType::Pay: return makeMergePay(index);
        case MergePageType::Swap: return makeMergeSwap(index);
        case MergePageType::Go: return make<MergeGo>(index);
        case MergePageType::Gift: return makeMergeGift(index);
        case MergePageType::Fight: return makeMergeFight(index);
    }
    return nullptr;
}

// Keeps a missing record apart from a progress of 0; the rebate page, for one, lets a tier be
// claimed only once its record exists.
std::optional<std::int64_t> mergeProgress(int taskId) {
    const auto record = qxdata::Merge().getMergeDataByID(taskId);
    return record ? std::optional(record->progress) : std::nullopt;
}

void restoreChangedMergeRecord() { qxdata::Merge().setMergeData(qxdata::Merge().getChangeData()); }

namespace routes::festival {

void openMergeEvent(int page) {
    // A jump or a battle's way back may come after the occurrence ended.
    if (!get_merge_activity_info(getMergetActivityStatus())) return GameNotice::ShowTextNotice("Sự kiện đã kết thúc");
    auto* hub = make<MergeMainLayer>();
    hub->show(helper::UIManager::getScene());
    routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
    // The constructor has already opened tab 1, so a page of 0 leaves that choice.
    if (page != 0) hub->chooseActivity(page);
}

}  // namespace routes::festival
