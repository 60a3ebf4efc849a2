#pragma once

namespace routes::fight_reports {

// The list of the server's reports of a `FightReportKind`.
void openFightReports(int kind);

}  // namespace routes::fight_reports
