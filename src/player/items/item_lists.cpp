#include "player/item_lists.h"

#include "base/game_text.h"
#include "base/number.h"
#include "base/text.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "routes/ui.h"
#include "routes/widgets.h"

void AddPropData(const ItemTriples& items, bool hideText) {
    for (const ItemTriple& item : items) {
        addPropNumber(item);
        if (!hideText) ShowAddText(item.type, item.id, item.amount);
    }
}

void ConsumeData(const ItemTriples& items) {
    for (const ItemTriple& item : items) addPropNumber(item.type, item.id, -item.amount);
}

void ShowPropDataText(const ItemTriples& items) {
    for (const ItemTriple& item : items) ShowAddText(item.type, item.id, item.amount);
}

void showGainTip(const ItemTriple& item) {
    const std::string name = GameItem::getItemModel(item).name;
    routes::ui::showTip(
        textByKey("activity_text_4", name.empty() ? GetPropName(item.type, item.id) : name, item.amount));
}

ItemTriples RemoveItemRepeat(const ItemTriples& items) {
    ItemTriples merged;
    for (const ItemTriple& item : items) {
        const auto same =
            findFirst(merged, [&](const ItemTriple& row) { return row.type == item.type && row.id == item.id; });
        if (same) {
            same->amount += item.amount;
        } else {
            merged.push_back(item);
        }
    }
    return merged;
}

ItemTriples RemoveItemReduce(const ItemTriples& items) {
    ItemTriples merged = RemoveItemRepeat(items);
    std::erase_if(merged, [](const ItemTriple& item) { return item.amount <= 0; });
    return merged;
}

void runActionHero(const ItemTriples& items) {
    std::vector<int> cardIds;
    for (const ItemTriple& item : items) {
        if (item.type == ITEM_HERO) cardIds.push_back(item.id);
    }
    if (cardIds.empty()) return;

    // The items don't wait for the presentation, which a jump may close. It starts first, to see who is new.
    const ItemTriples merged = RemoveItemRepeat(items);
    routes::widgets::showGainedHeroes(cardIds, [merged] { ShowPropDataText(merged); });
    AddPropData(merged, true);
}

void ShowAttrText(const AttrGains& gains) {
    for (const auto& [code, gain] : gains) {
        if (code > 0 && gain > 0)
            routes::widgets::showTextGet(GameText::GetAttrName(code).label + " +" + numberText(gain));
    }
}

void ShowPowerText(const AttrGains& gains) {
    MainAttrs attributes;
    for (const auto& [code, gain] : gains) attributes.add(code, gain);
    const std::int64_t power = get_power_by_attr(attributes);
    if (power > 0) routes::widgets::showTextGet(formatText("Chiến lực%d", power));
}
