#include "player/replay.h"

#include "player/stage_context.h"

namespace {

struct SavedStart {
    static constexpr Scope scope = Scope::Player;
    std::optional<Command> command;
    Value request;
};

}  // namespace

void RePlay::save(Command command, Value request) { state<SavedStart>() = {command, std::move(request)}; }

void RePlay::send() {
    g_stageData().restart_fight_flag = true;
    const SavedStart& saved = state<SavedStart>();
    if (saved.command) sendArray(*saved.command, saved.request, nullptr, {});
}

void RePlay::beginFight(BattleKind kind) {
    g_stageData().restart_fight_flag = false;
    qxdata::Stage().setMode(kind);
}
