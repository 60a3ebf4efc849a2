/*
 * Runs the challenge hall: two tabs of cards in a scrolling strip, and the way into each mode.
 * show puts the screen up and showChallengByType fills a tab, with UpdateChallengeLayer sizing the
 * strip, scrolling back to the last chosen card and renewing the tabs' badges. A tap comes back
 * from ChallengeList through OnChallengeListItemActivate, which picks an enter method by the
 * card's name. Enter methods check the mode's own conditions or leave that to its route, and those
 * that push a back step do so after the opening call, so that going back closes the mode.
 */
#include "features/challenge/challenge_layer.h"

#include "base/screen_memory.h"
#include "base/text.h"
#include "engine/sound.h"
#include "engine/widgets/scroll_view.h"
#include "features/challenge/climb_tower_layer.h"
#include "host/game_procedure.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/modes/adventure.h"
#include "player/modes/pvp.h"
#include "player/stage.h"
#include "routes/adventure.h"
#include "routes/arena.h"
#include "routes/city.h"
#include "routes/endless.h"
#include "routes/entire_war.h"
#include "routes/fair_pvp.h"
#include "routes/pass_kill.h"
#include "routes/ranked.h"
#include "routes/stage.h"
#include "routes/team_war.h"
#include "routes/territory.h"
#include "rules/badges/challenges.h"
#include "rules/entire_war.h"
#include "rules/schedules.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"

namespace {

constexpr std::string_view TITLE = "ui_main/common_btn/biaoti_tiaozhan";
constexpr std::string_view OPENING_MARK = "ui_open_challenge_layer";  // the host's timing span
constexpr std::string_view TAB_IMAGE = "ui_main/Challenge/challenge_btn1";
constexpr std::string_view TAB_IMAGE_SELECTED = "ui_main/Challenge/challenge_btn2";
constexpr double STRIP_HEIGHT = 490;
constexpr double STRIP_MARGIN = 40;
constexpr int CARDS_BEFORE_SCROLLING = 4;
constexpr int WINE_OFFERING_LEVEL = 30001, HORSE_RACE_LEVEL = 30002;
constexpr int LEAD_TRIAL_LEVEL = 30007;
constexpr int ENTIRE_WAR_LEVEL = 30;

// The job trials: the card, its level and its function.
struct Trial {
    std::string_view name;
    int level, function;
};
constexpr std::array<Trial, 4> TRIALS = {{{"zhiye1", 30004, FUNCTION_ATTACK_TRIAL},
                                          {"zhiye2", 30005, FUNCTION_DEFENCE_TRIAL},
                                          {"zhiye3", 30006, FUNCTION_SUPPORT_TRIAL},
                                          {"zhiye4", LEAD_TRIAL_LEVEL, FUNCTION_LEAD_TRIAL}}};

// Closed functions and closed days show nothing but their message; 0 is always open.
bool passes(int functionId) {
    if (isFunctionOpen(functionId)) return true;
    showLockMsg(functionId);
    return false;
}

int leftTimes(std::string_view mode) { return qxdata::DataMgr().get_challenge_left_times(std::string(mode)); }

int restTimes(int level) { return qxdata::Stage().getStage(level).getRestTimes(); }

int tabCount(int tab) {
    int count = 0;
    if (tab == 1) {
        if (isFunctionOpen(FUNCTION_WINE_OFFERING)) count += leftTimes("ruhua");
        if (isFunctionOpen(FUNCTION_ARENA)) count += leftTimes("pvp");
        if (isFunctionOpen(FUNCTION_HORSE_RACE)) count += leftTimes("paoma");
    }
    for (const Trial& trial : TRIALS) {
        // The lead trial belongs to the first tab and the other three to the second: for zhiye1 on
        // tab 2 both sides are false, so it counts.
        const bool onTab = (trial.level == LEAD_TRIAL_LEVEL) == (tab == 1);
        if (onTab && !getIsNewLevelInLimit(trial.level) && isFunctionOpen(trial.function))
            count += leftTimes(trial.name);
    }
    return count;
}

}  // namespace

