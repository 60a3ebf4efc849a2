/*
 * Holds the team editors of the separate game modes and the routes that open them. Each editor
 * passes its starting team and options to CommonEditLayer and overrides _fightCallback, which
 * checks the team where needed, stores it and starts the fight or only saves. The modes differ in
 * when the team is stored: the arena waits for the answer, while the entire war and the adventure
 * store it locally without waiting.
 */
#include <fmt/format.h>

#include "base/number.h"

#include "base/lists.h"
#include "features/team/adventure_fight.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/pvp.h"
#include "player/replay.h"
#include "player/role_numbers.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "protocol/teams.h"
#include "routes/city.h"
#include "routes/fight_manager.h"
#include "routes/ranked.h"
#include "routes/team.h"
#include "rules/entire_war.h"
#include "tables/adventure.h"
#include "tables/challenges.h"
#include "tables/entire_war.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

class UnlimitEditLayer : public CommonEditLayer {
public:
    UnlimitEditLayer() : CommonEditLayer("UNLIMIT_EDIT", {.team = qxdata::Teams().getLand()}) {
        // With 12 levels arrived and a jump of 5 the tip names level 7; with 3 arrived the
        // difference is -2, and the tip names level 1.
        const int start = qxdata::Base().getUnlimitLevelMaxArrived() - unlimit_level_data().main.jump_level_from_max;
        setTip(textByKey("infinite_level_view_7", std::max(start, 1)));
    }

    void _fightCallback() override {
        // The fight is started from the callback of the team's sending, so that the server has the
        // team before the fight is asked for.
        sendLandTeam([] { startFight(BattleKind::Challenge, FightUnlimitLevel{}); });
    }
};

class PVPEditLayer : public CommonEditLayer {
public:
    PVPEditLayer()
        : CommonEditLayer("PVP_EDIT", {.team = qxdata::PVP().getAttackTeam(), .buttonFeedback = feedback::effectOnly}) {
    }

    void _fightCallback() override {
        const PVPEnemyModel& enemy = qxdata::PVP().getSelectEnemy();
        const FightPvp fight{
            {enemy.uin, enemy.group_id}, storedTeam(), parseFightPowwer(floorToInteger(_getTeamFight()))};
        // The team is copied into the callback because the local fight is gone by the time it
        // runs. Until then the stored attack team stays as it was.
        sendMessage(fight, [team = fight.team] {
            qxdata::PVP().setAttackTeam(team);
            routes::battle::enterPVP();
        });
    }
};

// Only saves the attack team, and returns to the screen that is registered as `opener`.
class AttackTeamEditor : public CommonEditLayer {
public:
    AttackTeamEditor(std::string_view registryName, std::string_view opener)
        : CommonEditLayer(registryName, {.team = qxdata::PVP().getAttackTeam(), .savesOnly = true}), opener_(opener) {}

    void _fightCallback() override {
        // An empty team stops here, before anything is sent or the editor's back step is taken
        // away.
        if (!checkHasHero("Trận hình không được trống, hãy chọn tướng ra trận")) return;
        const LineUp team = storedTeam();
        sendMessage(SetPvpAttackTeam{team, getMyTotalFightPower(team)});
        // The way back is taken at once, without waiting for the server's answer.
        routes::city::popBackStep();
        routes::city::showBackOnlyTopMenu();
        // The opener may no longer be on the scene, in which case there is nothing to show again.
        if (Node* screen = helper::UIManager::getLayer(opener_)) screen->setVisible(true);
        onSaved(team);
    }

protected:
    // Runs last, when the opener is visible again, so an override can update that screen.
    virtual void onSaved(const LineUp&) {}

private:
    std::string opener_;
};

class GVGEditLayer : public AttackTeamEditor {
public:
    GVGEditLayer() : AttackTeamEditor("GVG_EDIT", "gvg_challenge_layer") {}
};

class RankpickEditLayer : public AttackTeamEditor {
public:
    RankpickEditLayer() : AttackTeamEditor("RANKPICK_EDIT", "rank_pick_layer") {}

protected:
    // Hands over the team just saved, so the ranking screen need not wait for the reply to show
    // it.
    void onSaved(const LineUp& team) override { routes::ranked::showMyFightTeam(team); }
};

class EntireWarEditLayer : public CommonEditLayer {
public:
    // setupFor runs before levelid is set, as the base class is built first. That is why it and
    // its helpers are static and take the level as a parameter.
    explicit EntireWarEditLayer(int levelId) : CommonEditLayer("ENTIREWAR_EDIT", setupFor(levelId)), levelid(levelId) {}

    void _fightCallback() override {
        const LineUp team = storedTeam();
        if (!checkHasHero()) return;
        // Limits are checked before the team is stored, so a refused line-up does not replace the
        // last one kept.
        if (const auto breach = breachOf(team)) return GameNotice::ShowTextNotice(*breach);
        qxdata::EntireWar().setEntireWarTeam(team);
        // The war god goes in a message of its own ahead of the start, which carries only the
        // level and the team.
        sendMessage(SetInFightWushen{getMyWuShen()});
        startFight(BattleKind::EntireWar, FightEntireWarStart{levelid, team});
    }

private:
    // The position is dereferenced unchecked, so levelId must be one that the war table has.
    static const WarCity& cityOf(int levelId) { return *atPosition(getEntireWarData().war, levelId); }

