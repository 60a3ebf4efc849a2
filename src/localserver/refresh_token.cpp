/*
 * Sells refresh tokens for diamonds at a price per token taken from the settings table.
 */
#include "protocol/refresh_token.h"

#include "localserver/server.h"
#include "tables/settings.h"

namespace localserver {
namespace {

constexpr int MOST_TOKENS_AT_ONCE = 9999;

void sellTokens(Session& s, const BuyRefreshToken& request) {
    // Rejects zero and negative counts before they reach `pay`, where they would turn the price
    // around.
    require(request.count > 0 && request.count <= MOST_TOKENS_AT_ONCE, PARAMETER_ERROR);
    s.pay({ITEM_DIAMOND, 0, request.count * tables::_defaultconfig().config.refresh_token_cost_yuanbao});
    s.grant({ITEM_EXCHANGE, REFRESH_TOKEN_ID, request.count});
}

}  // namespace

void addRefreshTokenAnswers(Server& server) { server.on<BuyRefreshToken>(sellTokens); }

}  // namespace localserver
