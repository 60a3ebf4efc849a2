/*
 * Draws the scrollable map of the entire war with its cities, action points, buffs and remaining
 * time, and opens the other screens of the mode. The constructor sets up what the tables alone can
 * give and asks for the war data; updateLevel later fills in what depends on the player, and the
 * map scrolls to the newest occupied city. The countdowns start from a difference to the server
 * time, tick down locally each second and run their update method again at zero. Cities are found
 * by war id from 1, so the layout's names and the table's rows must agree.
 */
#include <fmt/format.h>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/node_timers.h"
#include "engine/widgets/scroll_view.h"
#include "features/entire_war/screens.h"
#include "net/send_message.h"
#include "player/modes/entire_war.h"
#include "protocol/login_follow_ups.h"
#include "routes/arena.h"
#include "routes/buy_resource.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "rules/entire_war.h"
#include "tables/entire_war.h"
#include "ui/app_type.h"
#include "ui/fill_window.h"
#include "ui/game_notice.h"
#include "ui/key_controller.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"

namespace {

constexpr int MARK_TAG = 7001;
constexpr double BUFF_ROW_GAP = 100;
constexpr double REWARD_BADGE_SCALE = 0.8, RANK_BADGE_SCALE = 2;
constexpr double BADGE_INSET = 14;  // from the button's upper right corner to the badge's middle, on the disc's rim

std::string cityName(int warId) { return fmt::format("map_panel.level{}", warId); }

// Hours after whole days are taken off, then minutes and seconds.
std::string clockText(std::int64_t seconds) {
    // 90061 seconds lose one day and leave 3661, shown as 1, 1 and 1. A time already past shows as
    // zero.
    const std::int64_t left = std::max<std::int64_t>(seconds, 0) % SECONDS_PER_DAY;
    return textByKey("common_text_2", left / 3600, left / 60 % 60, left % 60);
}

// Each round ends shrunk to 0.01 and faded out, the state from which the next one grows, so the
// loop has no visible jump. The turns of -20 and 20 degrees cancel out and keep the mark's own
// tilt.
Action bobbingMark() {
    return act::repeatForever(act::sequence({
        act::spawn({act::easeElasticOut(act::scaleTo(0.7, 0.6)), act::fadeIn(0.3)}),
        act::delay(0.5),
        act::repeat(act::sequence({act::rotateBy(0.1, -20), act::rotateBy(0.1, 20)}), 3),
        act::delay(2),
        act::spawn({act::easeBackIn(act::scaleTo(0.3, 0.01)), act::fadeOut(0.3)}),
        act::delay(3),
    }));
}

}  // namespace

EntireMainLayer::EntireMainLayer()
    : Screen(common::res::entire_main_layer,
             {.name = "entire_main_layer", .order = COMMON_LAYER_ORDER, .insetOnWideWindows = true}) {
    fillWindow(*map_.lock());
    // A window of another size shows the same city where the map rests, not the same corner of the map.
    director::onVisibleSizeChanged(this, [this] {
        map_->scrollToPercentBothDirection(newestCityPercent(), 0);
        showNamesWithTheirCities();
    });
    map_->onScroll([this](ScrollEvent) { showNamesWithTheirCities(); });
    // The map is looked up again when the answer comes, since it may have been closed by then.
    sendMessage(GetEntireWarInfo{}, [] {
        if (auto* map = getDialog<EntireMainLayer>()) map->scrollToNewLevel();
    });
    routes::city::showBackOnlyTopMenu();
    onTap("btn_reward", [] { openScreen<EntireRewardLayer>(); });
    onTap("btn_add_action", [] { routes::buy_resource::createBuyResource(BUY_ACTION_POINT); });
    onTap("btn_log", [] { routes::arena::openLogRecord("EntireWar"); });
    onTap("btn_military", [this] { openMilitary(); });
    onTap("btn_rule", [] { openScreen<EntireRuleLayer>(); });
    onTap("btn_chat", [] { routes::chat::gotoChannel(ChatChannel::World); });
    onTap("btn_contribution", [] { showContribution(); });
    map_->jumpToPercentVertical(100);
    if (isTVTypeApp()) addRemoteArrows();
    buildCities();
    showNamesWithTheirCities();
    // The player's war data is still to come, so these texts stay blank or hidden until
    // updateLevel sets them.
    text_world_level->setString("");
    text_action->setString("");
    for (const auto& hidden : {text_regain_caption, text_regain, text_all_cleared}) hidden->setVisible(false);
    at("left_up.buff_template")->setVisible(false);
}

