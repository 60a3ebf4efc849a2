#pragma once

#include "protocol/message.h"
#include "protocol/wire.h"

// Where the lanterns' candles came from: logins and top-ups.
struct CandleLogRow {
    std::int64_t time = 0;
    int kind = 0;           // 1 a login, 2 a top-up
    std::int64_t gain = 0;  // the login, or the amount topped up
    std::int64_t candles = 0;
    std::int64_t total = 0;  // the login days, or the amount topped up in all
    std::int64_t totalCandles = 0;
    FIELDS(time, kind, gain, candles, total, totalCandles)
};

struct GetFlowerLanterLog {
    static constexpr Command command = GET_FLOWER_LANTER_LOG;
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        Unread unused;
        std::vector<CandleLogRow> rows;
        FIELDS(unused, rows)
    };
};

// Candles came in.
struct NotifyCandleAdd {
    static constexpr Command command = NOTIFY_CANDLE_ADD;
};
