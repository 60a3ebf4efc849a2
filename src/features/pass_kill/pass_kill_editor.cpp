/*
 * Opens a line-up editor that starts from the stored pass-and-kill team. Its fight callback checks
 * the line-up, stores it for the next time, enters the battle of the row's stage and sends the
 * same team to the server.
 */
#include "features/pass_kill/pass_kill_editor.h"

#include <algorithm>

#include "base/lists.h"
#include "net/send_message.h"
#include "player/modes/pvp.h"
#include "protocol/pass_kill.h"
#include "routes/fight_manager.h"
#include "ui/game_notice.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

// Fallen heroes stay out; the fight starts before its request is sent, and the server answers nothing that is read.
class PassKillEditor : public CommonEditLayer {
public:
    explicit PassKillEditor(const PassKillPass& row)
        : CommonEditLayer("PASS_KILL_EDIT", {.team = qxdata::PVP().getPassKillTeam(), .hp = use_hp_pass_kill}) {
        SetData(row);
        textAt("center.Text_2")->setString("Máu mất giữ qua các ải");
    }

    void SetData(const PassKillPass& row) { row_ = row; }

    void _fightCallback() override {
        const LineUp team = storedTeam();
        // A 0 is an empty slot: {0, 0, 0} is refused, {0, 7, 0} passes. An empty list is refused
        // too, since all_of is true for it. The return comes before the team is stored, so the
        // earlier one stays.
        if (std::ranges::all_of(team, [](int card) { return card == 0; }))
            return GameNotice::ShowTextWarn("Chọn tối thiểu 1 tướng ra trận");
        qxdata::PVP().setPassKillTeam(team);
        const int stage = row_.teamid;
        routes::battle::enterPassKill(stage);
        sendMessage(FightCrossFight{team});
    }

private:
    PassKillPass row_;
};

}  // namespace

void openPassKillEditor(const PassKillPass& row) { make<PassKillEditor>(row)->open(); }
