/*
 * Shows rewards in two popups: a box with a preview mode and a received mode, and a plain box with
 * one row for each award. For the first, UpdateGiftBox or UpdateRanBox chooses the visible parts
 * and fills the list before ShowBoxLayer puts it on the scene; the preview also stores the request
 * that the claim button sends later. The openers at the end fill the popups from the player's bag
 * or the game tables and return them, so that their stage closes with them.
 */
#include "features/retired/reward_popups.h"

#include <algorithm>

#include "base/item_type.h"
#include "engine/node_timers.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/items.h"
#include "protocol/bag.h"
#include "protocol/message_binding.h"
#include "tables/items.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/game_color.h"
#include "ui/game_sound.h"
#include "ui/layers.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double CELL_SCALE = 0.88, POP_START = 0.1, POP_STEP = 0.06, POP_SECONDS = 0.02;
constexpr double BOX_WIDTH = 400, BOX_MARGIN = 24, ICON_SCALE = 0.6, ROW_X = 385, NAME_GAP = 10, NAME_HEIGHT = 66;

// The first pack held, a level pack when there is one; 0 when the bag holds none.
// A level pack of the bag, else any pack of it; with an empty bag, as before a login, the table's first level pack.
int heldPack() {
    const ItemTriples held = qxdata::Items().getItems(ITEM_GIFT_PACK);
    const auto pack = std::ranges::find_if(held, [](const ItemTriple& item) { return isGiftLevel(item.id); });
    if (pack != held.end()) return pack->id;
    // Reached only when no pack held is a level pack, so the order of the bag decides between the
    // others.
    if (!held.empty()) return held.front().id;
    const auto& table = itemTables().gift_package_xml.items;
    const auto first = std::ranges::find_if(table, [](const auto& row) { return isGiftLevel(row.first); });
    // 0 stands for "no pack", which itemsOfPack turns into an empty list.
    return first != table.end() ? first->first : 0;
}

ItemTriples itemsOfPack(int packId) { return packId == 0 ? ItemTriples{} : get_gift_item_list(packId); }

}  // namespace

GiftBoxLayer::GiftBoxLayer() : ZEKDialogBase("ui_main/RandomBox/RandomBoxLayer.csb", {.order = NOTICE_LAYER_ORDER}) {
    // The background closes the box too. In preview mode, where m_BtnSure is hidden, it is the way
    // out without claiming. The handlers play the button sound themselves, hence feedback::none.
    for (const char* name : {"m_PlBg", "m_PlContent.m_BtnSure"}) {
        onTap(
            name,
            [this] {
                GameSound::PlayButtonDefault();
                Remove();
            },
            feedback::none);
    }
    onTap(
        "m_PlContent.m_BtnGet",
        [this] {
            GameSound::PlayButtonDefault();
            claim();
        },
        feedback::none);
}

// The two groups are opposites, so each call sets both and a box can change its mode. A part that
// belongs to only one mode has to be named in one of these lists.
void GiftBoxLayer::showMode(bool isPreview) {
    for (const char* name : {"m_BtnSure", "m_ImgGetBg"}) m_PlContent->at(name)->setVisible(!isPreview);
    for (const char* name : {"m_BtnGet", "m_TxtCondition", "m_ImgPreview", "m_TxtBg"}) {
        m_PlContent->at(name)->setVisible(isPreview);
    }
}

// The encoded body and its command are stored as a pair, since claim sends them together and
// unchanged. They are set only here, as the received mode hides the claim button.
void GiftBoxLayer::UpdateGiftBox(const ItemTriples& items, Value request, Command command) {
    request_ = std::move(request);
    command_ = command;
    showMode(true);
    UpdateBoxList(items);
}

void GiftBoxLayer::UpdateRanBox(const ItemTriples& items) {
    showMode(false);
    UpdateBoxList(items);
}

// One line, each item once with its amounts summed.
void GiftBoxLayer::UpdateBoxList(const ItemTriples& items) {
    m_SbRanBoxList->setItems(RemoveItemRepeat(items), [](Widget& cell, const ItemTriple& item) {
        cell.setScale(CELL_SCALE);
        showItemIcon(cell.at("spot"), item);
        cell.textAt("name")->setString(GameItem::getName(item.type, item.id));
    });
}

// Fills in the label but does not make it visible; showMode does that for the preview. Reaching
// the level exactly is enough: for level 30, a player at 30 gets the notice colours and one at 29
// the warning.
void GiftBoxLayer::showLevelCondition(int level) {
    auto* condition = m_PlContent->textAt("m_TxtCondition");
    condition->setString(std::to_string(level));
    condition->setPositionX(m_PlContent->at("level_gap")->getPositionX());
    const bool isReached = qxdata::Base().getLevel() >= level;
    isReached ? GameColor::FormatNotice(condition, true) : GameColor::FormatWarn(condition);
}

void GiftBoxLayer::claim() { sendArray(command_, request_, nullptr, {}); }

