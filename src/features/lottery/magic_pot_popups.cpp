/*
 * Fills the four views that the magic pot event opens over its screen or puts in its lists: a
 * purchase dialog, a milestone preview, a ranking table and a log line. The dialog keeps the item
 * and the amount as its state, and its price and its purchase are both worked out from the shop
 * row looked up again at each use. The ranking table reads the stored record and the stored
 * ranking, so those must be up to date before it is filled. The log line sends the request to take
 * luck, and does not touch the log itself.
 */
#include "features/lottery/magic_pot_popups.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/lotteries.h"
#include "player/game_item.h"
#include "protocol/jump_ids.h"
#include "protocol/magic_pot.h"
#include "routes/city.h"
#include "tables/stores.h"
#include "ui/color_text.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/shop_purchase.h"

namespace {

constexpr int MOST_AT_ONCE = 999;
constexpr int BIG_STEP = 10;
constexpr double PREVIEW_PITCH = 115, PREVIEW_WIDTH = 518;
// A log line: its words above the button, or in two lines with the button after the wrapped part.
constexpr double LOG_TEXT_WIDTH = 297, LOG_FONT = 18, LOG_LINE_BOTTOM = 21;
constexpr double LOG_WRAP_STEP = 18, LOG_WRAPPED_BUTTON_GAP = 5;
// Indexed by place minus one, so only places 1 to 3 may be looked up here.
constexpr const char* PLACE_PICTURES[] = {"ui_main/common_item/1st.png", "ui_main/common_item/2nd.png",
                                          "ui_main/common_item/3rd.png"};

}  // namespace

// The handlers read the item and the callbacks when tapped, not here, because ShowQuikBuy sets
// them only after construction.
LuckBuyItemLayer::LuckBuyItemLayer()
    : ZEKDialogBase("ui_main/LuckMagicPot/luckMagicBuyLayer.csb", {.name = "luckBuyItemLayer"}) {
    onTap("m_BtnReduce", [this] { step(-1); });
    onTap("m_BtnAdd", [this] { step(1); });
    onTap("m_BtnTenReduce", [this] { step(-BIG_STEP); });
    onTap("m_BtnTenAdd", [this] { step(BIG_STEP); });
    onTap("m_BtnSure", [this] {
        // onBought is captured by copy, so the caller still hears of the purchase if the dialog
        // has gone before the reply; only the removal needs the dialog alive. The close callback
        // does not run on this path.
        buyShopItem(row().m_iID, amount_, [self = weak(this), onBought = onBought_] {
            if (onBought) onBought();
            if (self) self->Remove();
        });
    });
    onTap("m_BtnCancel", [this] {
        if (onClose_) onClose_();
        Remove();
    });
    onTap("m_BtnGoActivity", [this] {
        if (onClose_) onClose_();
        routes::city::jumpToUI(JUMP_TYPE_ACTIVITY, {.page = "SinglePay"});
    });
}

// The result is dereferenced unchecked, so the type and id must be set first and must name an item
// that the shop sells.
const ShopRow& LuckBuyItemLayer::row() const { return *getShopItem(m_iBuyType, m_iBuyID, shop_name); }

// The type and id are stored before anything else because row() and UpdateMoney depend on them.
// The amount goes back to 1, so a reused dialog does not keep an earlier choice.
void LuckBuyItemLayer::ShowQuikBuy(int type, int id, std::function<void()> onBought, std::function<void()> onClose) {
    m_iBuyType = type, m_iBuyID = id;
    onBought_ = std::move(onBought), onClose_ = std::move(onClose);
    amount_ = 1;
    textAt("goods_name")->setString(GetPropName(type, id));
    showItemIcon(at("m_PlIcon"), {type, id, 0});
    imageAt("m_PlCost")->setImage(GetPropIcon(row().consume.type, row().consume.id));
    UpdateMoney();
    ShowZEKLayer({.popup = true, .noBack = true});
}

void LuckBuyItemLayer::step(int change) {
    // Keeps the amount within 1 to 999: from 995 a step of ten stops at 999, and from 5 a step
    // back of ten stops at 1.
    amount_ = std::clamp(amount_ + change, 1, MOST_AT_ONCE);
    UpdateMoney();
}

void LuckBuyItemLayer::UpdateMoney() {
    textAt("m_TextBuy")->setString(amount_);
    textAt("m_TextMoney")->setString(row().consume.amount * amount_);
}