void EntireMainLayer::buildCities() {
    const auto& cities = getEntireWarData().war;
    for (int warId = 1; warId <= std::ssize(cities); ++warId) {
        // Each row of the war table needs its own widget in the map panel: a tenth city must have
        // a level10 there.
        auto* city = map_->imageAt(cityName(warId));
        city->setImage(fmt::format("ui_main/EntireWar/level_{}.png", static_cast<int>(cities[warId - 1].level_type)));
        city->setCallbackScroll([warId] { enterLevel(warId); }, feedback::click);
        city->at("pass")->setVisible(false);
        city->textAt("levelname")->setString(cities[warId - 1].name);
    }
}

void EntireMainLayer::updateLevel() {
    // Starts true and can only be lowered by drawCity through the reference, so a single
    // unfinished city hides the text.
    bool allCleared = true;
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) drawCity(warId, allCleared);
    text_all_cleared->setVisible(allCleared);
    text_world_level->setString(qxdata::EntireWar().getWorldLevel());
    updateActionPoint();
    updateRedPoint();
    updateBuff();
    updateLeftTime();
}

void EntireMainLayer::drawCity(int warId, bool& allCleared) {
    const WarCity& row = *atPosition(getEntireWarData().war, warId);
    auto* city = map_->imageAt(cityName(warId));
    const int need = warCityNeed(warId);
    const auto level = qxdata::EntireWar().getLevelData(warId);
    const int wins = level ? level->m_iWinCount : 0;
    auto* pass = city->imageAt("pass");
    pass->setVisible(need > 0 && wins >= need);
    // Without level data wins is 0, so wins reaching a need above 0 implies that level is set and
    // can be read. A city with a need of 0 shows no pass picture and does not hold back
    // allCleared.
    if (need > 0 && wins >= need)
        pass->setImage(level->m_bIsAward ? "ui_main/EntireWar/pass.png" : "ui_main/EntireWar/getreward.png");
    else if (need > 0)
        allCleared = false;

    // The old mark and effect go before the unlock test, so redraws do not stack them and a locked
    // city ends up with neither.
    if (Node* mark = city->getChildByTag(MARK_TAG)) mark->removeFromParent();
    if (Node* effect = city->getChildByName("effect_baoji")) effect->removeFromParent();
    if (!isWarCityUnlocked(warId)) return;
    const Size size = city->getContentSize();
    // The mark stays until the award is taken, and missing level data counts as not taken.
    if (row.level_type == WarCityKind::Treasury && !(level && level->m_bIsAward)) {
        auto* mark = city->add<ImageView>("ui_main/common_item/markimg.png");
        mark->setName("mark");
        mark->setTag(MARK_TAG);
        mark->setAnchorPoint({0.5, 0});
        mark->setPosition({size.width * 0.64, size.height * 0.5});
        mark->setRotation(30);
        mark->setLocalZOrder(10);
        mark->setScale(0.01);
        mark->setStacked(true);
        mark->runAction(bobbingMark());
    }
    // This depends on the kind of city alone, not on whether the player has been there. These two
    // kinds open screens of their own and get no fight effect.
    const bool visited = row.level_type == WarCityKind::Treasury || row.level_type == WarCityKind::Market;
    if (!visited && (need == 0 || wins < need)) {
        auto* effect = city->add<FrameEffect>("effect_baoji");
        effect->setName("effect_baoji");
        effect->setPosition({size.width / 2, size.height / 2});
        effect->setScale(0.3);
        effect->loop();
    }
}

void EntireMainLayer::updateActionPoint() {
    const EntireWarSettings& settings = getEntireWarData().info;
    EntireWarData& war = qxdata::EntireWar();
    text_action->setString(fmt::format("{}/{}", war.getActionPoint(), settings.max_action_coin));
    // The running countdown must stop before another starts. This method runs on each map redraw
    // and after sweeps, and two timers side by side would each add a point.
    text_regain->stopAllActions();
    const bool regains = war.getActionPoint() < settings.max_action_coin;
    text_regain_caption->setVisible(regains);
    text_regain->setVisible(regains);
    if (!regains) return;
    // With an interval of 1800 seconds and the last point 600 seconds ago, 1200 remain. The count
    // is held by pointer so that it outlives this call and keeps its value between ticks.
    auto remaining =
        std::make_shared<std::int64_t>(war.getAddPointTime() + settings.action_coin_interval - getServerTime());
    safeTimer(text_regain.lock(), 1, [this, remaining] {
        if (--*remaining > 0) return text_regain->setString(clockText(*remaining));
        text_regain->stopAllActions();
        // The point is added locally without asking the server, and the next interval counts from
        // now. The call below redraws the number and starts the next countdown, or hides it once
        // the maximum is reached.
        qxdata::EntireWar().addActionPoint();
        qxdata::EntireWar().setAddPointTime(getServerTime());
        updateActionPoint();
    });
}

