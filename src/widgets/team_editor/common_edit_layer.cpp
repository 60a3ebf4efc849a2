/*
 * Builds the two lists and the line-up row, and turns taps into changes of the team. A tap changes
 * `row_` or `my_fight_wushen` at once, while a copy of the icon flies between list and row;
 * `flyDownMap` holds what is left to do when a placing flight lands. Slots run from 1 to 5 in
 * working order, the reverse of the stored order, so the team is turned round on its way in and
 * again on its way out. The cells must exist before the row is filled, and pending flights are
 * ended before the mode's `_fightCallback` reads the team.
 */
#include "widgets/team_editor/common_edit_layer.h"

#include <fmt/format.h>

#include "base/globals.h"
#include "base/lists.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/logic_formula.h"
#include "protocol/teams.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/guidance.h"
#include "tables/war_gods.h"
#include "ui/app_type.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "ui/key_controller.h"
#include "widgets/fight_disc.h"

namespace {

constexpr int LIST_COLUMNS = 3;
constexpr int LEAD_HERO_FREE_LEVEL = 20;

// The tutorial's first recruit goes to the front for as long as the team is young.
constexpr int FRONT_HERO = 69;
constexpr int FRONT_RULE_END_LEVEL = 17;

// A slot closed until the player reaches `openingLevel`; `text` and `image` name the nodes under
// `node_team` that mark it as locked.
struct LockedSlot {
    int slot;
    int openingLevel;
    const char* refusal;
    const char* text;
    const char* image;
};

// Slots fill from 5 down, so slot 2 is the fourth to be filled and slot 1 the fifth, which is why
// the texts speak of positions 4 and 5.
constexpr std::array<LockedSlot, 2> LOCKED_SLOTS{{
    {2, 12, "Đội đạt Lv12 mở vị trí ra trận 4", "Text_3", "Image_8_2"},
    {1, 25, "Đội đạt Lv25 mở vị trí ra trận 5", "Text_3_0", "Image_8_3"},
}};

// A higher figure puts the hero nearer the head of the list: 10 and 11 give 5, 69 gives 4, 15
// gives 3, and the rest share 1.
int getGuideOrder(int heroId) {
    switch (heroId) {
        case 10:
        case 11: return 5;
        case FRONT_HERO: return 4;
        case 15: return 3;
        default: return 1;
    }
}

// Pairs compare by guide order first and power second, both descending. Outside the guide the
// first part is 0 for each hero, so power alone decides, and the stable sort keeps the incoming
// order between equals.
void sortHeros(std::vector<int>& heroIds) {
    std::ranges::stable_sort(heroIds, std::greater(), [](int id) {
        return std::pair(isNowInGuide() ? getGuideOrder(id) : 0, qxdata::Heros().getHero(id)->getFight(true));
    });
}

}  // namespace

// The lists are built before the row, which looks up its heroes and its god in `heroCells_` and
// `warGodCells_`. The god comes from the player's data, not from `setup`.
CommonEditLayer::CommonEditLayer(std::string_view registryName, const TeamEditorSetup& setup)
    : Screen("ui_main/TeamEdit/CommonEditLayer",
             {.name = registryName, .order = COMMON_LAYER_ORDER, .stretches = true}),
      m_saveMode(setup.hp),
      my_fight_wushen(qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID) {
    constexpr double powerDelay = 0.1;
    setName(POPUP_LAYER_NAME);
    buildHeroList(setup.selectData);
    buildWarGodList();
    buildRow(setup);
    addFightButton(setup);
    button_hero_select->setCallback([this] { _selectHeroCallback(); }, feedback::click);
    button_wushen_select->setCallback([this] { _selectWushenCallback(); }, feedback::click);
    _selectHeroCallback();
    excuteFunction(this, powerDelay, [this] { showPower(); });

    showRecommendedPower(setup.recommendedPower);
    setTip(setup.selectData.tip);
    showLocks();
    if (isTVTypeApp()) bindRemoteControl();
    // The marks come last: by now `buildWarGodList` and the cells have read `IsNewWuShen` for
    // their badges.
    for (const auto& [godId, cell] : warGodCells_) setWuShenNew(godId, getServerTime());
}

void CommonEditLayer::open(std::function<void()> onBack) {
    show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu({});
    // The step may outlive the editor, so it holds it weakly; `onBack` runs even if the editor has
    // gone.
    routes::city::pushBackStep([self = weak(this), onBack = std::move(onBack)] {
        if (self) self->close();
        if (onBack) onBack();
    });
}

// Escape goes through the back step rather than straight to `close()`, so that `onBack` runs too.
// Other keys are left unhandled.
bool CommonEditLayer::handleKey(Key key) {
    if (key != Key::Escape) return false;
    routes::city::popBackStep();
    return true;
}