luckMagicShowReward::luckMagicShowReward(const ActivityTier& milestone)
    : Screen("ui_main/LuckMagicPot/ShowBoxRewardLayer.csb") {
    closeOnTap("cover", feedback::none);
    closeOnTap("btn_ok", feedback::click);
    textAt("txt_score")->setString(milestone.count);
    // Four rewards take 460 and are centred; five take 575, more than the 518 of the strip, and
    // start at the left so that the first one stays in view.
    const double width = PREVIEW_PITCH * static_cast<double>(milestone.rewards.size());
    showItemRow(at("rewards"), milestone.rewards,
                {.align = width < PREVIEW_WIDTH ? TextAlign::Center : TextAlign::Left, .gap = PREVIEW_PITCH - 96});
}

void luckMagicShowReward::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

luckRankRewardLayer::luckRankRewardLayer()
    : Screen(common::res::luckMagicReward_layer, {.name = "luck_rank_reward_layer"}) {
    closeOnTap("btn_close", feedback::click);
}

// Needs an activity id that the tables know, since the activity is dereferenced unchecked. A
// player without a record counts as having a score of 0.
void luckRankRewardLayer::updateRankUiData(int activityId) {
    const auto record = qxdata::Base().findActivityInfo(activityId);
    const std::int64_t score = record ? record->m_iTargetNum : 0;
    const ActivityInfo& activity = *get_activity_info(activityId);
    const int rankScore = activity.commodity.rank_score;
    // The requirement is written only while the score falls short; a score equal to it already
    // counts as reached.
    if (score < rankScore) textAt("txt_require")->setString(formatText("Cần đạt trên %d điểm mới lọt bảng", rankScore));
    textAt("txt_status")->setString(score < rankScore ? "Chưa đạt" : "(Đá đạt)");
    textAt("txt_status")->setTextColor(score < rankScore ? colors::red : colors::green);
    textAt("txt_score")->setString(score);
    const int selfRank = qxdata::LuckMagicPot().getRankData().selfRank;
    // In a band rank_max is the better place and rank_min the worse, so the last band's rank_min
    // is the last place that earns anything. With a last band of 4 to 10, place 12 reads as not
    // ranked, and so does place 0. This relies on the bands running from best to worst.
    const int lastRewarded = activity.rank.empty() ? 0 : activity.rank.back().rank_min;
    const bool ranked = selfRank != 0 && selfRank <= lastRewarded;
    textAt("txt_rank")->setString(ranked ? std::to_string(selfRank) : std::string("Chưa lọt BXH"));
    at<ListView>("list")->setItems(activity.rank, [](Widget& row, const ActivityRankBand& band) {
        // Only a band of one single place from 1 to 3 gets a medal; the range test also keeps the
        // picture index inside its array.
        const bool medal = band.rank_max == band.rank_min && band.rank_max >= 1 && band.rank_max <= 3;
        row.at("place_image")->setVisible(medal);
        row.at("place")->setVisible(!medal);
        if (medal) row.imageAt("place_image")->setImage(PLACE_PICTURES[band.rank_max - 1]);
        row.textAt("place")->setString(std::to_string(band.rank_max) + "~" + std::to_string(band.rank_min));
        showItemRow(row.at("rewards"), band.rewards, {.gap = 10});
    });
}

lucktransItem::lucktransItem() : View("ui_main/LuckMagicPot/LuckTransItem") {}

void lucktransItem::show(int activityId, const MagicPotLogRow& entry) {
    auto* line = createColorText(entry.text, LOG_FONT, {LOG_TEXT_WIDTH, 0}, colors::white);
    line->setAnchorPoint({0, 0});
    const std::vector<double> widths = line->caption().lineWidths();
    const bool wrapped = widths.size() > 1;
    // A wrapped text needs the full height and starts at the bottom, while a single line is lifted
    // to leave room for the button below.
    line->setPosition({0, wrapped ? 0 : LOG_LINE_BOTTOM});
    addChild(line);
    Button& share = *buttonAt("btn_luck");
    if (wrapped) {
        // Just after the wrapped part, on a step of the line's letters, and never past the row's end.
        const double half = share.getContentSize().width / 2;
        // The last line's width is rounded up to a multiple of 18: a width of 100 becomes 108, and
        // with the gap the button's left edge stands at 113. Half the button is then added because
        // its position is taken at its middle.
        const double after = LOG_WRAP_STEP * std::ceil(widths.back() / LOG_WRAP_STEP) + LOG_WRAPPED_BUTTON_GAP;
        share.setPositionX(std::min(after + half, getContentSize().width - half));
    }
    const bool offers = entry.canShare && !entry.shared;
    share.setEnabled(offers);
    helper::GrayManager::setGray(&share, !offers);
    share.setCallback(
        [activityId, id = entry.id] {
            sendMessage(LuckyHammerLogScore{activityId, id});
        },
        feedback::click);
}
