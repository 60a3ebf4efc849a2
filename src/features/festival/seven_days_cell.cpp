// The chosen cell of the seven-day screen: its goals, each claimed or leading to its feature, or its offer.
#include <fmt/format.h>

#include "features/festival/seven_days_layer.h"
#include "net/send_message.h"
#include "player/events/goal_progress.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "protocol/activity.h"
#include "protocol/jump_ids.h"
#include "routes/activity.h"
#include "routes/city.h"
#include "rules/seven_days.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"

namespace {

constexpr const char* QUEST_LAYOUT = "ui_main/SevenDay/SevendayQuest";
constexpr const char* QUEST_ROW_LAYOUT = "ui_main/SevenDay/SevendayQuestRow";
constexpr const char* BUY_LAYOUT = "ui_main/SevenDay/SevendayBuy";
constexpr const char* TAKEN_FACE = "ui_main/common_btn/yilingqu_hui.png";
constexpr const char* CLAIM_FACE = "ui_main/common_btn/lingqu.png";
constexpr const char* GO_FACE = "ui_main/common_btn/image (3).png";
constexpr const char* CLAIM_EFFECT = "effect_359";
constexpr double CLAIM_EFFECT_SCALE = 0.73;
// Upper limits for the icons drawn; firstRewards leaves out the rewards beyond them.
constexpr std::size_t QUEST_REWARDS = 4, OFFER_REWARDS = 3;

// Where a goal's button leads, and the feature that must be open for it.
struct GoalWay {
    int type;
    int gate;  // a FunctionId, or 0
    int jumpType;
};

// goTo searches by type and takes the first match, so a type should appear once. Several types may
// share a jump. A goal type without an entry gets a button that plays its sound and leads nowhere.
constexpr GoalWay GOAL_WAYS[] = {
    {GOAL_ARENA_RANK, FUNCTION_ARENA, JUMP_TYPE_PVP},
    {34, FUNCTION_ARENA, JUMP_TYPE_PVP},
    {GOAL_NORMAL_CHAPTER, 0, JUMP_TYPE_STORY},
    {GOAL_ELITE_CHAPTER, 0, JUMP_TYPE_STORY},
    {GOAL_STAGE_STARS, 0, JUMP_TYPE_STORY},
    {15, 0, JUMP_TYPE_STORY},
    {GOAL_BREAKTHROUGHS, 0, JUMP_TYPE_STORY},
    {GOAL_ENERGY_SPENT, 0, JUMP_TYPE_STORY},
    {GOAL_ENDLESS_SCORE, FUNCTION_ENDLESS, JUMP_TYPE_UNLIMIT},
    {GOAL_EQUIPMENT_LEVEL, FUNCTION_EQUIPMENT, JUMP_TYPE_EQUIP_UP},
    {GOAL_GEM_LEVEL, FUNCTION_EQUIPMENT, JUMP_TYPE_EQUIP_UP},
    {GOAL_EQUIPMENT_STAR, FUNCTION_AWAKENING, JUMP_TYPE_EQUIP_UP},
    {GOAL_HERO_COLOR, FUNCTION_HERO_COLOR, JUMP_TYPE_COLOR_UP},
    {GOAL_HERO_LEVEL, FUNCTION_HERO_LEVEL, JUMP_TYPE_LEVEL_UP},
    {GOAL_HERO_STAR, 0, JUMP_TYPE_COLOR_UP},
    {GOAL_FIGHT_POWER, 0, JUMP_TYPE_COLOR_UP},
    {GOAL_WAR_GOD_LEVEL, FUNCTION_WAR_GOD, JUMP_TYPE_WUSHEN_LAYER},
    {23, FUNCTION_HERO_SKILL, JUMP_TYPE_SKILL_UP},
    {GOAL_TOTAL_PAY, 0, JUMP_TYPE_PAY_LAYER},
    {GOAL_DAILY_PAY, 0, JUMP_TYPE_PAY_LAYER},
    {TASK_BLACK_TYPE, 0, JUMP_TYPE_BLACK_MARKET},
    {GOAL_GUILD_TASKS, FUNCTION_GUILD, JUMP_TYPE_TASK},
    {GOAL_DIAMOND_RECRUITS, FUNCTION_SUMMON, JUMP_TYPE_CALL},
    {GOAL_TERRITORY_ORDER, FUNCTION_TERRITORY, JUMP_TYPE_PVPTERRITORY},
    {58, FUNCTION_TRAINING, JUMP_TYPE_PEIYANG},
    {GOAL_TOWER_FLOOR, FUNCTION_TOWER, JUMP_TYPE_CLIMBTOWER},
    {GOAL_EGGS_BROKEN, 0, JUMP_TYPE_EGG},
    {GOAL_ALBUM_SCORE, 0, JUMP_TYPE_PARTNER},
};

// Day 3, tab 2 gives 32. The tags stay distinct as long as tab is below 10.
int panelTag(int day, int tab) { return day * 10 + tab; }

ItemTriples firstRewards(const GoalTask& task, std::size_t most) {
    // The smaller of the two counts keeps the range inside the list: with a limit of 4, six
    // rewards give four and two give two.
    return {task.rewards.begin(), task.rewards.begin() + std::min(most, task.rewards.size())};
}

// What the row counts, for the player to read; the state comes from the server's bitmaps alone.
std::string progressText(const GoalTask& task, SevenDayState state) {
    const auto progress = getTargetAndTotal(task);
    std::string counted;
    // Without a known way of counting this goal, the row shows its type number instead of
    // progress.
    if (!progress) {
        counted = "Chưa cài đặt. type =" + std::to_string(task.type);
    } else if (state == SevenDayState::Waiting || state == SevenDayState::Taken) {
        // Once the goal is reached, the target stands on both sides, whatever the local count
        // says: a target of 10 reads 10/10 even if the count gives 7. In the other states it would
        // read 7/10.
        counted = fmt::format("{}/{}", progress->target, progress->target);
    } else {
        counted = fmt::format("{}/{}", progress->progress, progress->target);
    }
    return "(<color:#1a701a>" + counted + "</color>)";
}

// The icon stands around its origin, as high as the spot.
void placeCostIcon(Widget& spot, const ItemTriple& cost) {
    Widget* icon = PropInterface::GetHeadIcon(cost.type, cost.id);
    spot.addChild(icon);
    icon->setPosition(spot.getContentSize().center());
    // The height comes from the icon's last child. A spot 40 high and a child 80 high give a scale
    // of 0.5; a height of 0 is skipped, as it can't be divided by.
    const double side = icon->getChildren().back()->getContentSize().height;
    if (side > 0) icon->setScale(spot.getContentSize().height / side);
}

// Worked out anew at each call, so a redraw after a claim sees the new state.
SevenDayState stateOf(const GoalTask& task) { return getSevendayBtnState(task.day, task.tab, task.id, task.index); }

void showGains(const ItemTriples& rewards) {
    for (const ItemTriple& item : rewards)
        GameNotice::ShowTextNotice(textByKey("activity_text_4", GameItem::getName(item.type, item.id), item.amount));
}

}  // namespace

