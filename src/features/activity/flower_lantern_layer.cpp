/*
 * Shows four lanterns of ten flowers and claims their rewards, with a second screen for the log of
 * candles. Free functions turn the taken and complete bitmaps into the player's progress and a
 * state for each flower. show loads the record with update_data and then builds one lantern with
 * show_reward_by_lantern, which ends in update_ui; a claim fetches the record anew and takes the
 * same path. The data must be loaded before drawing, which reads progress_ and both bitmaps. The
 * two screens share the stored CANDLES_CAME mark: the log clears it, and the badge on the log
 * button follows it.
 */
#include "features/activity/flower_lantern_layer.h"

#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/server_time.h"
#include "engine/action.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "routes/city.h"
#include "rules/badges/activities.h"
#include "rules/seen_marks.h"
#include "ui/color_text.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/reward_box.h"

namespace {

// ALL_TAKEN is one past the last tier, 4 * 10 + 1, so it has to change together with LANTERNS or
// FLOWERS.
constexpr int LANTERNS = 4, FLOWERS = 10, ALL_TAKEN = 41, HOLD_TAG = 2120, TIME_TAG = 2121;
constexpr double HOLD_SECONDS = 0.2, ICON_SCALE = 0.8;
constexpr const char* LAYOUT = "ui_main/FlowerLantern/FlowerLanternLayer";
constexpr const char* LOG_LAYOUT = "ui_main/FlowerLantern/CandleGetLayer";
constexpr const char* CANDLES_CAME = "candle_add";
constexpr const char* GLOW = "effect_283";
constexpr const char* TAB_CHOSEN = "ui_main/InfiniteLevel/infinitebox_btn2.png";
constexpr const char* TAB_OTHER = "ui_main/InfiniteLevel/infinitebox_btn1.png";

// The middle of each flower, four rows of 4, 3, 2 and 1 from the bottom, each centred over the one below.
Vec2 placeOfFlower(int flower) {
    constexpr int FIRST_OF_LAYER[] = {1, 5, 8, 10};
    constexpr double MIDDLE = 440, GAP = 124, BOTTOM = 120, RISE = 118;
    const int layer = layerOfFlower(flower);
    const int across = 5 - layer;
    const int at = flower - FIRST_OF_LAYER[layer - 1];
    // Half of the row's width is taken off so that the row is centred on MIDDLE. Flower 1 is the
    // first of four: 440 + 124 * (0 - 1.5) = 254, at height 120. Flower 6 is the second of three
    // and lands on 440, at height 238.
    return {MIDDLE + GAP * (at - (across - 1) / 2.0), BOTTOM + RISE * (layer - 1)};
}

// The picture changes at 4, 7, 9 and 10 taken flowers, the counts at which a further layer is full
// when the flowers are taken from the bottom up.
const char* skyOf(int taken) {
    if (taken <= 3) return "ui_main/FlowerLantern/bg_1.png";
    if (taken <= 6) return "ui_main/FlowerLantern/bg_2.png";
    if (taken <= 8) return "ui_main/FlowerLantern/bg_3.png";
    return taken == 9 ? "ui_main/FlowerLantern/bg_4.png" : "ui_main/FlowerLantern/bg_5.png";
}

// Numbers the flowers of the four lanterns in one run from 1 to 40, as the bitmaps and the reward
// rows count them: flower 3 of lantern 2 is tier 13.
int tierOf(int lantern, int flower) { return flower + FLOWERS * (lantern - 1); }

std::string logTime(std::int64_t time) {
    const DateTime at = timestampToServerDateTime(time);
    return fmt::format("{}/{:02}/{:02}        {:02}:{:02}", at.year, at.month, at.day, at.hour, at.min);
}

}  // namespace

// Looks for the first gap, so flowers taken beyond it do not move the progress: with 1, 2 and 4
// taken, firstOpen is 3.
LanternProgress lanternProgress(std::string_view taken) {
    LanternProgress progress{ALL_TAKEN, LANTERNS};
    for (int tier = 1; tier <= LANTERNS * FLOWERS; ++tier) {
        if (!isTierSet(taken, tier)) {
            progress.firstOpen = tier;
            break;
        }
    }
    // Tier 10 still belongs to lantern 1 and tier 11 to lantern 2. With everything taken, 41 would
    // give lantern 5, so the result is held at 4.
    progress.lantern = std::min((progress.firstOpen - 1) / FLOWERS + 1, LANTERNS);
    return progress;
}

