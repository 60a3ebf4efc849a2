/*
 * Builds the rows of the campaign's three tabs from what TopicModel holds and sends what their
 * buttons ask for. Each fill function appends named rows to the list it is given and does not
 * empty it first. Server replies may come after the screen is gone, so they reach rows, buttons
 * and the screen through weak references, while the player's data is updated whether or not these
 * still exist. An exchange changes what other offers can afford, so the owned counts are redrawn
 * in place, with rows and texts found again by the names given at filling. A fight hands its stage
 * over through g_stageData, which is filled before the battle-ready screen opens.
 */
#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/item_type.h"
#include "features/festival/topic_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/activity_tiers.h"
#include "player/events/goal_progress.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/models/topic_model.h"
#include "player/stage_context.h"
#include "protocol/activity.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/stage.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"
#include "ui/step_aside.h"
#include "ui/ui_manager.h"
#include "widgets/icon_spots.h"
#include "widgets/item_gain_texts.h"

namespace {

constexpr const char* CLAIM_GLOW = "effect_359";
constexpr const char* TAKEN_IMAGE = "ui_main/common_btn/yilingqu_hui.png";
constexpr double ICON_SIZE = 0.6 * 100;
// Distance from the left edge of one icon to the next: with icons 60 wide, 30 stays free between
// them.
constexpr double ICON_STEP = 90;
// Only its type is compared here, to tell diamond costs from costs that show an owned count.
constexpr ItemTriple DIAMONDS{ITEM_DIAMOND, 1004, 0};

enum class TaskState { Taken = 0, Claimable = 1, Pending = 2 };

// Place in the task list: claimable 1, pending 2, taken 3. Only Taken departs from its enum value,
// as its 0 would put finished tasks on top.
int rankOf(TaskState state) { return state == TaskState::Taken ? 3 : static_cast<int>(state); }

// Taken is tested before reached, so a claimed task that is still reached does not offer its
// reward again. A task without an activity record counts as taken too, which leaves its button
// dead.
TaskState stateOf(const GoalTask& task) {
    if (!qxdata::Base().findActivityInfo(task.id) || getActivityGet(task.id, task.index)) return TaskState::Taken;
    return getActivityReach(task.id, task.index) ? TaskState::Claimable : TaskState::Pending;
}

// Icons in a row of `holder`, one a slot.
void showIcons(Node& holder, const ItemTriples& items, bool withCounts = true) {
    // Emptied first, so that filling the same holder twice does not stack icons.
    holder.removeAllChildren();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* spot = holder.add<Widget>();
        spot->setContentSize({ICON_SIZE, ICON_SIZE});
        spot->setPosition(ICON_STEP * static_cast<double>(i), 0);
        ItemTriple shown = items[i];
        if (!withCounts) shown.amount = 0;
        showItemIcon(spot, shown);
    }
}

// The same image serves all three of the button's looks, so switching touch off does not change
// the picture by itself; the caller picks an image that fits the state.
void setButton(Button& button, std::string_view image, bool enabled) {
    button.setImages(image, image, image);
    button.setTouchEnabled(enabled);
}

// The tasks tab.

void claimTask(const GoalTask& task, const Weak<Button>& button, const Weak<TopicLayer>& screen) {
    // The request copies the task's id and index, and the reply handler keeps no reference to the
    // task.
    sendMessage(ReceiveActiveBonus{task.id, task.index}, [button, screen](const ReceiveActiveBonus::Reply& reply) {
        if (button) {
            setButton(*button, TAKEN_IMAGE, false);
            button->removeChildByName(CLAIM_GLOW);
        }
        for (const ItemTriple& item : reply.rewards) showGainTip(item);
        // The claim goes into the player's data before the marks are refreshed, so that they are
        // not worked out from the state before it.
        qxdata::Base().setActivityClaim(reply);
        if (screen) screen->updateRedPoint();
        routes::city::updateTopicBtn();
    });
}

// A jump to the campaign's own stages only switches the tab of the open screen; other targets go
// through the general jump. Target 0 means there is nowhere to go, and the tap does nothing.
void goFor(const GoalTask& task, TopicLayer& screen) {
    if (task.task_jump_to == JUMP_TYPE_THEME_LEVEL_FROM_THEME) return screen.gotoTab(TopicTab::Levels);
    if (task.task_jump_to != 0) dealJump(task.task_jump_to);
}

