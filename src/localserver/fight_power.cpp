/*
 * Stores the battle and arena powers that the client reports, turning the sign because they arrive
 * negated.
 */
#include "localserver/fight_power.h"

#include "localserver/server.h"
#include "protocol/city.h"

namespace localserver {

void addFightPowerAnswers(Server& server) {
    server.on<UpdateFightPower>([](Session& s, const UpdateFightPower& report) {
        s.data<ReportedPower>() = {-report.battleTeam.negated, -report.arenaTeam.negated};
    });
}

}  // namespace localserver
