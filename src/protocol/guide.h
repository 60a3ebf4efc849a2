#pragma once

#include "protocol/message.h"

// Where the tutorial stands; the server keeps it and gives it back.
struct RecordUserGuide {
    static constexpr Command command = RECORD_USER_GUIDE;
    int status = 0;
    int step = 0;
    FIELDS(status, step)

    struct Reply {
        int status = 0;
        int step = 0;
        FIELDS(status, step)
    };
};

// A step that the tutorial shows, as status × 10000 + step × 100.
struct ReportGuildStep {
    static constexpr Command command = REPORT_GUILD_STEP;
    int step = 0;
    FIELDS(step)

    static ReportGuildStep of(int status, int step) { return {status * 10'000 + step * 100}; }
    bool operator==(const ReportGuildStep&) const = default;
};
