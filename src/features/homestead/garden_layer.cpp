/*
 * Draws the garden's nine plots with their output totals and a countdown to the next full hour,
 * and sends the harvest requests. The constructor asks for GetHomeFarmInfo and keeps the plots
 * hidden until updateMainInfo draws them from qxdata::Home() and starts the one-second timer. The
 * information is asked for again when the hour turns, after a single plot's harvest and when the
 * furniture placement reports back. The plant, synthesis and furniture screens are opened from
 * here, and this screen hides itself once they are open.
 */
#include <fmt/core.h>

#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/garden_combine.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/homestead.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "widgets/card_info_tip.h"
#include "widgets/reward_box.h"

namespace {

constexpr int PLOTS = 9;
constexpr std::int64_t HOUR = 3600;
// These three lists share one index, the plant's id less one: plant 2 uses the picture "wood", the
// product "medicinal" and the total "center.wood_output".
constexpr const char* PICTURES[] = {"tree", "wood", "flower", "ore"};
constexpr const char* PRODUCTS[] = {"coin", "medicinal", "flower", "ore"};
constexpr const char* TOTALS[] = {"center.money_output", "center.wood_output", "center.flower_output",
                                  "center.mine_output"};

// Time is counted in whole clock hours, not in time elapsed: second 7199 lies in hour 1 and second
// 7200 in hour 2.
std::int64_t hourOf(std::int64_t time) { return floorDivide(time, HOUR); }
// A plot that started at 7199 is therefore ready one second later, at 7200. A time of 0 counts as
// ready at once.
bool isReady(std::int64_t time) { return time == 0 || hourOf(time) < hourOf(getServerTime()); }

// The result is empty when the plot has no table entry or its condition is of another type;
// drawPlot then shows no notice.
std::string unlockText(int plot) {
    const auto land = getLandOpenInfo(plot);
    if (!land) return {};
    switch (land->condition.type) {
        case HomeConditionType::Level: return "Ngự Viên Cấp " + std::to_string(land->condition.num) + " mở";
        case HomeConditionType::SilverCard: return "Mở thẻ bạc";
        case HomeConditionType::GoldCard: return "Mở thẻ vàng";
        default: return {};
    }
}

ItemTriples harvested(const GetHomeFarmHarvest::Reply& reply) {
    ItemTriples items;
    for (const auto& [key, item] : reply.m_mapHarvest) items.push_back(item);
    return items;
}

}  // namespace

double placedAttribute(FurnitureBag building, int attribute) {
    double sum = 0;
    for (const FurnitureRow& piece : qxdata::Home().getHomeFurnitureBagData(building)) {
        // Slot 0 means that the piece is not placed, so it gives no bonus.
        if (piece.m_iBuildSlotID == 0) continue;
        // The two attributes are tested separately, so a piece that carries the same one twice
        // adds both: 300 and 200 give 500.
        if (piece.m_iAttrType1 == attribute) sum += piece.m_iAttrNum1;
        if (piece.m_iAttrType2 == attribute) sum += piece.m_iAttrNum2;
    }
    return sum;
}

// In the garden the attribute's number is the plant's id. The sum is in ten-thousandths, so 500
// means 5% more; drawTotals does the division.
double gardenBonus(int plant) { return placedAttribute(FurnitureBag::Garden, plant); }

HomeFarmLayer::HomeFarmLayer()
    : Screen(common::res::home_farm_layer,
             {.name = "home_farm_layer", .order = TOP_MENU_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetHomeFarmInfo{});
    // Nothing is drawn on the plots yet, so they stay hidden until updateMainInfo has filled them.
    at("center.fieldPanel")->setVisible(false);
    routes::city::setBackVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::none);
    onTap("center.rule", [this] { showRule(); });
    onTap("center.furniture_btn", [this] { ShowFurniture(); });
    onTap("center.combine_btn", [this] { ShowCombine(); });
    onTap("center.gain", [this] { harvestAll(); });
    setHomeNew("Lingpu", getServerTime());
    GameEffect::ShowCircle(at("center.furniture_btn"), qxdata::Home().checkCanEquipFur(FurnitureBag::Garden), {}, 0.8);
    openGuideOnce(4, 1);
    GameEffect::ShowUnseenHelp(at("center.rule"), "HomeFarmLayer");
}

