/*
 * Builds the two pickers in which the player changes the avatar icon or the portrait frame. Each
 * picker reads what the player owns as it is constructed, lists owned and locked entries, and
 * gives every cell a tap handler: an owned one leads to choose, a locked one to a notice. choose
 * changes nothing by itself. The answer to its request writes the new id to the player's record,
 * then redraws the portraits and closes the picker if it still exists. That order matters, because
 * the redraw reads the record.
 */
#include "features/profile/avatar_pickers.h"

#include <algorithm>

#include "base/item_type.h"
#include "base/text.h"
#include "engine/action.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/profile.h"
#include "routes/profile.h"
#include "tables/avatars.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "widgets/head_icon.h"
#include "widgets/hold_tip.h"

namespace {

constexpr int ICONS_PER_ROW = 5;
constexpr int FRAMES_PER_ROW = 3;
constexpr double ICON_GAP = 90, FRAME_GAP = 120, ICON_SCALE = 0.6;
constexpr Size FRAME_ROW{380, 130};
constexpr double SECOND_GROUP_DELAY = 0.02;
constexpr const char* HEADER = "ui_main/PlayerInfo/xinxitiao.png";
constexpr const char* SUB_HEADER = "ui_main/PlayerInfo/fujiaxinxi.png";

// A fixed block of a list: a picture with one line on it.
Widget* staticHeader(std::string_view image, Size size, std::string_view textKey, std::string_view style) {
    auto* block = make<Panel>(size);
    block->setBackGroundImage(image);
    Text* line = block->add<Text>(textByKey(textKey), style);
    // Leaves 24 units of the width free, so a 448-wide header gives its text 424.
    line->setMaxWidth(size.width - 24);
    line->setPosition(size.center());
    return block;
}

// Without a lead hero the male lead card stands for it, so the icon list still shows one lead
// picture.
int leadCardId() {
    auto lead = qxdata::Heros().getLeadHero();
    return lead ? lead->getID() : LEAD_MALE_CARD;
}

// Negating active puts owned entries first while ids still rise. An owned 9 gives (-1, 9) and a
// locked 7 gives (0, 7), so 9 comes before 7.
void sortGroup(std::vector<IconEntry>& group) {
    std::ranges::sort(group, [](const IconEntry& a, const IconEntry& b) {
        return std::tuple(-a.active, a.id) < std::tuple(-b.active, b.id);
    });
}

HeadIcon* makeAvatarIcon(int id, const AvatarIcon& record, bool owned, bool inUse) {
    auto* icon = make<HeadIcon>(true);
    icon->init_custom1();
    icon->set_name_label_info(55, -24, 22);
    icon->setScale(ICON_SCALE);
    icon->showHun(false);
    // Monster icons are plain pictures without a name. The others are hero cards whose card id is
    // the record's unlock_value, so that value also decides the name and the quality colour.
    if (record.isMonster()) {
        icon->setHead("images/ChapterIcon/" + record.avatar_icon + ".png");
        icon->set_name("");
    } else {
        icon->setCardId(ITEM_HERO, record.unlock_value, true);
        icon->setCardIconColorByQuality();
        // The two lead cards take their names from the text table; other heroes use their item
        // name.
        icon->set_name(record.unlock_value == LEAD_MALE_CARD     ? textByKey("player_info_text_8")
                       : record.unlock_value == LEAD_FEMALE_CARD ? textByKey("player_info_text_9")
                                                                 : GameItem::getName(ITEM_HERO, record.unlock_value));
    }
    icon->showSelected(inUse);
    icon->setGrey(!owned);
    icon->setName("avatar_" + std::to_string(id));
    return icon;
}

// A change is the player's whether or not its picker is still open; the portraits that show follow it.
template <class Picker>
void redrawAfterChange(const Weak<Picker>& picker) {
    // update_ui sends TopMenuIconChanged itself, so the event is dispatched here just when no
    // profile is open. Either way the top bar hears of the change once.
    if (PlayerInfoLayer* profile = PlayerInfoLayer::find()) {
        profile->update_ui();
    } else {
        helper::EventDispatcher().dispatchEvent<TopMenuIconChanged>();
    }
    // The weak reference is empty when the picker went away before the answer came, and then there
    // is nothing to close.
    if (picker) picker->close();
}

}  // namespace

