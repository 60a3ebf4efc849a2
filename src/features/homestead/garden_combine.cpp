/*
 * Lists synthesis recipes two to a row and sends the tapped one to the server as a ShopCombine
 * request. A cell shows the item gained, the icon and amount of what is consumed, and a lock text
 * while the player's or the garden's level is too low. The answer to a combine refreshes the
 * product counters and opens the reward box; the cells themselves are left as drawn. Closing the
 * screen reveals the garden screen again by its name.
 */
#include "features/homestead/garden_combine.h"

#include "base/item_type.h"
#include "engine/audit.h"
#include "engine/sound.h"
#include "engine/widgets/image_view.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "protocol/shop.h"
#include "tables/homestead.h"
#include "tables/stores.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

// Indexed by product position less one. The last icon also stands for items that are not among the
// first three products.
constexpr const char* RESOURCE_ICONS[] = {"ui_main/common_item/varenthbi.png", "ui_main/Home/icon_wood.png",
                                          "ui_main/Home/icon_flower.png", "ui_main/Home/icon_mine.png"};
// Indexed like the icons. The first entry only keeps the index aligned: refreshNums starts at
// position 2 and never reads it.
constexpr const char* COUNTS[] = {"", "center.wood_num", "center.flower_num", "center.mine_num"};

// The position of a garden product, from 1; 0 for any other item.
std::size_t productOf(const ItemTriple& item) {
    const std::vector<GardenPlant>& plants = getPlantList();
    // Counting from 1 leaves 0 free to mean "not found".
    for (std::size_t position = 0; position < plants.size(); ++position)
        if (plants[position].plant_type == item.type && plants[position].plant_id == item.id) return position + 1;
    return 0;
}

std::string resourceIcon(const ItemTriple& consumed) {
    const std::size_t product = productOf(consumed);
    // Product 2 takes RESOURCE_ICONS[1]. Position 0 and positions from 4 up share the last icon,
    // so the index never leaves the array.
    return product >= 1 && product <= 3 ? RESOURCE_ICONS[product - 1] : RESOURCE_ICONS[3];
}

// Nothing while the recipe is open.
std::optional<std::string> lockText(const ShopRow& recipe) {
    const std::string level = std::to_string(recipe.need_grade);
    // Both rules compare need_grade, one with the player's level and one with the garden's.
    // Reaching the level is enough: a need of 5 is open at level 5. Any other rule type leaves the
    // recipe unlocked.
    if (recipe.rule_type == ShopRule::TeamLevel && qxdata::Base().getLevel() < recipe.need_grade)
        return "Người chơi Cấp " + level + " mở";
    if (recipe.rule_type == ShopRule::GardenLevel &&
        qxdata::Home().getBuildInfo(FurnitureBag::Garden).level < recipe.need_grade)
        return "Ngự Viên Cấp " + level + " mở";
    return std::nullopt;
}

}  // namespace

HomeFarmCombineLayer::HomeFarmCombineLayer()
    : Screen(common::res::home_farm_combine_layer, {.name = "home_farm_combine_layer", .order = TOP_MENU_LAYER_ORDER}) {
    onTap("center.close", [this] { close(); });
    auditAsFixedWidth(*this);  // its recipes stand two to a row, whatever the window's width
    std::vector<std::pair<int, const ShopRow*>> pairs;
    // Only pointers to the recipes are kept, and the fill callback below holds a copy of them, so
    // the table's rows must outlive this screen.
    for (const auto& [key, recipe] : getPlantCombineList()) pairs.emplace_back(key, &recipe);
    std::vector<std::size_t> rows;
    // Each row is represented by the index of its first recipe. Five recipes give 0, 2 and 4, and
    // the row at 4 hides its second cell because 5 is past the end.
    for (std::size_t first = 0; first < pairs.size(); first += 2) rows.push_back(first);
    at<ListView>("center.list")->setItems(rows, [this, pairs](Widget& row, std::size_t first) {
        for (std::size_t cell = 0; cell < 2; ++cell) {
            auto* shown = row.at<Widget>("cell_" + std::to_string(cell + 1));
            shown->setVisible(first + cell < pairs.size());
            if (first + cell < pairs.size()) fillCell(*shown, pairs[first + cell].first, *pairs[first + cell].second);
        }
    });
    refreshNums();
}

void HomeFarmCombineLayer::fillCell(Widget& cell, int key, const ShopRow& recipe) {
    cell.setName("recipe_" + std::to_string(key));
    HeadIcon* icon = showItemIcon(cell.at("icon"), recipe.get);
    icon->showPressTip();
    cell.textAt("name")->setString(GameItem::getName(recipe.get.type, recipe.get.id));
    cell.imageAt("res")->setImage(resourceIcon(recipe.consume));
    cell.textAt("cost")->setString(std::to_string(recipe.consume.amount));
    // The key and recipe are captured by value, so the tap does not depend on the reference passed
    // in.
    cell.onTap(
        "combine", [this, key, recipe] { combine(key, recipe); }, feedback::effectOnly);
    const std::optional<std::string> locked = lockText(recipe);
    cell.at("lock")->setVisible(locked.has_value());
    if (locked) cell.at<RichText>("lock.lockText")->setString("<color:#ffffff>" + *locked + "</color>");
}

void HomeFarmCombineLayer::combine(int key, const ShopRow& recipe) {
    // Owning exactly the needed amount passes. A shortage is told here and no request goes out.
    if (getPropNumber(recipe.consume) < recipe.consume.amount)
        return GameNotice::ShowTextNotice("Không đủ nguyên liệu để ghép");
    // The answer can arrive after the screen has been closed. The weak pointer guards the
    // counters, while the sound and the reward box do not need this screen.
    sendMessage(ShopCombine{key}, [self = weak(this)](const ShopCombine::Reply& reply) {
        sound::playEffect("sound_universal_equip");
        if (self) self->refreshNums();
        showRewardBox(ItemTriples{reply.goods});
    });
}

void HomeFarmCombineLayer::refreshNums() {
    const std::vector<GardenPlant>& plants = getPlantList();
    // Positions 2 to 4 have a counter on this screen. The bound by the list's size keeps a shorter
    // plant list from being read past its end.
    for (std::size_t position = 2; position <= std::min<std::size_t>(4, plants.size()); ++position) {
        const GardenPlant& plant = plants[position - 1];
        textAt(COUNTS[position - 1])->setString(std::to_string(getPropNumber(plant.plant_type, plant.plant_id)));
    }
}

void HomeFarmCombineLayer::close() {
    removeFromParent();
    sound::playEffect("sound_ui_return");
    // HomeFarmLayer hid itself when it opened this screen, so it has to be shown again here.
    revealScreen("home_farm_layer");
}