void HomeFarmLayer::close() { closeToHome(*this); }

// Placing or removing furniture can change both the bonuses and whether a piece can still be
// equipped, so the garden's data is requested and the button's circle is set anew.
void HomeFarmLayer::refershFromFurPanel() {
    sendMessage(GetHomeFarmInfo{});
    GameEffect::ShowCircle(at("center.furniture_btn"), qxdata::Home().checkCanEquipFur(FurnitureBag::Garden), {}, 0.8);
}

void HomeFarmLayer::updateMainInfo() {
    const HomeBuildingLevel building = qxdata::Home().getBuildInfo(FurnitureBag::Garden);
    textAt("center.level")->setKey("homefurniture_pro_text1", building.level);
    textAt("center.Text_4")->setString(building.progress);
    at("center.fieldPanel")->setVisible(true);
    const int reserves = getGardenReserves(building.level);
    for (int plot = 1; plot <= PLOTS; ++plot) drawPlot(plot, reserves);
    bool bubbles = false;
    // This reads back what drawPlot has just set, so it must follow the loop that draws the plots.
    // One visible bubble is enough to show the image.
    for (int plot = 1; plot <= PLOTS; ++plot)
        bubbles = bubbles || at("center.fieldPanel.Panel_" + std::to_string(plot) + ".talk")->isVisible();
    at("center.Image_33")->setVisible(bubbles);
    safeTimer(at("center.next_gain"), 1, [this] { tick(); });
    drawTotals(building.level);
    textAt("center.maxrecover")->setString(std::to_string(reserves) + " giờ");
}

// A plot is in one of four states: locked (no record), empty (plant 0), growing, or ready to
// harvest. The widgets are set for all of them first; the callbacks then depend on the state.
void HomeFarmLayer::drawPlot(int plot, int reserves) {
    auto* panel = at("center.fieldPanel.Panel_" + std::to_string(plot));
    Widget* pictures = panel->at("plantLsit");
    Widget* products = panel->at("outPutList");
    Widget* bubble = panel->at("talk");
    Widget* cover = panel->at("unopen");
    const auto record = qxdata::Home().getFieldInfoById(plot);
    const int plant = record ? record->m_iPlantID : 0;
    // The test for plant 0 is needed because isReady accepts a start time of 0, which would
    // otherwise give an empty plot a harvest bubble.
    const bool ready = record && plant != 0 && isReady(record->m_iStartTime);
    pictures->setVisible(plant != 0);
    products->setVisible(ready);
    bubble->setVisible(ready);
    cover->setVisible(!record);
    for (int i = 0; i < 4; ++i) {
        pictures->at(PICTURES[i])->setVisible(plant == i + 1);
        products->at(PRODUCTS[i])->setVisible(plant == i + 1);
    }
    if (!record) {
        // On a locked plot the cover takes the tap and tells how to open it. The early return also
        // keeps the code below from reading a record that is not there.
        panel->setTouchEnabled(false);
        cover->setCallback(
            [plot] {
                if (const std::string text = unlockText(plot); !text.empty()) GameNotice::ShowTextNotice(text);
            },
            feedback::click);
        return;
    }
    // The callback keeps its own copy, so the plant screen gets the record as it was when the plot
    // was drawn.
    const GardenPlot shown = *record;
    panel->setCallback(
        [this, plot, shown] {
            openScreen<HomeFarmPlantLayer>(plot, shown);
            setVisible(false);
        },
        feedback::click);
    // While a harvest waits, the panel ignores taps and the bubble takes them instead.
    panel->setTouchEnabled(!ready);
    if (!ready) return;
    // Full hours are counted by the clock and capped by the reserves: a start at 7000 (hour 1)
    // seen at 18100 (hour 5) gives X4, or X3 with reserves of 3. A start time of 0 gives a huge
    // difference and so shows the full reserves.
    const std::int64_t hours = hourOf(getServerTime()) - hourOf(record->m_iStartTime);
    bubble->textAt("progress")->setString("X" + std::to_string(std::min<std::int64_t>(hours, reserves)));
    bubble->setCallback([this, plot] { harvestOne(plot); }, feedback::click);
}

