/*
 * Runs the dice board: it lays out 24 squares and a list of lap rewards, asks the server for the
 * figure's place, and plays each throw as a timed walk. Taps are refused until the opening reply
 * has set ready_, and again from diceAction until endThrow. The server decides where a throw
 * lands; the code here only turns the landings into steps and hops. heroindex counts squares from
 * 1 and moves with each hop, whereas the server counts from 0. After the walk, endThrow shows the
 * prizes and asks the server again for the tier marks and the lucky coins.
 */
#include "features/lottery/monopoly_layer.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/server_time.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/lottery/countdown.h"
#include "features/lottery/lottery_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/activity.h"
#include "routes/city.h"
#include "rules/badges/play.h"
#include "rules/seen_marks.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr double PITCH = 78;
// Must match the height of a tier row in the layout, since scrollTiers works out its position from
// it.
constexpr double TIER_HEIGHT = 95;
constexpr double HALO_SECONDS = 4;
// The walk starts after this time. The two delays of 0.7 that show a single die's face add up to
// the same 1.4, so change them together.
constexpr double ROLL_SECONDS = 1.4;
constexpr double END_SECONDS = 0.8;
constexpr const char* BUSY_TEXT = "Đang tầm bảo";
constexpr const char* SHORT_TEXT = "Không đủ đạo cụ";
constexpr const char* LANDING_EFFECT = "effect_283";
// The figure stands at the left of its square, feet above the item's count, so the count stays readable.
constexpr double FIGURE_SCALE = 0.75;
constexpr Vec2 FIGURE_OFFSET{-10, 10};

// Seconds to wait before and after a hop. A quick hop takes 0.13 in all and one of the last throw
// 0.26, so the walk slows down for its end.
struct HopTiming {
    double before, after;
};
constexpr HopTiming QUICK_HOP{0.03, 0.1}, LAST_HOP{0.06, 0.2};

bool isMirroredSquare(int k) { return k >= 9 && k <= 19; }

std::string luckyCoinsText(std::int64_t coins) { return "Xu May Mắn+" + std::to_string(coins); }

}  // namespace

// The ring runs clockwise from the top left corner: squares 1 to 8 along the top, 9 to 13 down the
// right, 14 to 20 back along the bottom and 21 to 24 up the left. Square 8 is at x 40 + 78 * 7 =
// 586, where the right side begins; square 24 is at y 356, one pitch below square 1.
Vec2 MonopolyLayer::squarePoint(int k) {
    if (k <= 8) return {40 + PITCH * (k - 1), 434};
    if (k <= 13) return {586, 434 - PITCH * (k - 8)};
    if (k <= 20) return {586 - PITCH * (k - 13), 44};
    return {40, 44 + PITCH * (k - 20)};
}

Vec2 MonopolyLayer::figurePoint(int k) { return squarePoint(k) + FIGURE_OFFSET; }

// A negative horizontal scale mirrors the figure, so any change of its size has to go through here
// to keep the direction.
void MonopolyLayer::faceFigure() { hero_->setScale(mirrored_ ? -FIGURE_SCALE : FIGURE_SCALE, FIGURE_SCALE); }