ChallengeLayer::ChallengeLayer()
    : ZEKDialogBase(common::res::challenge_layer_csb,
                    {.name = "CHALLENGE_LAYER", .order = COMMON_LAYER_ORDER, .tag = CHALLENGE_LAYER_TAG}) {
    // Has to exist before fitStrip, which reads the width of the shown cards from it.
    list_ = std::make_unique<ChallengeList>(*this, *m_PlChallengeList.lock());
    // The tab's number is read from the fifth character of its name, '1' - '0' = 1, so the names
    // must keep a single digit there.
    for (const char* tab : {"type1", "type2"})
        onTap(fmt::format("center.{}", tab), [this, tab] { showChallengByType(tab[4] - '0'); });
    fitStrip();
    director::onVisibleSizeChanged(this, [this] { fitStrip(); });
}

// The strip of cards spans the window, however wide.
void ChallengeLayer::fitStrip() {
    const Size window = director::visibleSize();
    // Dividing by the scale gives layout units. At a width of 1280 and scale 1 the strip is 1240
    // wide, and in a centre panel of 1136 its position is -52.
    const Size strip = {window.width / getPlatformScale() - STRIP_MARGIN, STRIP_HEIGHT};
    m_SbChallenge->setContentSize(strip);
    m_SbChallenge->setPositionX((getPanelByName("center")->getContentSize().width - strip.width) / 2);
    centreFewCards();
}

// A tab whose cards leave room in the strip stands in its middle.
void ChallengeLayer::centreFewCards() {
    // In a strip of 1240, three cards of 786 start at 227; five of 1316 would give -38, so the max
    // keeps them at 0 for scrolling.
    m_PlChallengeList->setPositionX(std::max(0.0, (m_SbChallenge->getContentSize().width - list_->shownWidth()) / 2));
}

void ChallengeLayer::show(int tab) {
    routes::city::showMarquee();
    ProfileMgr().enter(OPENING_MARK);
    Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu(std::string(TITLE));
    ProfileMgr().leave(OPENING_MARK);
    // The cards are filled after the timing span has ended, so the span covers only the screen and
    // its top menu.
    showChallengByType(tab);
}

void ChallengeLayer::showChallengByType(int tab) {
    type1->setImage(tab == 1 ? TAB_IMAGE_SELECTED : TAB_IMAGE);
    type2->setImage(tab == 2 ? TAB_IMAGE_SELECTED : TAB_IMAGE);
    list_->UpdateChallengeListByType(tab);
    UpdateChallengeLayer();
    // Comes after UpdateChallengeLayer, which puts badges on the tabs anew; done earlier, the
    // opened tab's badge could be back at once.
    safeRemoveRedPoint(weak<Node>(tab == 1 ? type1.lock() : type2.lock()));
}

void ChallengeLayer::UpdateChallengeLayer() {
    list_->UpdateChallengeList();
    const Size panel = m_PlChallengeList->getContentSize();
    m_PlChallengeList->setPositionY(std::max(0.0, list_->GetListH() - panel.height));
    // The scrolled area must have its new size before scrollBackToChosenCard, as the percentage
    // and reveal both refer to it.
    m_SbChallenge->setInnerContainerSize({list_->shownWidth(), list_->GetListH()});
    m_PlChallengeList->setContentSize({list_->shownWidth(), list_->GetListH()});
    centreFewCards();
    scrollBackToChosenCard();
    updateTypeBtnRed();
}

// The remembered place counts the card's row in the whole table, not its place on the tab shown, so on a tab of few
// cards it runs past the card: the strip then scrolls back as little as shows the card whole.
void ChallengeLayer::scrollBackToChosenCard() {
    const int index = g_challenge_index();
    // Row 9 of 18 scrolls to 50 percent; rows up to 4 go to the start.
    m_SbChallenge->jumpToPercentHorizontal(
        index > CARDS_BEFORE_SCROLLING ? std::min(100.0, 100.0 * index / challenge_item_num()) : 0);
    if (index == 0) return;
    const Record<ChallengeEntry> chosen = challenge_item(index);
    if (!chosen) return;
    const Node* card = m_PlChallengeList->findDescendant("card_" + chosen->name);
    // Visibility matters because a hidden cell keeps the name of the card it last showed, perhaps
    // on another tab.
    if (card && card->isVisible()) m_SbChallenge->reveal(*card);
}