void CommonEditLayer::buildHeroList(const HeroSelection& selection) {
    // Comes before the sorting and the cells, as both use the heroes' power.
    qxdata::Heros().updatePower();
    std::vector<int> heroIds = qxdata::Heros().getCommonSortID();
    sortHeros(heroIds);
    for (const int heroId : heroIds) {
        const HeroInfo& hero = *qxdata::Heros().getHero(heroId);
        if (!hero.isRecruited() || !selection.admits(hero)) continue;
        EditCell* cell = EditCell::ofHero(heroId, m_saveMode);
        cell->setOnTap([this, heroId] { _clickHeroCallback(heroId); });
        // Counts the cells already listed, so skipped heroes leave no gap: the first admitted hero
        // gets hero_cell_1.
        cell->setName(fmt::format("hero_cell_{}", scrollview_hero->getItemCount() + 1));  // the tutorial points at it
        scrollview_hero->pushBackCustomItem(cell);
        heroCells_[heroId] = cell;
    }
}

void CommonEditLayer::buildWarGodList() {
    std::vector<int> godIds;
    for (const auto& [godId, god] : qxdata::DataMgr().WuShenModels) godIds.push_back(godId);
    std::ranges::stable_sort(godIds, {}, [](int id) { return getGodData(id)->god_order; });
    for (const int godId : godIds) {
        // The row follows from the cells already added: the fourth god finds 3 of them, and 3 / 3
        // + 1 gives row 2.
        EditCell* cell = EditCell::ofWarGod(godId, scrollview_wushen->getItemCount() / LIST_COLUMNS + 1);
        cell->setOnTap([this, godId] { _clickWushenCallback(godId); });
        scrollview_wushen->pushBackCustomItem(cell);
        warGodCells_[godId] = cell;
        if (IsNewWuShen(godId) == 0) button_wushen_select->at("new_")->setVisible(true);
    }
}

void CommonEditLayer::buildRow(const TeamEditorSetup& setup) {
    LineUp working = reverseArray(setup.team);
    for (int& heroId : working) {
        // A stored hero without a cell, being unrecruited or not admitted, leaves its slot empty,
        // as does a dead one. Each hero that stays in the row therefore has a cell, which the
        // later lookups with `at` rely on.
        if (!heroCells_.contains(heroId) || isHeroDead(heroId, m_saveMode)) heroId = 0;
        if (heroId != 0) heroCells_.at(heroId)->setInBattle(true);
    }
    row_.init(node_team.get(), working, m_saveMode,
              {.onTapped = [this](int heroId) { _unselectHero(heroId); }, .onDragEnded = [this] { endAllFlights(); }});

    // The same rule for the god: an id without a cell would make `at` throw.
    if (!warGodCells_.contains(my_fight_wushen)) my_fight_wushen = 0;
    if (my_fight_wushen != 0) warGodCells_.at(my_fight_wushen)->setInBattle(true);
    showWarGodSlot();
}

void CommonEditLayer::addFightButton(const TeamEditorSetup& setup) {
    Button* button = buttonAt("center.button_fight");
    if (setup.savesOnly) {
        button->setImages("ui_main/common_largeicon/baocundi.png");
    } else {
        addFightDiscSwords(button);
    }
    // Flights end first, so that a front hero still in the air has reached slot 5 before the mode
    // reads the team.
    const auto press = [this] {
        endAllFlights();
        _fightCallback();
    };
    button->setCallback(press, setup.buttonFeedback);
}

// Without a recommended power its caption goes with the figure, and the mode's hint stands alone.
void CommonEditLayer::showRecommendedPower(double power) {
    textAt("center.Text_1_0")->setNumber(power);
    for (const char* name : {"center.Text_1_0_title", "center.Text_1_0"}) at(name)->setVisible(power != 0);
    at("center.Text_2")->setVisible(power == 0);
}

// Runs once, during construction, so the signs show the level at opening; `_selectHero` reads the
// level again at each choice.
void CommonEditLayer::showLocks() {
    const auto showLock = [this](const char* text, const char* image, bool locked) {
        node_team->at(text)->setVisible(locked);
        node_team->at(image)->setVisible(locked);
    };
    showLock("Text_3_0_0", "Image_8_2_0", !isFunctionOpen(FUNCTION_WAR_GOD));
    for (const LockedSlot& slot : LOCKED_SLOTS)
        showLock(slot.text, slot.image, qxdata::Base().getLevel() < slot.openingLevel);
}

void CommonEditLayer::bindRemoteControl() {
    at("center.Text_1_0")->setTag(ZQKeyController::CLICK_ITEM_TAG);
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        // The hero is looked up at the tap, since the slot may have changed hands by then.
        at(fmt::format("center.Image_1_{}", slot))->setCallback([this, slot] {
            if (row_.heroAt(slot) != 0) _unselectHero(row_.heroAt(slot));
        });
    }
}