int layerOfFlower(int flower) { return flower <= 4 ? 1 : flower <= 7 ? 2 : flower <= 9 ? 3 : 4; }

// The order of the tests matters. A taken flower stays Taken in whichever lantern it is, and a
// flower outside the current lantern is Locked even if its complete bit is set. Within the current
// lantern, the complete bit or a place in the same layer as the first open flower makes it Open.
// With firstOpen 6, flower 7 is Open too, while flower 8 needs its complete bit.
FlowerState flowerState(int lantern, int flower, const LanternProgress& progress, std::string_view taken,
                        std::string_view complete) {
    const int tier = tierOf(lantern, flower);
    if (isTierSet(taken, tier)) return FlowerState::Taken;
    if (lantern != progress.lantern) return FlowerState::Locked;
    if (isTierSet(complete, tier)) return FlowerState::Open;
    return layerOfFlower(flower) == layerOfFlower(progress.flower()) ? FlowerState::Open : FlowerState::Locked;
}

FlowerLanternLayer::FlowerLanternLayer() : Screen(LAYOUT, {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER}) {
    fillWindow(*sky_.lock());
}

bool FlowerLanternLayer::show() {
    // An id of 0 means that no such activity is open; the screen is then not shown, and the caller
    // learns it from the false result.
    activityId_ = getActivityOpenByType(ACTIVITY_LANTERNS);
    if (activityId_ == 0) {
        GameNotice::ShowTextNotice("Chưa mở");
        return false;
    }
    Screen::show();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_huadeng.png");
    setActivityNew("FlowerLantern", getServerTime());
    qxdata::Base().addSystemVisited("flowerlantern");
    update_data();
    startTimeText();
    rules_->setKey("rule_flowerlantern");
    recording_->setCallback([] { make<CandleGetLayer>()->show(); }, feedback::click);
    update_red();
    for (int lantern = 1; lantern <= LANTERNS; ++lantern) {
        buttonAt(fmt::format("center.flower_{}", lantern))
            ->setCallback([this, lantern] { show_reward_by_lantern(lantern); }, feedback::soundOnly);
    }
    // Opens on the lantern now being lit, which is known since update_data has run above.
    show_reward_by_lantern(progress_.lantern);
    return true;
}

// An activity with fixed dates gets a text that stays as it is, one that runs for a number of days
// gets a countdown, and one with neither keeps the text it has.
void FlowerLanternLayer::startTimeText() {
    const ActivityDesc& desc = activity_xml_common_data(activityId_);
    if (desc.hasDates()) {
        const DateTime from = dateTimeFromStdTime(desc.start_date), to = dateTimeFromStdTime(desc.end_date);
        return leftTime_->setKey("activity_text_29", from.month, from.day, to.month, to.day);
    }
    if (!desc.hasDays()) return;
    // The count is held by a shared pointer, so copies of the callback would all count down the
    // same number. It is read once and then lowered by one at each run.
    auto rest = std::make_shared<std::int64_t>(getActivityRestTime(activityId_));
    safeTimer(
        leftTime_.get(), 1,
        [this, rest] {
            if (--*rest <= 0) {
                *rest = 0;
                leftTime_->stopActionByTag(TIME_TAG);
            }
            const std::int64_t left = *rest;
            // Splits the seconds into days, hours, minutes and seconds: 90060 gives 1, 1, 1 and 0.
            leftTime_->setKey("activity5_text_9", left / 86400, left % 86400 / 3600, left % 3600 / 60, left % 60);
        },
        TIME_TAG);
}

// Copies the record into the fields without drawing anything; callers redraw afterwards. Without a
// record the bitmaps are empty and the candles 0. The progress is derived from taken_, so the two
// must be renewed together.
void FlowerLanternLayer::update_data() {
    const auto record = qxdata::Base().findActivityInfo(activityId_);
    taken_ = record ? record->m_strActiveBitmap : "";
    complete_ = record ? record->m_strCompleteBitmap : "";
    candles_ = record ? record->m_iTargetNum : 0;
    progress_ = lanternProgress(taken_);
}

