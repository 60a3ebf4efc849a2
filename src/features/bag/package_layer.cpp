/*
 * Runs the bag window: the tabs, the grid of entries, the panel that describes the selected entry
 * and the buttons below it. A tab clears the selection and rebuilds the grid, and the entry the
 * grid then selects goes to OnItemActivate, which stores it in m_oData and fills the panel. The
 * buttons act on m_oData, so it links the grid to the item actions. When the bag changes,
 * UpdatePackageLayer redraws the marks and the grid and keeps the selection if the item is still
 * listed.
 */
#include "features/bag/package_layer.h"

#include "base/found.h"
#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "features/bag/amount_dialogs.h"
#include "features/bag/item_actions.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "rules/badges/bag.h"
#include "rules/effect_texts.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/homestead.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/reward_box.h"

namespace {

constexpr int HOMESTEAD_BAG = 4;  // the building
// The order must match the tab numbers: the tabs are added in this order, and UpdateAllCircle uses
// the tab number as an index here.
constexpr std::array TAB_BUTTONS{"m_PlAll", "m_PlGem", "m_PlTreasure", "m_PlSoul", "m_PlEquip", "m_PlProp"};
constexpr int FEWEST_ROWS = 4, COLUMNS = 4;  // at every window
// The layout has two pairs of text fields for attributes; further lines are not shown.
constexpr int ATTRIBUTE_ROWS = 2;

struct AttributeLine {
    std::string label, value;
};

std::vector<AttributeLine> attributeLines(const BagEntry& entry) {
    std::vector<AttributeLine> lines;
    if (entry.m_iType == ITEM_FASHION) {
        for (const AttrBonus& bonus : get_fashion_info(get_fashion_item(entry.m_iID)->fashion)->percentages) {
            // Bonuses of 0 are left out, so the lines after them move up.
            if (bonus.value != 0) lines.push_back({ProTxtDesc(bonus.type), formatText("+%s%%", bonus.value)});
        }
    }
    for (const auto [type, value] : entry.rolls) {
        // The value is in hundredths of a percent, so 1250 stands for 12.5 percent.
        if (value != 0) lines.push_back({qxdata::Home().getPropName(type) + ":", numberText(value / 100.0) + "%"});
    }
    return lines;
}

std::string amountText(const BagEntry& entry) {
    // The item store does not count furniture.
    const std::int64_t owned = entry.m_iType == ITEM_FURNITURE ? entry.m_iNum : getPropNumber(entry.item());
    if (!IsCanCombine(entry.m_iType, entry.m_iID)) return std::to_string(owned);
    const auto recipe = combine_data(entry.m_iID);
    // A combinable item shows owned and needed, such as 30/50; without a recipe the needed part is
    // 0.
    return formatText("%d/%d", owned, recipe ? recipe->consume_num : 0);
}

// Relies on the order of BagButtonState, where each later state adds something: Dimmed takes taps
// but is not bright, Enabled is bright too, and Glowing adds the effect. Reordering the enum would
// change the buttons.
void setState(Button* button, BagButtonState state) {
    button->setVisible(state != BagButtonState::Hidden);
    button->setEnabled(state >= BagButtonState::Dimmed);
    button->setBright(state >= BagButtonState::Enabled);
    GameEffect::ShowEffect("effect_433", button, state == BagButtonState::Glowing);
}

}  // namespace

// An empty row is one of the padding cells. It takes no touches, and its icon and circle are
// switched off before the early return, so nothing of an earlier entry stays visible.
void PackageListItem::UpdateItem(const Row& entry) {
    setTouchEnabled(entry.has_value());
    at("icon")->setVisible(entry.has_value());
    GameEffect::ShowCircle(this, entry && isPackageCircleByData(entry->item()), Vec2(76, 76));
    if (!entry) return;
    auto* icon = addFitted<HeadIcon>(at("icon"), true);
    icon->setName(formatText("icon_%d_%d", entry->m_iType, entry->m_iID));  // so that a cell can be found by its item
    icon->init_custom2();
    icon->setCardId(entry->m_iType, entry->m_iID);
    icon->setNumber(entry->m_iNum);
    icon->showFurniture();
}

void PackageListItem::setSelected(bool selected) { GameEffect::ShowEffect("effect_283", at("glow"), selected, 0.8); }

PackageLayer::PackageLayer(int order)
    : Screen("ui_main/Package/Package.csb", {.name = "Package_Layer", .order = order, .tag = PACKAGE_LAYER_TAG}) {
    m_Item = at("m_PlItem")->add<PackageItem>();
    addGrid();
    auditAsFixedWidth(*this);  // its grid keeps four columns, and the window its width, however wide the screen
    onAction("m_BtnSale", OnBtnSale);
    onAction("m_BtnGive", OnBtnGive);
    // Use and combine share one action, since OnBtnUse finds out by itself whether the item is
    // combined.
    onAction("m_BtnUse", OnBtnUse);
    onAction("m_BtnComp", OnBtnUse);
    at("close")->setVisible(false);
    // Comes after the panel and the grid are made, because adding the tabs ends by selecting one,
    // and showTab writes into both.
    addTabs();
    UpdateAllCircle();
    sendMessage(GetAvatarInfo{});
}

