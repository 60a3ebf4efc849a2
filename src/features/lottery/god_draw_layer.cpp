/*
 * Runs a limited-time draw with a single and a larger purchase, a score ranking and reward boxes.
 * The constructor finds the open activity and its tables, build fills in what depends on them
 * alone, and requestState asks the server for the rest, which refresh then paints. A draw asks for
 * that state again before it shows the items won, so rank, score, free draws and boxes catch up by
 * the same path. Claiming a box goes through its own screen, which reports back through a host
 * callback.
 */
#include "features/lottery/god_draw_layer.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/random.h"
#include "base/server_time.h"
#include "engine/action.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "features/lottery/countdown.h"
#include "features/lottery/god_draw_rewards.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/heros.h"
#include "player/pay_state.h"
#include "protocol/activity.h"
#include "routes/city.h"
#include "routes/hero_extras.h"
#include "rules/seen_marks.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"
#include "widgets/diamonds_held.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

// Indexed by row from 0, for both the reward list and the ranking.
constexpr const char* TOP_COLORS[] = {"#FFFF00", "#FF00FF", "#23BCFB"};
constexpr int NO_COMIC_HERO = 44;
constexpr int HIGHEST_STARS = 99;
constexpr double DRAW_LOCK_SECONDS = 0.5;
constexpr double BOX_LIGHT_SECONDS = 5;
constexpr const char* SEEN_MARK = "TimeLimitGodWill";
constexpr Color TOP_OUTLINE = Color::rgb(0x4a2a14);
constexpr const char* HELP_MARK = "TimeLimitGodWillLayer";

// rank_max is the better rank and so the smaller number: a band with rank_max 4 and rank_min 10
// reads "Thứ4~10:", and equal ends give a single rank.
std::string rankText(const ActivityRankBand& band) {
    if (band.rank_max == band.rank_min) return "Thứ" + std::to_string(band.rank_max) + ":";
    return "Thứ" + std::to_string(band.rank_max) + "~" + std::to_string(band.rank_min) + ":";
}

// The bright colours of the first three, set off from the pale row by a dark edge.
void colourTop(Text* text, std::size_t index) {
    // Later rows return here and keep the colour they have.
    if (index >= std::size(TOP_COLORS)) return;
    text->setTextColor(Color::parse(TOP_COLORS[index]));
    text->enableOutline(TOP_OUTLINE, 2);
    auditAsFixedRim(*text);
}

}  // namespace

TimeLimitGodWillLayer::TimeLimitGodWillLayer()
    : Screen("ui_main/TimeLimitGodWill/TimeLimitGodWillLayer.csb", {.name = "TIMELIMITGODWILL"}) {
    showDiamondsHeld(*at("center.bottom.held"));
    setActivityNew(SEEN_MARK, getServerTime());
    qxdata::Base().addSystemVisited("timelimitgodwill");
    // Comes before the lookups below, which all take this id.
    AcitvityId = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    // This and the two tables below are kept by address, so they must stay in place as long as the
    // screen uses them.
    ActivityInfo = &getActivityTimeLimitGodWillInfoData(AcitvityId);
    ActivityData = &activity_desc_xml_data(AcitvityId);
    RankRewardData = &getActivityTimeLimitGodWillRankRewardData(AcitvityId);
    build();
    requestState();
    GameEffect::ShowUnseenHelp(at("right.btn_help"), HELP_MARK);
    // Empty until the first reply lets showScoreBar work out the real value.
    at<LoadingBar>("bottom.score_bar")->setPercent(0);
}

TimeLimitGodWillLayer* TimeLimitGodWillLayer::find() { return getDialog<TimeLimitGodWillLayer>("TIMELIMITGODWILL"); }

void TimeLimitGodWillLayer::close() {
    Screen::close();
    routes::city::updateTimeLimitGodWill();
}

