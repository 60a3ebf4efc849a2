/*
 * Switches between two panels by mode_, and initView brings the panels, the tab lights and the
 * data request in line with it. Each list is loaded in two steps: a request goes out from
 * updateList or updateRedBagRainList, and the matching callback method fills the panel. The
 * envelopes come in as an argument, while the rains are read from the player's base data, which
 * also feeds the badge on the rain tab.
 */
#include "features/lottery/red_bag_list_layer.h"

#include <algorithm>
#include <ranges>

#include "features/lottery/red_bag_rain_slot.h"
#include "net/send_message.h"
#include "player/base.h"
#include "tables/small_features.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr std::size_t RAIN_SLOTS = 3;
// The badge looks at this many rains from the front of the list, independently of how many slots
// are drawn.
constexpr std::size_t RAINS_THAT_BADGE = 4;
// The slots stand at x = 9, 275 and 541.
constexpr double SLOT_LEFT = 9, SLOT_STEP = 266, SLOT_BOTTOM = 4;

std::string channelWord(ChatChannel channel) {
    if (channel == ChatChannel::World) return textByKey("redbag_text9");
    if (channel == ChatChannel::Guild) return textByKey("redbag_text10");
    // For other channels the empty word tells updateListCallback to leave the cell's text as the
    // layout has it.
    return {};
}

// The rain tab's own badge, named "red".
void showTabBadge(Button* tab, bool on) {
    // Removing the old dot first keeps repeated calls from piling up dots.
    safeRemoveRedPoint(tab, "red");
    if (!on) return;
    Node* dot = createRedPoint();
    dot->setName("red");
    dot->setPosition({tab->getContentSize().width - 10, tab->getContentSize().height - 10});
    tab->addChild(dot);
}

}  // namespace

RedBagListLayer::RedBagListLayer(int mode)
    : Screen(common::res::redbag_list_layer, {.name = "redbag_list_layer"}), mode_(mode) {
    closeOnTap("btn_close");
    onTap("tab_redbag", [this] { redBagCallBack(); });
    onTap("tab_rain", [this] { redBagRainCallBack(); });
    onTap("btn_help", [this] { CardInfoTip::showText(textByKey("redbagRain_rule"), *at("btn_help")); });
    initView();
    updateRedBagRain_red();
}

RedBagListLayer* RedBagListLayer::find() { return getDialog<RedBagListLayer>("redbag_list_layer"); }

void RedBagListLayer::initView() {
    at("panel_redbag")->setVisible(mode_ == ENVELOPES);
    at("panel_rain")->setVisible(mode_ == RAINS);
    bagTab_->setLight(mode_ == ENVELOPES);
    rainTab_->setLight(mode_ == RAINS);
    if (mode_ == ENVELOPES) updateList();
    if (mode_ == RAINS) updateRedBagRainList();
}

void RedBagListLayer::redBagCallBack() {
    mode_ = ENVELOPES;
    initView();
}

void RedBagListLayer::redBagRainCallBack() {
    // Opening the tab clears its badge; it stays off until updateRedBagRain_red runs again.
    showTabBadge(rainTab_.get(), false);
    mode_ = RAINS;
    initView();
}

void RedBagListLayer::updateList() {
    // Emptied before the request, so that old envelopes can't be tapped while the new list is on
    // its way.
    at<ListView>("panel_redbag.bag_list")->removeAllItems();
    sendMessage(GetRedBagList{});
}

void RedBagListLayer::updateListCallback(const std::vector<RedBagBrief>& bags) {
    at<ListView>("panel_redbag.bag_list")->setItems(bags, [this](Widget& cell, const RedBagBrief& bag) {
        // A kind that isn't in the table keeps the layout's picture.
        if (const auto kind = lookup(getAwardRedBagInfo(), bag.kind))
            cell.imageAt("picture")->setImage("images/item/" + kind->image + ".png");
        if (const std::string word = channelWord(bag.channel); !word.empty()) cell.textAt("channel")->setString(word);
        cell.textAt("sender")->setString(bag.senderName);
        cell.setName("redbag_" + std::to_string(bag.id));
        // The id is captured by value because the tap comes after bags has gone out of scope.
        cell.setCallback([this, id = bag.id] { showRedBag(id); }, feedback::click);
    });
}

void RedBagListLayer::showRedBag(std::int64_t id) { sendMessage(CheckRedBagValid{id}); }

void RedBagListLayer::updateRedBagRainList() { sendMessage(GetRedBagRainList{}); }

void RedBagListLayer::updateRedBagRainListCallBack() {
    Widget* slots = at("panel_rain.slots");
    slots->removeAllChildren();
    const auto& rains = qxdata::Base().getRedBagRainList();
    // There are always three slots: with one rain in the list, the second and third keep the look
    // of a slot without a rain.
    for (std::size_t i = 0; i < RAIN_SLOTS; ++i) {
        auto* slot = slots->add<RainSlotView>(static_cast<int>(i + 1));
        slot->setPosition({SLOT_LEFT + static_cast<double>(i) * SLOT_STEP, SLOT_BOTTOM});
        if (i < rains.size()) slot->showRain(rains[i]);
    }
}

void RedBagListLayer::updateRedBagRain_red() {
    // A shorter list simply gives fewer rains, and an empty one gives no badge.
    const auto firstFour = qxdata::Base().getRedBagRainList() | std::views::take(RAINS_THAT_BADGE);
    showTabBadge(rainTab_.get(), std::ranges::any_of(firstFour, [](const RedBagRainEntry& rain) {
                     // State 2 means the rain was already received, so it no longer calls for
                     // attention although it is still running.
                     return isRainRunning(rain) && rain.state != 2;
                 }));
}
