/*
 * Places items in lines of one or more columns and keeps the scrolled area as long as they need.
 * Changes to the items or to the spacing lead to layOut, which widens items, fits their labels,
 * measures them, sizes the inner container and then sets positions. items_ keeps the list order
 * apart from the node's children, and onChildrenChanged drops from it what has left the list.
 * placedSizes_ holds the sizes last used, which onFrame compares with the present ones.
 */
#include "engine/widgets/list_view.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "engine/layout/layout_loader.h"
#include "engine/widgets/label_fitting.h"

namespace {

Size transposed(Size size) { return {size.height, size.width}; }

// The scaled size, with a mirrored item counted as positive: 100 wide at a scale of -0.5 gives 50.
// Rounding keeps tiny differences, such as 100.2 against 100.4, from causing a new layout in
// onFrame.
Size restingSize(const Node& item) {
    const auto* widget = dynamic_cast<const Widget*>(&item);
    const Vec2 scale = widget ? widget->restingScale() : Vec2(item.getScaleX(), item.getScaleY());
    const auto [width, height] = item.getContentSize();
    return {std::round(std::abs(width * scale.x)), std::round(std::abs(height * scale.y))};
}

}  // namespace

ListView::ListView(Size size, ScrollDirection direction) : ScrollView(size, direction) {
    emptyText_.look = theme().text("empty");
    emptyText_.align = TextAlign::Center;
}

void ListView::setItemsMargin(double gap) {
    gap_ = gap;
    layOut();
}

void ListView::setPadding(double before, double after) {
    paddingBefore_ = before;
    paddingAfter_ = after;
    layOut();
}

void ListView::setColumns(int columns) {
    // layOut divides by the number of columns, so it is never below 1.
    columns_ = std::max(columns, 1);
    layOut();
}

void ListView::setKeepsColumns(bool keeps) {
    keepsColumns_ = keeps;
    layOut();
}

void ListView::growsFrom(double width) {
    layoutWidth_ = width;
    layOut();
}

void ListView::setCentersFewItems(bool centers) {
    centersFew_ = centers;
    layOut();
}

void ListView::setSpreadsFewItems(bool spreads) {
    spreadsFew_ = spreads;
    // Spreading turns centring on as the fallback for when the shares are too small. Turning
    // spreading off leaves centring as it is.
    centersFew_ = centersFew_ || spreads;
    layOut();
}

void ListView::setEmptyText(std::string_view text) {
    emptyText_.runs = {{std::string(text)}};
    emptyText_.layOut(getContentSize());
}

void ListView::insertCustomItem(Node* item, int index) {
    addChild(item);
    if (isReleased()) return;
    if (onSelected_) item->setTouchEnabled(true);
    // An index below 0 inserts at the front, and one past the end appends.
    items_.insert(items_.begin() + std::clamp(index, 0, getItemCount()), item);
    layOut();
}

void ListView::removeItem(int index) { removeChild(getItem(index)); }

void ListView::removeAllItems() {
    // items_ is emptied first, so onChildrenChanged finds nothing to erase during the loop, and
    // the list is laid out once, after it.
    for (Node* item : std::exchange(items_, {})) item->removeFromParent();
    layOut();
}

Node* ListView::getItem(int index) const { return index >= 0 && index < getItemCount() ? items_[index] : nullptr; }