void ChallengeLayer::updateTypeBtnRed() {
    // An endless reward and a free tower refresh are not part of the counts, so they are asked for
    // separately, as is the entire war below.
    const bool tab1 = tabCount(1) > 0 || EndlessHaveReward() || isClombTowerFreeRefrush();
    const bool tab2 = tabCount(2) > 0 || checkEntireWarRed();
    for (auto [tab, on] : {std::pair{type1.lock(), tab1}, std::pair{type2.lock(), tab2}}) {
        // Old badges go first, or each update would stack another on the tab.
        safeRemoveRedPoint(weak<Node>(tab));
        if (!on) continue;
        Node* badge = createRedPoint(0.8);
        badge->setPosition({tab->getContentSize().width - 10, tab->getContentSize().height - 8});
        tab->addChild(badge);
    }
}

void ChallengeLayer::pushBackToTab(std::function<void()> close) {
    // The first tab is shown afterwards, whichever tab the mode was entered from. ifOpen ties the
    // step to this layer, which it uses when the player goes back, perhaps much later.
    routes::city::pushBackStep(ifOpen([this, close = std::move(close)] {
        close();
        showChallengByType(1);
    }));
}

void ChallengeLayer::OnChallengeListItemActivate(const ChallengeEntry& card) {
    // Remembered before any check, so the strip comes back to this card even if its mode refuses
    // to open.
    g_challenge_index() = get_challenge_Index(card.name);
    const std::string_view name = card.name;
    if (name == "pvp") return enter_pvp_level(card.open);
    if (name == "wuxian") return enter_wuxian_level(card.open);
    if (name == "ruhua") return enter_ruhua_level(card.open);
    if (name == "paoma") return enter_paoma_level(card.open);
    if (name == "zhanjiang") return enter_zhanjiang_level(card.open);
    if (name.starts_with("zhiye")) return enter_zhiye_level(card);
    if (name == "climbtower") return enter_climbtower_level(card.open);
    if (name == "pvpterritory") return enter_pvpterritory(card.open);
    if (name == "fairpvp") return enter_fiarchallenge(card.open);
    if (name == "entirewar") return enter_entirewar();
    if (name == "matchpvp") return enter_rankpick(card);
    if (name == "teamwar") return enter_teamwar();
    if (name == "qiyu") return enter_qiyu();
}

// A way in without a card. g_challenge_index is left alone, so the strip still returns to the card
// last tapped.
void ChallengeLayer::enterMode(ChallengeMode mode, int functionId) {
    switch (mode) {
        case ChallengeMode::WineOffering: return enter_ruhua_level(functionId);
        case ChallengeMode::HorseRace: return enter_paoma_level(functionId);
        case ChallengeMode::PassKill: return enter_zhanjiang_level(functionId);
        case ChallengeMode::Tower: return enter_climbtower_level(functionId);
        case ChallengeMode::Territory: return enter_pvpterritory(functionId);
    }
}

void ChallengeLayer::enter_pvp_level(int functionId) {
    // The order matters: a locked function shows its message and openArena is not even called. If
    // openArena fails no back step is pushed, or going back would close a screen that never came
    // up.
    if (!passes(functionId) || !routes::arena::openArena()) return;
    pushBackToTab([] { helper::UIManager::closeLayer("PVP_MAIN"); });
}

void ChallengeLayer::enter_wuxian_level(int functionId) {
    if (!passes(functionId) || !routes::endless::openEndlessLevels()) return;
    pushBackToTab(routes::endless::closeEndlessLevels);
}

void ChallengeLayer::enter_ruhua_level(int functionId) {
    if (passes(functionId)) routes::stage::openDifficultyPicker(WINE_OFFERING_LEVEL);
}

void ChallengeLayer::enter_paoma_level(int functionId) {
    if (passes(functionId)) routes::stage::openDifficultyPicker(HORSE_RACE_LEVEL);
}

// The team war's own gates and its screen for the player's team.
void ChallengeLayer::enter_teamwar() { routes::team_war::showTeamWarByStatus(); }

