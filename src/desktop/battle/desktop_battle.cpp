/*
 * Plays a fight whose outcome is settled before it is shown: planBattle decides it, the view acts
 * it out, and the end is reported afterwards. restartFight takes the set-up that the game has
 * prepared, while playFirstBattle builds its own and hands the end straight to its caller. Both
 * replace the running scene and keep a weak link to the view, so holding it or clearing its field
 * first checks that it still exists.
 */
#include "desktop/battle/desktop_battle.h"

#include "base/number.h"
#include "base/random.h"
#include "desktop/battle/battle_view.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "net/login_state.h"
#include "routes/battle.h"
#include "tables/heroes.h"

namespace {

void reportEnd(BattleModeId kind, bool won) {
    using namespace routes::battle;
    switch (kind) {
        // An endless run counts as a success however it ends, so won is not looked at.
        case BattleModeId::Endless: return game_fighting_success();
        case BattleModeId::Pvp: return won ? game_pvp_success() : game_pvp_failed();
        case BattleModeId::PassKill: return won ? game_pass_kill_success() : game_pass_kill_failed();
        case BattleModeId::Territory: return won ? game_pvp_territory_success() : game_pvp_territory_failed();
        case BattleModeId::EntireWarPvp: return won ? game_pvp_entirewar_success() : game_pvp_entirewar_failed();
        default: return won ? game_fighting_success() : game_fighting_failed();
    }
}

BattleView* runBattleScene(const BattleSetUp& setUp, BattlePlan plan, BattleView::Listeners listeners) {
    auto* scene = make<Scene>();
    auto* view = scene->add<BattleView>(setUp, std::move(plan), std::move(listeners));
    director::replaceScene(scene);
    // The game stops its own music once it has started the battle.
    excuteFunction(view, 0, [music = setUp.base.bgMusicIndex] { sound::playMusic(music); });
    return view;
}

// The lead bears the name that the player has just chosen, as in every fight after.
BattleSetUp firstBattle(bool maleLead) {
    constexpr int FIRST_BOSS_STAGE = 4, HIT_POINTS = 3000;
    constexpr int LIU_BEI = 30, GUAN_YU = 12, ZHANG_FEI = 23;
    BattleSetUp setUp{
        .base = {.levelid = FIRST_BOSS_STAGE, .mapBgFile = "map_bg1", .bgMusicIndex = "music_bg_level01"}};
    const int lead = maleLead ? 10 : 11;
    for (const int cardId : {lead, LIU_BEI, GUAN_YU, ZHANG_FEI}) {
        const CardMain& hero = *card_xml_data(cardId);
        CardVO& card = setUp.own.emplace_back();
        card.setCardId(cardId);
        card.setAnimationName(hero.card_res);
        card.setMaxHP(HIT_POINTS);
        // The maximum is set first, because the current hit points are read back from it.
        card.setHP(card.getMaxHP());
        if (cardId == lead) card.setUserName(loginState().g_user_name_1);
    }
    return setUp;
}

}  // namespace

// The cast throws std::bad_cast when the installed battle is of another class.
DesktopBattle& desktopBattle() { return dynamic_cast<DesktopBattle&>(NativeBattleConfig()); }

void DesktopBattle::playFirstBattle(bool maleLead, std::function<void()> ended) {
    const BattleSetUp setUp = firstBattle(maleLead);
    view_ = runBattleScene(setUp, planBattle(setUp, true), {.ended = std::move(ended)});
}

void DesktopBattle::restartFight() {
    const FightBaseMsg& base = setUp().base;
    // This asks whether forcedWin is set, not what it holds: a forced defeat also gets EVEN_LUCK,
    // and a forced run draws nothing from gameRandom.
    const BattlePlan plan = planBattle(setUp(), forcedWin, forcedWin ? EVEN_LUCK : gameRandom().real());
    statistics_ = {};
    // The listener runs after this method has returned, so it holds copies of the mode and the
    // outcome, not references to locals.
    BattleView::Listeners listeners{.ended = [this, kind = base.modeid, won = plan.won, outcome = plan.statistics] {
        // Set before reportEnd, so that the end entry points find the final statistics. Until then
        // statistics() gives blank ones.
        statistics_ = outcome;
        if (adjustStatistics) adjustStatistics(statistics_);
        if (view_) view_->leaveTheField();
        reportEnd(kind, won);
    }};
    if (!isAgainstCards(base.modeid)) listeners.pauseTapped = [this] { pause(); };
    view_ = runBattleScene(setUp(), plan, std::move(listeners));

    // The story's number comes as text: "7" picks item 7, and text that is no number picks item 0.
    story_ = StoryDialogTable::getItem(floorToInt(parseNumber(base.storyFile).value_or(0)));
    if (story_.mUnits.empty()) return;
    // The battle stands still while the story is told; continueStory or onEndStory lets it go on.
    hold(true);
    excuteFunction(view_.get(), 0, routes::battle::showStoryLayer);
}

ItemTriples DesktopBattle::getFightGiftItems() const {
    return setUp().base.modeid == BattleModeId::Endless ? ItemTriples() : setUp().drops;
}

void DesktopBattle::hold(bool held) {
    if (view_) view_->setHeld(held);
}

void DesktopBattle::pause() {
    hold(true);
    routes::battle::game_fighting_pause();
}
