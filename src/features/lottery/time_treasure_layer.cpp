/*
 * Draws the treasure dig and sends its requests: tiers of online time beside a board of 16
 * squares. A tap changes no stored data; startDig(), randomDig() and getReward() send a message,
 * and the reply handlers store the result and then call updateDigStatus(), updateDigSuccess() or
 * updateItem(). Those methods read the store in qxdata::Base(), so it has to be written before
 * they run. undug_ keeps the squares still covered, for the random dig.
 */
#include "features/lottery/time_treasure_layer.h"

#include <algorithm>

#include "base/random.h"
#include "base/server_time.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/day_change.h"
#include "player/game_item.h"
#include "protocol/time_treasure.h"
#include "routes/city.h"
#include "tables/activity/server_age.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"
#include "widgets/treasure_preview.h"

namespace {

constexpr int COLUMNS = 4;
constexpr double PITCH = 97;
constexpr int SHAKE_TAG = 7;
constexpr int COUNTDOWN_TAG = 8;
constexpr int FOUND_OPACITY = 180;

const OnlineGiftSteps& tiers() { return time_treasure_data().online; }

std::int64_t waitOf(int tier) { return onlineStepWait(tiers(), tier); }

std::string minutesAndSeconds(std::int64_t rest) { return formatText("%02d:%02d", (rest % 3600) / 60, rest % 60); }

// A press bounce about the node's own scale.
Action createButtonAction(double scale) {
    // The last step returns to the given scale, so repeated bounces do not make the node drift in
    // size.
    return act::sequence({act::scaleTo(1.0 / 30, 0.85 * scale), act::scaleTo(5.0 / 30, 1.1 * scale),
                          act::scaleTo(5.0 / 30, 0.9 * scale), act::scaleTo(5.0 / 30, scale)});
}

void foundTip(const ItemTriple& item) {
    GameNotice::ShowAddText(GameItem::getName(item.type, item.id) + " x" + std::to_string(item.amount),
                            GameColor::GetItemColor(item.type, item.id));
}

}  // namespace

// The board is requested first but drawn at once from what the store holds; the reply draws it
// again through updateDigStatus(). The squares and tier rows must exist before the update calls,
// which look them up.
TimeTreasureLayer::TimeTreasureLayer() : Screen(common::res::time_treasure_layer, {.name = "time_treasure_layer"}) {
    requestMapData();
    closeOnTap("btn_close");
    onTap("side.btn_preview", [this] { showPreview(); });
    onTap("side.btn_random", [this] { randomDig(); });
    cover_->setVisible(false);
    for (int square = 1; square <= SQUARES; ++square) {
        auto* view = board_->add<View>("ui_main/Lottery/TreasureSquare");
        view->setName("square_" + std::to_string(square));
        // Squares count from 1, row by row: square 6 gives column 5 % 4 = 1 and row 5 / 4 = 1, so
        // it lies at (97, 97).
        view->setPosition({(square - 1) % COLUMNS * PITCH, (square - 1) / COLUMNS * PITCH});
        view->at("target")->setTag(square);
        view->onTap("target", [this, square] { startDig(square); });
    }
    createItem();
    updateItem();
    updateDigStatus();
    // A new day asks for the board again while the screen stays open.
    helper::EventDispatcher().addEventListener<CrossDay>(this, [this] { requestMapData(); });
}

TimeTreasureLayer* TimeTreasureLayer::find() { return getDialog<TimeTreasureLayer>("time_treasure_layer"); }

// The city's activity entries may have changed meanwhile.
void TimeTreasureLayer::close() {
    Screen::close();
    routes::city::refreshActivityEntries();
}

void TimeTreasureLayer::requestMapData() { sendMessage(GetTreasureItem{}); }