// Uses only the activity's tables and the player's local data, so it can run before any reply.
void TimeLimitGodWillLayer::build() {
    closeOnTap("cover");
    closeOnTap("btn_close");
    // Copied so that the callbacks for the introduction and the comic need nothing from this
    // screen.
    const int god = ActivityInfo->condition;
    onTap("god.btn_intro", [god] { routes::hero_extras::openQuickIntroduction(god); });
    onTap("god.btn_comic", [god] { routes::hero_extras::openComics(god); });
    at("god.btn_comic")->setVisible(god != NO_COMIC_HERO);
    onTap("god.btn_preview", [] { openScreen<timelimitgodwill::RewardView>(); });
    onTap("right.btn_help", [this] { showHelp(); });
    onTap("bottom.btn_one", [this] { buy_one_callback(); });
    onTap("bottom.btn_ten", [this] { buy_ten_callback(); });
    buildPrices();
    showTime();
    const auto hero = qxdata::Heros().getHero(god);
    textAt("bottom.ten_tip")->setString("Nhận Thần Tướng" + (hero ? hero->getName() : "") + "Hồn");
    buildRankRewards();
    buildGod();
    buildBoxes();
    // Hidden until showOwnTier knows the player's rank.
    at("middle.own_tier")->setVisible(false);
}

void TimeLimitGodWillLayer::buildPrices() {
    isvip = getVIPCardActive(monthly_card_supreme);
    imageAt("bottom.vip_mark")
        ->setImage(isvip ? "ui_main/TimeLimitGodWill/vip_on.png" : "ui_main/TimeLimitGodWill/vip_off.png");
    const auto discounted = [this](std::int64_t listed) {
        // The discount is the percentage still to pay, and integer division rounds down: 99 at 80
        // gives 79. Without the card the listed price stands.
        return isvip ? listed * ActivityInfo->discount / 100 : listed;
    };
    // Kept as members, because refresh has to restore the single price after it has read as free.
    buy_one_price = discounted(ActivityInfo->buy_item_num);
    buy_ten_price = discounted(ActivityInfo->buy_item_num_2);
    textAt("bottom.ten_price.price")->setString(buy_ten_price);
    textAt("bottom.one_price.price")->setString(buy_one_price);
}

void TimeLimitGodWillLayer::showTime() { startDayCountdown(*textAt("middle.time"), getActivityRestTime(AcitvityId)); }

void TimeLimitGodWillLayer::showHelp() {
    CardInfoTip::showText(textByKey("rule_timelimitgodwill"), *at("right.btn_help"));
    GameEffect::MarkHelpSeen(at("right.btn_help"), HELP_MARK);
}

void TimeLimitGodWillLayer::buildRankRewards() {
    at<ListView>("right.reward_list")
        ->setItems(*RankRewardData, [](Widget& row, const ActivityRankBand& band, int index) {
            Text* rank = row.textAt("rank");
            rank->setString(rankText(band));
            colourTop(rank, static_cast<std::size_t>(index));
            // A band that needs 0 points says that there is no limit instead of showing a number.
            row.textAt("condition")
                ->setString(band.need_point == 0 ? "Không giới hạn" : std::to_string(band.need_point) + "Điểm nhận");
            // Tested before front(), which an empty list does not allow. Rank and condition are
            // already filled in by then; of several rewards only the first is shown.
            if (band.rewards.empty()) return;
            row.textAt("amount")->setString("x" + std::to_string(band.rewards.front().amount));
            showItemIcon(row.at("icon"), {band.rewards.front().type, band.rewards.front().id, 0});
        });
}

void TimeLimitGodWillLayer::buildGod() {
    const int god = ActivityInfo->condition;
    imageAt("god.name_picture")->setImage("ui_main/TimeLimitGodWill/hero_name_" + std::to_string(god) + ".png");
    showFigure(at("god.figure"), createHeroArmatureByInfo(god, HIGHEST_STARS));
}

void TimeLimitGodWillLayer::buildBoxes() {
    for (int box = 1; box <= BOXES; ++box) {
        Widget* node = at("bottom.box_" + std::to_string(box));
        // Boxes count from 1 and table rows from 0. A table shorter than BOXES leaves the
        // remaining boxes with a count of 0.
        const std::int64_t count = box <= std::ssize(*ActivityData) ? (*ActivityData)[box - 1].count : 0;
        node->textAt("count")->setString(count);
        node->setCallback([this, box] { showReward(box); }, feedback::click);
    }
}