void EntireMainLayer::updateRedPoint() {
    for (const auto& [button, on, scale] :
         {std::tuple{"btn_reward", checkEntireWarRewardRed(), REWARD_BADGE_SCALE},
          std::tuple{"btn_military", checkMilitaryRed(), RANK_BADGE_SCALE},
          std::tuple{"btn_contribution", checkEntireWarWorship(), RANK_BADGE_SCALE}}) {
        Widget* target = at(button);
        // The old badge goes even when none is due, so a rerun neither stacks badges nor leaves an
        // outdated one.
        safeRemoveRedPoint(weak<Node>(target));
        if (!on) continue;
        Node* badge = createRedPoint(scale);
        const Size size = target->getContentSize();
        // On a button of 100 by 80 the badge sits at 86, 66.
        badge->setPosition({size.width - BADGE_INSET, size.height - BADGE_INSET});
        target->addChild(badge);
    }
}

void EntireMainLayer::updateBuff() {
    Widget* panel = buffs_.lock();
    panel->removeAllChildren();
    const std::vector<EntireWarBuff>& buffs = qxdata::EntireWar().getBuffList();
    // Counts the rows placed, apart from i, so that an expired buff leaves no gap in the panel.
    int shown = 0;
    for (int i = 1; i <= std::ssize(buffs); ++i) {
        const EntireWarBuff& buff = buffs[i - 1];
        auto left = std::make_shared<std::int64_t>(buff.endTime - getServerTime());
        if (*left <= 0) continue;
        ++shown;
        auto* row = static_cast<Widget*>(at("left_up.buff_template")->clone());
        row->setVisible(true);
        row->setName(fmt::format("buff{}", i));
        row->imageAt("bg")->setImage(fmt::format("ui_main/EntireWar/buffbg_type{}.png", buff.attribute));
        row->imageAt("icon")->setImage(fmt::format("ui_main/EntireWar/buff_type{}.png", buff.attribute));
        row->textAt("percent")->setString(fmt::format("+{}%", static_cast<int>(buff.percent)));
        // Rows are stacked downwards from the panel's top: in a panel 300 high, rows of 80 get y
        // 220, then 120.
        row->setPosition(
            {0, panel->getContentSize().height - row->getContentSize().height - (shown - 1) * BUFF_ROW_GAP});
        panel->addChild(row);
        Text* time = row->textAt("time");
        time->setString(clockText(*left));
        safeTimer(time, 1, [this, time, left] {
            if (--*left > 0) return time->setString(clockText(*left));
            time->stopAllActions();
            // When a buff runs out the whole list is rebuilt, which drops its row and moves the
            // later ones up.
            updateBuff();
        });
    }
}

void EntireMainLayer::updateLeftTime() {
    text_left_time->stopAllActions();
    auto left = std::make_shared<std::int64_t>(getEntireWarEndTime() - getServerTime());
    if (*left <= 0) return text_left_time->setString(textByKey("entirewar_text26"));
    // 93784 seconds give 1 day, 2 hours and 3 minutes, and the odd 4 seconds are dropped. The
    // count is shared with the ticking action below, so both see the same value.
    const auto show = [this, left] {
        text_left_time->setString(
            textByKey("common_text_5", *left / SECONDS_PER_DAY, *left % SECONDS_PER_DAY / 3600, *left % 3600 / 60));
    };
    show();
    text_left_time->runAction(act::repeatForever(act::sequence({act::delay(1), act::call([this, left, show] {
                                                                    if (--*left > 0) return show();
                                                                    // At zero the time left is worked out from the
                                                                    // server time again. Either the closing text appears
                                                                    // or, if the local count ran ahead, the countdown
                                                                    // goes on.
                                                                    updateLeftTime();
                                                                })})));
}

// Where the map shows the occupied city with the highest war id, or the first city while none is occupied.
Vec2 EntireMainLayer::newestCityPercent() const {
    int newest = 1;
    // The loop runs to the end instead of stopping at the first unoccupied city, since a later one
    // may be occupied.
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) {
        if (isWarCityOccupied(warId)) newest = warId;
    }
    const Node* city = map_->imageAt(cityName(newest));
    const Size inner = map_->at("map_panel")->getContentSize();
    // Positions count up from the bottom but scroll percent counts down from the top, hence the
    // turned y: a city at 400, 300 on a map of 1600 by 1000 gives 25 and 70.
    return {city->getPositionX() / inner.width * 100, 100 - city->getPositionY() / inner.height * 100};
}

