/*
 * Runs the panel that counts visits made and received at the homestead, pays out the award for
 * received visits, and switches between automatic and manual placing of the home team. The
 * constructor and the claim reply both feed a visit record to updateData, which sets the bars, the
 * claim button and the countdown together. When the countdown ends it calls updateData again with
 * the stored record, so the button can open without a new request. The placement choice lives in
 * the device store, where HomeMainLayer::setHomeTeam reads it too.
 */
#include <ranges>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "engine/widgets/bars.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/teams.h"
#include "protocol/login_follow_ups.h"
#include "protocol/teams.h"
#include "routes/city.h"
#include "tables/homestead.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

// Handed both to ShowUnseenHelp and to MarkHelpSeen, so the two calls refer to the same mark.
constexpr const char* SEEN_MARK = "VisitWelfareLayer";
constexpr int ICONS_A_ROW = 3;
constexpr const char* FRAGMENT_PICTURE = "images/item/jinrifuxing.png";

}  // namespace

VisitWelfareLayer::VisitWelfareLayer()
    : Screen(common::res::VisitWelfare_layer, {.name = "VisitWelfareLayer", .order = TOP_MENU_LAYER_ORDER}) {
    // Undone in close(), either directly or by going back to the home screen.
    routes::city::setBackVisible(false);
    textAt("left.barprogress")->setString("");
    onTap(
        "center.close", [this] { close(); }, feedback::effectOnly);
    onTap(
        "right.check", [this] { toggleAutomatic(); }, feedback::effectOnly);
    onTap(
        "right.putBtn", [this] { placeByHand(); }, feedback::effectOnly);
    onTap(
        "right.getAwardBtn", [this] { claim(); }, feedback::effectOnly);
    onTap(
        "left.rule", [this] { showRule("left.rule", "homevisit_text1"); }, feedback::effectOnly);
    onTap(
        "right.rule", [this] { showRule("right.rule", "homevisit_text2"); }, feedback::effectOnly);
    // Without a stored record the panel starts from a default one.
    updateData(qxdata::Home().getVisitData() ? *qxdata::Home().getVisitData() : HomeVisits{});
    drawAwards();
    // Only a stored "0" means manual, so a device that has never chosen shows the tick.
    // setHomeTeam likewise treats the unset value as automatic.
    at("right.check.checkbg")->setVisible(deviceStore().getString(PLACEMENT_KEY, PLACEMENT_UNSET) != "0");
    GameEffect::ShowUnseenHelp(at("left.rule"), SEEN_MARK);
    GameEffect::ShowUnseenHelp(at("right.rule"), SEEN_MARK);
}

void VisitWelfareLayer::updateData(const HomeVisits& visits) {
    const HomeVisitSettings& settings = getVisitCount();
    const int today = visits.m_iVIsitCount, visited = visits.m_iVIsitedCount;
    textAt("left.barprogress")->setString(std::to_string(today) + "/" + std::to_string(settings.visit_count));
    // The bar stops at 100 although the text beside it shows the real count: 7 visits of 5 read
    // "7/5" on a full bar. The max with 1 guards the division against a setting of 0.
    at<LoadingBar>("left.visitcountbar")
        ->setPercent(today > settings.visit_count ? 100 : 100.0 * today / std::max(settings.visit_count, 1));
    textAt("right.barprogress")->setString(std::to_string(visited) + "/" + std::to_string(settings.visited_count));
    at<LoadingBar>("right.visitcountbar")
        ->setPercent(100.0 * std::min(visited, settings.visited_count) / std::max(settings.visited_count, 1));
    const std::int64_t now = getServerTime();
    const std::int64_t last = visits.m_iVIsitedAwardTime;
    // Needs enough visits received and the waiting time passed since the last award; a last time
    // of 0 skips the wait.
    const bool claimable = visited >= settings.visited_count && (last == 0 || now - last >= settings.award_time);
    Widget* button = at("right.getAwardBtn");
    helper::GrayManager::setGray(button, !claimable);
    button->setTouchEnabled(claimable);
    GameEffect::ShowEffect("effect_433", button, claimable);
    // Seconds until the wait is over. With a wait of 3600, a last award at 10000 and now at 12000,
    // 1600 are left; at 13600 it reaches 0, the same moment at which the time condition above
    // becomes true.
    countDown(settings.award_time + last - now);
}

// The last tick shows the stored record again on the next frame, for that starts the timer anew.
void VisitWelfareLayer::countDown(std::int64_t remaining) {
    Node* label = at("right.time");
    if (remaining <= 0) {
        // Stops a countdown left running by an earlier call, which would otherwise write over the
        // zero time.
        label->stopActionByTag(0);
        textAt("right.time")->setString("00:00:00");
        return;
    }
    // Held through a shared pointer so that the count carries over from one tick to the next,
    // since the lambda's own captures are constant.
    auto left = std::make_shared<std::int64_t>(remaining);
    safeTimer(label, 1, [this, left, label] {
        --*left;
        if (*left > 0) {
            const std::int64_t r = *left;
            // Splits the seconds into hours, minutes and seconds: 1600 gives 0, 26 and 40.
            return textAt("right.time")->setKey("homeexplore_text5", r % 86400 / 3600, r % 3600 / 60, r % 60);
        }
        textAt("right.time")->setString("00:00:00");
        label->stopActionByTag(0);
        excuteFunction(label, 0, [this] {
            if (const auto visits = qxdata::Home().getVisitData()) updateData(*visits);
        });
    });
}

