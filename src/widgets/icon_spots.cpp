/*
 * Places icons, reward rows and prices in the nodes of a layout. Whatever is placed carries one
 * tag, by which the next call finds and removes it. Single icons are made and fitted while still
 * bare, then filled. A row makes a cell for each item and uses that cell as a spot of its own, so
 * both share the same path.
 */
#include "widgets/icon_spots.h"

#include <algorithm>

#include "base/item_type.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"

namespace {

constexpr int CONTENT_TAG = 7001;
constexpr double DEFAULT_SIDE = 72;
constexpr double DEFAULT_COST_HEIGHT = 30;
constexpr double NAME_HEIGHT = 38;

template <class Content>
Content* replaceContent(IconSpot spot, Content* content) {
    // Removed before the adding, as both carry the tag. Children of the spot without it stay.
    spot->removeChildByTag(CONTENT_TAG);
    spot->addChild(content, 0, CONTENT_TAG);
    return content;
}

double startOf(TextAlign align, double room, double width) {
    if (align == TextAlign::Left) return 0;
    // A row of 100 in a room of 300 starts at 100 when centred and at 200 when right-aligned. In a
    // room of 0, centring gives -50, half the row to each side of the origin.
    return (room - width) / (align == TextAlign::Center ? 2 : 1);
}

Widget* makeRowHolder(Size room, double width) {
    // One point of tolerance keeps rounding from making a row scroll: 300.5 in 300 stays a plain
    // panel. A spot without width never scrolls.
    if (room.width <= 0 || width <= room.width + 1) return make<Panel>(room);
    auto* scroller = make<ScrollView>();
    scroller->setDirection(ScrollDirection::Horizontal);
    scroller->setContentSize(room);
    scroller->setInnerContainerSize({width, room.height});
    // Lets touches go on to what lies behind the row, such as a list that holds it.
    scroller->setSwallowTouches(false);
    return scroller;
}

void addNameUnder(Node& cell, const ItemTriple& item, double width) {
    auto* name = cell.add<Text>(GameItem::getName(item.type, item.id), "small");
    name->setFontSize(15);
    name->setKeepsNameWhole(true);
    // The text starts 2 below the cell and is 36 high, so it ends at -38, the space that
    // showItemRow leaves under the cells.
    name->setTextAreaSize({width, NAME_HEIGHT - 2});
    name->setTextHorizontalAlignment(TextAlign::Center);
    name->setTextVerticalAlignment(VerticalAlign::Top);
    name->setAnchorPoint(0.5, 1);
    name->setPosition(cell.getContentSize().width / 2, -2);
}

// The currencies have small pictures without a glow.
std::string costPicture(const ItemTriple& cost) {
    if (cost.type == ITEM_GOLD) return "ui_main/common_item/varenthbi.png";
    return cost.type == ITEM_DIAMOND ? "ui_main/common_item/zuanshi.png" : GameItem::getIcon(cost.type, cost.id);
}

}  // namespace

void fitIntoSpot(IconSpot spot, Node* icon) {
    const Size room = spot->getContentSize();
    const Size natural = icon->getContentSize();
    const Size box = room.isEmpty() ? Size(DEFAULT_SIDE, DEFAULT_SIDE) : room;
    // The smaller ratio keeps the whole icon inside: 100 by 100 in a spot of 72 by 90 is scaled by
    // 0.72. The icon must already have a size, as it is divided by.
    icon->setScale(std::min(box.width / natural.width, box.height / natural.height));
    icon->setAnchorPoint(0.5, 0.5);
    icon->setPosition(room.center());
    replaceContent(spot, icon);
}

HeadIcon* showItemIcon(IconSpot spot, const ItemTriple& item) {
    auto* icon = addFitted<HeadIcon>(spot, true);
    icon->init_custom2();
    icon->setCardId(item.type, item.id);
    // Must follow setCardId, which stores the type and sets the colour replaced here.
    icon->setCardIconColorByQuality();
    if (item.amount > 0) icon->setNumber(item.amount);
    icon->showPressTip();
    return icon;
}

HeadIcon* showFakeItemIcon(IconSpot spot, const FakeItem& item) {
    auto* icon = addFitted<HeadIcon>(spot, true);
    icon->init_custom2();
    icon->setFakeItem(item);
    icon->showFakeItemTip();
    return icon;
}

