/*
 * Runs the territory screen around one number, the order of the selected camp. Selecting a cell on
 * the map calls back into UpdateTerritoryInfo, which redraws the detail side, picks the buttons
 * and leaves the shared stage context ready for the editor. The furthest camp taken decides
 * whether a camp is attacked for the first time, fought again or refused. A purchase or a sweep
 * afterwards refreshes only the counters.
 */
#include "features/territory/pvp_territory.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "engine/widgets/scroll_view.h"
#include "features/territory/territory_editor.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/modes/mode_rules.h"
#include "player/stage_context.h"
#include "protocol/territory.h"
#include "routes/city.h"
#include "routes/market.h"
#include "routes/stage.h"
#include "rules/stage_preview.h"
#include "tables/pay.h"
#include "tables/stage_ids.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int TERRITORY_SWEEP_LEVEL = 70001;
constexpr double MAP_CELL = 80, MAP_VIEW = 815;
constexpr int CELLS_BEFORE_SCROLL = 4;

// Order of the last camp taken, from 1, with 0 for none. Read as an index from 0, the same number
// points at the next camp.
int furthestTaken() { return qxdata::BuyResource().GetPvpTerritoryOrder(); }

// A VIP level without a row in the table allows no purchase at all.
int vipLimit() {
    const auto vip = vip_config_xml_data_level(qxdata::Base().getVipLevel());
    return vip ? vip->buy_pvp_territory_count : 0;
}

// init_pass_data takes no argument, so the shared context has to describe the camp before the
// preview is asked for.
void stageOfCamp(const TerritoryCamp& camp) {
    StageContext& stage = g_stageData();
    stage.chapter = chapter_climb_id;
    stage.mode = chapter_climb_pvp_type;
    stage.level = camp.mapid;
}

}  // namespace

PVPTerritory::PVPTerritory()
    : ZEKDialogBase("ui_main/PVPTerritory/PVPTerritory", {.name = "PVPTerritory_Layer", .stretches = true}) {
    at("center.passed")->setVisible(false);
    for (const char* button : {"center.btn_attack", "center.btn_challenge", "center.btn_sweep"})
        at(button)->setVisible(false);
    // The swords stand before the words, within the button.
    GameEffect::addButtonFightEffect(at("center.btn_attack"), 0.42, {24, 30});
    onTap("btn_attack", [this] { OnChallengeClick(); });
    onTap("btn_challenge", [this] { OnChallengeClick(); });
    onTap("btn_sweep", [this] { OnSweepClick(); });
    onTap("btn_add", [this] { buyFight(); });
    onTap("btn_store", [] {
        if (!routes::market::openMarket(MarketStore::Territory)) return;
        routes::city::restartBackSteps([] { routes::city::jumpToUI(JUMP_TYPE_PVPTERRITORY); });
    });
    imageAt("center.coin_icon")->setImage(GameItem::getIcon(ITEM_TACTICS_COIN, 0));
    UpdateTerritoryList();
}

void PVPTerritory::UpdateTerritoryList() {
    map_.UpdateTerritoryList();
    const int count = getTerritoryMapListCount();
    if (count == 0) return;
    // Opens on the next camp to fight, or on the last one when all are taken: 3 taken of 20 gives
    // index 3, which is camp 4.
    const int index = std::min(furthestTaken(), count - 1);
    // On the first build the cell isn't there yet; the map keeps the index and calls back once the
    // cell is made.
    map_.select(index);
    const double scrolled = MAP_CELL * count - MAP_VIEW;
    // One cell's share of the scroll range, times the cells to skip. With 20 camps the range is
    // 1600 - 815 = 785, so index 9 skips 5 cells and gives about 51 percent; index 19 would give
    // 152 and is clamped to 100. Up to 10 camps fit the view, and the result is 0.
    const double percent = scrolled > 0 ? MAP_CELL / scrolled * std::max(0, index - CELLS_BEFORE_SCROLL) * 100 : 0;
    at<ScrollView>("center.map")->jumpToPercentHorizontal(std::clamp(percent, 0.0, 100.0));
}