// Null when the holder shows another cell. _updateInfoLayer uses this to ignore a reply for a cell
// the player has left.
Node* SevendayLayer::shownPanel(int day, int tab) const { return holder_->getChildByTag(panelTag(day, tab)); }

// Replaces the whole cell: the old panel is removed, the new one is built with its fixed parts,
// and _updateInfoLayer then fills in what depends on state. A claim later repeats only that last
// step.
void SevendayLayer::_initPanel(int day, int tab) {
    holder_->removeAllChildren();
    const SevenDayItems items = getSevendayItem(day, tab, true);
    // An offer with no rows gets an empty goal panel, since there is no task to show. The panels'
    // callbacks keep references to the tasks behind these pointers, so the tasks must outlive the
    // panel; the local items need not.
    View* panel = items.bBuy && !items.rows.empty() ? buildBuyPanel(*items.rows.front()) : buildQuestPanel(items.rows);
    // The tag must be set before _updateInfoLayer, which finds the panel by it and would otherwise
    // return without drawing the buttons.
    panel->setTag(panelTag(day, tab));
    _updateInfoLayer(day, tab);
}

View* SevendayLayer::buildQuestPanel(const std::vector<const GoalTask*>& tasks) {
    auto* panel = holder_->add<View>(QUEST_LAYOUT);
    auto* list = panel->at<ListView>("list");
    for (int row = 1; const GoalTask* task : tasks) {
        auto* node = list->addItem<View>(QUEST_ROW_LAYOUT);
        // Rows are named item_1, item_2 and so on, and _updateInfoLayer finds them by the same
        // count. Both must walk the tasks in the same order, or a row's rewards would not match
        // its title and button.
        node->setName(fmt::format("item_{}", row++));
        showItemRow(node->at("rewards"), firstRewards(*task, QUEST_REWARDS));
    }
    return panel;
}

View* SevendayLayer::buildBuyPanel(const GoalTask& task) {
    auto* panel = holder_->add<View>(BUY_LAYOUT);
    panel->textAt("title")->setString(task.title);
    showItemRow(panel->at("node_items"), firstRewards(task, OFFER_REWARDS),
                {.align = TextAlign::Center, .gap = 24, .named = true});
    // Both icons are made from task.price, so the two numbers below are shown in the same
    // currency.
    for (const char* spot : {"price_icon1", "price_icon2"}) placeCostIcon(*panel->at(spot), task.price);
    panel->textAt("price_num1")->setString(task.fDiscount);
    panel->textAt("price_num2")->setString(task.price.amount);
    panel->buttonAt("btn_buy")->setCallback([this, &task] { buy(task); });
    return panel;
}