// Called on opening and after every draw. The activity record is fetched for showBoxes, the
// ranking for everything else; only the ranking's reply triggers refresh.
void TimeLimitGodWillLayer::requestState() {
    qxdata::Base().fetchActivityRecord(AcitvityId);
    sendMessage(GetRankCountdownHero{AcitvityId}, [self = weak(this)](const GetRankCountdownHero::Reply& reply) {
        // The reply may find the screen already closed.
        if (!self) return;
        self->myRank = reply.myRank;
        self->myScrore = reply.myScore;
        self->rankInfos = reply.ranking;
        self->refresh();
    });
}

void TimeLimitGodWillLayer::refresh() {
    // With one free draw a day, a count of 0 used gives 1 - 0 > 0, so the draw is free; after it 1
    // - 1 is 0 and the price returns.
    const bool isFree = ActivityInfo->daily_free_count - qxdata::Base().getCountDownHero() > 0;
    Text* onePrice = textAt("bottom.one_price.price");
    if (isFree) {
        onePrice->setString("Miễn phí");
    } else {
        // Written each time, since the text may still say that the draw is free.
        onePrice->setString(buy_one_price);
    }
    GameEffect::ShowCircle(at("bottom.btn_one"), isFree);
    textAt("middle.my_rank")->setString(myRank);
    textAt("middle.my_score")->setString(myScrore);
    showOwnTier();
    showRanking();
    showBoxes();
}

void TimeLimitGodWillLayer::showOwnTier() {
    const auto band = std::ranges::find_if(*RankRewardData, [this](const ActivityRankBand& row) {
        // Both ends belong to the band: rank 7 fits the band from 4 to 10, and so do 4 and 10.
        return row.rank_max <= myRank && myRank <= row.rank_min;
    });
    Widget* line = at("middle.own_tier");
    auto* status = at<RichText>("middle.own_tier.status");
    // A rank outside all bands hides the line and also empties its texts, so that no earlier
    // result remains in them.
    if (band == RankRewardData->end()) {
        line->setVisible(false);
        textAt("middle.own_tier.need")->setString("");
        status->setString("");
        return;
    }
    line->setVisible(true);
    textAt("middle.own_tier.need")->setString(band->need_point);
    // The rank alone does not earn the band's reward: at rank 7 with 1500 points, a band that
    // needs 2000 still shows as not reached.
    status->setString(myScrore >= band->need_point ? "<color:#3af558>[Đạt]</color>"
                                                   : "<color:#ff1b1b>[Chưa đạt]</color>");
    auditAsFixedColour(*status);
}

void TimeLimitGodWillLayer::showRanking() {
    at<ListView>("middle.rank_list")->setItems(rankInfos, [](Widget& row, const GodDrawRankEntry& entry, int index) {
        Text* rank = row.textAt("rank");
        // Ranks in the entries count from 0, so an entry of 0 is shown as 1.
        rank->setString("Thứ" + std::to_string(entry.rank + 1) + ":");
        colourTop(rank, static_cast<std::size_t>(index));
        row.textAt("name")->setString(entry.name);
        row.textAt("score")->setString(entry.score);
    });
}

// Each box is first reset and then dressed again, because this runs after every reply; without the
// reset, red points and turning lights from the last run would remain.
void TimeLimitGodWillLayer::showBoxes() {
    const auto record = qxdata::Base().findActivityInfo(AcitvityId);
    int highest = 0;
    for (int box = 1; box <= BOXES; ++box) {
        Widget* node = at("bottom.box_" + std::to_string(box));
        auto* picture = node->imageAt("box");
        safeRemoveRedPoint(node);
        node->at("light")->setVisible(false);
        node->at("light")->stopAllActions();
        // Two bitmaps decide the state: the active one marks boxes already taken, the complete one
        // those reached. A box set in both counts as taken. Without a record, every box is closed
        // and unlit.
        const bool taken = record && isTierSet(record->m_strActiveBitmap, box);
        const bool claimable = record && !taken && isTierSet(record->m_strCompleteBitmap, box);
        picture->setImage(taken ? "ui_main/common_item/boxopen.png" : "ui_main/common_item/boxclose.png");
        // Taken and claimable boxes both count as reached for the score bar, so this must come
        // before the skip below.
        if (taken || claimable) highest = box;
        if (!claimable) continue;
        GameEffect::ShowCircle(node, true, std::nullopt, 0.8);
        node->at("light")->setVisible(true);
        node->at("light")->runAction(act::repeatForever(act::rotateBy(BOX_LIGHT_SECONDS, 180)));
    }
    showScoreBar(highest);
}

