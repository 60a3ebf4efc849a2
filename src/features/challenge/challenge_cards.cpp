/*
 * Draws the cards of the challenge hall, one cell per mode, and passes taps on to the
 * ChallengeLayer. ChallengeList collects a tab's entries from the table and hands one to each
 * cell; cells are kept when the tab changes, so UpdateItem must set or undo what an earlier card
 * left behind. It works in layers: count and countdown, lock, open days, circle, then the special
 * texts of fairpvp and qiyu, which override what drawLock has set. The arena's cool-down lives in
 * DataMgr, and the timer on the card lowers it there.
 */
#include "features/challenge/challenge_cards.h"

#include <algorithm>
#include <map>

#include "base/game_constants.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "features/challenge/challenge_layer.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/modes/adventure.h"
#include "player/modes/mode_rules.h"
#include "player/modes/pvp.h"
#include "rules/badges/challenges.h"
#include "rules/entire_war.h"
#include "rules/schedules.h"
#include "rules/team_war.h"
#include "tables/adventure.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"

namespace {

constexpr int FIRST_ROW = 1, LAST_ROW = 18;
constexpr Size CARD = {256, 470};
constexpr double CARD_GAP = 9;
constexpr int COUNTDOWN_TAG = 100001;
// Kept apart from 0, which means entries used up. Being negative it also fails the count > 0 test
// for the circle, leaving that to ownCheck.
constexpr int UNLIMITED = -1;
constexpr int ENTIRE_WAR_LEVEL = 30;
constexpr std::array<std::string_view, 7> UNLIMITED_MODES = {"wuxian",  "climbtower", "entirewar", "matchpvp",
                                                             "fairpvp", "teamwar",    "qiyu"};

// The event level whose days or hours a card keeps.
const std::map<std::string, int, std::less<>> EVENT_LEVELS = {{"zhiye1", 30004},
                                                              {"zhiye2", 30005},
                                                              {"zhiye3", 30006},
                                                              {"zhiye4", 30007},
                                                              {"fairpvp", FAIR_PVP_LEVEL_ID},
                                                              {"teamwar", TEAM_WAR_LEVEL_ID}};

// Names listed here need a row in EVENT_LEVELS, since UpdateItem fetches it with at(), which
// throws on a missing key.
bool isTimedEvent(std::string_view name) { return name == "fairpvp" || name == "teamwar"; }

int leftTimes(std::string_view mode) { return qxdata::DataMgr().get_challenge_left_times(std::string(mode)); }

int boughtBack(int kind) { return qxdata::Base().getBuyBackInfoByType(kind).m_iLeftUseCount; }

// Covers the modes without a limit on entries, whose count cannot say whether something waits.
bool ownCheck(std::string_view name) {
    if (name == "climbtower") return isClombTowerFreeRefrush();
    if (name == "wuxian") return EndlessHaveReward();
    if (name == "entirewar") return checkEntireWarRed();
    if (name == "matchpvp") return checkMatchPVPRed();
    if (name == "fairpvp") return checkFairPVPRed();
    if (name == "teamwar") return checkTeamWarRed();
    if (name == "qiyu") return checkQiYuRedPoint(DAILY_ADVENTURE);
    return false;
}

int dailyBuffKind(std::string_view name) {
    if (name == "pvp") return daily_buff_pvprank;
    if (name == "paoma") return daily_buff_paoma;
    if (name == "wuxian") return daily_buff_endlessrank;
    if (name == "ruhua") return daily_buff_xianjiu;
    return 0;
}

}  // namespace

ChallengeListItem::ChallengeListItem() : View("ui_main/Challenge/ChallengeListItem") { dailybuff->setVisible(false); }

bool ChallengeListItem::isInCD(const ChallengeEntry& card) {
    const auto record = qxdata::DataMgr().get_challenge_data();
    return card.name == "pvp" && record && record->pvp_time > 0;
}

int ChallengeListItem::countOf(const ChallengeEntry& card) {
    const std::string_view name = card.name;
    // No reset yet gives 1 - 0 = 1 entry, one reset gives 0.
    if (name == "zhanjiang") return 1 - qxdata::Base().getPassKillResetNum();
    if (std::ranges::find(UNLIMITED_MODES, name) != UNLIMITED_MODES.end()) return UNLIMITED;
    if (name == "pvpterritory") return getRealTerritoryCount();
    // Entries bought back are kept apart from the daily ones: 2 left and 1 bought back show 3.
    if (name == "paoma") return leftTimes(name) + boughtBack(buy_back_type_paoma);
    if (name == "ruhua") return leftTimes(name) + boughtBack(buy_back_type_xianjiu);
    if (name == "zhiye4") return leftTimes(name) + boughtBack(buy_back_type_dandao);
    return leftTimes(name);
}