void VisitWelfareLayer::claim() {
    // The layer may be closed before the reply comes, so only its own widgets depend on self; the
    // reward box and the request for fresh home data go ahead either way.
    sendMessage(HomeVisitedGetAward{}, [self = weak(this)](const HomeVisitedGetAward::Reply& reply) {
        if (self) {
            self->updateData(reply.visits);
            GameEffect::RemoveEffect("effect_433", self->at("right.getAwardBtn"));
        }
        showRewardBox(reply.awards);
        sendMessage(GetHomeInfo{});
    });
}

// Switching off takes effect at once, while switching on asks first, because it also sends a new
// team to the server.
void VisitWelfareLayer::toggleAutomatic() {
    Node* tick = at("right.check.checkbg");
    if (tick->isVisible()) {
        deviceStore().setInteger(PLACEMENT_KEY, 0);
        tick->setVisible(false);
        return;
    }
    GameNotice::ShowDialogSure("Chọn đặt tướng tự động?", ifOpen([this] {
                                   deviceStore().setInteger(PLACEMENT_KEY, 1);
                                   at("right.check.checkbg")->setVisible(true);
                                   sendAutomaticTeam();
                               }));
}

void VisitWelfareLayer::sendAutomaticTeam() {
    const LineUp team = bestHomeTeam();
    // The local home team changes only when the reply arrives, and takes the team that was sent,
    // not one worked out anew.
    sendMessage(SetHomeTeamMember{team},
                [](const auto&, const SetHomeTeamMember& sent) { qxdata::Teams().setHomeTeam(sent.team); });
}

void VisitWelfareLayer::placeByHand() {
    // Shared by both paths below: run directly if placement is already manual, or after
    // confirmation if the tick is showing. Opening the selection switches to manual even before a
    // team is chosen there.
    const auto open = ifOpen([this] {
        openScreen<HomeSelectLayer>();
        setVisible(false);
        deviceStore().setInteger(PLACEMENT_KEY, 0);
        at("right.check.checkbg")->setVisible(false);
    });
    if (at("right.check.checkbg")->isVisible()) return GameNotice::ShowDialogSure("Chọn đặt tướng thủ công?", open);
    open();
}

void VisitWelfareLayer::drawAwards() {
    Node* left = at("left.awardContainer");
    left->removeAllChildren();
    // Rounds up for the table's awards plus the one fragment icon drawn first. With 5 awards, (5 +
    // 3) / 3 = 2 rows hold the 6 icons; with 6 awards, 3 rows hold 7.
    const int rows = (static_cast<int>(getVisitInfo().size()) + ICONS_A_ROW) / ICONS_A_ROW;
    const double width = left->getContentSize().width / ICONS_A_ROW;
    const double height = left->getContentSize().height / std::max(rows, 1);
    const double side = std::min(width, height) * 0.85;
    const auto spotAt = [&](Node* parent, int index, double top) {
        auto* spot = parent->add<Node>();
        spot->setContentSize({side, side});
        spot->setAnchorPoint(0.5, 0.5);
        // Centres the icon in its cell, with rows going down from the top. Index 4 is column 1,
        // row 1, so it sits at 1.5 widths across and 1.5 heights below the top.
        spot->setPosition(width * (index % ICONS_A_ROW + 0.5), top - height * (index / ICONS_A_ROW + 0.5));
        return spot;
    };
    const double top = left->getContentSize().height;
    showFakeItemIcon(spotAt(left, 0, top), {.name = "Mảnh Tướng",
                                            .picture = FRAGMENT_PICTURE,
                                            .description = "Thăm Tướng của bạn bè, có xác suất nhận mảnh Tướng này"});
    // Starts at 1 because the fragment icon has taken cell 0.
    for (int index = 1; const HomeVisitAward& award : getVisitInfo())
        showItemIcon(spotAt(left, index++, top), {award.award.type, award.award.id, 0});
    ItemTriples visited;
    for (const ItemTriple& item : getVisitedInfo() | std::views::take(3)) visited.push_back({item.type, item.id, 0});
    showItemRow(at("right.awardContainer"), visited, {.align = TextAlign::Center});
}

void VisitWelfareLayer::showRule(std::string_view button, const char* key) {
    CardInfoTip::showText(textByKey(key), *at(button));
    GameEffect::MarkHelpSeen(at(button), SEEN_MARK);
}

void VisitWelfareLayer::close() {
    setVisible(false);
    // Nothing after this line touches the layer's members, so it doesn't matter whether the
    // removal destroys it.
    removeFromParent();
    // Opened without the hub, as from a log's link, it gives the back button back too.
    auto* hub = HomeMainLayer::find();
    if (hub && hub->getHome() == 0) {
        helper::UIManager::cleanToHome();
    } else {
        routes::city::setBackVisible(true);
    }
    sound::playEffect("sound_ui_return");
}