// A city's name shows while the middle of the city is in view, so at least half of it: past that, the map's edge
// would leave a sliver of its letters under a strip of the city, or alone where the name is the wider.
void EntireMainLayer::showNamesWithTheirCities() {
    // Both boxes are in world coordinates, so the result holds for the current scroll position
    // only and has to be renewed on each scroll or resize.
    const Rect view = map_->worldBox();
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) {
        auto* city = map_->imageAt(cityName(warId));
        city->at("levelname")->setVisible(view.contains(city->worldBox().center()));
    }
}

void EntireMainLayer::scrollToNewLevel() {
    constexpr double seconds = 2;
    map_->scrollToPercentBothDirection(newestCityPercent(), seconds);
}

// The remote control scrolls the map a third of the window at a time, where the map is larger than the window.
void EntireMainLayer::addRemoteArrows() {
    map_->setTag(ZQKeyController::MANUAL_SV_TAG);
    const Size view = map_->getContentSize();
    const struct {
        Vec2 at;
        double rotation;
        Vec2 step;
    } arrows[] = {{{30, view.height / 2}, 0, {-view.width / 3, 0}},
                  {{view.width - 30, view.height / 2}, 180, {view.width / 3, 0}},
                  {{view.width / 2, view.height - 30}, 90, {0, view.height / 3}},
                  {{view.width / 2, 30}, -90, {0, -view.height / 3}}};
    for (const auto& arrow : arrows) {
        // The step is captured by value because the array of arrows is gone by the time a button
        // is pressed. The sizes and the position are read at each press.
        Button* button = ZQKeyController::createSVControllButton(arrow.at, arrow.rotation, [this, step = arrow.step] {
            const Size inner = map_->getInnerContainerSize(), shown = map_->getContentSize();
            const Rect area = map_->shownArea();
            Vec2 percent = map_->getScrolledPercent();
            // An axis with nothing to scroll keeps its percent, as the divisor would be zero or
            // less. On a map 2400 wide with 900 shown from x 600, a step of 300 gives 100 * 900 /
            // 1500 = 60.
            if (inner.width > shown.width)
                percent.x = std::clamp(100 * (area.x + step.x) / (inner.width - shown.width), 0.0, 100.0);
            // Here the percent is turned round because y grows upwards. With 600 of 1600 shown
            // from y 300, a step of 200 up gives 100 - 50 = 50. The clamp stops the map at its
            // edges.
            if (inner.height > shown.height)
                percent.y = std::clamp(100 - 100 * (area.y + step.y) / (inner.height - shown.height), 0.0, 100.0);
            map_->scrollToPercentBothDirection(percent, 0.5);
        });
        addChild(button, 1000);
        commonFadeInOut(button);
    }
}

void EntireMainLayer::openMilitary() {
    openScreen<MilitaryLayer>();
    // Going back closes the screen, restores the top menu and renews the badges, since a promotion
    // made there may have settled one.
    routes::city::pushBackStep(ifOpen([this] {
        closeScreen<MilitaryLayer>();
        routes::city::showBackOnlyTopMenu();
        updateRedPoint();
    }));
}

void enterLevel(int warId) {
    const auto city = atPosition(getEntireWarData().war, warId);
    // The id may come from a server answer as well as from a tap, and one without a row is
    // ignored.
    if (!city) return;
    if (!isWarCityUnlocked(warId)) {
        // The notice names the city that has to come first. If pre_id has no row, the name is left
        // empty.
        const auto before = atPosition(getEntireWarData().war, city->pre_id);
        return GameNotice::ShowTextNotice(textByKey("entirewar_text13", before ? before->name : std::string()));
    }
    switch (city->level_type) {
        case WarCityKind::Market: openScreen<EntireMarketLayer>(warId); return;
        case WarCityKind::Treasury: openScreen<EntireTreasureLayer>(warId); return;
        // The flag selects the palace layout and with it a screen name of its own, which
        // onMapAward uses to find the screen.
        case WarCityKind::Palace: openScreen<EntireLevelLayer>(warId, true); return;
        default: openScreen<EntireLevelLayer>(warId, false); return;
    }
}

void showContribution() { openScreen<EntireContributionLayer>(); }