void ChallengeListItem::UpdateItem(const ChallengeEntry* card) {
    if (!card) return ClearItem();
    setVisible(true);
    // ChallengeLayer finds the chosen card again by this name.
    setName("card_" + card->name);
    m_PlBtnBg->setImage("ui_main/common_bg/" + card->imgbtn);

    int count = countOf(*card);
    m_TxtRemainNum->setString(count == UNLIMITED ? std::string("Vô hạn") : std::to_string(count));
    m_timeText->setString("Lượt còn:");

    drawCountdown(*card);

    // Locks follow different rules: entirewar and qiyu have their own checks, timed events go by
    // the limits of their level, and the rest by the function id alone. The trials' days are left
    // to drawOpenDays.
    const bool open = [&] {
        if (card->name == "entirewar") return checkEntireWarOpen();
        if (isTimedEvent(card->name)) return !getIsTimeEventInLimit(EVENT_LEVELS.at(card->name));
        if (card->name == "qiyu") return isOpenQiYu();
        return isFunctionOpen(card->open);
    }();
    if (card->name == "fairpvp") {
        m_timeText->setString("Lượt thắng h.nay:");
        count = qxdata::FairPVP().getWinCount();
        m_TxtRemainNum->setString(count);
    }
    drawLock(*card, open);

    const int buff = dailyBuffKind(card->name);
    dailybuff->setVisible(buff != 0 && checkDailyBuff(buff) != 0);

    const bool inToday = drawOpenDays(*card, open);
    drawCircle(*card, open, inToday, count);

    // The function is unlocked but the event is not running: the card stays gray, yet shows 0 wins
    // instead of the lock text. This must follow drawLock, which hid these two texts.
    if (card->name == "fairpvp" && isFunctionOpen(card->open) && !open) {
        m_lockText->setVisible(false);
        m_timeText->setString("Lượt thắng h.nay: ");
        m_timeText->setVisible(true);
        m_TxtRemainNum->setString("0");
        m_TxtRemainNum->setVisible(true);
    }
    if (card->name == "qiyu") drawAdventure(*card);
}

void ChallengeListItem::drawLock(const ChallengeEntry& card, bool open) {
    m_lockText->setString(card.lockdesc);
    if (card.name == "entirewar") {
        // Waiting days go before the level: with 3 days to go the text names 3 even to a player
        // below 30. With 0 days and level 20 it names level 30, and otherwise the table's text
        // stays.
        if (const int days = getEntireWarFirstTime(); days > 0)
            m_lockText->setString(textByKey("entirewar_text27", days));
        else if (qxdata::Base().getLevel() < ENTIRE_WAR_LEVEL)
            m_lockText->setString(textByKey("entirewar_text28", ENTIRE_WAR_LEVEL));
    }
    helper::GrayManager::setGray(m_PlBg, !open);
    m_lockText->setVisible(!open);
    m_timeText->setVisible(open);
    m_TxtRemainNum->setVisible(open);
}

// Whether the card's mode runs today.
bool ChallengeListItem::drawOpenDays(const ChallengeEntry& card, bool open) {
    const auto level = EVENT_LEVELS.find(card.name);
    m_TxtOpenDesc->setVisible(level != EVENT_LEVELS.end());
    if (level == EVENT_LEVELS.end()) return true;
    const bool inToday =
        isTimedEvent(card.name) ? !getIsTimeEventInLimit(level->second) : !getIsNewLevelInLimit(level->second);
    // A closed day grays the picture even if the function is open. If the function is locked on an
    // open day, the picture is left as drawLock made it.
    if (!inToday)
        helper::GrayManager::setGray(m_PlBtnBg, true);
    else if (open)
        helper::GrayManager::setGray(m_PlBtnBg, false);
    m_TxtOpenDesc->setString(new_level_mode_xml_data(level->second)->day_can_enter_hint);
    return inToday;
}

void ChallengeListItem::drawCircle(const ChallengeEntry& card, bool open, bool inToday, int count) {
    // During the arena's cool-down entries may be left, but the circle waits until the time is up.
    const bool wanted = open && inToday && !isInCD(card) && (count > 0 || ownCheck(card.name));
    if (wanted) {
        const Size picture = m_PlBtnBg->getContentSize();
        GameEffect::SetCircle(m_PlBtnBg.lock(), picture.width - 24, picture.height - 24);
    } else {
        GameEffect::RemoveCircle(m_PlBtnBg.lock());
    }
}

void ChallengeListItem::drawAdventure(const ChallengeEntry& card) {
    m_timeText->setVisible(false);
    m_TxtRemainNum->setVisible(false);
    m_lockText->setVisible(true);
    if (!isOpenQiYu()) return m_lockText->setString(fmt::format("Cấp đội Cấp {} mở", getQiYuOpenLevel()));
    const auto today = qxdata::QiYu().getQiYuData(DAILY_ADVENTURE);
    // No data or a map id of 0 gives the table's text. Below, all_of is true for an empty list as
    // well, so a map without nodes reads as finished.
    if (!today || today->mapId == 0) return m_lockText->setString(card.lockdesc);
    const bool allDone = std::ranges::all_of(
        today->nodes, [](const AdventureNodeRow& node) { return node.state == AdventureNodeState::Finished; });
    m_lockText->setString(allDone ? "Đã hoàn thành thám hiểm hôm nay" : "Có thể thám hiểm");
}

