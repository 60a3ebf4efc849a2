/*
 * Lets the player choose which of four plants a garden plot grows. updateMainInfo draws the cards
 * from the garden's level and the plot's record, and drawHeader shows one plant's details above
 * them. choose sends the pick and closes the layer once it is answered; close then brings back the
 * garden and asks for its data again.
 */
#include "base/number.h"
#include "engine/sound.h"
#include "engine/widgets/image_view.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "tables/homestead.h"
#include "ui/game_notice.h"
#include "ui/layers.h"

namespace {

constexpr int PLANTS = 4;
// The cards of plants 4, 3 and 2, in this order from the left after the first.
constexpr double CARD_X[] = {0, 0, 657, 438, 219};

std::string headerIcon(int plant) {
    switch (plant) {
        case 1: return "ui_main/common_item/varenthbi.png";
        case 2: return "ui_main/Home/icon_wood.png";
        case 3: return "ui_main/Home/icon_flower.png";
        default: return "ui_main/Home/icon_mine.png";
    }
}

}  // namespace

// The layer keeps its own copy of the record, so the plant marked as growing stays the one from
// the moment of opening.
HomeFarmPlantLayer::HomeFarmPlantLayer(int plot, const GardenPlot& record)
    : Screen(common::res::home_farm_plant_layer, {.name = "home_farm_plant_layer", .order = TOP_MENU_LAYER_ORDER}),
      plot_(plot),
      record_(record) {
    onTap("center.close", [this] { close(); });
    updateMainInfo();
}

void HomeFarmPlantLayer::updateMainInfo() {
    const int level = qxdata::Home().getBuildInfo(FurnitureBag::Garden).level;
    const double added = getGardenAddSpeed(level);
    Node* cards = at("center.plantList");
    bool currentDrawn = false;
    for (int plant = 1; plant <= PLANTS; ++plant) {
        auto* card = cards->getChildByName<Widget>("plant_" + std::to_string(plant));
        // The row is used without a test, so the table must hold plants 1 to 4.
        const GardenPlant& row = *getTargetPlant(plant);
        // The bonus is in hundredths of a percent: with 5 added to a speed of 50 and a bonus of
        // 1500, 55 * 1.15 = 63.25 and the card shows 63.
        const double yield = (added + row.grow_speed) * (1 + gardenBonus(plant) / 10000);
        card->textAt("timeValue")->setString(std::to_string(floorToInteger(yield)));
        const bool open = level >= row.open_level;
        // Since a growing plant must also be open, each card shows just one of the button, the
        // planting sign and the level text.
        const bool growing = open && record_.m_iPlantID == plant;
        card->at("select_btn")->setVisible(open && !growing);
        card->at("planting")->setVisible(growing);
        card->at("unopen")->setVisible(false);
        card->at("openText")->setVisible(!open);
        if (!open) card->textAt("openText")->setString("Ngự Viên" + std::to_string(row.open_level) + "Lv mở");
        card->onTap("select_btn", [this, plant] { choose(plant); });
        if (growing) {
            drawHeader(plant);
            currentDrawn = true;
        }
        // CARD_X is indexed by plant number, so its first two entries are only fillers. Plant 1
        // stays where the layout has it.
        if (plant > 1) card->setPositionX(CARD_X[plant]);
    }
    // A plot on which no open plant grows shows plant 1 in the header.
    if (!currentDrawn) drawHeader(1);
}

void HomeFarmPlantLayer::drawHeader(int plant) {
    const int level = qxdata::Home().getBuildInfo(FurnitureBag::Garden).level;
    const auto row = getTargetPlant(plant);
    textAt("center.resource_name")->setString(row ? row->name : "");
    imageAt("center.resource_icon")->setImage(headerIcon(plant));
    // A bonus of 1500 reads as 100 + 15, so "115%".
    textAt("center.product")->setString(numberText(100 + gardenBonus(plant) / 100) + "%");
    textAt("center.storage")->setString(std::to_string(getGardenReserves(level)) + " giờ");
}

void HomeFarmPlantLayer::choose(int plant) {
    // The header follows the tap at once, before the answer.
    drawHeader(plant);
    // The layer may be gone when the answer comes, hence the weak hold; the notice appears either
    // way.
    sendMessage(HomePlantTree{plot_, plant}, [self = weak(this)] {
        GameNotice::ShowTextNotice("Chọn thành công");
        if (self) self->close();
    });
}

void HomeFarmPlantLayer::close() {
    setVisible(false);
    removeFromParent();
    sound::playEffect("sound_ui_return");
    revealScreen("home_farm_layer");
    // The answer redraws the garden through its reply handler, so the new plant shows there.
    sendMessage(GetHomeFarmInfo{});
}