View* taskRow(TopicLayer& screen, const GoalTask& task) {
    auto* row = make<View>("ui_main/Topic/TopicTaskRow", LayoutWidth::Stretches);
    showIcons(*row->at("rewards"), task.rewards);
    const auto progress = getTargetAndTotal(task);
    row->at("title")->setVisible(!task.title.empty());
    // Tasks without a measurable goal have no progress and show the bare title.
    row->textAt("title")->setString(
        progress ? textByKey("topic_text_1", task.title, progress->progress, progress->target) : task.title);
    Weak<Button> button = row->buttonAt("button");
    switch (stateOf(task)) {
        case TaskState::Taken: setButton(*button, TAKEN_IMAGE, false); break;
        case TaskState::Claimable:
            setButton(*button, "ui_main/common_btn/lingqu.png", true);
            // Added under the same name by which claimTask later removes it.
            addEffectToBtn(button, CLAIM_GLOW, 0.72);
            button->setCallback([&task, button, screen = weak(&screen)] { claimTask(task, button, screen); });
            break;
        case TaskState::Pending:
            setButton(*button, "ui_main/common_btn/goto-m.png", true);
            button->setCallback([&task, &screen] { goFor(task, screen); });
            break;
    }
    return row;
}

// The exchange tab.

bool isExhausted(const ThemeExchange& offer) {
    // An offer without an activity record counts as used up, in line with showRemaining, which
    // then shows 0 left. With times 5, the fifth exchange made is the last one allowed.
    const auto record = qxdata::Base().findActivityInfo(offer.id);
    return !record || record->m_iTargetNum >= offer.times;
}

// The name under which an owned count is found again: the offer's subIndex, then the cost's place
// from 1. The first cost of subIndex 2 gives "item_text_num_2_1". exchangeRow and
// updateExchangeCounts must both take it from here.
std::string costName(int subIndex, int number) { return fmt::format("item_text_num_{}_{}", subIndex, number); }

// Owning exactly the amount is enough: 10/10 is green, 9/10 red.
void showOwned(Text& text, const ItemTriple& cost) {
    const std::int64_t owned = getPropNumber(cost);
    text.setString(fmt::format("{}/{}", owned, cost.amount));
    text.setTextColor(Color::rgb(owned >= cost.amount ? 0x3af558 : 0xff1b1b));
}

void showRemaining(View& row, const ThemeExchange& offer) {
    const auto record = qxdata::Base().findActivityInfo(offer.id);
    // No record is read as all exchanges made. With 5 allowed and 2 made, the text gets 3 and 5.
    const std::int64_t made = record ? record->m_iTargetNum : offer.times;
    row.textAt("remaining")->setString(textByKey("topic_text_2", offer.times - made, offer.times));
}

void showExchangeButton(Button& button, const ThemeExchange& offer) {
    const bool available = !isExhausted(offer);
    helper::GrayManager::setGray(&button, !available);
    button.setTouchEnabled(available);
}

// The offer is held by reference until the reply, so it has to outlive the request.
void exchange(const ThemeExchange& offer, const Weak<View>& row, const Weak<TopicLayer>& screen) {
    sendMessage(ReceiveActiveBonus{offer.id, offer.subIndex},
                [&offer, row, screen](const ReceiveActiveBonus::Reply& reply) {
                    for (const ItemTriple& item : reply.rewards) showGainTip(item);
                    // Costs leave the player's data before updateTab2 runs, so that the tab does
                    // not show the amounts from before the exchange.
                    ConsumeData(offer.costs);
                    qxdata::Base().setActivityClaim(reply);
                    // The count must rise before the button and the remaining text are redrawn,
                    // since both read this record. On the last exchange allowed, this is what
                    // turns the button gray.
                    if (const auto record = qxdata::Base().findActivityInfo(offer.id)) ++record->m_iTargetNum;
                    if (row) {
                        showExchangeButton(*row->buttonAt("button"), offer);
                        showRemaining(*row, offer);
                    }
                    if (screen) screen->updateTab2();
                },
                {.ownAnswer = true});
}