IconGroups avatarIconGroups(const std::set<int>& owned, int leadCardId) {
    IconGroups groups;
    for (const auto& [id, record] : avatar_icon_data_all()) {
        const IconEntry entry{id, owned.contains(id) ? 1 : 0};
        // Monsters skip the lead check. The lead picture that does not match leadCardId enters
        // neither group, even if its id is in the owned set.
        if (record.isMonster()) {
            groups.monsters.push_back(entry);
        } else if (!isLeadCard(record.unlock_value) || record.unlock_value == leadCardId) {
            groups.champions.push_back(entry);
        }
    }
    sortGroup(groups.monsters);
    sortGroup(groups.champions);
    return groups;
}

PlayerInfoIconItemNode::PlayerInfoIconItemNode() {
    setContentSize({480, 100});
    setTouchEnabled(true);
}

// Fills the row from the slice [istart, iend) of the whole group, so the caller must keep iend
// within the group's size. The ids must be keys of the avatar table, since the record is used
// without a check; those from avatarIconGroups are.
void PlayerInfoIconItemNode::init_icon_data(std::size_t istart, std::size_t iend, int current,
                                            const std::vector<IconEntry>& avatar_tbl, PlayerInfoIconChangeLayer* parent,
                                            std::string_view icon_type, const std::set<int>& active_arr) {
    // Centres five columns in the row: (480 - 90 * 4) / 2 = 60, so the columns lie at 60, 150,
    // 240, 330 and 420. A shorter last row keeps the same columns and fills from the left.
    const double firstX = (getContentSize().width - ICON_GAP * (ICONS_PER_ROW - 1)) / 2;
    for (std::size_t index = istart; index < iend; ++index) {
        const int id = avatar_tbl[index].id;
        const AvatarIcon& record = *avatar_icon_data_for_key(id);
        if (record.isMonster() != (icon_type == "monster")) continue;
        const bool owned = active_arr.contains(id);
        HeadIcon* icon = makeAvatarIcon(id, record, owned, id == current);
        addChild(icon);
        const Size side = icon->getSize();
        // The column is counted from istart, not from the start of the group: entry 7 in a row
        // starting at 5 is column 2, at 240. Half the icon's width is taken off to centre it
        // there.
        icon->setPosition(firstX + ICON_GAP * static_cast<double>(index - istart) - side.width / 2, 28);
        // Ownership is captured as it was when the row was built. The parent is a plain pointer,
        // so the row must not outlive its picker; addRows keeps this by placing rows in the
        // picker's own list.
        icon->setClickFunc([parent, id, owned] {
            if (!owned) return GameNotice::ShowTextNotice(textByKey("player_info_text_7"));
            parent->choose(id);
        });
    }
}

// The list must exist before the items are made, since they are pushed straight into it.
PlayerInfoIconChangeLayer::PlayerInfoIconChangeLayer()
    : Screen(common::res::playerinfo_icon_change_csb, {.order = TIP_MSG_LAYER_ORDER}) {
    closeOnTap("cover");
    init_list_view();
    init_icon_items();
}

void PlayerInfoIconChangeLayer::init_list_view() {
    list_ = at("panel")->add<ListView>(Size{480, 355});
    list_->setName("list");
    list_->setPosition((at("panel")->getContentSize().width - 480) / 2, 0);
    list_->setItemsMargin(10);
}

void PlayerInfoIconChangeLayer::init_icon_items() {
    const auto& ids = qxdata::Base().getAvatarIconIDList();
    // Kept as a member because the champions' rows are built later and need the same set.
    owned_ = std::set<int>(ids.begin(), ids.end());
    const IconGroups groups = avatarIconGroups(owned_, leadCardId());
    list_->pushBackCustomItem(staticHeader(HEADER, {448, 75}, "player_info_text_3", "outlined"));
    list_->pushBackCustomItem(staticHeader(SUB_HEADER, {448, 35}, "player_info_text_10", "small"));
    addRows(groups.monsters, "monster");
    list_->pushBackCustomItem(staticHeader(HEADER, {448, 40}, "player_info_text_4", "outlined"));
    // The champions' rows follow 0.02 seconds after the monsters', which spreads the work of
    // building the icons. The group is copied into the callback because the local groups is gone
    // by the time it runs. The champions' main header is already in the list, so their sub-header
    // and rows land below it.
    runAction(act::sequence(
        {act::delay(SECOND_GROUP_DELAY), act::call([this, champions = groups.champions] {
             list_->pushBackCustomItem(staticHeader(SUB_HEADER, {448, 35}, "player_info_text_6", "small"));
             addRows(champions, "champion");
         })}));
}

void PlayerInfoIconChangeLayer::addRows(const std::vector<IconEntry>& group, std::string_view type) {
    const int current = qxdata::Base().getShownAvatarIcon();
    // Twelve entries give the slices 0 to 5, 5 to 10 and 10 to 12; the minimum cuts the last one
    // short. An empty group adds no row.
    for (std::size_t start = 0; start < group.size(); start += ICONS_PER_ROW) {
        auto* row = list_->addItem<PlayerInfoIconItemNode>();
        row->init_icon_data(start, std::min(start + ICONS_PER_ROW, group.size()), current, group, this, type, owned_);
    }
}