void TimeTreasureLayer::createItem() {
    tiers_->setItems(tiers(), [this](Widget& row, const OnlineGiftStep& step, int index) {
        // Tiers count from 1, and updateItem() reads the tier back from this tag.
        row.setTag(index + 1);
        row.textAt("goal")->setString(textByKey("timetreasure_text1", step.minute));
        row.imageAt("digs")->setImage(formatText("ui_main/TimeTreasure/time%d.png", step.digging_count));
        // A row has two reward spots; a step with fewer rewards hides the spare one, and the
        // bounds check keeps its missing entry from being read.
        for (std::size_t i = 0; i < 2; ++i) {
            Widget* spot = row.at(i == 0 ? "reward1" : "reward2");
            spot->setVisible(i < step.rewards.size());
            if (i < step.rewards.size()) showItemIcon(spot, step.rewards[i]);
        }
        row.onTap("btn_claim", [this, tier = index + 1] { getReward(tier); });
    });
}

void TimeTreasureLayer::updateItem() {
    const DateTime today = timestampToServerDateTime(getServerTime());
    imageAt("map.map_picture")->setImage(formatText("ui_main/TimeTreasure/map%d.png", today.wday));
    Text* digs = textAt("side.dig_count");
    digs->setString(qxdata::Base().getTimeTreasureLeftDigCount());
    // updateItem() runs many times, so the old shake is stopped before another starts; otherwise
    // they would pile up. With no digs left the number stays still.
    digs->stopActionByTag(SHAKE_TAG);
    if (hasDigsLeft()) {
        digs->runAction(
            act::repeatForever(act::sequence({act::createShake(0.7, 3, 3), act::delay(4)})).withTag(SHAKE_TAG));
    }
    for (Node* row : tiers_->getItems()) updateTier(*static_cast<Widget*>(row), row->getTag());
}

// Tiers are claimed in order. With 2 claimed, tiers 1 and 2 show as claimed, tier 3 can be claimed
// or counts down, and tier 4 onwards has a grey button. Everything is reset first, since the same
// row passes through these states while the screen is open.
void TimeTreasureLayer::updateTier(Widget& row, int tier) {
    const int claimed = qxdata::Base().getTimeTreasureIndex();
    Button* claim = row.buttonAt("btn_claim");
    Text* countdown = row.textAt("countdown");
    row.at("claimed")->setVisible(tier <= claimed);
    countdown->setVisible(false);
    countdown->stopActionByTag(COUNTDOWN_TAG);
    claim->setVisible(false);
    helper::GrayManager::setGray(claim, false);
    claim->setTouchEnabled(true);
    GameEffect::RemoveEffect("effect_433", claim);
    if (tier <= claimed) return;
    if (tier > claimed + 1) {
        claim->setVisible(true);
        helper::GrayManager::setGray(claim, true);
        claim->setTouchEnabled(false);
        return;
    }
    // With a wait of 300 s and 200 s gone since the stored timestamp, the countdown gets 100 s and
    // its first tick writes 01:39.
    const std::int64_t waited = getServerTime() - qxdata::Base().getTimeTreasureTimestamp();
    if (waited >= waitOf(tier)) {
        claim->setVisible(true);
        GameEffect::SetEffect("effect_433", claim);
        return;
    }
    countDown(row, waitOf(tier) - waited);
}

// Each tick takes a second off; at 0 the tiers are drawn again.
void TimeTreasureLayer::countDown(Widget& row, std::int64_t rest) {
    Text* countdown = row.textAt("countdown");
    countdown->setVisible(true);
    // Shared, so that the count lives on between ticks for as long as the timer's callback does.
    auto left = std::make_shared<std::int64_t>(rest);
    safeTimer(
        countdown, 1,
        [this, countdown, left] {
            --*left;
            countdown->setString(minutesAndSeconds(std::max<std::int64_t>(*left, 0)));
            if (*left > 0) return;
            // Stopped before updateItem(), which finds the wait over and shows the claim button,
            // or starts a new countdown if the server's time is still short of it.
            countdown->stopActionByTag(COUNTDOWN_TAG);
            updateItem();
        },
        COUNTDOWN_TAG);
}

Widget* TimeTreasureLayer::squareAt(int square) const { return board_->at("square_" + std::to_string(square)); }