int ListView::getIndex(const Node* item) const {
    // Matches an item or anything inside it, so a tap on a nested child still finds its item.
    const auto found = std::ranges::find_if(items_, [item](const Node* own) { return item && item->isWithin(own); });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ListView::jumpToItem(int index, double seconds) {
    if (const Node* item = getItem(index)) centerOn(item->getBoundingBox().center(), seconds);
}

void ListView::alignTopItem() {
    const Vec2 position = getInnerContainerPosition();
    // Heights count upwards from the bottom of the inner container. With 1000 inside, 300 shown
    // and a position of -700, the shown top is at 1000, the start of the list.
    const double innerTop = getInnerContainerSize().height, shownTop = getContentSize().height - position.y;
    const Node* nearest = nullptr;
    for (const Node* item : items_) {
        const double off = std::abs(item->getBoundingBox().top() - shownTop);
        if (!nearest || off < std::abs(nearest->getBoundingBox().top() - shownTop)) nearest = item;
    }
    if (!nearest) return;
    const double fromTop = innerTop - nearest->getBoundingBox().top();
    // An item whose top is 100 below the start, with 1000 inside and 300 shown, gives 100 - 700 =
    // -600.
    setInnerContainerPosition({position.x, fromTop - (innerTop - getContentSize().height)});
}

Widget* ListView::addItem() {
    if (!factory_) fail("the list \"{}\" has no <Item> in its layout", path());
    Widget* item = factory_();
    pushBackCustomItem(item);
    return item;
}

void ListView::onItemSelected(std::function<void(int)> listener) {
    onSelected_ = std::move(listener);
    // Items that come later are made touchable by insertCustomItem.
    for (Node* item : items_) item->setTouchEnabled(true);
}

void ListView::onChildTapped(Widget& child) {
    if (const int index = getIndex(&child); index >= 0) onSelected_(index);
}

std::optional<std::string> ListView::shownText() const {
    return items_.empty() && !emptyText_.runs.empty() ? std::optional(emptyText_.text()) : std::nullopt;
}

void ListView::onCloned(const Node& source) {
    ScrollView::onCloned(source);
    // The copied pointers still name the source's items. Each is replaced by the clone's child at
    // the same position, so the children must already be cloned, in the same order.
    for (Node*& item : items_)
        item = children()[std::ranges::find(source.children(), item) - source.children().begin()];
}

void ListView::onChildrenChanged() {
    if (std::erase_if(items_, [this](const Node* item) { return item->getParent() != this; }) > 0) layOut();
}

// Items that are no widgets, or that were scaled, do not tell of their new size.
void ListView::onFrame(double seconds) {
    if (itemSizes() != placedSizes_) layOut();
    ScrollView::onFrame(seconds);
}

void ListView::paint(DrawList& list) const {
    ScrollView::paint(list);
    if (items_.empty()) emptyText_.paint(list, contentBox(), backdrop());
}

ListView::Refill::Refill(ListView& list) : list(list) {
    list.isRefilling_ = true;
    // With the flag set, the layOut in here returns at once, so the inner container keeps its size
    // until the destructor places the new items.
    list.removeAllItems();
}

ListView::Refill::~Refill() {
    list.isRefilling_ = false;
    list.layOut();
}

std::vector<Size> ListView::itemSizes() const {
    std::vector<Size> sizes;
    for (const Node* item : items_) sizes.push_back(restingSize(*item));
    return sizes;
}

int ListView::shareGrowth() {
    const bool grows = layoutWidth_ > 0 && getDirection() == ScrollDirection::Vertical;
    const double growth = grows ? std::max(0.0, getContentSize().width - layoutWidth_) : 0;
    // Only unscaled items with a layout width stretch. They are measured by that width and not
    // their present one, so that an earlier widening does not add to the next.
    const auto stretches = [](const Node& item) { return item.getScaleX() == 1 && layoutWidthOf(item) > 0; };
    double cellWidth = 0;
    for (const Node* item : items_)
        cellWidth = std::max(cellWidth, stretches(*item) ? layoutWidthOf(*item) : restingSize(*item).width);
    if (cellWidth <= 0) return columns_;
    // No column is added that no item would fill.
    const int room = keepsColumns_ ? 0 : static_cast<int>(growth / (cellWidth + gap_));
    // With a growth of 300, items 140 wide and a gap of 8, two columns fit beside the first,
    // provided there are three items. The remaining 4 is then shared among the three columns.
    const int added = std::min(room, std::max(0, getItemCount() - columns_));
    const int columns = columns_ + added;
    const double widening = (growth - added * (cellWidth + gap_)) / columns;
    for (Node* item : items_) {
        if (stretches(*item)) layOutAtWidth(*item, layoutWidthOf(*item) + widening);
    }
    return columns;
}

// Worked out for a vertical list; a horizontal one is its mirror image in the diagonal.
void ListView::layOut() {
    if (isRefilling_ || isLayingOut_) return;
    struct Busy {
        bool& flag;
        explicit Busy(bool& busy) : flag(busy) { flag = true; }
        ~Busy() { flag = false; }
    } busy(isLayingOut_);  // the items that it widens tell it of their new sizes
    const int shared = shareGrowth();
    // After the widening, which can change the labels' room, and before the sizes are measured for
    // placing.
    fitLabelsAsOne(items_);
    // A list that centres few items centres a row that they do not fill, as well.
    const int columns = centersFew_ ? std::clamp(getItemCount(), 1, shared) : shared;
    placedSizes_ = itemSizes();
    const bool sideways = getDirection() == ScrollDirection::Horizontal;
    const auto upright = [sideways](Size size) { return sideways ? transposed(size) : size; };
    const Size view = upright(getContentSize());
    // Rounded up: 7 items in 3 columns take 3 lines, and no items take none.
    std::vector<double> lineHeights((items_.size() + columns - 1) / columns);
    // Starts one gap short, because the loop below adds a gap for each line, the last included.
    double cellWidth = 0, length = paddingBefore_ + paddingAfter_ - gap_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        lineHeights[i / columns] = std::max(lineHeights[i / columns], upright(placedSizes_[i]).height);
        cellWidth = std::max(cellWidth, upright(placedSizes_[i]).width);
    }
    for (const double height : lineHeights) length += height + gap_;
    setInnerContainerSize(upright({view.width, length}));

    // Spread, the room before, between and after the lines is one share; where that is less than the gap, they centre.
    const double room = std::max(0.0, view.height - length);
    const auto lines = static_cast<double>(lineHeights.size());
    // Two lines of 100 with a gap of 8 in a view of 500 leave 292, so a share is (292 + 8) / 3 =
    // 100: the lines start at 100 and 300, with 100 left at the end.
    const double share = (room + (lines - 1) * gap_) / (lines + 1);
    const bool spreads = spreadsFew_ && share > gap_;
    const double spread = spreads ? share - gap_ : 0;
    double along = paddingBefore_ + (spreads ? share : centersFew_ ? room / 2 : 0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Counted from the middle: three columns stand at -1, 0 and 1, two at -0.5 and 0.5. An
        // unfilled last line starts at the first column.
        const double column = static_cast<double>(i % columns) - (columns - 1) / 2.0;
        const Vec2 middle(view.width / 2 + column * (cellWidth + gap_), along + lineHeights[i / columns] / 2);
        const Vec2 fromTop = sideways ? Vec2(middle.y, middle.x) : middle;
        // Positions are those of the anchor, so an item anchored at a corner is moved by half its
        // size to bring its centre to the middle of its cell.
        const Vec2 toAnchor = items_[i]->getAnchorPoint() - Vec2(0.5, 0.5);
        items_[i]->setPosition(fromTop.x + toAnchor.x * placedSizes_[i].width,
                               getInnerContainerSize().height - fromTop.y + toAnchor.y * placedSizes_[i].height);
        if ((i + 1) % columns == 0) along += lineHeights[i / columns] + gap_ + spread;
    }
}

Node* ListView::cloneAlone() const { return make<ListView>(*this); }
