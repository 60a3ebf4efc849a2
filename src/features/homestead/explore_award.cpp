/*
 * Shows what a chapter's expedition can award as a strip of icons that scrolls sideways, and
 * leaves the panel bare when the chapter has no award list.
 */
#include <cmath>

#include "engine/widgets/scroll_view.h"
#include "features/homestead/explore_layer.h"
#include "tables/items.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double COLUMN = 113;
constexpr double ICON_SCALE = 0.68;
constexpr Size STRIP = {580, 200};

// Two rows filled column by column: odd items above, even ones below.
void initAward(Node* panel, const BagRows& bag) {
    auto* strip = panel->add<ScrollView>(STRIP, ScrollDirection::Horizontal);
    strip->setName("awards");
    strip->setBounceEnabled(true);
    strip->setPosition((panel->getContentSize().width - STRIP.width) / 2,
                       (panel->getContentSize().height - STRIP.height) / 2);
    // An odd count rounds up, so the last item gets a column of its own.
    const auto columns = static_cast<double>((bag.size() + 1) / 2);
    // Kept wider than the strip itself: 9 items make 5 columns, 565 wide, so 588 + 10 applies,
    // while 11 items make 678 + 10.
    strip->setInnerContainerSize({std::max(588.0, columns * COLUMN) + 10, STRIP.height});
    for (std::size_t i = 0; i < bag.size(); ++i) {
        Node* spot = strip->add<Node>();
        spot->setContentSize({100 * ICON_SCALE, 100 * ICON_SCALE});
        const double column = std::floor(static_cast<double>(i) / 2);
        // The fourth item, i = 3, stands in column 1 at x = 133 in the lower row.
        spot->setPosition(20 + column * COLUMN, i % 2 == 0 ? 110 : 20);
        HeadIcon* icon = showItemIcon(spot, {bag[i].item_type, bag[i].card_id, 0});
        icon->setName("award_" + std::to_string(i + 1));
        icon->showPressTip();
    }
}

}  // namespace

HomeExploreAward::HomeExploreAward(int chapter)
    : Screen(common::res::home_explore_award_layer, {.name = "HomeExploreAward", .order = TOP_MENU_LAYER_ORDER}) {
    closeOnTap("center.closeBtn");
    if (const auto bag = getExploreAward(chapter)) initAward(at("center.strip"), *bag);
}
