/*
 * Draws two pages of the merged-server event: one offers gifts for a top-up or for items, the
 * other swaps tokens for rewards. Both build their cards from the rows of the series and work out
 * what is left from the server's progress records. An exchange goes out as a message; its reply
 * updates the record and the player's items, then finds the page again by its registered name and
 * redraws it. A window resize rebuilds the cards too, since their positions depend on the view's
 * width.
 */
#include <fmt/format.h>

#include "base/lists.h"
#include "engine/director.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/merge_pages.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/models/pay_model.h"
#include "protocol/festival_events.h"
#include "routes/festival.h"
#include "tables/items.h"
#include "tables/pay.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/item_source.h"
#include "widgets/purchases.h"

namespace {

constexpr ItemTriple EXCHANGE_TOKEN{32, 8082, 0};
constexpr double GIFT_CARD_STEP = 198, GIFT_CARD_WIDTH = 190, SWAP_COLUMN_STEP = 185, SWAP_ROW_STEP = 180;
constexpr double CONTENT_ICON = 58;

enum class GiftTab { TopUp = 1, Spending };

// The reply may come after the page has closed, so it carries the page's registered name and not a
// pointer to the page. redraw is a plain function pointer, which cannot capture a page either.
void exchange(int taskId, const char* pageName, void (*redraw)(Node&)) {
    sendMessage(MergeActivityExchange{taskId},
                [pageName, redraw](const MergeActivityExchange::Reply& reply) {
                    // Record, costs and gains are booked before the redraw, which reads the
                    // remaining count from the record and the token stock from the player's items.
                    restoreChangedMergeRecord();
                    ConsumeData(reply.costs);
                    AddPropData(reply.gains);
                    if (Node* page = helper::UIManager::getLayer(pageName)) redraw(*page);
                },
                {.ownAnswer = true});
}

// One to four icons: one centred, two side by side, three as one above two, four as two by two.
void showContents(Node& holder, const ItemTriples& items) {
    holder.removeAllChildren();
    const Size size = holder.getContentSize();
    // Centres stand 34.8 either side of the middle, 69.6 apart, which leaves 11.6 between icons of
    // 58.
    const double half = CONTENT_ICON * 0.6;
    // Items past the fourth are not shown.
    const std::size_t count = std::min<std::size_t>(items.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const bool top = count <= 2 || (count == 3 ? i == 0 : i < 2);
        const std::size_t inRow = count <= 2 ? count : (count == 3 && top ? 1 : 2);
        // With three items the lower row starts at i = 1, so i - 1 gives columns 0 and 1; i % 2
        // would put item 1 on the right and item 2 on the left.
        const std::size_t column = count == 3 && !top ? i - 1 : i % 2;
        const double x = size.width / 2 + (inRow == 1 ? 0.0 : (column == 0 ? -half : half));
        const double y = count <= 2 ? size.height / 2 : size.height / 2 + (top ? half : -half);
        auto* spot = holder.add<Widget>();
        spot->setContentSize({CONTENT_ICON, CONTENT_ICON});
        spot->setAnchorPoint(0.5, 0.5);
        spot->setPosition(x, y);
        showItemIcon(spot, items[i]);
    }
}

Found<const PayPack> payPackOf(int depositId) { return lookup(deposit_xml_data(false), depositId); }

// A top-up pack holds the pay item's diamonds, then its gift package.
ItemTriples topUpContents(const MergeRow& row) {
    const auto pack = payPackOf(row.deposit_id);
    if (!pack) return {};
    ItemTriples contents{{ITEM_DIAMOND, 1004, pack->normal_amount}};
    for (const ItemTriple& item : get_gift_item_list(pack->buy_item_id)) {
        // The first entry already gives the diamonds from normal_amount, so those in the package
        // are left out to keep a single diamond icon.
        if (item.type != ITEM_DIAMOND) contents.push_back(item);
    }
    return contents;
}

// Both lists are filled once, in the constructor. Switching tabs, resizing, an exchange reply and
// updateMergeGifts all go through updateSelect, which rebuilds the cards of the chosen tab.
class MergeGift : public MergeActivityPage {
public:
    explicit MergeGift(int index) : MergeActivityPage(common::res::merge_gift_layer, "merge_gift_layer", index) {
        qxdata::Base().addSystemVisited("MergeGift");
        for (const Row& row : rows()) {
            if (row.row->gift_type == MergeGiftType::Paid) topUps_.push_back(row);
            if (row.row->gift_type == MergeGiftType::Exchanged) spending_.push_back(row);
        }
        updateSelect();
        director::onVisibleSizeChanged(this, [this] { updateSelect(); });  // the cards keep to the strip's middle
        redrawMergeHubBadges();
        onTap("btn_chongzhi", [this] { chooseTab(GiftTab::TopUp); });
        onTap("btn_xiaofei", [this] { chooseTab(GiftTab::Spending); });
    }

