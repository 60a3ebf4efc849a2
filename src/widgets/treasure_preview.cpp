/*
 * Fills a list with one cell for each reward of a bag: its icon, coloured by quality, and its
 * name.
 */
#include "widgets/treasure_preview.h"

#include "player/game_item.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

TreasurePreview::TreasurePreview(const BagRows& rewards)
    : Screen(common::res::treasure_preview_layer, {.name = "treasure_preview_layer"}) {
    closeOnTap("btn_close");
    at<ListView>("list")->setItems(rewards, [](Widget& cell, const BagRow& reward) {
        HeadIcon* icon = showItemIcon(cell.at("spot"), reward.item());
        // Set before the colouring, which is handed no item of its own.
        icon->setCardId(reward.item_type, reward.card_id, true);
        icon->setCardIconColorByQuality();
        cell.textAt("name")->setString(GameItem::getName(reward.item_type, reward.card_id));
    });
}