void FlowerLanternLayer::update_red() {
    // The mark lives in the device's store, so the badge outlasts this screen until the log is
    // opened.
    const bool waiting = !activityIsNoValue_1(activityId_) && deviceStore().getInteger(CANDLES_CAME) == 1;
    if (waiting) {
        GameEffect::SetCircle(recording_, recording_->getContentSize().width - 12,
                              recording_->getContentSize().height - 10);
    } else {
        GameEffect::RemoveCircle(recording_);
    }
}

void FlowerLanternLayer::show_reward_by_lantern(int lantern, bool refresh) {
    // A second tap on the lantern in view changes nothing. A claim mostly stays on the same
    // lantern, so it has to pass refresh to get past this line.
    if (lantern == shown_ && !refresh) return;
    for (int button = 1; button <= LANTERNS; ++button) {
        Node* image = at(fmt::format("center.flower_{}.flower", button));
        // Stopped for every lantern first, so that the one left behind stands still and the chosen
        // one does not get a second rotation on top.
        image->stopAllActions();
        if (button == lantern) image->runAction(act::repeatForever(act::rotateBy(12, 360)));
    }
    for (const Weak<Node>& flower : flowers_) {
        if (flower) flower->removeFromParent();
    }
    flowers_.clear();
    // Must be set before the flowers are added, since their tiers and pictures are worked out from
    // it.
    shown_ = lantern;
    // drawFlower counts the taken flowers up from here, and update_ui picks the sky by the total.
    // The reset therefore comes before the loop and update_ui after it.
    takenShown_ = 0;
    for (int flower = 1; flower <= FLOWERS; ++flower) addFlower(flower);
    update_ui();
}

// Builds the nodes of one flower and names them, because drawFlower finds them again by name. It
// is called last, when bloom, icon and cover are in place.
void FlowerLanternLayer::addFlower(int flower) {
    const auto& rows = activity_desc_xml_data(activityId_);
    const int tier = tierOf(shown_, flower);
    auto* spot = at("center")->add<Node>();
    spot->setName(fmt::format("flower{}", flower));
    spot->setPosition(placeOfFlower(flower));
    flowers_.push_back(weak(spot));
    auto* bloom = spot->add<ImageView>(fmt::format("ui_main/FlowerLantern/flower_{}.png", shown_));
    bloom->setName("bloom");
    bloom->setAnchorPoint({0.5, 0.5});
    auto* icon = spot->add<HeadIcon>(true);
    icon->init_custom2();
    icon->setName("icon");
    icon->setTag(flower);
    icon->setScale(ICON_SCALE);
    icon->setAnchorPoint({0.5, 0.5});
    // A table with fewer rows than tiers, or a row without rewards, leaves an icon with no item on
    // it.
    if (tier <= std::ssize(rows) && !rows[tier - 1].rewards.empty()) {
        const ItemTriple& reward = rows[tier - 1].rewards.front();
        icon->setCardId(reward.type, reward.id);
        icon->setNumber(reward.amount);
    }
    // The shade and the seal form one unit: the seal is a child of the shade, so showing the node
    // named "seal" brings out both. It is added after the icon so that it lies over it.
    auto* cover = spot->add<ImageView>("ui_main/common_item/item_mengban.png");
    cover->setName("seal");
    cover->setContentSize({84, 84});
    cover->setAnchorPoint({0.5, 0.5});
    // At the icon's upper left, where it leaves the reward's picture and its count in sight.
    auto* seal = cover->add<ImageView>("ui_main/common_item/seal_got3.png");
    seal->setAnchorPoint({0.5, 0.5});
    seal->setPosition(30, cover->getContentSize().height - 14);
    seal->setScale(0.9);
    cover->setVisible(false);
    drawFlower(flower);
}

