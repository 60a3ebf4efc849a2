#pragma once

#include "engine/widgets/caption.h"
#include "engine/widgets/scroll_view.h"

// Lays its items one after another, from the top or from the left, and follows their sizes. Items count from 0.
class ListView : public ScrollView {
public:
    explicit ListView(Size size = {}, ScrollDirection direction = ScrollDirection::Vertical);

    void setItemsMargin(double gap);
    void setPadding(double padding) { setPadding(padding, padding); }  // before the first item and after the last
    void setPadding(double before, double after);
    void setColumns(int columns);  // items side by side; in a horizontal list, one above the other
    // A list whose screen fixes its columns keeps them however wide it grows, its lines centred in the growth.
    void setKeepsColumns(bool keeps);
    // A vertical list that grows wider than `width`, its width in a layout, gives the growth to its items: a column
    // for each whole item's width, and the rest to the items that stretch (rows of a stretching layout).
    void growsFrom(double width);
    void setCentersFewItems(bool centers);
    // Few items that leave room along the list share it evenly between them and its ends, as cards over a wide window.
    void setSpreadsFewItems(bool spreads);
    void setEmptyText(std::string_view text);  // shown while there is no item

    void pushBackCustomItem(Node* item) { insertCustomItem(item, getItemCount()); }
    void insertCustomItem(Node* item, int index);
    void removeItem(int index);
    void removeLastItem() { removeItem(getItemCount() - 1); }
    void removeAllItems();
    int getItemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<Node*>& getItems() const { return items_; }
    Node* getItem(int index) const;        // null when there is none
    int getIndex(const Node* item) const;  // of the item that it is, or is in; -1 when there is none
    void jumpToItem(int index, double seconds = 0);
    // Scrolls a vertical list the least that brings an item's top edge to its own, so that a list as tall as a few
    // whole items shows them whole, none cut at either end.
    void alignTopItem();

    // A new last item: of a class of yours, or from the layout's <Item>.
    template <class T, class... Args>
    T* addItem(Args&&... arguments) {
        T* item = make<T>(std::forward<Args>(arguments)...);
        pushBackCustomItem(item);
        return item;
    }
    Widget* addItem();
    void setItemFactory(std::function<Widget*()> factory) { factory_ = std::move(factory); }

    // Shows one new item for each element, and keeps the scroll position.
    // `fill(item, element)` or `fill(item, element, index)` gets the layout's <Item> as a Widget&, or a T& when named.
    template <class T = Widget, class Elements, class Fill>
    void setItems(const Elements& elements, Fill fill) {
        const Refill refill(*this);
        for (const auto& element : elements) {
            T* item = nullptr;
            if constexpr (std::same_as<T, Widget>) {
                item = addItem();
            } else {
                item = addItem<T>();
            }
            if constexpr (std::invocable<Fill, T&, decltype(element), int>) {
                fill(*item, element, getItemCount() - 1);
            } else {
                fill(*item, element);
            }
        }
    }

    // Makes the items touchable, and tells which one was tapped.
    void onItemSelected(std::function<void(int index)> listener);

    std::string_view kind() const override { return "ListView"; }
    std::optional<std::string> shownText() const override;

protected:
    Node* cloneAlone() const override;
    void onCloned(const Node& source) override;
    bool childrenMayOverlap() const override { return false; }
    void onChildrenChanged() override;
    void onChildResized() override { layOut(); }
    void onChildTapped(Widget& child) override;
    void onFrame(double seconds) override;
    void paint(DrawList& list) const override;

private:
    // Empties the list, and holds back the placing of items for as long as it lives.
    struct Refill {
        explicit Refill(ListView& list);
        ~Refill();
        ListView& list;
    };

    std::vector<Size> itemSizes() const;
    // The columns that the width allows, having widened the items that stretch to share what is left.
    int shareGrowth();
    void layOut();

    std::vector<Node*> items_;
    std::vector<Size> placedSizes_;
    std::function<Widget*()> factory_;
    WidgetListener<int> onSelected_;
    Caption emptyText_;
    double gap_ = 8, paddingBefore_ = 0, paddingAfter_ = 0, layoutWidth_ = 0;
    int columns_ = 1;
    bool keepsColumns_ = false, centersFew_ = false, spreadsFew_ = false, isRefilling_ = false, isLayingOut_ = false;
};
