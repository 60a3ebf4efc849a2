#pragma once

#include "protocol/fight_reports.h"
#include "ui/screen.h"

// "battle_record_layer": the fight reports of the ranked match, the fair arena, the adventure or the treasure map.
class BattleRecordLayer : public Screen {
public:
    explicit BattleRecordLayer(int kind);
    // Newest first.
    void initInfoList(const std::vector<FightReportRow>& rows);

    // A ranked report's point change, as the row writes it.
    static std::string pointChange(std::int64_t change);

private:
    bool handleKey(Key key) override;  // the device's back key closes it, as its close button does
    void fillRow(Widget& row, const FightReportRow& report);

    int kind_;
    Weak<ListView> list_ = widget("list");
};

// "log_record_layer": the log of the nation war, the homestead or the guild war, whose rows may lead somewhere.
class LogRecordLayer : public Screen {
public:
    explicit LogRecordLayer(std::string name);
    void initInfoList(const std::vector<FightReportRow>& rows);

private:
    bool handleKey(Key key) override;  // as the report list's
    void follow(const std::vector<std::int64_t>& link);

    std::string name_;
    Weak<ListView> list_ = widget("list");
};

// The date and the time of day of a report, in the server's zone: "2019-2-7" and "08:05:09".
std::pair<std::string, std::string> reportDateAndTime(std::int64_t time);
// The part of a report's text between its first "[" and the next "]".
std::string reportName(std::string_view text);