// Rebuilds undug_ along with the drawing, walking the squares upwards so that the list stays in
// square order.
void TimeTreasureLayer::updateDigStatus() {
    undug_.clear();
    const ItemTriples& board = qxdata::Base().getTimeTreasureDigStatus();
    for (int square = 1; square <= SQUARES; ++square) {
        Widget* view = squareAt(square);
        // The stored board may be shorter than 16; squares beyond its end get an empty triple,
        // whose type 0 means not dug.
        const ItemTriple found = square <= std::ssize(board) ? board[square - 1] : ItemTriple{};
        const bool isDug = found.type != 0;
        view->at("target")->setVisible(!isDug);
        view->at("highlight")->setVisible(isDug);
        view->at("icon")->setVisible(isDug);
        if (isDug) {
            showFound(*view, found);
        } else {
            undug_.push_back(square);
        }
    }
}

void TimeTreasureLayer::showFound(Widget& square, const ItemTriple& item) {
    square.at("highlight")->setOpacity(FOUND_OPACITY);
    HeadIcon* icon = showItemIcon(square.at("icon"), item);
    icon->setCardIconColorByQuality();
}

bool TimeTreasureLayer::hasDigsLeft() const { return qxdata::Base().getTimeTreasureLeftDigCount() > 0; }

// Covers a tap on a square; dug squares have their target hidden, so they offer nothing to tap.
void TimeTreasureLayer::startDig(int square) {
    if (!hasDigsLeft()) return GameNotice::ShowTextNotice(textByKey("timetreasure_text2"));
    sendMessage(DigTimeTreasure{square});
}

void TimeTreasureLayer::randomDig() {
    if (!hasDigsLeft()) return GameNotice::ShowTextNotice(textByKey("timetreasure_text2"));
    // Digs may be left when no square is, and there would be nothing to pick from.
    if (undug_.empty()) return;
    sendMessage(DigTimeTreasure{gameRandom().pick(undug_)});
}

// About 4 s: the square lights up, the find is told and shown, and the board takes touches again.
void TimeTreasureLayer::updateDigSuccess(int index, const ItemTriple& item) {
    // Done before the range check, so the dig count and the tiers are refreshed even when the
    // index names no square.
    updateItem();
    if (index < 1 || index > SQUARES) return;
    // Stays up until the last step of the reveal, so that no other square is tapped during the
    // animation.
    cover_->setVisible(true);
    // Removed at once, so a later random dig cannot pick this square again.
    std::erase(undug_, index);
    Widget* square = squareAt(index);
    Widget* target = square->at("target");
    GameEffect::SetEffect("effect_456", target, 0.7);
    Widget* highlight = square->at("highlight");
    highlight->setVisible(true);
    // Starts unseen, so that the first fade brings it in from nothing.
    highlight->setOpacity(0);
    // Runs after 2 s, five fades of 0.2 s and a delay of 1 s. The target stays visible for 2 s
    // more because the effects hang on it.
    const auto reveal = [this, square, target, item] {
        foundTip(item);
        showFound(*square, item);
        Widget* icon = square->at("icon");
        icon->setVisible(true);
        icon->runAction(createButtonAction(icon->getScale()));
        GameEffect::SetEffect("effect_284", target);
        excuteFunction(target, 2.0, [this, target] {
            target->setVisible(false);
            cover_->setVisible(false);
        });
    };
    highlight->runAction(
        act::sequence({act::fadeTo(0.2, 255), act::fadeTo(0.2, 55), act::fadeTo(0.2, 200), act::fadeTo(0.2, 100),
                       act::fadeTo(0.2, FOUND_OPACITY), act::delay(1.0), act::call(reveal)}));
}

void TimeTreasureLayer::getReward(int tier) { sendMessage(GetTimeTreasureOnlineAward{tier}); }

void TimeTreasureLayer::showPreview() {
    // Without rewards to show, the preview is not opened.
    if (const auto rewards = getTimeTreasureRewards()) openScreen<TreasurePreview>(*rewards);
}
