/*
 * Keeps the last fight-start request together with its stage, so that the same battle can be
 * requested again. The restart flag in the stage data tells the two kinds of start apart: send
 * sets it and beginFight clears it.
 */
#include "player/replay.h"

#include "host/battle.h"
#include "player/stage_context.h"

namespace {

struct SavedStart {
    static constexpr Scope scope = Scope::Player;
    // Empty until the first save; send then puts no message out.
    std::optional<Command> command;
    Value request;
    StageContext stage;  // as it was when the request went out
};

}  // namespace

void RePlay::save(Command command, Value request) {
    state<SavedStart>() = {command, std::move(request), g_stageData()};
}

void RePlay::restoreStage() { takeStage(state<SavedStart>().stage); }

void RePlay::send() {
    g_stageData().restart_fight_flag = true;
    const SavedStart& saved = state<SavedStart>();
    if (saved.command) sendArray(*saved.command, saved.request, nullptr, {});
}

void RePlay::restart() { NativeBattleConfig().restartFightWith(g_levelWinGift()); }

void RePlay::beginFight(BattleKind kind) {
    g_stageData().restart_fight_flag = false;
    qxdata::Stage().setMode(kind);
}
