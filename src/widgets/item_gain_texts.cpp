/*
 * Tells the player what was gained, as floating lines, tips or a presentation of heroes.
 * ShowAddText is where the item lines meet: lists, the end of a hero presentation and the
 * ItemGained event all lead to it, so the gift it leaves out is silent for each of them. The
 * attribute and power lines take AttrGains and go to GameNotice directly.
 */
#include "widgets/item_gain_texts.h"

#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "base/text.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "routes/widgets.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "widgets/quality_color.h"

namespace {

constexpr int UNANNOUNCED_GIFT_ID = 10105;

Color gainColor(int type, int id) {
    if (type == ITEM_LEAD_SOUL) return GameColor::Red;
    return GameColor::GetItemColor(type, id);
}

}  // namespace

void ShowAddText(int type, int id, std::int64_t amount) {
    // Only the id is compared, so the type makes no difference.
    if (id == UNANNOUNCED_GIFT_ID) return;
    GameNotice::ShowAddText(formatText("%s x%d", GameItem::getName(type, id), amount), gainColor(type, id));
}

void ShowPropDataText(const ItemTriples& items) {
    for (const ItemTriple& item : items) ShowAddText(item.type, item.id, item.amount);
}

void showGainTip(const ItemTriple& item) {
    // The model's name comes first; GetPropName serves items whose model has none.
    const std::string name = GameItem::getItemModel(item).name;
    helper::CommonTip::show(
        textByKey("activity_text_4", name.empty() ? GetPropName(item.type, item.id) : name, item.amount));
}

void runActionHero(const ItemTriples& items) {
    std::vector<int> cardIds;
    for (const ItemTriple& item : items) {
        // Taken from the list before merging, so a hero listed twice is passed on twice.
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
        if (code > 0 && gain > 0) GameNotice::ShowTextGet(GameText::GetAttrName(code).label + " +" + numberText(gain));
    }
}

void ShowPowerText(const AttrGains& gains) {
    // The power is that of the gains alone, not a difference of two totals. Losses enter the sum
    // as well, so a mixed list shows a line only if the result is above zero.
    MainAttrs attributes;
    for (const auto& [code, gain] : gains) attributes.add(code, gain);
    const std::int64_t power = get_power_by_attr(attributes);
    if (power > 0) GameNotice::ShowTextGet(formatText("Chiến lực%d", power));
}

void showAnnouncedGains() {
    helper::EventDispatcher().addEventListener<ItemGained>(nullptr, [] {
        // The listener gets no item with the event, so lastGainedItem must be set before
        // ItemGained is sent.
        const ItemTriple& item = lastGainedItem();
        ShowAddText(item.type, item.id, item.amount);
    });
}