// Gives a freshly built flower its look and its touch handling by state. It adds to takenShown_
// and starts actions, so it must run once per build and not as a redraw of a flower already in
// place.
void FlowerLanternLayer::drawFlower(int flower) {
    Node* spot = at("center")->getChildByName(fmt::format("flower{}", flower));
    auto* icon = spot->getChildByName<HeadIcon>("icon");
    const auto& rows = activity_desc_xml_data(activityId_);
    const int tier = tierOf(shown_, flower);
    const ItemTriple reward =
        tier <= std::ssize(rows) && !rows[tier - 1].rewards.empty() ? rows[tier - 1].rewards.front() : ItemTriple{};
    const FlowerState state = flowerState(shown_, flower, progress_, taken_, complete_);
    if (state == FlowerState::Taken) {
        spot->getChildByName("seal")->setVisible(true);
        spot->getChildByName("bloom")->runAction(act::repeatForever(act::rotateBy(6, 180)));
        icon->showPressTip();
        ++takenShown_;
        // Returns before a claim can be attached, so a taken flower offers its press tip and
        // nothing more.
        return;
    }
    // The price is read from the row of the first open tier, and the flowers that are Open are
    // measured against that one count: with 30 candles and a count of 30 they glow and can be
    // claimed.
    const auto first = atPosition(rows, progress_.firstOpen);
    if (state == FlowerState::Open && first && candles_ >= first->count) {
        GameEffect::SetEffect(GLOW, weak(icon));
        icon->setCallback([this, flower](Widget*) { itemCallback(flower); });
        return;
    }
    if (state == FlowerState::Locked) helper::GrayManager::setGray(icon, true);
    // What is left is either Open without enough candles or Locked, and the notice tells the
    // player which of the two it is.
    holdOrTap(*icon, reward, state == FlowerState::Open ? "Không đủ nến" : "Kích hoạt hoa đăng tầng trước");
}

// Tells a tap from a hold on a flower that cannot be claimed. A press starts a delayed action that
// opens the item's tip after 0.2 seconds. Let go after 0.1 seconds, the action is stopped and the
// notice appears; after 0.3 seconds the tip is already open and is closed instead.
void FlowerLanternLayer::holdOrTap(HeadIcon& icon, const ItemTriple& reward, std::string notice) {
    // Shared by the press, the delayed action and the release, which have no other way to know
    // whether the tip was opened.
    auto opened = std::make_shared<bool>(false);
    Weak<HeadIcon> self = weak(&icon);
    const auto release = [self, opened, notice](Widget*) {
        if (*opened) return CardInfoTip::close();
        // Without this the tip would still open after the finger has left the icon.
        if (self) self->stopActionByTag(HOLD_TAG);
        GameNotice::ShowTextNotice(notice);
    };
    icon.setCallbackTotal(
        [self, opened, reward](Widget*) {
            *opened = false;
            if (!self) return;
            // The action runs on the icon itself, so it cannot fire once the icon has been
            // removed.
            self->runAction(act::sequence({act::delay(HOLD_SECONDS), act::call([self, opened, reward] {
                                               *opened = true;
                                               CardInfoTip::showItem(
                                                   reward.type, reward.id, TipMode::Press,
                                                   self->convertToWorldSpace(self->getContentSize().center()));
                                           })})
                                .withTag(HOLD_TAG));
        },
        {}, release, release);
}

void FlowerLanternLayer::update_ui() {
    leftCandle_->setString(candles_);
    sky_->setImage(skyOf(takenShown_));
    for (int lantern = 1; lantern <= LANTERNS; ++lantern) {
        Text* progress = textAt(fmt::format("center.flower_{}.progress", lantern));
        // The second test is needed for the last lantern: with everything taken the progress stays
        // on lantern 4, and the next branch would show (41 - 1) % 10, that is 0 of 10.
        if (lantern < progress_.lantern || progress_.firstOpen == ALL_TAKEN) {
            progress->setString("Đã nhận toàn bộ");
            progress->setTextColor(Color::rgb(0x3af558));
        } else if (lantern == progress_.lantern) {
            // With firstOpen 14 the second lantern shows 3 of 10, the first reads as fully
            // received, and the third and fourth as not yet open.
            progress->setString(fmt::format("({}/10)", (progress_.firstOpen - 1) % FLOWERS));
            progress->setTextColor(Color::rgb(0xff1b1b));
        } else {
            progress->setString("Chưa mở");
            progress->setTextColor(Color::rgb(0xffffff));
        }
        auditAsFixedColour(*progress);
    }
    if (hint_) hint_->removeFromParent();
    const auto& rows = activity_desc_xml_data(activityId_);
    // The hint is the title of the lantern's last row, so rows 10, 20, 30 and 40 carry the four
    // texts.
    const auto last = atPosition(rows, FLOWERS * shown_);
    auto* hint = createColorText(last ? last->title : "", 22, {440, 32}, Color::rgb(0xffffff));
    hint->setName("hint");
    hint->setAnchorPoint({0.5, 0.5});
    hint->setPosition(440, 40);
    at("center")->addChild(hint);
    hint_ = weak(static_cast<Node*>(hint));
}