void PackageLayer::addGrid() {
    m_PackageList = addGridList<PackageListItem>(
        at("m_SbPackageList"), {.cell = {86, 86}, .lanes = COLUMNS, .gap = {14, 15}, .offset = {8, 8}});
    m_PackageList->OnSelectItem([this](int, const std::optional<BagEntry>& entry) {
        // Padding cells hold no entry, so selecting one leaves the panel as it is.
        if (entry) OnItemActivate(*entry);
    });
}

void PackageLayer::addTabs() {
    for (const char* button : TAB_BUTTONS)
        tabs_.AddTable({.tableBtn = buttonAt(button), .onSelected = [this, button] { showTab(button); }});
    tabs_.OnTableBtnClick(BAG_TAB_ALL);
}

// The window names the tab, since the top bar names the bag.
void PackageLayer::showTab(const char* button) {
    textAt("title_plaque.title")->setString(buttonAt(button)->getString());
    // Forgets the selected entry before the list is rebuilt, so that UpdatePackageList starts at
    // the first entry of the new tab and does not look for the old one.
    Clear();
    UpdatePackageList();
    m_PackageList->jumpToItem(0);
}

void PackageLayer::onAction(std::string_view button, void (*action)(const BagEntry&)) {
    onTap(button, [this, action] {
        // The action works on a copy, because m_oData can change while it runs, for instance when
        // the bag is refreshed. Without a selection the tap does nothing.
        if (const auto entry = m_oData) action(*entry);
    });
}

// Turns the window into the homestead's bag, with that one tab, no tab buttons and its own close
// button. Call it once for a window, since the shift of the parts is relative and would add up.
void PackageLayer::setHomeModel() {
    routes::city::setBackVisible(false);
    at("Image_28")->setVisible(false);
    at("mengban")->setVisible(true);
    at("close")->setVisible(true);
    tabs_.OnTableBtnClick(BAG_TAB_HOMESTEAD);
    // Set after the tab is chosen, because showTab has just written the tab's own title.
    if (const auto bag = lookup(homesteadTables().home_main_xml.home.builds, HOMESTEAD_BAG))
        textAt("title_plaque.title")->setString(bag->name);
    for (const char* button : TAB_BUTTONS) at(button)->setVisible(false);
    at("m_BtnGive")->setVisible(false);
    at("m_BtnComp")->setVisible(false);
    for (const auto& part : at("center")->getChildren()) part->setPosition(part->getPosition() + Vec2(70, 20));
    onTap("close", [this] {
        // The back button was hidden when this mode began, so it has to return before the window
        // closes.
        routes::city::setBackVisible(true);
        close();
    });
}

void PackageLayer::UpdatePackageLayer() {
    UpdateAllCircle();
    UpdatePackageList();
    // An open amount dialog was drawn from the old counts, so it goes as well.
    closeScreen<BagAmountDialog>();
}

void PackageLayer::UpdatePackageList() {
    const std::vector<BagEntry> entries = entriesOfTab(tabs_.GetSelectIndex());
    std::vector<std::optional<BagEntry>> cells(entries.begin(), entries.end());
    // Filled up with empty cells to at least 16: 5 entries get 11 empty ones, while 20 entries
    // stay 20.
    cells.resize(std::max(cells.size(), static_cast<std::size_t>(FEWEST_ROWS * COLUMNS)));
    m_PackageList->UpdateList(std::move(cells));
    if (entries.empty()) {
        m_PackageList->UnSelectList();
        return Clear();
    }
    // The selection is found again by type and ID, because positions shift when items are used up.
    // If the item is gone, the first entry is taken; among furniture pieces with the same ID, the
    // first of them.
    const auto kept = std::ranges::find_if(entries, [this](const BagEntry& entry) {
        return m_oData && entry.m_iType == m_oData->m_iType && entry.m_iID == m_oData->m_iID;
    });
    m_PackageList->SelectItem(kept == entries.end() ? 0 : static_cast<int>(kept - entries.begin()), true);
}

void PackageLayer::UpdateAllCircle() {
    // The marked entries are gathered once from the tab for everything and then tested against
    // each other tab, which saves building the list for every tab.
    std::vector<BagEntry> marked = entriesOfTab(BAG_TAB_ALL);
    std::erase_if(marked, [](const BagEntry& entry) { return !isPackageCircleByData(entry.item()); });
    for (int tab = BAG_TAB_GEMS; tab <= BAG_TAB_HOMESTEAD; ++tab) {
        const bool any = std::ranges::any_of(marked, [tab](const BagEntry& entry) { return isInThisTab(tab, entry); });
        GameEffect::ShowCircle(at(TAB_BUTTONS[tab]), any);
    }
}