void CommonEditLayer::setTip(std::string_view text) {
    textAt("center.text_tip")->setString(text);
    at("center.text_tip")->setVisible(!text.empty());
}

// Slot 5 comes out first and slot 1 last; empty slots stay in as zeros.
LineUp CommonEditLayer::storedTeam() const { return reverseArray(row_.team()); }

std::array<int, TEAM_SIZE + 1> CommonEditLayer::_toServerTeamData() const {
    // Index 0 takes the god, or 0 for none; the heroes follow at 1 to 5.
    std::array<int, TEAM_SIZE + 1> ids{my_fight_wushen};
    std::ranges::copy(storedTeam(), ids.begin() + 1);
    return ids;
}

// Empty slots and a missing god add nothing, while the tactics' share is added even to an empty
// team. A hero or god still flying in already counts.
double CommonEditLayer::_getTeamFight() const {
    double power = 0;
    for (const int heroId : row_.team()) {
        if (heroId != 0) power += static_cast<double>(qxdata::Heros().getHero(heroId)->getFight());
    }
    if (my_fight_wushen != 0) power += CalcWushenFightPower(my_fight_wushen);
    return power + static_cast<double>(getTacticsPower());
}

void CommonEditLayer::showPower() { textAt("center.Text_1")->setNumber(_getTeamFight()); }

bool CommonEditLayer::checkHasHero(std::string_view warning) const {
    // Only hero slots are compared, so a war god alone does not make a team.
    if (row_.team() != LineUp{}) return true;
    GameNotice::ShowTextWarn(warning);
    return false;
}

void CommonEditLayer::sendLandTeam(std::function<void()> then) const {
    sendMessage(ChangeLandTeamMember{storedTeam(), my_fight_wushen}, std::move(then));
}

void CommonEditLayer::_selectHeroCallback() { showTab(true); }

void CommonEditLayer::_selectWushenCallback() {
    // Checked before the badge is hidden, so a tap on the closed tab leaves the badge as it was.
    if (!checkFunctionOpen(FUNCTION_WAR_GOD)) return;
    button_wushen_select->at("new_")->setVisible(false);
    showTab(false);
}

void CommonEditLayer::showTab(bool heroes) {
    button_hero_select->setHighlighted(heroes);
    scrollview_hero->setVisible(heroes);
    button_wushen_select->setHighlighted(!heroes);
    scrollview_wushen->setVisible(!heroes);
}

void CommonEditLayer::_clickHeroCallback(int heroId) {
    if (row_.slotOf(heroId) != 0) return _unselectHero(heroId);
    if (isHeroDead(heroId, m_saveMode)) return GameNotice::ShowTextNotice("Tướng đã tử trận, không thể ra trận");
    _selectHero(heroId);
}

// Takes the highest empty slot: with 5 and 4 filled, the hero goes to 3. At level 10 three heroes
// can enter, and a fourth, bound for slot 2, is refused.
void CommonEditLayer::_selectHero(int heroId) {
    int slot = TEAM_SIZE;
    while (slot >= 1 && row_.heroAt(slot) != 0) --slot;
    if (slot == 0) return helper::CommonTip::show(textByKey("pvp_select_max"));
    const int level = qxdata::Base().getLevel();
    for (const LockedSlot& locked : LOCKED_SLOTS) {
        if (locked.slot == slot && level < locked.openingLevel) return GameNotice::ShowTextNotice(locked.refusal);
    }

    const bool toFront = heroId == FRONT_HERO && level < FRONT_RULE_END_LEVEL;
    // The row takes the hero before the flight, with its icon hidden until `reveal`, so the power
    // and the next search for a free slot already count it.
    row_.place(heroId, slot);
    flyIn(*heroCells_.at(heroId), TeamRow::GetFightHeroPos(toFront ? TEAM_SIZE : slot), [this, heroId, toFront] {
        // The slot is looked up on landing, because a drag may have moved the hero meanwhile.
        // Whoever stands in slot 5 gets that slot in exchange.
        if (toFront) row_.exchange(row_.slotOf(heroId), TEAM_SIZE);
        row_.reveal(heroId);
    });
    showPower();
}

void CommonEditLayer::_unselectHero(int heroId) {
    _selectHeroCallback();
    // A hero still flying in is not taken out; the tap only switches to the hero list.
    if (flyDownMap.contains(heroId)) return;
    // Below level 20 the main hero must stay in the team, except in a mode that keeps HP.
    const bool mustStay = heroId == qxdata::Heros().getMainID() && qxdata::Base().getLevel() < LEAD_HERO_FREE_LEVEL;
    if (mustStay && !m_saveMode) return helper::CommonTip::show(textByKey("team_tips_6"));

    // The flight starts before the removal, as `slotOf` gives 0 once the hero has left the row.
    flyBack(*heroCells_.at(heroId), TeamRow::GetFightHeroPos(row_.slotOf(heroId)));
    row_.remove(heroId);
    showPower();
}