void SevendayLayer::_updateInfoLayer(int day, int tab) {
    // Comes before the panel check, so the hero's part is refreshed even when the claimed cell is
    // no longer shown.
    routes::activity::updateSevendayHeroSouls(getPanelByName("center"));
    auto* panel = static_cast<View*>(shownPanel(day, tab));
    if (!panel) return;
    const SevenDayItems items = getSevendayItem(day, tab, true);
    if (items.bBuy) {
        // An offer without rows was built as a goal panel, so there is no buy button to look for.
        if (!items.rows.empty()) drawBuyButton(*panel->buttonAt("btn_buy"), *items.rows.front());
        return;
    }
    auto* list = panel->at<ListView>("list");
    for (int row = 1; const GoalTask* task : items.rows) {
        if (auto* node = list->getChildByName<Widget>(fmt::format("item_{}", row++))) drawQuestRow(*node, *task);
    }
}

// The state decides the effect, the button's face, its touch and its callback together. A redraw
// after a claim therefore turns a claim button into a taken one in place.
void SevendayLayer::drawQuestRow(Widget& row, const GoalTask& task) {
    const SevenDayState state = stateOf(task);
    Button* button = row.buttonAt("btn");
    GameEffect::ShowEffect(CLAIM_EFFECT, button, state == SevenDayState::Waiting, CLAIM_EFFECT_SCALE);
    button->setTouchEnabled(state != SevenDayState::Taken);
    switch (state) {
        // No callback is set here: touch was turned off above, so one left from an earlier state
        // can't be reached.
        case SevenDayState::Taken: button->setImages(TAKEN_FACE); break;
        case SevenDayState::Waiting:
            button->setImages(CLAIM_FACE);
            button->setCallback([this, &task] { claim(task); }, feedback::effectOnly);
            break;
        // Every state other than Taken and Waiting leads to the goal's feature.
        default: button->setImages(GO_FACE); button->setCallback([this, &task] { goTo(task); }, feedback::effectOnly);
    }
    // The title is a RichText because progressText wraps the count in a color tag.
    row.at<RichText>("title")->setString(task.title + progressText(task, state));
}

void SevendayLayer::drawBuyButton(Button& button, const GoalTask& task) {
    const SevenDayState state = stateOf(task);
    // Both states allow a purchase. In any state other than these and Taken, the button keeps its
    // bright look but doesn't answer to touch.
    const bool onSale = state == SevenDayState::Waiting || state == SevenDayState::OnSale;
    GameEffect::ShowEffect(CLAIM_EFFECT, &button, onSale, CLAIM_EFFECT_SCALE);
    button.setTouchEnabled(onSale);
    button.setBright(state != SevenDayState::Taken);
}

void SevendayLayer::claim(const GoalTask& task) {
    // A goal of a later day can be finished early but not claimed: on the role's day 3, a day 5
    // goal gives the notice and sends nothing.
    if (task.day > openingDay_) {
        GameNotice::ShowTextNotice(textByKey("activity_text_1"));
        GameSound::PlaySound("sound_ui_return");
        return;
    }
    GameSound::PlaySound("sound_ui_button01");
    sendClaim(task, TipsFirst::Yes);
}

// The price is the server's to check: it comes off with the reply's base block.
void SevendayLayer::buy(const GoalTask& task) {
    GameSound::PlaySound("sound_ui_button01");
    sendClaim(task, TipsFirst::No);
}

// The reply's handler has written the record and added the rewards, whether or not the screen is still there; the
// city's badge is drawn again either way.
void SevendayLayer::sendClaim(const GoalTask& task, TipsFirst tipsFirst) {
    sendMessage(ReceiveActiveBonus{task.id, task.index},
                [self = weak(this), day = task.day, tab = task.tab, tipsFirst](const ReceiveActiveBonus::Reply& reply) {
                    auto* screen = self.lock();
                    if (!screen) return routes::city::_updateSevendayRed();
                    screen->_updateInfoLayer(day, tab);
                    if (tipsFirst == TipsFirst::Yes) showGains(reply.rewards);
                    // Also redraws the city's badge, so this path needs no call of its own. The
                    // two tests around it only decide whether the gain notices come before or
                    // after the badges.
                    screen->updateDayRedPoint();
                    if (tipsFirst == TipsFirst::No) showGains(reply.rewards);
                });
}

void SevendayLayer::goTo(const GoalTask& task) {
    GameSound::PlaySound("sound_ui_button01");
    const auto way = std::ranges::find(GOAL_WAYS, task.type, &GoalWay::type);
    if (way == std::end(GOAL_WAYS)) return;
    // A locked feature shows its lock message instead of jumping; gate 0 means there is nothing to
    // check.
    if (way->gate != 0 && !isFunctionOpen(way->gate)) return showLockMsg(way->gate);
    // The egg event has no gate in the table, so whether it is open is asked here.
    if (way->type == GOAL_EGGS_BROKEN && getEggActivityOpen() == 0)
        return GameNotice::ShowTextNotice("Sự kiện chưa mở!");
    routes::city::jumpToUI(way->jumpType);
}