// Only the arena's. Another card on this cell hides the texts, while the timer counts the shared cool-down down.
void ChallengeListItem::drawCountdown(const ChallengeEntry& card) {
    ShowTime(false);
    if (card.name != "pvp") return;
    const auto record = qxdata::DataMgr().get_challenge_data();
    m_iCDTime = record ? record->pvp_time : 0;
    if (m_iCDTime <= 0) return m_TxtRemainTime->stopActionByTag(COUNTDOWN_TAG);
    ShowTime(true);
    startCountdown();
}

void ChallengeListItem::ShowTime(bool on) {
    m_TxtRemainTime->setVisible(on);
    m_TxtTimeDesc->setVisible(on);
}

void ChallengeListItem::startCountdown() {
    m_TxtRemainTime->setString(dateFormate(m_iCDTime, ClockStyle::MinutesSeconds));
    // A redraw can come while a timer runs; without this stop two would run and take off two
    // seconds for each one that passes.
    m_TxtRemainTime->stopActionByTag(COUNTDOWN_TAG);
    m_TxtRemainTime->runAction(act::repeatForever(act::sequence({act::delay(1), act::call([this] { TimeCallBack(); })}))
                                   .withTag(COUNTDOWN_TAG));
}

void ChallengeListItem::TimeCallBack() {
    --m_iCDTime;
    // isInCD and later redraws read the shared record, so it is lowered together with this card's
    // copy.
    if (const auto record = qxdata::DataMgr().get_challenge_data())
        qxdata::DataMgr().set_pvp_cd_times(record->pvp_time - 1);
    m_TxtRemainTime->setString(dateFormate(m_iCDTime, ClockStyle::MinutesSeconds));
    if (m_iCDTime > 0) return;
    ShowTime(false);
    m_TxtRemainTime->stopActionByTag(COUNTDOWN_TAG);
}

ChallengeList::ChallengeList(ChallengeLayer& hall, Widget& panel) : hall_(hall), panel_(weak(&panel)) {
    // Must be set before InitChallengeData, which places the cells by it.
    rowLength_ = static_cast<int>(cardsOf(1).size());
    InitChallengeData(1);
}

std::vector<const ChallengeEntry*> ChallengeList::cardsOf(int tab) {
    std::vector<const ChallengeEntry*> cards;
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
        const auto card = challenge_item(row);
        if (card && card->type == tab) cards.push_back(card.orNull());
    }
    return cards;
}

void ChallengeList::InitChallengeData(int tab) {
    m_arrData = cardsOf(tab);
    // Cells are only added, up to the longest tab shown so far; UpdateChallengeList hides the
    // surplus.
    while (cells_.size() < m_arrData.size()) {
        const int slot = static_cast<int>(cells_.size());
        auto* cell = panel_->add<ChallengeListItem>();
        // With 7 cards on the first tab, slot 8 lands in row 1, column 1, at x = 265 and y = -479.
        // The max keeps an empty first tab from dividing by zero.
        const int row = slot / std::max(rowLength_, 1), column = slot % std::max(rowLength_, 1);
        cell->setPosition({column * (CARD.width + CARD_GAP), -row * (CARD.height + CARD_GAP)});
        cell->at("m_PlBg")->setCallbackScroll(
            [this, slot] {
                GameSound::PlayButtonDefault();
                // The slot is captured, not the card, so a tap opens what the cell shows now. The
                // check covers cells beyond the current tab's cards.
                if (slot < std::ssize(m_arrData)) hall_.OnChallengeListItemActivate(*m_arrData[slot]);
            },
            feedback::none);
        cells_.push_back(weak(cell));
    }
}

void ChallengeList::UpdateChallengeListByType(int tab) {
    InitChallengeData(tab);
    UpdateChallengeList();
}

void ChallengeList::UpdateChallengeList() {
    for (int slot = 0; slot < std::ssize(cells_); ++slot)
        cells_[slot]->UpdateItem(slot < std::ssize(m_arrData) ? m_arrData[slot] : nullptr);
}

// Four cards take 4 * 256 + 3 * 9 = 1051. The max keeps an empty row at 0 instead of -9.
double ChallengeList::GetListW() const { return rowLength_ * CARD.width + std::max(rowLength_ - 1, 0) * CARD_GAP; }

double ChallengeList::shownWidth() const {
    // Never wider than one full row: 3 cards in a row of 7 take 786, and 9 take as much as 7.
    const int shown = std::min(rowLength_, static_cast<int>(m_arrData.size()));
    return shown * CARD.width + std::max(shown - 1, 0) * CARD_GAP;
}

double ChallengeList::GetListH() const { return CARD.height; }