// Whole boxes reached, and the way to the next one.
void TimeLimitGodWillLayer::showScoreBar(int highest) {
    auto* bar = at<LoadingBar>("bottom.score_bar");
    // Past the last box there is no next one to measure towards.
    if (highest >= BOXES) return bar->setPercent(100);
    const auto countOf = [this](int box) {
        return box >= 1 && box <= std::ssize(*ActivityData) ? static_cast<double>((*ActivityData)[box - 1].count) : 0.0;
    };
    // The score's way from the last box reached to the next, where the start counts as 0 points
    // before the first box.
    const double low = highest == 0 ? 0 : countOf(highest);
    const double span = countOf(highest + 1) - low;
    // Equal counts, or a next box missing from the table, leave no positive span; the part is then
    // 0 and nothing is divided by zero.
    const double part = span > 0 ? (static_cast<double>(myScrore) - low) / span : 0;
    // Every box takes an equal share of the bar, whatever its points. If BOXES were 5, with box 2
    // at 300, box 3 at 600 and a score of 450, the part would be 0.5 and the bar 100 * 2.5 / 5 =
    // 50.
    bar->setPercent(100 * (highest + part) / BOXES);
}

void TimeLimitGodWillLayer::showReward(int box) {
    auto* boxScreen = make<timelimitgodwill::ShowBoxReward>(AcitvityId, box);
    // The id is captured by value, so the record is fetched again even if this screen has gone;
    // only the repainting needs it open. The box changes once the record has arrived.
    boxScreen->setHost([self = weak(this), box, id = AcitvityId] {
        qxdata::Base().fetchActivityRecord(id, [self, box](const ActivityRow&) {
            if (self) self->markBoxClaimed(box);
        });
    });
    boxScreen->show();
}

// Repaints this one box without a full refresh; the score bar needs no change, as a claimable box
// already counted as reached.
void TimeLimitGodWillLayer::markBoxClaimed(int box) {
    Widget* node = at("bottom.box_" + std::to_string(box));
    safeRemoveRedPoint(node);
    node->at("light")->setVisible(false);
    node->imageAt("box")->setImage("ui_main/common_item/boxopen.png");
}

void TimeLimitGodWillLayer::buy_one_callback() { draw(1); }
void TimeLimitGodWillLayer::buy_ten_callback() { draw(2); }

// Kind 1 is the single draw and 2 the larger one, while the request counts them as 0 and 1.
void TimeLimitGodWillLayer::draw(int kind) {
    Widget* button = at(kind == 1 ? "bottom.btn_one" : "bottom.btn_ten");
    // The button stays locked for DRAW_LOCK_SECONDS, so that a quick double tap does not send and
    // pay for two draws. The lock ends by time, not with the reply.
    button->setTouchEnabled(false);
    excuteFunction(button, DRAW_LOCK_SECONDS, [button] { button->setTouchEnabled(true); });
    sendMessage(GetActivityCountdownHero{AcitvityId, kind == 1 ? 0 : 1},
                [self = weak(this), kind](const GetActivityCountdownHero::Reply& reply) {
                    if (!self) return;
                    self->requestState();
                    self->BuyCallback(reply.items, kind);
                });
}

// One item, picked at random, changes places with the last.
void TimeLimitGodWillLayer::BuyCallback(ItemTriples items, int kind) {
    // An empty list would mean a remainder by zero and a back() that does not exist. With 10
    // items, a roll of 637 picks index 7, which trades places with index 9.
    if (!items.empty()) {
        const std::size_t r = static_cast<std::size_t>(gameRandom().between(0, 999)) % items.size();
        std::swap(items[r], items.back());
    }
    timelimitgodwill::DrawResult record{
        .kind = kind,
        .items = std::move(items),
        .price = price(kind),
        .buyAgain = ifOpen([this, kind] { kind == 1 ? buy_one_callback() : buy_ten_callback(); }),
        .icon = "ui_main/common_item/zuanshi.png"};
    auto* result = make<timelimitgodwill::GainPropLayer>(std::move(record));
    result->show();
    result->showCallProps();
}
