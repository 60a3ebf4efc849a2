#pragma once

#include "protocol/commands.h"
#include "protocol/wire.h"

// The reports that the server keeps of the fights and events of several modes.

enum class ReportResult { Loss = 0, Draw = 1, Win = 2 };

struct FightReportRow {
    int kind = 0;
    std::int64_t time = 0;  // server seconds
    std::string text;       // rich text; a fight report has the opponent's name in brackets
    ReportResult result = ReportResult::Loss;
    std::vector<std::int64_t> parameters;  // a ranked match's point change, or a log row's link
    FIELDS(kind, time, text, result, parameters)
};

struct GetFightReport {
    static constexpr Command command = GET_FIGHT_REPORT;
    int kind = 0;
    FIELDS(kind)

    struct Reply {
        std::vector<FightReportRow> rows;
        FIELDS(rows)
    };
};