void CommonEditLayer::_clickWushenCallback(int godId) {
    godId == my_fight_wushen ? _unselectWushen() : _selectWushen(godId);
}

void CommonEditLayer::_clickFightWushenCallback() {
    _unselectWushen();
    _selectWushenCallback();
}

void CommonEditLayer::_selectWushen(int godId) {
    // `_unselectWushen` ignores a god in flight, so the old god's flight is ended first; otherwise
    // its cell would stay marked as in battle after the id is replaced. With no god the id is 0,
    // which has no flight.
    endFlight(my_fight_wushen);
    _unselectWushen();
    my_fight_wushen = godId;
    flyIn(*warGodCells_.at(godId), TeamRow::GetFightWushenPos(), [this] { showWarGodSlot(); });
    showPower();
}

void CommonEditLayer::_unselectWushen() {
    if (my_fight_wushen == 0 || flyDownMap.contains(my_fight_wushen)) return;
    // The id is cleared before `showWarGodSlot` runs, which then removes the icon and draws no new
    // one.
    flyBack(*warGodCells_.at(std::exchange(my_fight_wushen, 0)), TeamRow::GetFightWushenPos());
    showWarGodSlot();
    showPower();
}

void CommonEditLayer::showWarGodSlot() {
    // The name is the one `makeWarGodSlotIcon` gives. Both paths below refit the names, because
    // the god's name shares the line with those of the heroes.
    node_team->removeChildByName("wushen");
    if (my_fight_wushen == 0) return row_.fitNames();
    Widget* icon = makeWarGodSlotIcon(my_fight_wushen);
    icon->setPosition(TeamRow::GetFightWushenPos());
    icon->setCallback([this] { _clickFightWushenCallback(); });
    node_team->addChild(icon);
    row_.fitNames();
}

// Goes through world space, since the copies live in `panel_up` while their flights start or end
// in a cell or the row.
Vec2 CommonEditLayer::inSky(const Node& holder, Vec2 point) const {
    return panel_up->convertToNodeSpace(holder.convertToWorldSpace(point));
}

// The copy starts over the cell's icon, which takes no taps for as long as the copy lives.
Node* CommonEditLayer::launchCopy(EditCell& cell) {
    Node* copy = cell.makeFlyingCopy();
    copy->setPosition(inSky(*cell.icon()->getParent(), cell.icon()->getPosition()));
    cell.icon()->setEnabled(false);
    copy->addExitListener([icon = weak(cell.icon())] {
        if (icon) icon->setEnabled(true);
    });
    panel_up->addChild(copy);
    return copy;
}

void CommonEditLayer::flyIn(EditCell& cell, Vec2 slotPosition, std::function<void()> onArrival) {
    constexpr double seconds = 0.2;
    Node* copy = launchCopy(cell);
    cell.setInBattle(true);
    // The ending is stored rather than written into the action, so the same steps run whether the
    // copy lands or `endFlight` cuts it short.
    flyDownMap[cell.id()] = [copy = weak(copy), onArrival = std::move(onArrival)] {
        copy->removeFromParent();
        onArrival();
    };
    copy->runAction(act::sequence(
        {act::moveTo(seconds, inSky(*node_team, slotPosition)), act::call([this, id = cell.id()] { endFlight(id); })}));
}

void CommonEditLayer::flyBack(EditCell& cell, Vec2 slotPosition) {
    Node* copy = launchCopy(cell);
    // `launchCopy` has put the copy over the list icon; that point is kept as the goal before the
    // copy jumps to the slot.
    const Vec2 home = copy->getPosition();
    cell.setInBattle(false);
    copy->setPosition(inSky(*node_team, slotPosition));
    // Move and fade run together: the copy is invisible after 0.25 s and removed after 0.4 s.
    // Nothing waits for it, so `flyDownMap` gets no entry.
    copy->runAction(act::sequence({act::spawn({act::moveTo(0.4, home), act::fadeOut(0.25)}), act::removeSelf()}));
}

// `extract` takes the entry out before it is run, so an ending runs once; an id without a flight
// does nothing.
void CommonEditLayer::endFlight(int id) {
    if (const auto flight = flyDownMap.extract(id)) flight.mapped()();
}

void CommonEditLayer::endAllFlights() {
    while (!flyDownMap.empty()) endFlight(flyDownMap.begin()->first);
}