void PackageLayer::CombieChip(const ItemTriple& made) {
    GameNotice::ShowTextGet(formatText("Nhận%s x%d", GetPropName(made.type, made.id), made.amount));
    UpdatePackageLayer();
}

void PackageLayer::RandomBox(ItemTriples gains) {
    UpdatePackageLayer();
    auto* box = make<RanBoxLayer>(HIGHER_THAN_BACK_LAYER_ORDER);
    box->UpdateRanBoxList(gains);
    box->ShowRanBoxLayer();
}

void PackageLayer::Clear() {
    m_oData.reset();
    clearExtraLines();
    m_Item->ShowItem(false);
    m_TxtItemName->setString("Chưa chọn");
    m_TxtItemNum->setString("0");
    m_TxtItemDesc->setString("Chọn vật phẩm sẽ hiển thị");
    m_TxtSaleGold->setString("0");
    at("price")->setVisible(true);
    // Empty input gives the defaults of BagButtons: sell and use are disabled, give and combine
    // are hidden.
    UpdateItemBtn({});
}

void PackageLayer::OnItemActivate(const BagEntry& entry) {
    m_oData = entry;
    const auto [type, id, amount] = entry.item();
    // Must come before the new texts, as it stops the countdown of the entry shown before and
    // blanks its lines.
    clearExtraLines();
    m_Item->SetItemData(type, id, amount);
    m_Item->ShowItem(true);
    m_TxtItemName->setString(GetPropName(type, id));
    m_TxtItemNum->setString(amountText(entry));
    m_TxtItemDesc->setString(GetPropDesc(type, id));
    const std::optional<int> price = GetPropSell(type, id);
    m_TxtSaleGold->setString(price ? std::to_string(*price) : "");
    // Without a price the whole price line is hidden, so the player does not read it as 0.
    at("price")->setVisible(price.has_value());
    showAttributes(entry);
    UpdateItemBtn(buttonsFor(entry));

    if (type == ITEM_EXCHANGE && isTreasureMap(id)) showTimeLine("Đạt Lv60 được dùng", false);
    if (type == ITEM_GIFT_PACK && IsTimeItem(id)) {
        // Repeats every second under a fixed tag, by which clearExtraLines and showCountdown can
        // stop it. It keeps the pack's ID and so does not depend on m_oData.
        safeTimer(
            this, 1, [this, packId = id] { showCountdown(packId); }, repeatforever_action_tag);
    }
}

void PackageLayer::clearExtraLines() {
    // Otherwise the countdown of a pack that is no longer selected would go on writing into the
    // time line of the next item.
    stopActionByTag(repeatforever_action_tag);
    m_TxtItemTime->setString("");
    showAttributes({});
}

void PackageLayer::showAttributes(const BagEntry& entry) {
    const std::vector<AttributeLine> lines = attributeLines(entry);
    // Rows count from 1, as the widget names do. A row without a line is set to empty text, which
    // also wipes what the previous entry left there; clearExtraLines uses this by passing an empty
    // entry.
    for (int row = 1; row <= ATTRIBUTE_ROWS; ++row) {
        const auto line = atPosition(lines, row);
        textAt(formatText("m_TxtItemAttriDesc%d", row))->setString(line ? line->label : "");
        textAt(formatText("m_TxtItemAttriPro%d", row))->setString(line ? line->value : "");
    }
}

void PackageLayer::showCountdown(int packId) {
    // Worked out from the server's time on each tick, not counted down, so a late tick does not
    // add up to an error. At 0 or below the timer stops itself and the line says that the pack can
    // be taken.
    const std::int64_t remaining = qxdata::Items().getTimeItemNextOpenTime(packId) - getServerTime();
    if (remaining > 0) return showTimeLine(packWaitText(packId, remaining, "Đạt %s được dùng"), false);
    stopActionByTag(repeatforever_action_tag);
    showTimeLine("Có thể nhận quà hiện tại", true);
}

void PackageLayer::showTimeLine(std::string_view text, bool isDue) {
    m_TxtItemTime->setString(text);
    isDue ? GameColor::FormatNotice(m_TxtItemTime, true) : GameColor::FormatWarn(m_TxtItemTime);
}

void PackageLayer::UpdateItemBtn(const BagButtons& buttons) {
    setState(buttonAt("m_BtnSale"), buttons.sell);
    setState(buttonAt("m_BtnGive"), buttons.give);
    setState(buttonAt("m_BtnUse"), buttons.use);
    setState(buttonAt("m_BtnComp"), buttons.combine);
}
