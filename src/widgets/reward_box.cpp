/*
 * Fills and opens the popup that either lists gained items or previews a gift pack. For gains,
 * showRewardBox fills the list, opens the box with a growing animation and then marks doubled
 * rewards. For a pack, UpdateGiftBoxList stores the id, switches the buttons and checks the level
 * or time condition that enables the claim button. Filling a box runs showMode, which hides both
 * text lines, so whatever shows them has to run after it.
 */
#include "widgets/reward_box.h"

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "player/items/item_kinds.h"
#include "protocol/bag.h"
#include "routes/lottery.h"
#include "tables/heroes.h"
#include "tables/items.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double GROW_STEP = 0.06;
constexpr double FIRST_CELL_X = 5;  // before the first of the row's 110-wide cells

int gradeOf(const ItemTriple& item) {
    if (isHeroItemType(item.type)) {
        // Lead souls are graded by LEAD_MALE_CARD instead of their own id; a missing record counts
        // as grade 0.
        const auto card = card_xml_data(item.type == ITEM_LEAD_SOUL ? LEAD_MALE_CARD : item.id);
        return card ? card->quality : 0;
    }
    const auto record = GameItem::getData(item.type, item.id);
    return record ? record->color : 0;
}

}  // namespace

RanBoxLayer::RanBoxLayer(int order) : ZEKDialogBase("ui_main/RandomBox/RandomBoxLayer.csb", {.order = order}) {
    closeOnTap("m_PlBg", feedback::soundOnly);
    onTap("m_PlContent.m_BtnSure", [this] { confirm(); });
    onTap("m_PlContent.m_BtnGet", [this] { openPack(); });
    m_SbRanBoxList->setPadding(FIRST_CELL_X, 0);
}

void RanBoxLayer::UpdateRanBoxList(ItemTriples& rewards) {
    showMode(false);
    // Erases from the caller's own list, so the caller no longer finds these packs in it
    // afterwards.
    std::erase_if(rewards, [](const ItemTriple& item) { return isGiftGem(item.id); });
    ItemTriples cells = RemoveItemRepeat(rewards);
    // Highest grade first; the stable sort keeps items of one grade in the order they had.
    std::ranges::stable_sort(cells, std::greater(), gradeOf);
    showItems(cells);
}

void RanBoxLayer::UpdateGiftBoxList(int packId) {
    packId_ = packId;
    showMode(true);
    GiftBoxCondition();
    showItems(RemoveItemRepeat(get_gift_item_list(packId)));
}

void RanBoxLayer::ShowRanBoxLayer() {
    ShowGiftBoxLayer();
    // Has to follow ShowGiftBoxLayer, which sets the scale to 1.
    m_PlContent->setScale(0.1);
    safeTimer(m_PlContent.get(), 0.02, [this] {
        // Each tick adds the step twice, once for the test and once when setting: 0.1 becomes
        // 0.22, then 0.34. At the end the scale is set to exactly 1 and stopAllActions ends the
        // timer.
        const double scale = m_PlContent->getScale() + GROW_STEP;
        m_PlContent->setScale(scale >= 1 ? 1 : scale + GROW_STEP);
        if (scale >= 1) m_PlContent->stopAllActions();
    });
}

void RanBoxLayer::ShowGiftBoxLayer() {
    // On the running scene: a reward answered during a battle shows over the battle instead of taking its place.
    show();
    Show();
    m_PlContent->setScale(1);
}

void RanBoxLayer::ShowRewardDouble() {
    m_TxtBg->setVisible(true);
    m_TxtBg->setString("Lần này x2 thưởng");
}

void RanBoxLayer::setMingYun(std::string_view fate) {
    m_ImgGetBg->setImage("ui_main/QiYu/mingyunawardbg.png");
    // The shift starts from the present position, so a second call would lower the list by another
    // 27.
    m_SbRanBoxList->setPositionY(m_SbRanBoxList->getPositionY() - 27);
    m_PlContent->textAt("fate")->setString(fate);
}

void RanBoxLayer::showMode(bool isPreview) {
    for (const char* name : {"m_BtnSure", "m_ImgGetBg"}) m_PlContent->at(name)->setVisible(!isPreview);
    for (const char* name : {"m_BtnGet", "m_ImgPreview"}) m_PlContent->at(name)->setVisible(isPreview);
    m_TxtBg->setVisible(false);
    m_TxtCondition->setVisible(false);
}

void RanBoxLayer::showItems(const ItemTriples& items) {
    m_SbRanBoxList->setItems(items, [](Widget& cell, const ItemTriple& item) {
        showItemIcon(cell.at("spot"), item);
        cell.textAt("name")->setString(GameItem::getName(item.type, item.id));
    });
}

void RanBoxLayer::GiftBoxCondition() {
    if (isGiftLevel(packId_)) return showLevelCondition(get_gift_item(packId_)->level);
    // A pack with neither a level nor a time condition leaves here, with the condition text still
    // hidden.
    if (!IsTimeItem(packId_)) return;
    if (IsItemExpire(packId_)) return showCondition(true, "Có thể nhận quà thời gian");
    // Called once directly, as the timer's first tick comes a second later.
    showCountdown();
    safeTimer(
        this, 1, [this] { showCountdown(); }, repeatforever_action_tag);
}

void RanBoxLayer::showLevelCondition(int level) {
    const bool isReached = level <= qxdata::Base().getLevel();
    showCondition(isReached, std::to_string(level));
    m_TxtBg->setVisible(true);
    if (isReached) m_TxtBg->setString("Đạt        Lv được nhận");
    // The run of blanks in the sentence is room for the level number, which moves to level_gap's
    // place.
    m_TxtCondition->setPositionX(m_PlContent->at("level_gap")->getPositionX());
}

void RanBoxLayer::showCountdown() {
    const std::int64_t remaining = qxdata::Items().getTimeItemNextOpenTime(packId_) - getServerTime();
    if (remaining > 0) return showCondition(false, packWaitText(packId_, remaining, "%s sau nhận"));
    // Once the time is reached the countdown ends its own timer, and the button stays enabled.
    stopActionByTag(repeatforever_action_tag);
    showCondition(true, "Có thể nhận quà hiện tại");
}

void RanBoxLayer::showCondition(bool isMet, std::string_view text) {
    m_BtnGet->setEnabled(isMet);
    m_TxtCondition->setVisible(true);
    m_TxtCondition->setString(text);
    isMet ? GameColor::FormatNotice(m_TxtCondition, true) : GameColor::FormatWarn(m_TxtCondition);
}

void RanBoxLayer::confirm() {
    Remove();
    if (helper::UIManager::getLayer("LuckDraw_Layer")) routes::lottery::unselectLuckDrawPrize();
}

void RanBoxLayer::openPack() {
    Remove();
    // A time pack that is not due yet gets a notice, and no request is sent.
    if (IsTimeItem(packId_) && !IsItemExpire(packId_)) return GameNotice::ShowTextWarn("Chưa đến giờ nhận!");
    sendMessage(OpenGiftPackage{packId_});
}

void showRewardBox(ItemTriples& rewards, std::string_view mark) {
    if (rewards.empty()) return;
    auto* box = make<RanBoxLayer>();
    box->UpdateRanBoxList(rewards);
    box->ShowRanBoxLayer();
    if (mark == "rewardDouble") box->ShowRewardDouble();
}

void showRewardBox(const ItemTriples& rewards, std::string_view mark) {
    // Works on a copy, so the caller's list keeps the gift packs that UpdateRanBoxList erases.
    ItemTriples shown = rewards;
    showRewardBox(shown, mark);
}
