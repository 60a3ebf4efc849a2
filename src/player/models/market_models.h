#pragma once

#include "base/events.h"
#include "player/base.h"

// Raised by each purchase in the black market.
struct BuyBlackOnce : helper::NamedEvent<"buy_black_once"> {};

// The paid redraws of today, which price the next one. What the login tells of them stays in the player's record.

class BlackMarketState {
    bool isGoToBlackMarketLayer = false;

public:
    static constexpr Scope scope = Scope::Player;

    void initData() { isGoToBlackMarketLayer = false; }
    void startNewDay() { setBlackMarketRefreshTimes(0); }

    std::int64_t getBlackMarketOpenTimestamp() const { return qxdata::Base().getBlackMarketOpenTime(); }
    void setBlackMarketOpenTimestamp(std::int64_t time) { qxdata::Base().setBlackMarketOpenTime(time); }
    int getBlackMarketRefreshTimes() const { return qxdata::Base().getBlackMarketRefreshTimes(); }
    void setBlackMarketRefreshTimes(int redraws) { qxdata::Base().setBlackMarketRefreshTimes(redraws); }

    // Set by the opening notice: the stage map then offers the way to the market.
    ACCESSORS(getIsGoToBlackMarketLayer, setIsGoToBlackMarketLayer, isGoToBlackMarketLayer)
};

class MarketState {
    int hufuRefreshTimes = 0;
    int longRefreshTimes = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void initData() { *this = {}; }

    void startNewDay() {
        setZahuoRefreshTimes(0);
        setCrossRefreshTimes(0);
    }

    // The tiger-tally and arena stores tell their count whenever they are fetched.
    ACCESSORS(getHufuRefreshTimes, setHufuRefreshTimes, hufuRefreshTimes)
    ACCESSORS(getLongRefreshTimes, setLongRefreshTimes, longRefreshTimes)

    // The grocery.
    int getZahuoRefreshTimes() const { return qxdata::Base().getGroceryStoreRefreshTimes(); }
    void setZahuoRefreshTimes(int redraws) { qxdata::Base().setGroceryStoreRefreshTimes(redraws); }
    std::int64_t getZahuoRefreshTimestamp() const { return qxdata::Base().getGroceryStoreRefreshTimestamp(); }
    void setZahuoRefreshTimestamp(std::int64_t time) { qxdata::Base().setGroceryStoreRefreshTimestamp(time); }

    // The pass-and-kill store.
    int getCrossRefreshTimes() const { return qxdata::Base().getCrossFightStoreRefreshTimes(); }
    void setCrossRefreshTimes(int redraws) { qxdata::Base().setCrossFightStoreRefreshTimes(redraws); }
    std::int64_t getCrossRefreshTimestamp() const { return qxdata::Base().getCrossFightStoreRefreshTimestamp(); }
    void setCrossRefreshTimestamp(std::int64_t time) { qxdata::Base().setCrossFightStoreRefreshTimestamp(time); }
};

inline BlackMarketState& BlackMarketModel() { return state<BlackMarketState>(); }
inline MarketState& MarketModel() { return state<MarketState>(); }