void ChallengeLayer::enter_zhanjiang_level(int functionId) {
    if (!passes(functionId) || !routes::pass_kill::openPassKill()) return;
    // Closes the layer without showing a tab anew, unlike pushBackToTab.
    routes::city::pushBackStep([] { helper::UIManager::closeLayer("PassKill_Layer"); });
}

void ChallengeLayer::enter_zhiye_level(const ChallengeEntry& card) {
    const auto trial = std::ranges::find(TRIALS, std::string_view(card.name), &Trial::name);
    if (!passes(card.open) || trial == TRIALS.end()) return;
    // Days are checked before entries, so on a closed day the player reads when to come rather
    // than that none are left.
    if (getIsNewLevelInLimit(trial->level))
        return helper::Dialog::ShowQuick(new_level_mode_xml_data(trial->level)->day_can_enter_hint);
    // The lead trial goes on to the picker even at 0; its card's count can include entries bought
    // back.
    if (restTimes(trial->level) == 0 && trial->level != LEAD_TRIAL_LEVEL)
        return GameNotice::ShowTextNotice(textByKey("no_left_times"));
    routes::stage::openDifficultyPicker(trial->level);
}

void ChallengeLayer::enter_climbtower_level(int functionId) {
    if (!passes(functionId)) return;
    openClimbTower();
    // The top menu is changed while the tower is open, so the back step must put the hall's menu
    // back with its title.
    routes::city::showBackOnlyTopMenu();
    pushBackToTab([] {
        helper::UIManager::closeLayer("ClimbTower_Layer");
        routes::city::showSmallTopMenu(std::string(TITLE));
    });
}

void ChallengeLayer::enter_pvpterritory(int functionId) {
    if (!passes(functionId) || !routes::territory::openTerritory()) return;
    pushBackToTab([] { helper::UIManager::closeLayer("PVPTerritory_Layer"); });
}

void ChallengeLayer::enter_fiarchallenge(int functionId) {
    if (!isFunctionOpen(functionId)) return helper::Dialog::ShowQuick(textByKey("lock_fairpvp"));
    if (getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID))
        return helper::Dialog::ShowQuick(new_level_mode_xml_data(FAIR_PVP_LEVEL_ID)->day_can_enter_hint);
    // One hero id above 0 is enough for a team to count as set. An empty team, or one of zeros,
    // leads to openFairChallenger.
    if (std::ranges::none_of(qxdata::FairPVP().getTeam(), [](int hero) { return hero > 0; }))
        routes::fair_pvp::openFairChallenger();
    else
        routes::fair_pvp::openFairChallengeReady();
}

void ChallengeLayer::enter_entirewar() {
    // Days to wait are named before the level, in the same order as on the card. If neither
    // explains the closure, openEntireWar decides.
    if (!checkEntireWarOpen()) {
        if (const int days = getEntireWarFirstTime(); days > 0)
            return GameNotice::ShowTextNotice(textByKey("entirewar_text27", days));
        if (qxdata::Base().getLevel() < ENTIRE_WAR_LEVEL)
            return GameNotice::ShowTextNotice(textByKey("entirewar_text28", ENTIRE_WAR_LEVEL));
    }
    if (!routes::entire_war::openEntireWar()) return;
    routes::city::pushBackStep([] {
        helper::UIManager::closeLayer("entire_main_layer");
        routes::city::showSmallTopMenu(std::string(TITLE));
    });
}

void ChallengeLayer::enter_rankpick(const ChallengeEntry& card) {
    if (!passes(card.open) || !routes::ranked::openRankedMatch()) return;
    // Besides closing the layer, the step sets the music and the top menu, and it shows no tab
    // anew.
    routes::city::pushBackStep([] {
        helper::UIManager::closeLayer("rank_pick_layer");
        sound::playMusic("music_bg_main01");
        routes::city::showSmallTopMenu("");
    });
}

void ChallengeLayer::enter_qiyu() {
    // Asks the mode's own check instead of passes, and shows the lock message itself.
    if (!isOpenQiYu()) return showLockMsg(FUNCTION_ADVENTURE);
    routes::adventure::openAdventureBoard(DAILY_ADVENTURE);
}