    void updateSelect() {
        for (const auto& [name, tab] :
             {std::pair("btn_chongzhi", GiftTab::TopUp), {"btn_xiaofei", GiftTab::Spending}}) {
            const char* image =
                tab == tab_ ? "ui_main/common_btn/yeqianhuangse.png" : "ui_main/common_btn/yeqianbaise.png";
            buttonAt(name)->setImages(image, image, image);
            buttonAt(name)->setLight(tab == tab_);  // the chosen tab reads dark on its gold, and takes no touch
        }
        showList(tab_ == GiftTab::TopUp ? topUps_ : spending_);
    }

private:
    void chooseTab(GiftTab tab) {
        tab_ = tab;
        updateSelect();
    }

    // Zero means no purchase is left; another value, a negative one included, counts as buyable.
    static bool canBuy(const Row& row) { return PayModel().getBuyLimit(row.row->deposit_id) != 0; }

    void showList(std::vector<Row> list) {
        // false sorts before true, so rows that can still be bought come first, and the task id
        // orders the rows within each group.
        std::ranges::stable_sort(list, [](const Row& a, const Row& b) {
            return std::pair(!canBuy(a), a.index) < std::pair(!canBuy(b), b.index);
        });
        auto* scroll = at<ScrollView>("ScrollView_1");
        scroll->removeAllChildren();
        const double view = scroll->getContentSize().width, cards = static_cast<double>(list.size());
        scroll->setInnerContainerSize({std::max(view, GIFT_CARD_STEP * cards), scroll->getContentSize().height});
        // The last card counts with its width, not its step. Five cards use 198 * 4 + 190 = 982 in
        // a strip of 990: from a left of 4 they end at 986 and leave 4 on the right too. Three
        // cards use 586, so in a view of 800 they start at 107.
        const double used = GIFT_CARD_STEP * (cards - 1) + GIFT_CARD_WIDTH;
        const double left = std::max(4.0, (view - used) / 2);  // too few to fill the view stand in its middle
        for (std::size_t i = 0; i < list.size(); ++i) {
            View* card = giftCard(list[i]);
            card->setName(fmt::format("gift{}", i + 1));
            card->setPosition(left + GIFT_CARD_STEP * static_cast<double>(i), 4);
            scroll->addChild(card);
        }
    }

    View* giftCard(const Row& row) {
        auto* card = make<View>("ui_main/Festival/MergeGiftItem");
        const MergeRow& gift = *row.row;
        card->textAt("name")->setString(gift.desc);
        card->textAt("Text_4")->setString(fmt::format("Giá trị{}KC", gift.gift_price));
        card->at("res")->setVisible(gift.res != "0" && !gift.res.empty());
        if (card->at("res")->isVisible())
            card->imageAt("res")->setImage(fmt::format("ui_main/MergeActivity/{}.png", gift.res));
        // A missing or zero count means no limit: the counter is hidden, and the spending tab does
        // not show the gift as sold out.
        const int limit = gift.exchange_count.value_or(0);
        const auto done = mergeProgress(row.index);
        card->at("Text_12")->setVisible(limit != 0);
        // done is empty until the server has sent a record, and the full limit then shows. With a
        // limit of 3 and 1 done the text ends in 2/3.
        card->textAt("Text_12")->setString(fmt::format("Lượt đổi {}/{}", done ? limit - *done : limit, limit));
        const bool topUp = tab_ == GiftTab::TopUp;
        showContents(*card->at("contents"), topUp ? topUpContents(gift) : gift.rewards);
        // Top-up cards go by the pay model's purchase limit, spending cards by the event's record.
        // An empty done does not equal limit, so a gift without a record stays on offer.
        const bool soldOut = topUp ? !canBuy(row) : limit != 0 && done == limit;
        // Exactly one of the three buttons shows.
        card->at("btn_pay")->setVisible(topUp && !soldOut);
        card->at("btn_swap")->setVisible(!topUp && !soldOut);
        card->at("btn_end")->setVisible(soldOut);
        if (const auto pack = payPackOf(gift.deposit_id))
            card->textAt("btn_pay.pay_num")->setString(fmt::format("{}KNB", pack->price));
        card->imageAt("btn_swap.Image_11")->setImage(GameItem::getIcon(gift.cost.type, gift.cost.id));
        card->textAt("btn_swap.swap_num")->setString(gift.cost.amount);
        card->onTap("btn_pay", [depositId = gift.deposit_id] { checkSdkBuy(depositId); });
        // The row is copied into the callback, since the reference points into a list that is gone
        // once showList returns.
        card->onTap("btn_swap", [row] { confirmSpending(row); });
        return card;
    }