void PVPTerritory::UpdateTerritoryInfo(int index, const TerritoryCamp& camp) {
    stageOfCamp(camp);
    const StagePreview preview = init_pass_data();
    textAt("center.text_name")->setString(preview.title);
    textAt("center.text_desc")->setString(preview.descWord);
    // Only after the preview has been read for the camp's own map. The editor copies the context
    // in this state when it opens.
    g_stageData().level = TERRITORY_SWEEP_LEVEL;
    m_iOrder = index + 1;
    const bool taken = m_iOrder <= furthestTaken();
    // The label and cell 1 go together and vanish once the camp is taken; cells 2 and 3 stay.
    at("center.first_label")->setVisible(!taken);
    at("center.cell_1")->setVisible(!taken);
    at("center.passed")->setVisible(taken);
    at("center.btn_attack")->setVisible(!taken);
    at("center.btn_challenge")->setVisible(taken);
    at("center.btn_sweep")->setVisible(taken);
    defenders_.UpdateTerritoryHeroList(m_iOrder);
    showCounters();
    showRewards(camp);
}

void PVPTerritory::showCounters() {
    textAt("center.text_count")->setString(getRealTerritoryCount());
    textAt("center.text_coin")->setString(qxdata::Currency().getTacticsCoin());
}

void PVPTerritory::showRewards(const TerritoryCamp& camp) {
    for (int cell = 1; cell <= 3; ++cell) {
        Widget* spot = at(fmt::format("center.cell_{}", cell));
        if (cell <= std::ssize(camp.drops)) showItemIcon(spot, camp.drops[cell - 1]);
    }
    // A fourth drop of type 0 counts as none, just like a list of three, and hides both the cell
    // and the store label.
    const bool unlocksGoods = camp.drops.size() >= 4 && camp.drops[3].type != 0;
    at("center.cell_4")->setVisible(unlocksGoods);
    at("center.store_label")->setVisible(unlocksGoods);
    if (unlocksGoods) showItemIcon(at("center.cell_4"), camp.drops[3]);
}

void PVPTerritory::buyFight() {
    const int bought = qxdata::BuyResource().GetBuyPvpTerritoryCount();
    if (bought >= vipLimit()) return GameNotice::ShowTextWarn("Hôm nay đã hết lượt mua");
    // The price depends on which purchase it is: with 2 bought, the price of the third is looked
    // up.
    const auto price = getTerritoryCountCost(bought + 1);
    const std::string question = fmt::format("Xác nhận tiêu{}KC mua 1 lần?", price ? price->cost : 0);
    helper::Dialog::ShowDouble(question, [self = weak(this)] {
        sendMessage(BuyPvpTerritoryCount{},
                    [self](const BuyPvpTerritoryCount::Reply& reply) {
                        // The reply can arrive after the screen is gone, so the player's counts
                        // are stored in either case and only the redraw asks for the screen.
                        qxdata::BuyResource().SetFightPvpTerritoryCount(reply.used);
                        qxdata::BuyResource().SetBuyPvpTerritoryCount(reply.bought);
                        if (self) self->showCounters();
                    },
                    {.ownAnswer = true});
    });
}

void PVPTerritory::OnChallengeClick() {
    if (getRealTerritoryCount() <= 0) return GameNotice::ShowTextWarn("Không đủ lượt khiêu chiến!");
    // Taken camps may be fought again and one beyond them attacked: with 3 taken, camp 4 passes
    // and camp 5 is refused.
    if (m_iOrder > furthestTaken() + 1)
        return GameNotice::ShowTextWarn(fmt::format("Chỉ được công{}doanh trại đầu", furthestTaken() + 1));
    GameSound::PlayButtonDefault();
    openTerritoryEditor(m_iOrder);
}

void PVPTerritory::OnSweepClick() {
    if (getRealTerritoryCount() <= 0) return GameNotice::ShowTextWarn("Không đủ lượt quét");
    // Camps share one sweep level, so the camp's order has to go along to tell them apart.
    routes::stage::openSweep({.level = TERRITORY_SWEEP_LEVEL, .camp = m_iOrder});
}

void PVPTerritory::OnSweepUpdata() { showCounters(); }
