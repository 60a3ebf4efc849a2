/*
 * Sells goods unit by unit in two forms of one panel: a discount shop priced in a currency, and an
 * exchange paid in other items. Consecutive table rows with the same sub_index are folded into one
 * line, and each line gets a row cloned from a hidden template. The player's activity bitmap tells
 * how many units of a line are taken, which gives both the remaining count and the tier the next
 * purchase asks for. Rows are built once; drawLines() then refreshes their counts, buttons and
 * stock after each purchase.
 */
#include <fmt/format.h>

#include "base/bitmap.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "tables/activity/catalogue.h"
#include "ui/layout_paths.h"
#include "widgets/head_icon.h"

namespace {

constexpr double GOODS_SCALE = 0.6, COST_SCALE = 0.55, COST_GAP = 70, COST_TEXT_FONT = 15;
// Green rather than white, which the light rows would not show.
constexpr Color ENOUGH = Color::rgb(0x2e7d32), SHORT = Color::rgb(0xff3939);

// The consecutive rows of one offer: every row is one more unit of the same goods.
struct GoodsLine {
    // Tiers count from 1 across the whole table, so the line covers firstTier up to firstTier +
    // size - 1.
    int firstTier = 1;
    int size = 0;
    // Points into the offer table given to linesOf(), so that table must outlive the line.
    const ActivityOffer* first = nullptr;
};

std::vector<GoodsLine> linesOf(const ActivityOffers& offers) {
    std::vector<GoodsLine> lines;
    for (int tier = 1; const ActivityOffer& offer : offers) {
        // Only neighbouring rows are merged. Sub-indexes 7, 7, 7, 9, 9 give one line with
        // firstTier 1 and size 3, and another with firstTier 4 and size 2; a 7 after the 9s would
        // start a third line.
        if (lines.empty() || offer.sub_index != lines.back().first->sub_index) lines.push_back({tier, 0, &offer});
        ++lines.back().size;
        ++tier;
    }
    return lines;
}

// The units already bought: the line's tiers taken, wherever they stand in it.
int boughtOf(const GoodsLine& line, std::string_view taken) {
    int bought = 0;
    for (int tier = line.firstTier; tier < line.firstTier + line.size; ++tier) bought += isTierSet(taken, tier);
    return bought;
}

// The area owns the icon; the returned pointer is for the caller to set its position. Exchange
// costs leave the amount off, because showStock() writes it in the text below the icon.
HeadIcon* addIcon(Widget& area, const ItemTriple& item, double scale, bool withAmount) {
    auto* icon = area.add<HeadIcon>(true);
    if (withAmount) icon->init_custom2();
    icon->setCardId(item.type, item.id);
    if (withAmount) icon->setNumber(item.amount);
    icon->setScale(scale);
    icon->setAnchorPoint({0.5, 0.5});
    icon->showClickTip();
    return icon;
}

// Goods sold unit by unit: the welfare shop for a currency, and the exchange for other items.
class OfferPanel : public ActivityPanel {
public:
    OfferPanel(int activityId, bool isExchange)
        : ActivityPanel(isExchange ? common::res::actitity_node_13_csb : common::res::actitity_node_12_csb,
                        LayoutWidth::Stretches),
          activityId_(activityId),
          isExchange_(isExchange),
          lines_(linesOf(activity_desc_xml_data<ActivityOffers>(activityId))) {
        // The template stays hidden and serves only as the source of clones, so buildRow() has to
        // make each clone visible again.
        template_->setVisible(false);
        for (int number = 0; number < std::ssize(lines_); ++number) buildRow(number);
        if (isExchange) {
            // Constructed in place, because the countdown's repeating action holds the address of
            // the countdown object itself; it must not be moved afterwards.
            countdown_.emplace(*this, activityId, ActivityCountdown::Form::OneText,
                               std::vector<Weak<Text>>{widget("text_timer")});
        }
        drawLines();
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    // Finds a row by the name buildRow() gave it: line number 0 is "line1". The two formats have
    // to stay the same.
    Widget* rowOf(int number) const { return list_->getChildByName<Widget>(fmt::format("line{}", number + 1)); }

    void buildRow(int number) {
        // The first offer speaks for the whole line: its award, prices and costs are shown for
        // each unit.
        const ActivityOffer& offer = *lines_[number].first;
        auto* row = static_cast<Widget*>(template_->clone());
        row->setName(fmt::format("line{}", number + 1));
        row->setVisible(true);
        row->textAt("title")->setString(GameItem::getItemModel(offer.award.type, offer.award.id).name);
        Widget* gain = row->at("node_gain");
        isExchange_ ? showExchange(*gain, offer) : showShopGoods(*row, offer);
        // The callback keeps the line's number, and buy() works out the tier at the moment of the
        // click, so it follows earlier purchases.
        row->buttonAt("btn")->setCallback([this, number] { buy(number); }, feedback::click);
        list_->pushBackCustomItem(row);
    }

    static void showShopGoods(Widget& row, const ActivityOffer& offer) {
        row.imageAt("img_zhekou")->setImage(fmt::format("ui_main/common_item/discount_{}.png", offer.zhekou));
        addIcon(*row.at("node_gain"), offer.award, GOODS_SCALE, true)->setPosition(0, 0);
        const std::string currency = GameItem::getItemModel(offer.price.type, offer.price.id).icon;
        // Both prices are shown with the same currency icon. The cast gives the two pairs one
        // type, which the braced list needs in order to be looped over.
        for (const auto& [group, price] : {std::pair{"node_yuanjia", offer.yuanjia},
                                           std::pair{"node_xianjia", static_cast<int>(offer.price.amount)}}) {
            Widget* prices = row.at(group);
            prices->imageAt("icon")->setImage(currency);
            prices->textAt("text_num")->setString(std::to_string(price));
        }
        // Comes after the price text is set, since the strike is measured from the text's bounding
        // box.
        strikeThrough(*row.at("node_yuanjia"));
    }

    // The price before the discount is struck out from end to end, however many its digits.
    static void strikeThrough(Widget& prices) {
        constexpr double OVERHANG = 3;
        const Rect number = prices.textAt("text_num")->getBoundingBox();
        Node& strike = *prices.at("strike");
        strike.setAnchorPoint(0, 0.5);
        // A number at x = 20 with width 40 gets a strike from 17 to 63, which is 46 wide with 3
        // over at each end.
        strike.setContentSize({number.width + 2 * OVERHANG, strike.getContentSize().height});
        strike.setPosition(number.x - OVERHANG, number.center().y);
    }

    // Each cost with what the player holds of it under it, the exchange word, then the reward.
    void showExchange(Widget& gain, const ActivityOffer& offer) const {
        // x moves on by 70 for each cost, so with two costs the icons stand at 0 and 70, the
        // exchange word at 140 and the reward at 210.
        double x = 0;
        for (int cost = 0; cost < std::ssize(offer.costs); ++cost, x += COST_GAP) {
            addIcon(gain, offer.costs[cost], COST_SCALE, false)->setPosition(x, 8);
            auto* owned = gain.add<Text>();
            // The text is left empty here; showStock() finds it by this name and fills it in.
            owned->setName(fmt::format("cost{}", cost + 1));
            owned->setFontSize(COST_TEXT_FONT);
            owned->setAnchorPoint({0.5, 0.5});
            owned->setPosition(x, -30);
        }
        auto* word = gain.add<ImageView>("ui_main/Activity/activity13/word_duihuan.png");
        word->setAnchorPoint({0.5, 0.5});
        word->setPosition(x, 0);
        addIcon(gain, offer.award, GOODS_SCALE, true)->setPosition(x + COST_GAP, 0);
    }

    void drawLines() {
        const auto record = qxdata::Base().findActivityInfo(activityId_);
        const std::string taken = record ? record->m_strActiveBitmap : "";
        for (int number = 0; number < std::ssize(lines_); ++number) {
            Widget* row = rowOf(number);
            if (!row) continue;
            const GoodsLine& line = lines_[number];
            const int bought = boughtOf(line, taken);
            // Shows units left out of the line's size: 2 bought out of 5 reads "3/5".
            row->textAt("text_num")->setString(fmt::format("{}/{}", line.size - bought, line.size));
            const bool soldOut = bought >= line.size;
            auto* button = row->buttonAt("btn");
            button->setVisible(!soldOut);
            // A sold-out row must not reach buy(): with every unit taken, the tier computed there
            // would lie past the end of this line.
            button->setTouchEnabled(!soldOut);
            row->at("tip")->setVisible(soldOut);
            if (isExchange_) showStock(*row->at("node_gain"), *line.first);
        }
    }

    static void showStock(Widget& gain, const ActivityOffer& offer) {
        for (int cost = 0; cost < std::ssize(offer.costs); ++cost) {
            auto* text = gain.getChildByName<Text>(fmt::format("cost{}", cost + 1));
            if (!text) continue;
            const std::int64_t owned = getPropNumber(offer.costs[cost]);
            text->setString(fmt::format("{}/{}", owned, offer.costs[cost].amount));
            // Compared with the cost of a single unit: 12 held for a cost of 10 reads "12/10" in
            // ENOUGH, and 7 held reads "7/10" in SHORT.
            text->setTextColor(owned >= offer.costs[cost].amount ? ENOUGH : SHORT);
        }
    }

    // The next unit of the line; the server settles the price and refuses what the player cannot pay.
    void buy(int number) {
        const GoodsLine& line = lines_[number];
        const auto record = qxdata::Base().findActivityInfo(activityId_);
        // For a line starting at tier 4 with its first unit taken, this asks for tier 5.
        const int tier = line.firstTier + boughtOf(line, record ? record->m_strActiveBitmap : "");
        const ActivityOffers& offers = activity_desc_xml_data<ActivityOffers>(activityId_);
        // Copied, because the reply handler uses the costs later. The shop passes an empty list,
        // so nothing is consumed here for it.
        const ItemTriples costs = isExchange_ ? offers.at(tier - 1).costs : ItemTriples{};
        sendMessage(ReceiveActiveBonus{activityId_, tier},
                    [self = weak(this), costs, id = activityId_](const ReceiveActiveBonus::Reply& reply) {
                        // Runs before the check on the panel, so the spent items are booked and
                        // the badges updated even if the panel has closed. It also comes before
                        // drawLines(), which reads the held amounts again.
                        ConsumeData(costs);
                        updateHubBadges();
                        if (!self || reply.activityId != id) return;
                        showGainTips(reply.rewards);
                        self->drawLines();
                    },
                    {.ownAnswer = true});
    }

    int activityId_;
    bool isExchange_;
    std::vector<GoodsLine> lines_;
    Weak<ListView> list_ = widget("ListView_1");
    Weak<Widget> template_ = widget("image_copy");
    std::optional<ActivityCountdown> countdown_;
};

}  // namespace

ActivityPanel* makeWelfareShop(int activityId) { return make<OfferPanel>(activityId, false); }
ActivityPanel* makeExchange(int activityId) { return make<OfferPanel>(activityId, true); }