View* exchangeRow(TopicLayer& screen, const ThemeExchange& offer) {
    auto* row = make<View>("ui_main/Topic/TopicExchangeRow", LayoutWidth::Stretches);
    Widget& gain = *row->at<Widget>("node_gain");
    for (std::size_t i = 0; i < offer.costs.size(); ++i) {
        const ItemTriple& cost = offer.costs[i];
        const int number = static_cast<int>(i) + 1;
        Widget& slot = *gain.at<Widget>(fmt::format("cost_{}", number));
        // Only the slots an offer has costs for are switched on, so the layout must hold a cost_N
        // for each of them.
        slot.setVisible(true);
        showItemIcon(slot.at("icon"), {cost.type, cost.id, 0});
        // Diamonds show just the price, as "x50"; other costs show owned over needed, as "3/10".
        // Both texts are filled, and one of them is hidden.
        const bool diamonds = cost.type == DIAMONDS.type;
        Text& owned = *slot.textAt("owned");
        // From here on the text answers to its new name only; looking it up as "owned" again would
        // fail.
        owned.setName(costName(offer.subIndex, number));
        owned.setVisible(!diamonds);
        showOwned(owned, cost);
        Text& needed = *slot.textAt("needed");
        needed.setName(fmt::format("item_need_num_{}_{}", offer.subIndex, number));
        needed.setVisible(diamonds);
        needed.setString(fmt::format("x{}", cost.amount));
    }
    showItemIcon(gain.at("goods"), offer.goods);
    gain.at("discount")->setVisible(offer.discount != NO_DISCOUNT);
    gain.textAt("discount.text")->setString(fmt::format("{:.1f} lần", offer.discount));
    row->textAt("title")->setString(GetPropName(offer.goods.type, offer.goods.id));
    Text& vip = *row->textAt("vip");
    vip.setVisible(offer.vip_level != 0);
    vip.setString(fmt::format("(VIP{} mở đổi)", offer.vip_level));
    const bool vipShort = qxdata::Base().getVipLevel() < offer.vip_level;
    vip.setTextColor(Color::rgb(vipShort ? 0xff1b1b : 0x009f1a));
    showRemaining(*row, offer);
    Button& button = *row->buttonAt("button");
    showExchangeButton(button, offer);
    // Comes after showExchangeButton, which would otherwise switch the button back on for an offer
    // that still has exchanges left.
    if (vipShort) {
        helper::GrayManager::setGray(&button, true);
        button.setTouchEnabled(false);
    }
    button.setCallback([&offer, row = weak(row), screen = weak(&screen)] { exchange(offer, row, screen); });
    return row;
}

// The levels tab.

void fight(const StageRecord& stage, int chapter, const Weak<TopicLayer>& screen) {
    // Vitality equal to the stage's cost is enough. The check comes before anything is changed, so
    // a refused fight leaves g_stageData and the screen as they were.
    if (qxdata::Currency().getVitality() < stage.consume) return GameNotice::ShowTextNotice("Không đủ hoạt lực");
    g_stageData().level = stage.id;
    g_stageData().chapter = chapter;
    g_stageData().mode = STAGE_MODE_FESTIVAL;
    stepAside(*screen, true);
    // The screen steps aside instead of closing, so that backing out of the battle-ready screen
    // can bring it back as it was, provided it still exists by then.
    routes::stage::showBattleReady({.withSweep = false, .backStep = [screen] {
                                        routes::stage::closeBattleReady();
                                        if (screen) stepAside(*screen, false);
                                    }});
}

