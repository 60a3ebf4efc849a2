#pragma once

#include <array>

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/wire.h"

// The play hub's games: the gold-token bank, the card flip and the colour lanterns.

inline constexpr int BANK_KINGDOMS = 3;

struct BankPricePoint {
    std::int64_t time = 0;
    std::array<std::int64_t, BANK_KINGDOMS> prices{};  // by kingdom, from Wei
    FIELDS(time, inlined(prices))
};

struct BankHolding {
    Unread unused;
    std::int64_t amount = 0;
    std::int64_t averagePrice = 0;
    FIELDS(unused, amount, averagePrice)
};

struct GetBankInfo {
    static constexpr Command command = GET_BANK_INFO;

    struct Reply {
        std::int64_t nextRefreshTime = 0;  // when the prices change next
        std::string eventText;
        std::vector<BankPricePoint> points;  // six, the oldest first; the last holds the prices now
        std::vector<BankHolding> holdings;   // by kingdom
        FIELDS(nextRefreshTime, eventText, points, holdings)
    };
};

// Buys or sells tokens of a kingdom, from 1, at the price that the player saw.
template <Command trade>
struct BankTrade {
    static constexpr Command command = trade;
    int kingdom = 1;
    std::int64_t price = 0;
    std::int64_t amount = 0;
    FIELDS(kingdom, price, amount)

    struct Reply {
        std::int64_t price = 0;
        std::int64_t amount = 0;
        FIELDS(price, amount)
    };
};
using BuyBankGold = BankTrade<BUY_BANK_GOLD>;
using SellBankGold = BankTrade<SELL_BANK_GOLD>;

inline constexpr int TURN_CARDS = 12;

struct GetHappyTurnCard {
    static constexpr Command command = GET_HAPPY_TURN_CARD;

    struct Reply {
        ItemTriples board;  // by card; an id of 0 lies face down
        FIELDS(board)
    };
};

struct TurningHappyCard {
    static constexpr Command command = TURNING_HAPPY_CARD;
    int card = 1;  // from 1, row by row
    FIELDS(card)

    struct Reply {
        Unread unused;
        bool matched = false;  // it completes a pair with the card turned before it
        ItemTriple face;       // its reward; the id is the hero shown
        FIELDS(unused, matched, face)
    };
};

// Claims the reward for that many pairs found.
struct GetTurnCardAward {
    static constexpr Command command = GET_TURN_CARD_AWARD;
    int pairs = 1;
    FIELDS(pairs)

    struct Reply {
        int pairs = 0;  // the tier taken
        FIELDS(pairs)
    };
};

// Every lantern bet for the coming draw: the earlier bets and then the new ones.
struct SelectMultiColorLantern {
    static constexpr Command command = SELECT_MULTI_COLOR_LANTERN;
    std::vector<int> lanterns;
    FIELDS(lanterns)
};