MonopolyLayer::MonopolyLayer()
    : Screen("ui_main/Monopoly/MonopolyLayer.csb",
             {.name = "MONOPOLY", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_xunbao.png");
    // Has to come before every use of board(), which looks up its data by this id.
    AcitvityId = getActivityOpenByType(ACTIVITY_DICE_BOARD);
    if (const auto record = qxdata::Base().findActivityInfo(AcitvityId)) {
        receivebitmap = record->m_strActiveBitmap;
        completebitmap = record->m_strCompleteBitmap;
        turnnum = record->m_iTargetNum;
    }
    // The reply may come after the screen is closed, hence the weak reference. Until it comes the
    // figure waits on square 1 and the buttons do nothing.
    sendMessage(XunBaoGetInfo{AcitvityId}, [self = weak(this)](const XunBaoGetInfo::Reply& info) {
        if (self) self->init_sever(info);
    });
    qxdata::Base().addSystemVisited("monopoly");
    setActivityNew("Monopoly", getServerTime());

    at("board.dice")->setVisible(false);
    at("board.halo")->runAction(act::repeatForever(act::rotateBy(HALO_SECONDS, 180)));
    showTime();
    imageAt("board.pet")->setImage("ui_main/Monopoly/" + board().info.pet_pictures + ".png");
    imageAt("board.halo")->setImage("ui_main/Monopoly/" + board().info.pet_pictures_light + ".png");
    imageAt("side.dice_icon")->setImage(GetPropIcon(board().info.dice_item_type, board().info.dice_item_id));
    imageAt("side.coin_icon")->setImage("ui_main/Monopoly/lucky_coin.png");
    buildTiers();
    buildSquares();
    hero_ = squares_->add<ImageView>(qxdata::Base().getIsMale() ? "ui_main/Monopoly/hero_10.png"
                                                                : "ui_main/Monopoly/hero_11.png");
    // Lifts the figure above the squares, which share its parent.
    hero_->setLocalZOrder(1);
    hero_->setStacked(true);
    placeHero();
    onTap("side.btn_one", [this] { throwDice(1); });
    onTap("side.btn_ten", [this] { throwDice(10); });
    onTap("side.btn_lottery", [this] { openLottery(); });
    onTap("side.btn_buy", [this] { offerDice(1); });
}

MonopolyLayer* MonopolyLayer::find() { return getDialog<MonopolyLayer>("MONOPOLY"); }

const DiceBoard& MonopolyLayer::board() const { return activity_desc_xml_data<DiceBoard>(AcitvityId); }

// Fixed dates win over a countdown in days; an activity with neither leaves the layout's text as
// it is.
void MonopolyLayer::showTime() {
    const ActivityDesc& desc = activity_xml_common_data(AcitvityId);
    Text* time = textAt("side.time");
    if (desc.hasDates()) {
        const DateTime start = dateTimeFromStdTime(desc.start_date);
        const DateTime end = dateTimeFromStdTime(desc.end_date);
        return time->setString(
            textByKey("activity_text_19", start.year, start.month, start.day, end.year, end.month, end.day));
    }
    if (!desc.hasDays()) return;
    startDayCountdown(*time, getActivityRestTime(AcitvityId), "activity5_text_9");
}

void MonopolyLayer::buildTiers() {
    tiers_->setItems(board().actives, [this](Widget& row, const ActivityTier& tier, int index) {
        // The tag carries the tier's number from 1, which updatauibydice reads back to find the
        // tier's state.
        row.setTag(index + 1);
        row.textAt("turn")->setString(tier.count);
        if (!tier.rewards.empty()) showItemIcon(row.at("icon"), tier.rewards.front());
        Widget* mark = row.at("mark");
        mark->setVisible(false);
        mark->runAction(act::repeatForever(act::sequence({act::fadeTo(1.2, 100), act::fadeTo(0.8, 255)})));
        Widget* cover = row.at("cover");
        cover->setVisible(false);
        // The cover is also the claim button. It starts hidden, and showTier makes it touchable
        // only while the tier can be claimed.
        cover->setCallback(
            [this, number = index + 1] {
                if (checkClick()) claimTier(number);
            },
            feedback::click);
    });
}

void MonopolyLayer::buildSquares() {
    const auto bag = getMonopolyItems(AcitvityId);
    textAt("side.lap_bonus")->setString("x" + std::to_string(board().info.start_pos_extra_luck_coin));
    for (int k = 1; k <= SQUARES; ++k) {
        auto* square = squares_->add<ImageView>("ui_main/Monopoly/square.png");
        // hop and endThrow find the squares by this name to set and remove the landing effect.
        square->setName("square_" + std::to_string(k));
        square->setTag(k);
        square->setPosition(squarePoint(k));
        if (k == 1) {
            auto* coin = square->add<ImageView>("ui_main/Monopoly/lucky_coin.png");
            coin->setPosition({37, 44});
            // Landing on the start pays its own coins on top of those for passing it; the count sits where an item's
            // would.
            const std::int64_t landing =
                board().info.start_pos_extra_luck_coin + (bag && !bag->empty() ? (*bag)[0].num : 0);
            auto* count = square->add<Text>("x" + std::to_string(landing), "outlined");
            count->setName("start_text");
            // Entry k - 1 belongs to square k. A bag with fewer than 24 entries leaves the
            // remaining squares empty.
            count->setPosition({37, 16});
        } else if (bag && k <= std::ssize(*bag)) {
            auto* spot = square->add<Panel>();
            spot->setContentSize({66, 66});
            spot->setPosition({4, 4});
            showItemIcon(spot, (*bag)[k - 1].item());
        }
    }
}

void MonopolyLayer::placeHero() {
    mirrored_ = isMirroredSquare(heroindex);
    hero_->setPosition(figurePoint(heroindex));
    faceFigure();
}

void MonopolyLayer::init_sever(const XunBaoGetInfo::Reply& info) {
    // The server's square 0 is square 1 here and its 23 is 24; a number outside the ring is held
    // at the nearer end, because squarePoint and the names know only 1 to 24.
    heroindex = std::clamp(info.square + 1, 1, SQUARES);
    luckycoinnum = info.luckyCoins;
    placeHero();
    // From here on checkClick lets taps through.
    ready_ = true;
    updatauibydice();
    updataluckycoinred();
}

bool MonopolyLayer::checkClick() const {
    // Before the opening reply a tap is refused without a word; only a running throw brings the
    // notice.
    if (!isplaying) return ready_;
    GameNotice::ShowTextNotice(BUSY_TEXT);
    return false;
}

void MonopolyLayer::showDiceCount() {
    textAt("side.dice_count")->setString(getPropNumber(board().info.dice_item_type, board().info.dice_item_id));
}

void MonopolyLayer::offerDice(int count) {
    if (!checkClick()) return;
    GameNotice::ShowQuickBuy({.type = board().info.dice_item_type,
                              .id = board().info.dice_item_id,
                              .onBought = ifOpen([this] { showDiceCount(); }),
                              .defaultCount = count});
}

// Sends the throw only if enough dice are held, and otherwise offers just the missing ones: with 3
// held and 10 wanted it offers 7. The dice are not taken off here, and the walk begins only when
// diceAction gets the reply.
void MonopolyLayer::throwDice(int throws) {
    if (!checkClick()) return;
    const std::int64_t held = getPropNumber(board().info.dice_item_type, board().info.dice_item_id);
    if (held >= throws) return sendMessage(XunBaoDraw{AcitvityId, throws});
    offerDice(static_cast<int>(throws - held));
    GameNotice::ShowTextNotice(SHORT_TEXT);
}

void MonopolyLayer::openLottery() {
    if (!checkClick()) return;
    auto* lottery = make<LotteryLayer>();
    lottery->setinfo(luckycoinnum);
    lottery->show();
}

void MonopolyLayer::claimTier(int tier) {
    sendMessage(ReceiveActiveBonus{AcitvityId, tier}, [self = weak(this)](const ReceiveActiveBonus::Reply& claim) {
        // The rewards and the city's entry are updated even if the screen has closed; only the
        // tier marks need it open.
        showRewardBox(claim.rewards);
        routes::city::updateXunBao();
        if (!self) return;
        self->receivebitmap = fixStringToChar64(claim.taken);
        self->completebitmap = fixStringToChar64(claim.complete);
        self->updatauibydice();
        sound::playEffect("sound_ui_army_levelup");
    });
}

// Brings a row to one of three states: claimed, claimable or still pending. It is called again
// after every change, so it must give the right look from any earlier state.
void MonopolyLayer::showTier(Widget& row, int tier) {
    Widget* cover = row.at("cover");
    auto* mark = static_cast<ImageView*>(row.at("mark"));
    // Removed first in every case, so that repeated calls do not pile up effects and a claimed
    // tier loses its own.
    GameEffect::RemoveEffect("effect_jinkuang", cover);
    const bool taken = isTierSet(receivebitmap, tier);
    // The complete bit may stay set after a claim, so the taken bit is tested first.
    const bool claimable = !taken && isTierSet(completebitmap, tier);
    cover->setVisible(taken || claimable);
    mark->setVisible(taken || claimable);
    cover->setTouchEnabled(claimable);
    if (claimable) {
        mark->setImage("ui_main/Monopoly/canget.png");
        GameEffect::SetEffect("effect_jinkuang", cover);
        // The pulse is already running from buildTiers or an earlier call; a second one would
        // fight it over the opacity.
        if (mark->getNumberOfRunningActions() == 0) {
            mark->runAction(act::repeatForever(act::sequence({act::fadeTo(1.2, 100), act::fadeTo(0.8, 255)})));
        }
    } else if (taken) {
        mark->stopAllActions();
        // The pulse may have been stopped halfway through a fade, which would leave the claimed
        // mark pale.
        mark->setOpacity(255);
        mark->setImage("ui_main/Monopoly/isget.png");
    }
}

void MonopolyLayer::updatauibydice() {
    for (Node* row : tiers_->getItems()) showTier(*static_cast<Widget*>(row), row->getTag());
    textAt("side.laps")->setString(turnnum);
    showDiceCount();
    textAt("side.coin_count")->setString(luckycoinnum);
    scrollTiers();
}

// To the first claimable tier, else the first pending one; not at all when every tier is claimed.
void MonopolyLayer::scrollTiers() {
    const int n = static_cast<int>(board().actives.size());
    // Tiers count from 1, so 0 means that none has been found, and it also ends both loops at the
    // first match.
    int first = 0;
    for (int i = 1; i <= n && first == 0; ++i) {
        if (!isTierSet(receivebitmap, i) && isTierSet(completebitmap, i)) first = i;
    }
    for (int i = 1; i <= n && first == 0; ++i) {
        if (!isTierSet(receivebitmap, i)) first = i;
    }
    if (first == 0) return;
    // The span is what the list can scroll, so that the tier stands at its top, not cut off.
    const double span = TIER_HEIGHT * n - tiers_->getContentSize().height;
    // Ten tiers in a list 380 high leave a span of 950 - 380 = 570, so tier 4 gives 100 * 95 * 3 /
    // 570 = 50 percent. Tier 10 would give 150 and is held at 100. A list that fits entirely has
    // no span, and the test avoids dividing by zero or a negative number.
    const double percent = span <= 0 ? 0 : 100 * TIER_HEIGHT * (first - 1) / span;
    tiers_->jumpToPercentVertical(std::clamp(percent, 0.0, 100.0));
}

// Writes the count to the player's store as well as to the screen, but leaves the mark on the
// lottery button to updataluckycoinred.
void MonopolyLayer::updatauibyluckycoin(std::int64_t n) {
    luckycoinnum = n;
    qxdata::Base().setLuckyCoinNumber(n);
    textAt("side.coin_count")->setString(n);
}

void MonopolyLayer::updataluckycoinred() { GameEffect::ShowCircle(at("side.btn_lottery"), isNeedLotteryLayerRed()); }

// Turns the landings into step counts, then chains the roll, the walk and the end into one action
// of the screen. heroindex is not changed here, since the hops move it.
void MonopolyLayer::diceAction(const XunBaoDraw::Reply& data) {
    // Drops a walk that is still queued, so that two of them do not move heroindex at once.
    stopAllActions();
    isplaying = true;
    std::vector<int> steps;
    int from = heroindex;
    for (const int landing : data.landings) {
        // A square off the board would make a walk of as many hops as the number says.
        const int square = std::clamp(landing, 0, SQUARES - 1) + 1;
        int step = square - from;
        // A negative step means the walk crosses the start: from square 22 to square 4 is -18,
        // which becomes 6 hops and one more lap. The lap is counted at once but is drawn only when
        // endThrow refreshes the screen.
        if (step < 0) {
            step += SQUARES;
            ++turnnum;
        }
        steps.push_back(step);
        from = square;
    }

    auto* dice = imageAt("board.dice");
    dice->setVisible(true);
    dice->setImage("theme/clear");
    GameEffect::SetEffect("effect_shaizi", dice);
    // Only a single throw has one face to show, picked by its number of steps; several throws just
    // roll until the walk begins.
    if (data.landings.size() == 1 && !steps.empty()) {
        const std::string face = "ui_main/Monopoly/shaizi_" + std::to_string(steps.front()) + ".png";
        dice->runAction(act::sequence({act::delay(0.7), act::call([dice, face] {
                                           GameEffect::RemoveEffect("effect_shaizi",
                                                                    dice);  // the face shows bare, not under the roll
                                           dice->setImage(face);
                                       }),
                                       act::delay(0.7), act::hide()}));
    } else {
        dice->runAction(act::sequence({act::delay(ROLL_SECONDS), act::hide()}));
    }

    std::vector<Action> sequence{act::delay(ROLL_SECONDS)};
    for (Action& step : walk(steps)) sequence.push_back(std::move(step));
    sequence.push_back(act::delay(END_SECONDS));
    sequence.push_back(act::call([this, gained = data.gained] { endThrow(gained); }));
    runAction(act::sequence(std::move(sequence)));
}

// Builds one flat list of hops for all the throws. For steps of 3 and 2, three quick hops are
// followed by two slow ones, 0.91 seconds in all, and the third and fifth hops are marked as
// ending a throw.
std::vector<Action> MonopolyLayer::walk(const std::vector<int>& steps) {
    std::vector<Action> hops;
    for (std::size_t t = 0; t < steps.size(); ++t) {
        const HopTiming timing = t + 1 == steps.size() ? LAST_HOP : QUICK_HOP;
        for (int s = 1; s <= steps[t]; ++s) {
            const bool endsThrow = s == steps[t];
            hops.push_back(act::delay(timing.before));
            hops.push_back(act::call([this, endsThrow] { hop(endsThrow); }));
            hops.push_back(act::delay(timing.after));
        }
    }
    return hops;
}

void MonopolyLayer::hop(bool endsThrow) {
    // Wraps around the ring: 23 goes to 24, and 24 goes to 1.
    heroindex = heroindex % SQUARES + 1;
    // The figure turns as it steps onto the left side at 21 and onto the right side at 9; between
    // these it keeps its direction.
    if (heroindex == 21) mirrored_ = false;
    if (heroindex == 9) mirrored_ = true;
    faceFigure();
    if (heroindex == 1) {
        const auto bag = getMonopolyItems(AcitvityId);
        // Passing the start announces only the bonus; ending a throw there adds the coins of the
        // bag's first entry.
        const std::int64_t extra = endsThrow && bag && !bag->empty() ? (*bag)[0].num : 0;
        GameNotice::ShowTextNotice(luckyCoinsText(board().info.start_pos_extra_luck_coin + extra));
    }
    if (endsThrow) {
        Widget* square = squares_->at("square_" + std::to_string(heroindex));
        GameEffect::SetEffect(LANDING_EFFECT, square, heroindex == 1 ? 0.8 : 1);
        sound::playEffect("sound_fight_get_ball");
    }
    // The jump lasts 0.1 seconds, no longer than the wait after a quick hop, so it is over before
    // the next one starts.
    hero_->runAction(act::jumpTo(0.1, figurePoint(heroindex), 10, 1));
}

void MonopolyLayer::endThrow(const ItemTriples& gained) {
    // Each throw of a series leaves its effect on the square where it ended, so the whole ring is
    // cleared.
    for (int k = 1; k <= SQUARES; ++k)
        GameEffect::RemoveEffect(LANDING_EFFECT, squares_->at("square_" + std::to_string(k)));
    // Opens the buttons again without waiting for the two requests below.
    isplaying = false;
    showRewardBox(gained);
    // This reply brings the tier marks and the next one the coins. They may come in either order,
    // so each redraws the screen on its own.
    qxdata::Base().fetchActivityRecord(AcitvityId, [self = weak(this)](const ActivityRow& row) {
        if (!self) return;
        self->receivebitmap = fixStringToChar64(row.taken);
        self->completebitmap = fixStringToChar64(row.complete);
        self->updatauibydice();
    });
    sendMessage(XunBaoGetInfo{AcitvityId}, [self = weak(this)](const XunBaoGetInfo::Reply& info) {
        // The store and the city's entry get the new coins even if the screen has closed
        // meanwhile. The square in this reply is not used, and the figure stays where its walk
        // ended.
        qxdata::Base().setLuckyCoinNumber(info.luckyCoins);
        routes::city::updateXunBao();
        if (!self) return;
        self->luckycoinnum = info.luckyCoins;
        self->updatauibydice();
        self->updataluckycoinred();
    });
}