// A campaign row shows the chain's position and is cleared once its id is no higher than maxId. A
// daily row is never marked cleared, but stays locked until the campaign stage in pre_level is
// passed: with maxId 7, a pre_level of 8 locks it and 7 does not.
View* levelRow(TopicLayer& screen, const StageRecord& stage, bool campaign) {
    const CampaignProgress progress = getCampainProgress();
    auto* row = make<View>("ui_main/Topic/TopicLevelRow", LayoutWidth::Stretches);
    row->imageAt("bg")->setImage(campaign ? "ui_main/Topic/bottom_big_red.png" : "ui_main/Topic/bottom_big_blue.png");
    row->textAt("title")->setString(campaign
                                        ? textByKey("topic_text_3", stage.level_name, progress.position, progress.count)
                                        : textByKey("topic_text_4", stage.level_name));
    ItemTriples drops;
    for (const BagRow& bag : level_drop_xml_data(stage.perfect_bag_id)) drops.push_back(bag.item());
    showIcons(*row->at("drops"), drops);
    row->textAt("cost")->setString(textByKey("topic_text_7", stage.consume));
    Text& power = *row->textAt("power");
    power.setString(textByKey("topic_text_5", stage.zhandouli));
    Button& button = *row->buttonAt("button");
    const bool cleared = campaign && stage.id <= progress.maxId;
    const bool locked = !campaign && stage.pre_level > progress.maxId;
    setButton(button, cleared ? "ui_main/Topic/button_tongguan.png" : "ui_main/common_btn/tiaozhan.png",
              !cleared && !locked);
    power.setVisible(!cleared);
    row->at("cost")->setVisible(!cleared);
    if (locked) {
        helper::GrayManager::setGray(&button, true);
        const auto before = get_level_xml_data(FESTIVAL_CAMPAIGN_CHAPTER, stage.pre_level);
        // A locked row uses the power text to name the stage that must be cleared first. The text
        // is visible then, because only campaign rows can be cleared and only daily rows locked.
        power.setString(textByKey("topic_text_6", before ? before->level_name : ""));
    }
    const int chapter = campaign ? FESTIVAL_CAMPAIGN_CHAPTER : FESTIVAL_DAILY_CHAPTER;
    button.setCallback([&stage, chapter, screen = weak(&screen)] { fight(stage, chapter, screen); });
    return row;
}

}  // namespace

void fillTaskTab(TopicLayer& screen, ListView& list) {
    std::vector<const GoalTask*>& tasks = TopicModel().getTaskData();
    // Sorts the vector the model handed out, not a copy. Claimable tasks come first, and id and
    // index settle ties, so the order is the same at each filling. Callbacks of rows already built
    // refer to the tasks themselves, not to places in the vector, and are not upset by the new
    // order.
    std::ranges::stable_sort(tasks, [](const GoalTask* a, const GoalTask* b) {
        return std::tuple(rankOf(stateOf(*a)), a->id, a->index) < std::tuple(rankOf(stateOf(*b)), b->id, b->index);
    });
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        View* row = taskRow(screen, *tasks[i]);
        row->setName(fmt::format("layout{}", i));
        list.pushBackCustomItem(row);
    }
}

void fillExchangeTab(TopicLayer& screen, ListView& list) {
    const std::vector<const ThemeExchange*>& offers = TopicModel().getExchangeData();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        View* row = exchangeRow(screen, *offers[i]);
        row->setName(fmt::format("layout{}", i));
        list.pushBackCustomItem(row);
    }
}

// Counts on the offers standing in the same order as when fillExchangeTab named the rows: row
// layoutN is read as offer N. Only the texts change, so the list keeps its rows and its scroll
// position.
void updateExchangeCounts(ListView& list) {
    const std::vector<const ThemeExchange*>& offers = TopicModel().getExchangeData();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        auto* row = list.getChildByName<View>(fmt::format("layout{}", i));
        // A row that is not in the list is passed over.
        if (!row) continue;
        for (std::size_t j = 0; j < offers[i]->costs.size(); ++j) {
            const ItemTriple& cost = offers[i]->costs[j];
            // The owned text of a diamond cost is hidden, so it needs no update.
            if (cost.type == DIAMONDS.type) continue;
            const std::string name = costName(offers[i]->subIndex, static_cast<int>(j) + 1);
            showOwned(*row->textAt(fmt::format("node_gain.cost_{}.{}", j + 1, name)), cost);
        }
    }
}

void fillLevelTab(TopicLayer& screen, ListView& list) {
    const TopicLevels& levels = TopicModel().getLevelData();
    // Only the campaign stage to fight next gets a row, above the daily ones. If no stage stands
    // at that position, the daily rows are all there is.
    if (const auto next = atPosition(levels.campaign, getCampainProgress().position)) {
        list.pushBackCustomItem(levelRow(screen, **next, true));
    }
    for (const StageRecord* stage : levels.daily) list.pushBackCustomItem(levelRow(screen, *stage, false));
    // Named once both groups are in, so that the numbers run through: the first daily stage is
    // layout1 below a campaign row and layout0 without one.
    for (int i = 0; i < list.getItemCount(); ++i) list.getItem(i)->setName(fmt::format("layout{}", i));
}