// The content grows from a tenth, 0.12 a tick, to its full size.
void GiftBoxLayer::ShowBoxLayer(Node* scene, bool animated) {
    // Ends a growth still running from an earlier call, which would otherwise go on changing the
    // scale set below.
    m_PlContent->stopAllActions();
    m_PlContent->setScale(animated ? POP_START : 1);
    if (animated) {
        safeTimer(m_PlContent.get(), POP_SECONDS, [this] {
            // The step is added once for the test and once more when the scale is set: from 0.1
            // the test sees 0.16 and the content gets 0.22. Once the tested value reaches 1, the
            // scale is set to exactly 1 and the timer is stopped.
            const double scale = m_PlContent->getScale() + POP_STEP;
            m_PlContent->setScale(scale >= 1 ? 1 : scale + POP_STEP);
            if (scale >= 1) m_PlContent->stopAllActions();
        });
    }
    show(scene);
}

ThreeStarBoxLayer::ThreeStarBoxLayer(std::vector<AwardRow> awards, std::string title, std::function<void()> callback)
    : Screen("ui_main/Retired/ThreeStarBox", {.order = TIP_MSG_LAYER_ORDER}) {
    const int count = static_cast<int>(awards.size());
    const double height = rowsHeight(count), top = topOf(count);
    bg->setContentSize({BOX_WIDTH, height + 120});
    // Set before the rows are added, because addAward works out the right edge of its text from
    // this x.
    bg->setPosition(480, 320);
    content->setString(title);
    content->setPosition(480, top - 35);
    bBack->setPosition(480, top - 85 - height);
    // Rows are 85 apart, the first one 105 below the top: with a top of 400 they stand at 295, 210
    // and 125.
    for (int k = 0; k < count; ++k) addAward(awards[k], top - 105 - 85.0 * k);
    // The callback may be empty. It runs before close, while the popup is still open.
    bBack->setCallback([this, callback = std::move(callback)] {
        if (callback) callback();
        close();
    });
}

void ThreeStarBoxLayer::addAward(const AwardRow& award, double y) {
    auto* icon = panel_center->add<HeadIcon>();
    icon->setCardId(award.type, award.id);
    icon->showLevel(false);
    icon->showStar(false);
    icon->showNumber(false);
    icon->setScale(ICON_SCALE);
    icon->setAnchorPoint({0, 0.5});
    icon->setPosition(ROW_X, y);
    auto* name = panel_center->add<Text>(fmt::format("{}x{}", GameItem::getName(award.type, award.id), award.number));
    name->setFontSize(24);
    name->setAnchorPoint({0, 0.5});
    // getContentSize does not include the scale, so the width is multiplied by it. For an icon 100
    // wide, the name starts at 385 + 60 + 10 = 455.
    name->setPosition(icon->getPositionX() + icon->getContentSize().width * ICON_SCALE + NAME_GAP, y);
    // A long name wraps, and shrinks to its row, to stay inside the box.
    const double boxRight = bg->getPositionX() + BOX_WIDTH / 2 - BOX_MARGIN;
    name->setTextHorizontalAlignment(TextAlign::Left);
    name->setTextVerticalAlignment(VerticalAlign::Center);
    // The box centred at 480 leaves text room up to 480 + 200 - 24 = 656, so a name that starts at
    // 455 gets a width of 201.
    name->setTextAreaSize({boxRight - name->getPositionX(), NAME_HEIGHT});
}

// A level gift pack of the bag, previewed with its level; its claim opens one.
Node* openGiftBox(RetiredStage& stage) {
    // Looked up once, so the items shown, the request and the level condition all concern the same
    // pack.
    const int packId = heldPack();
    auto* box = make<GiftBoxLayer>();
    box->UpdateGiftBox(itemsOfPack(packId), encodeBody(OpenGiftPackage{packId}), OPEN_GIFT_PACKAGE);
    // A pack without a level keeps the condition text that the layout gives it.
    if (const auto desc = get_gift_item(packId); desc && isGiftLevel(packId)) box->showLevelCondition(desc->level);
    box->ShowBoxLayer(&stage, true);
    return box;
}

// The same box showing what was received.
Node* openGiftBoxResult(RetiredStage& stage) {
    auto* box = make<GiftBoxLayer>();
    box->UpdateRanBox(itemsOfPack(heldPack()));
    box->ShowBoxLayer(&stage, false);
    return box;
}

// The awards of the first chapter's last star box.
Node* openThreeStarBox(RetiredStage& stage) {
    std::vector<AwardRow> awards;
    const auto chapters = tables::_chapter2(STAGE_MODE_NORMAL);
    // Each step is tested before begin() or back() is used, which need a container that is not
    // empty. If one fails, the popup opens without rows.
    if (chapters && !chapters->empty() && !chapters->begin()->second.starBoxes.empty()) {
        for (const ItemTriple& item : chapters->begin()->second.starBoxes.back().items) {
            awards.push_back({item.type, item.id, item.amount});
        }
    }
    auto* box = make<ThreeStarBoxLayer>(awards, "Thưởng ba sao");
    box->show(&stage);
    return box;
}
