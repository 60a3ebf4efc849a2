/*
 * Opens one team editor for several events' boss fights, with the differences held in a table of
 * modes. The chosen mode gives the editor its registry name, its stage lookup and the function
 * that sends the right start request. On the fight button the editor checks for a hero, saves the
 * land team, and then restores the stage context and starts the fight.
 */
#include "features/festival/event_team_editor.h"

#include "base/lists.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/festival_events.h"
#include "tables/stages.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

// One instance per request type gives them all the same signature, so the table can hold them as
// plain function pointers.
template <class Start>
void start(BattleKind kind, int levelId) {
    g_stageData().level = levelId;
    startFight(kind, Start{levelId});
}

// What tells the events' editors apart.
struct EventFightMode {
    EventFight fight;
    const char* registryName;
    BattleKind kind;
    Record<StageRecord> (*stage)(int levelId);
    void (*start)(BattleKind kind, int levelId);
};

const EventFightMode MODES[] = {
    {EventFight::Gourd, "gourd_fight_edit", BattleKind::Huluwa, get_huluwa_level_data, start<HuluwaFightStart>},
    {EventFight::ScoreLevel, "INTEGRAL_FIGHT_EDIT", BattleKind::ScoreLevel, get_guildboss_level_data,
     start<ScoreLevelFightStart>},
    {EventFight::MergeBoss, "MERGE_FIGHT_EDIT", BattleKind::MergeFight, get_guildboss_level_data,
     start<FightMergeActivity>},
};

// The search result is used without an end check, so every EventFight value needs its row in
// MODES.
const EventFightMode& modeOf(EventFight fight) { return *std::ranges::find(MODES, fight, &EventFightMode::fight); }

class EventFightEditor : public CommonEditLayer {
public:
    // The stage record is read at once for its recommended power, so levelId must exist in the
    // mode's table.
    EventFightEditor(const EventFightMode& mode, int levelId)
        : CommonEditLayer(mode.registryName, {.team = qxdata::Teams().getLand(),
                                              .recommendedPower = static_cast<double>(mode.stage(levelId)->zhandouli)}),
          mode_(mode),
          levelid(levelId),
          chapter_(g_stageData().chapter),
          stageMode_(g_stageData().mode) {}

    // The event's chapter, as its opener set it, though the player has turned the stage map since.
    void _fightCallback() override {
        if (!checkHasHero()) return;
        // Captures values rather than the editor, so the callback does not depend on the editor
        // still being open.
        sendLandTeam([start = mode_.start, kind = mode_.kind, level = levelid, chapter = chapter_, mode = stageMode_] {
            g_stageData().chapter = chapter;
            g_stageData().mode = mode;
            start(kind, level);
        });
    }

private:
    const EventFightMode& mode_;
    int levelid;
    int chapter_, stageMode_;
};

}  // namespace

void openEventTeamEditor(EventFight fight, int levelId, std::function<void()> onBack) {
    make<EventFightEditor>(modeOf(fight), levelId)->open(std::move(onBack));
}