HeadIcon* showHeroIcon(IconSpot spot, int cardId) {
    auto* icon = addFitted<HeadIcon>(spot, true);
    icon->init_custom5();
    icon->setHeroId(cardId);
    return icon;
}

HeadIcon* showHeroIcon(IconSpot spot, const HeroIconData& hero) {
    // Shows the player's own values first; setHeroData then puts the given ones over them.
    HeadIcon* icon = showHeroIcon(spot, hero.id);
    icon->setHeroData(hero);
    return icon;
}

PlayerIcon* showPlayerIcon(IconSpot spot, int avatarIconId, int avatarBorderId, std::optional<int> level) {
    auto* icon = addFitted<PlayerIcon>(spot);
    icon->update_icon(avatarIconId);
    icon->update_border(avatarBorderId);
    if (level) icon->setLevel(*level);
    return icon;
}

std::vector<HeadIcon*> showItemRow(IconSpot spot, const ItemTriples& items, const ItemRowOptions& options) {
    const Size room = spot->getContentSize();
    const double below = options.named ? NAME_HEIGHT : 0;
    // A named row in a spot 110 high leaves 110 - 38 = 72 for the icons, and its cells are 72 *
    // 1.25 = 90 wide.
    const double side = room.height > below ? room.height - below : DEFAULT_SIDE;
    const double cellWidth = options.named ? side * 1.25 : side;
    // The last cell has no gap after it: three cells of 72 with gaps of 8 take 3 * 80 - 8 = 232.
    // An empty list still clears the spot and gives no icons.
    const double width = std::ssize(items) * (cellWidth + options.gap) - options.gap;
    Widget* row = replaceContent(spot, makeRowHolder(room, width));
    // A row wider than its room starts at the left edge whatever the alignment, as centring would
    // push its first icons out of reach.
    double x = room.width > 0 && width > room.width ? 0 : startOf(options.align, room.width, width);
    std::vector<HeadIcon*> icons;
    for (const ItemTriple& item : items) {
        auto* cell = row->add<Panel>(Size(cellWidth, side));
        // Without a height the cells are lowered by half their side, which centres the row on the
        // spot's origin.
        cell->setPosition(x, room.height > 0 ? below : -side / 2);
        icons.push_back(showItemIcon(cell, item));
        icons.back()->setName("item_" + std::to_string(icons.size()));
        if (options.named) addNameUnder(*cell, item, cellWidth);
        x += cellWidth + options.gap;
    }
    return icons;
}

Text* showCost(IconSpot spot, const ItemTriple& cost, CostStyle style, TextAlign align) {
    constexpr double gap = 4;
    const Size room = spot->getContentSize();
    const double side = room.height > 0 ? room.height : DEFAULT_COST_HEIGHT;
    const std::int64_t owned = getPropNumber(cost);
    const std::string prefix = style == CostStyle::OwnedOfNeeded ? displayNum(owned) + "/" : "";
    // Owning 3 of 10 warns, owning exactly 10 does not. Plain never warns.
    const bool warns = style != CostStyle::Plain && owned < cost.amount;

    auto* line = replaceContent(spot, make<Panel>());
    auto* picture = line->add<ImageView>(costPicture(cost));
    // Turned off before the size is set, or the picture would keep its natural size.
    picture->ignoreContentAdaptWithSize(false);
    picture->setContentSize(side, side);
    picture->setPosition(side / 2, side / 2);
    auto* amount = line->add<Text>(prefix + std::to_string(cost.amount), warns ? "bad" : "value");
    amount->setName("amount");
    // A spot 200 wide and 30 high leaves 200 - 30 - 4 = 166 for the text. With no room left over,
    // the text is not limited.
    if (room.width > side + gap) amount->setMaxWidth(room.width - side - gap);
    amount->setAnchorPoint(0, 0.5);
    amount->setPosition(side + gap, side / 2);
    // Measured once the text and its limit are set, because the alignment below needs the final
    // width.
    line->setContentSize(side + gap + amount->getContentSize().width, side);
    line->setPosition(startOf(align, room.width, line->getContentSize().width), (room.height - side) / 2);
    return amount;
}
