/*
 * Opening the fight reports shows the general pending screen, whatever number is passed.
 */
#include "routes/pending.h"

#include "routes/fight_reports.h"

void routes::fight_reports::openFightReports(int) { pendingScreen(); }
