/*
 * Asks before a store's refresh and picks the payment by the refresh tokens held. With enough
 * tokens a yes runs onRefresh directly; otherwise a yes first buys tokens with diamonds, and
 * onRefresh waits for the reply.
 */
#include "widgets/refresh_dialog.h"

#include "base/text.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "protocol/refresh_token.h"
#include "tables/settings.h"
#include "ui/dialog.h"

namespace {

constexpr int DIAMOND_ID = 1004;

std::string askToPay(const ItemTriple& price) {
    return textByKey("black_market_1", price.amount, GameItem::getName(price.type, price.id));
}

}  // namespace

void showRefreshDialog(const ItemTriple& cost, std::function<void()> onRefresh, std::function<void()> onCancel) {
    if (getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID) >= cost.amount) {
        return helper::Dialog::ShowDouble(askToPay(cost), std::move(onRefresh), std::move(onCancel));
    }
    // A refused purchase undoes what the dialog locked, as a cancel does.
    const auto buyTokens = [tokens = cost.amount, onRefresh = std::move(onRefresh), onCancel] {
        sendMessage(BuyRefreshToken{tokens},
                    [=] {
                        // The tokens are added before onRefresh runs, so that it finds them in the
                        // player's count.
                        addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, tokens);
                        onRefresh();
                    },
                    {.onError =
                         [onCancel] {
                             // onCancel is optional, and calling an empty std::function would
                             // throw.
                             if (onCancel) onCancel();
                         },
                     .ownAnswer = true});
    };
    // Covers the whole cost, not the shortfall: at a cost of 20 with 5 held, 20 tokens are bought,
    // for 20 times the price of one.
    const std::int64_t diamonds = cost.amount * tables::_defaultconfig().config.refresh_token_cost_yuanbao;
    helper::Dialog::ShowDouble(askToPay({ITEM_DIAMOND, DIAMOND_ID, diamonds}), buyTokens, std::move(onCancel));
}