// The floor comes once over all the plots of a plant, in the order written.
void HomeFarmLayer::drawTotals(int level) {
    const double added = getGardenAddSpeed(level);
    for (int plant = 1; plant <= 4; ++plant) {
        const auto plots = std::ranges::count(qxdata::Home().getAllFieldInfo(), plant, &GardenPlot::m_iPlantID);
        const auto row = getTargetPlant(plant);
        // A plant without a table row grows at 0, but the speed added by the garden's level still
        // counts.
        const double grow = row ? row->grow_speed : 0;
        // With 10 added, 20 of growth, a bonus of 500 and 3 plots this is 30 * 1.05 * 3 = 94.5,
        // shown as 94. Rounding down for each plot would give 93.
        const double total = (added + grow) * (1 + gardenBonus(plant) / 10000) * static_cast<double>(plots);
        textAt(TOTALS[plant - 1])->setString(std::to_string(floorToInteger(total)));
    }
}

void HomeFarmLayer::tick() {
    const std::int64_t now = getServerTime();
    // The outer remainder turns a full 3600 into 0, so the label reads 00:00:00 on the hour itself
    // and 00:59:59 a second later.
    const std::int64_t left = (HOUR - now % HOUR) % HOUR;
    textAt("center.next_gain")->setString(fmt::format("{:02}:{:02}:{:02}", left / HOUR, left % HOUR / 60, left % 60));
    // The countdown stays at 0 for a whole second, in which the timer may fire more than once.
    // Remembering the hour lets only the first of these ticks send a request.
    if (left != 0 || askedHour_ == hourOf(now)) return;
    askedHour_ = hourOf(now);
    sendMessage(GetHomeFarmInfo{});
}

void HomeFarmLayer::harvestAll() {
    // Both times of a plot must pass. If no plot qualifies, or there are no plots, the player gets
    // a notice and no request is sent.
    const auto passes = [](const GardenPlot& plot) { return isReady(plot.m_iStartTime) && isReady(plot.m_iAwardTime); };
    if (std::ranges::none_of(qxdata::Home().getAllFieldInfo(), passes))
        return GameNotice::ShowTextNotice("Hiện không có cánh đồng để thu hoạch");
    sendMessage(GetHomeFarmHarvest{.m_iAll = 1}, [](const GetHomeFarmHarvest::Reply& reply) {
        if (const ItemTriples items = harvested(reply); !items.empty()) showRewardBox(items);
    });
}

void HomeFarmLayer::harvestOne(int plot) {
    // The record is looked up again at the tap, since the stored plots may have changed after the
    // bubble was drawn.
    const auto record = qxdata::Home().getFieldInfoById(plot);
    if (!record) return;
    sendMessage(GetHomeFarmHarvest{.m_iAll = 0, .m_iLandID = record->m_iLandID},
                [](const GetHomeFarmHarvest::Reply& reply) {
                    // New information is requested so that the plot can be redrawn without its
                    // harvest. The callback captures nothing of the screen and so still works once
                    // it is closed.
                    sendMessage(GetHomeFarmInfo{});
                    for (const ItemTriple& item : harvested(reply)) showRewardBox(ItemTriples{item});
                });
}

void HomeFarmLayer::ShowCombine() {
    openScreen<HomeFarmCombineLayer>();
    setVisible(false);
}

void HomeFarmLayer::ShowFurniture() {
    // The check comes first, so a locked placement leaves this screen visible.
    if (placementLocked()) return;
    openScreen<HomeFarmFurnitureLayer>(HOME_GARDEN, this);
    setVisible(false);
}

void HomeFarmLayer::showRule() {
    CardInfoTip::showText(textByKey("home_farm_rule"), *at("center.rule"));
    GameEffect::MarkHelpSeen(at("center.rule"), "HomeFarmLayer");
}