// The picker may be closed before the answer comes, so the handler holds it weakly and takes the
// id by value. The record is changed in either case.
void PlayerInfoIconChangeLayer::choose(int iconId) {
    sendMessage(SetAvatarIcon{iconId},
                [self = weak(this), iconId] {
                    qxdata::Base().setAvatarIcon(iconId);
                    redrawAfterChange(self);
                },
                {.ownAnswer = true});
}

PlayerInfoKuangItemNode::PlayerInfoKuangItemNode() : View(common::res::playerinfo_kuang_item_node) {}

// The id must be a key of the border table, because the record is used without a check. The cell
// keeps the id for its item tip.
void PlayerInfoKuangItemNode::set_kuang_id(int id) {
    id_ = id;
    const AvatarBorder& border = *avatar_border_data_for_key(id);
    imageAt("kuang")->setImage(border.border_img);
    textAt("name")->setString(border.border_desc);
    setName("kuang_" + std::to_string(id));
}

void PlayerInfoKuangItemNode::show_selected_img(bool flag) {
    at("selected")->setVisible(flag);
    at("in_use")->setVisible(flag);
}

// Passes on the id the cell has at this moment, so set_kuang_id must come first; until then the id
// is 0.
void PlayerInfoKuangItemNode::set_callback(std::function<void()> callback) {
    holdForItemTip(this, ITEM_AVATAR_BORDER, id_, std::move(callback));
}

PlayerInfoKuangChangeLayer::PlayerInfoKuangChangeLayer()
    : Screen(common::res::playerinfo_kuang_change_csb, {.order = TIP_MSG_LAYER_ORDER}) {
    closeOnTap("cover");
    init_list_view();
    init_kuang_items();
}

void PlayerInfoKuangChangeLayer::init_list_view() {
    list_ = at("panel")->add<ListView>(at("panel")->getContentSize());
    list_->setName("list");
}

void PlayerInfoKuangChangeLayer::init_kuang_items() {
    // Splitting in one pass keeps the table's order inside both parts.
    std::vector<int> owned, locked;
    for (const auto& [id, border] : avatar_border_data_all()) {
        (qxdata::Base().getAvatarBorderExist(id) ? owned : locked).push_back(id);
    }
    list_->pushBackCustomItem(staticHeader(HEADER, {448, 75}, "player_info_text_1", "outlined"));
    addCells(owned, true);
    list_->pushBackCustomItem(staticHeader(HEADER, {448, 75}, "player_info_text_2", "outlined"));
    addCells(locked, false);
}

void PlayerInfoKuangChangeLayer::addCells(const std::vector<int>& frames, bool owned) {
    // Same centring as for the icons, with three columns: (380 - 120 * 2) / 2 = 70, so the cells'
    // centres lie at 70, 190 and 310.
    const double firstX = (FRAME_ROW.width - FRAME_GAP * (FRAMES_PER_ROW - 1)) / 2;
    Panel* row = nullptr;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        // Index 0 starts a row too, so row is set before its first use. Seven frames make rows of
        // three, three and one; without frames just the header remains.
        if (index % FRAMES_PER_ROW == 0) row = list_->addItem<Panel>(FRAME_ROW);
        auto* cell = row->add<PlayerInfoKuangItemNode>();
        const int id = frames[index];
        cell->set_kuang_id(id);
        cell->setAnchorPoint(0.5, 0.5);
        cell->setPosition(firstX + FRAME_GAP * static_cast<double>(index % FRAMES_PER_ROW), FRAME_ROW.height / 2);
        cell->show_lock(!owned);
        // The mark needs ownership as well as a matching id, so a locked frame is never shown as
        // in use.
        cell->show_selected_img(owned && id == qxdata::Base().getAvatarBorder());
        cell->set_callback([this, id, owned] {
            if (!owned) return GameNotice::ShowTextNotice(textByKey("player_info_text_5"));
            choose(id);
        });
    }
}

// Works like the icon picker's choose: the record changes when the answer arrives, whether or not
// this picker is still open.
void PlayerInfoKuangChangeLayer::choose(int borderId) {
    sendMessage(SetAvatarBorder{borderId},
                [self = weak(this), borderId] {
                    qxdata::Base().setAvatarBorder(borderId);
                    redrawAfterChange(self);
                },
                {.ownAnswer = true});
}