// Claims a flower of the lantern in view. The callbacks hold the activity's id and not this
// screen, which may be closed meanwhile; the open screen, if there is one, is looked up by name
// when the fresh record has come.
void FlowerLanternLayer::itemCallback(int flower) {
    const int tier = tierOf(shown_, flower);
    sendMessage(ReceiveActiveBonus{activityId_, tier}, [id = activityId_](const ReceiveActiveBonus::Reply& claim) {
        showRewardBox(claim.rewards);
        qxdata::Base().fetchActivityRecord(id, [](const ActivityRow&) {
            auto* screen = getDialog<FlowerLanternLayer>(REGISTRY_NAME);
            if (!screen) return;
            screen->update_data();
            // progress_ is new after update_data, so taking the last open flower of a lantern
            // moves the view on to the next one.
            screen->show_reward_by_lantern(screen->progress_.lantern, true);
        });
    });
}

CandleGetLayer::CandleGetLayer() : Screen(LOG_LAYOUT, {.order = HIGHER_THAN_BACK_LAYER_ORDER}) {
    onTap(
        "center.mengban", [this] { close(); }, feedback::none);
    onTap("center.close", [this] { close(); });
    onTap("center.denglu", [this] { choose(1); });
    onTap("center.chongzhi", [this] { choose(2); });
}

void CandleGetLayer::show() {
    Screen::show();
    // The log has its own request and does not depend on the lantern screen being there.
    const int activityId = getActivityOpenByType(ACTIVITY_LANTERNS);
    sendMessage(GetFlowerLanterLog{activityId}, [self = weak(this)](const GetFlowerLanterLog::Reply& reply) {
        if (!self) return;
        self->rows_ = reply.rows;
        self->hasLog_ = true;
        // kind_ is still 0 at this point, so choosing 1 passes the check in choose and fills the
        // first tab.
        self->choose(1);
    });
    // Opening the log counts as having seen the new candles. close then has the lantern screen
    // work out its badge again.
    deviceStore().setInteger(CANDLES_CAME, 0);
    rowTemplate_->setVisible(false);
}

void CandleGetLayer::choose(int kind) {
    // Until the log has arrived the tabs do nothing, so no empty list is drawn and kind_ stays
    // free for the first choice. A tap on the tab already chosen is ignored as well.
    if (!hasLog_ || kind == kind_) return;
    kind_ = kind;
    buttonAt("center.denglu")->setImages(kind == 1 ? TAB_CHOSEN : TAB_OTHER);
    buttonAt("center.chongzhi")->setImages(kind == 2 ? TAB_CHOSEN : TAB_OTHER);
    // The five columns hold the same fields for both kinds; the titles say whether they count
    // logins or top-ups.
    const std::array<const char*, 5> titles =
        kind == 1 ? std::array{"Thời gian", "Đăng nhập", "Nhận nến", "Số ngày đăng nhập", "Nhận nến"}
                  : std::array{"Thời gian", "Mức nạp", "Nhận nến", "Mức tích nạp", "Nhận nến"};
    for (int column = 1; column <= 5; ++column)
        textAt(fmt::format("center.title_{}", column))->setString(titles[column - 1]);
    list_->removeAllItems();
    for (const CandleLogRow& row : rows_) {
        if (row.kind != kind) continue;
        auto* line = static_cast<Widget*>(rowTemplate_->clone());
        // The template was hidden in show, and its copy has to be made visible.
        line->setVisible(true);
        const std::string cells[] = {logTime(row.time), std::to_string(row.gain), std::to_string(row.candles),
                                     std::to_string(row.total), std::to_string(row.totalCandles)};
        for (int column = 1; column <= 5; ++column)
            line->textAt(fmt::format("content_{}", column))->setString(cells[column - 1]);
        list_->pushBackCustomItem(line);
    }
}

void CandleGetLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    removeFromParent();
    // Reads no field of this object, which may no longer exist after it has left its parent.
    if (auto* lanterns = getDialog<FlowerLanternLayer>(FlowerLanternLayer::REGISTRY_NAME)) lanterns->update_red();
}