    // Static, and it passes on only the task id, so the dialog does not depend on the page staying
    // open. The message goes out from the dialog's callback, not from the tap on the card.
    static void confirmSpending(const Row& row) {
        const ItemTriple& cost = row.row->cost;
        GameNotice::ShowDialogSure(textByKey("merge_gift_swap_tip", cost.amount, row.row->desc), [taskId = row.index] {
            exchange(taskId, "merge_gift_layer", [](Node& page) {
                if (auto* gifts = dynamic_cast<MergeGift*>(&page)) gifts->updateSelect();
            });
        });
    }

    GiftTab tab_ = GiftTab::TopUp;
    std::vector<Row> topUps_, spending_;
};

// Cards run column by column in two rows. An exchange is sent at the tap, without the dialog that
// MergeGift puts in between.
class MergeSwap : public MergeActivityPage {
public:
    explicit MergeSwap(int index) : MergeActivityPage(common::res::merge_swap_layer, "merge_swap_layer", index) {
        qxdata::Base().addSystemVisited("MergeSwap");
        showExchangeList();
        director::onVisibleSizeChanged(this, [this] { showExchangeList(); });
        redrawMergeHubBadges();
        UpdateIconNum();
        onTap("item_icon.btnjump", [] { openItemSource(EXCHANGE_TOKEN.type, EXCHANGE_TOKEN.id); });
        onTap("btn_tanhao", [this] { CardInfoTip::showText(textByKey("merge_activity_swap"), *at("btn_tanhao")); });
    }

    void showExchangeList() {
        const std::vector<Row> list = rows();
        auto* scroll = at<ScrollView>("ScrollView_1");
        scroll->removeAllChildren();
        // Rounds up, so an odd last offer gets a column to itself: 5 offers make 3 columns and use
        // 185 * 3 - 2 = 553. The first two offers share the first column, the next two the second.
        const auto columns = static_cast<double>((list.size() + 1) / 2);
        const double used = SWAP_COLUMN_STEP * columns - 2, view = scroll->getContentSize().width;
        scroll->setInnerContainerSize({std::max(view, used), scroll->getContentSize().height});
        const double left = std::max(0.0, (view - used) / 2);  // too few to fill the view stand in its middle
        const double top = scroll->getInnerContainerSize().height - SWAP_ROW_STEP + 6;
        for (std::size_t i = 0; i < list.size(); ++i) {
            View* card = swapCard(list[i]);
            card->setName(fmt::format("swap{}", i + 1));
            card->setPosition(left + SWAP_COLUMN_STEP * static_cast<double>(i / 2),
                              i % 2 == 0 ? top : top - SWAP_ROW_STEP);
            scroll->addChild(card);
        }
    }

    void UpdateIconNum() {
        imageAt("item_icon.image")->setImage(GameItem::getIcon(EXCHANGE_TOKEN.type, EXCHANGE_TOKEN.id));
        textAt("item_icon.icon_num")->setString(getPropNumber(EXCHANGE_TOKEN));
    }

private:
    View* swapCard(const Row& row) {
        auto* card = make<View>("ui_main/Festival/MergeSwapItem");
        const MergeRow& offer = *row.row;
        const ItemTriple reward = offer.rewards.empty() ? ItemTriple{} : offer.rewards.front();
        showItemIcon(card->at("item_panel"), reward);
        card->textAt("Text_1")->setString(GameItem::getName(reward.type, reward.id));
        card->imageAt("btn_swap.icon")->setImage(GameItem::getIcon(offer.cost.type, offer.cost.id));
        Text& need = *card->textAt("btn_swap.need_num");
        need.setString(offer.cost.amount);
        need.setTextColor(Color::rgb(getPropNumber(EXCHANGE_TOKEN) < offer.cost.amount ? 0xff1b1b : 0x512f1e));
        const int limit = offer.exchange_count.value_or(0);
        const auto done = mergeProgress(row.index);
        const bool soldOut = limit != 0 && done == limit;
        card->at("daily")->setVisible(limit != 0 && !soldOut);
        card->textAt("daily.dailycount")->setString(fmt::format("{}/{}", done ? limit - *done : limit, limit));
        card->at("item_mask")->setVisible(soldOut);
        card->buttonAt("btn_swap")->setEnabled(!soldOut);
        card->onTap("btn_swap", [taskId = row.index] {
            exchange(taskId, "merge_swap_layer", [](Node& page) {
                if (auto* swap = dynamic_cast<MergeSwap*>(&page)) {
                    // The spent tokens change the price colours on the cards as well as the token
                    // count, so both are redrawn.
                    swap->showExchangeList();
                    swap->UpdateIconNum();
                }
            });
        });
        return card;
    }
};

}  // namespace

MergeActivityPage* makeMergeSwap(int index) { return make<MergeSwap>(index); }
MergeActivityPage* makeMergeGift(int index) { return make<MergeGift>(index); }

namespace routes::festival {

void updateMergeGifts() {
    if (auto* page = dynamic_cast<MergeGift*>(helper::UIManager::getLayer("merge_gift_layer"))) page->updateSelect();
}

}  // namespace routes::festival