    // Of two limits of one kind the later holds.
    static std::optional<int> limitOf(int levelId, LineupLimit::Kind kind) {
        std::optional<int> number;
        for (const LineupLimit& limit : cityOf(levelId).limits) {
            if (limit.type == kind) number = limit.num;
        }
        return number;
    }

    static TeamEditorSetup setupFor(int levelId) {
        HeroSelection selection{.limit_sex = limitOf(levelId, LineupLimit::Kind::Gender),
                                .tip = getEntireWarLimitStr(levelId)};
        // Pads the number to three digits: 12 becomes "012", and 110 stays as it is.
        if (const auto roles = limitOf(levelId, LineupLimit::Kind::Roles))
            selection.jobs = fmt::format("{:03}", *roles);
        // This text counts as having no limit to tell, so the editor gets an empty tip.
        if (selection.tip == textByKey("pvp_text_1")) selection.tip.clear();
        // The table's power is for a ratio of 1: a city of 1000 at a ratio of 1.5 recommends 1500.
        const double worldRatio = getEntireWarWorldAddition(qxdata::EntireWar().getWorldLevel());
        return {.team = qxdata::EntireWar().getEntireWarTeam(),
                .selectData = selection,
                .recommendedPower = cityOf(levelId).power * worldRatio};
    }

    // What the player is told of a limit that the team does not keep.
    std::optional<std::string> breachOf(const LineUp& team) const {
        const auto most = limitOf(levelid, LineupLimit::Kind::MostHeroes);
        // Empty places hold 0 and are not counted as heroes. With a limit of 3, three filled
        // places pass and four are refused.
        if (most && TEAM_SIZE - std::ranges::count(team, 0) > *most) return textByKey("entirewar_limit1", *most);

        const auto card = limitOf(levelid, LineupLimit::Kind::RequiredHero);
        // A required male lead is also met by the female one, since a player's lead may be either.
        if (!card || contains(team, *card) || (*card == LEAD_MALE_CARD && contains(team, LEAD_FEMALE_CARD))) return {};
        const bool isLead = isLeadCard(*card);
        // Both leads share one general name in the message; other heroes are named from their
        // card.
        return textByKey("entirewar_limit3",
                         isLead ? textByKey("entirewar_limit3_1") : card_xml_data(*card)->card_name);
    }

    int levelid;
};

class QiYuEditLayer : public CommonEditLayer {
public:
    // The adventure type picks both the stored team and the kind of used hp, so the two belong
    // together.
    QiYuEditLayer(int mapId, int nodeId)
        : CommonEditLayer("QIYU_EDIT", {.team = qxdata::QiYu().getTeam(qxdata::QiYu().getQiYuType()),
                                        .hp = static_cast<UsedHpKind>(qxdata::QiYu().getQiYuType()),
                                        .recommendedPower = enemyPower(adventureFightAt(mapId, nodeId))}),
          m_mapId(mapId),
          m_nodeId(nodeId) {}

    void _fightCallback() override {
        qxdata::Stage().setMode(BattleKind::QiYu);
        if (!checkHasHero()) return;
        // The server keeps the god sent into the fight as the one that fights; a refusal keeps the one before. Each
        // answer sets its own god again, since a start held for a reconnection reaches the server after a later one.
        int& fighting = qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID.value;
        // Copies the old god now, before the assignment at the end of this method; made after it,
        // the undo would put back the new one.
        const SendOptions undo{
            .onError = [before = fighting] { qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = before; }};
        // Takes the god from the message that was sent, not from the current choice, which may
        // have changed meanwhile.
        const auto taken = [](const auto&, const AdventureFightStart& sent) {
            qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = sent.warGodId;
        };
        startFight(BattleKind::QiYu, AdventureFightStart{m_mapId, m_nodeId, storedTeam(), getMyWuShen()}, taken, undo);
        // Kept under the adventure type in use, so another type's team is left alone.
        qxdata::QiYu().setTeam(qxdata::QiYu().getQiYuType(), storedTeam());
        fighting = getMyWuShen();
    }

private:
    static double enemyPower(const AdventureFight& fight) {
        if (fight.kind == AdventureFight::Stage) return get_guildboss_level_data(fight.opponent)->zhandouli;
        // A node with no numbers is padded with zeros and so has kind 0, which recommends a power
        // of 0.
        return fight.kind == AdventureFight::Robot ? getQiYuPVPBot(fight.opponent)->fight_power : 0;
    }

    int m_mapId, m_nodeId;
};

}  // namespace

namespace routes::team {

// Each route builds its editor and moves the caller's onBack into it.
void openEndlessEditor(OnBack onBack) { make<UnlimitEditLayer>()->open(std::move(onBack)); }
void openArenaEditor(OnBack onBack) { make<PVPEditLayer>()->open(std::move(onBack)); }
void openGuildWarEditor(OnBack onBack) { make<GVGEditLayer>()->open(std::move(onBack)); }
void openRankPickEditor(OnBack onBack) { make<RankpickEditLayer>()->open(std::move(onBack)); }
void openEntireWarEditor(int levelId, OnBack onBack) { make<EntireWarEditLayer>(levelId)->open(std::move(onBack)); }

void openAdventureEditor(int mapId, int nodeId, OnBack onBack) {
    make<QiYuEditLayer>(mapId, nodeId)->open(std::move(onBack));
}

}  // namespace routes::team
