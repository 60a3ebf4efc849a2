/*
 * Lets the player fill a task's slots with heroes, shows the rate and rewards that team would
 * earn, and sends it off. The task layer owns the team as card ids, with 0 for an empty slot.
 * Tapping a slot opens the picker, which finds the task layer again by its registry name, writes
 * the chosen card into the team and has the layer redraw its heroes, rate and rewards. The same
 * wantedBonus feeds both the picker's order and the task's rate, so the heroes listed first are
 * those that raise the rate most.
 */
#include "features/festival/busy_lord/leader_task_layer.h"

#include <fmt/format.h>

#include "base/text.h"
#include "features/festival/busy_lord/leader_busy_layer.h"
#include "net/send_message.h"
#include "player/events/festivals.h"
#include "player/function_open.h"
#include "player/heroes/hero_info.h"
#include "player/heros.h"
#include "protocol/busy_lord.h"
#include "rules/badges/festivals.h"
#include "tables/guidance.h"
#include "tables/hero_character.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* TASK_NAME = "Leader_task_layer";
constexpr const char* PICKER_NAME = "leader_select_hero";
constexpr int SLOTS = 5;

// Id 0 marks an empty personality, so a task that leaves one of its two wishes at 0 is not matched
// by a hero's empty slots.
bool isWanted(const BusyTask& task, int personality) {
    return personality != 0 && (personality == task.charactor_1 || personality == task.charactor_2);
}

// The hero's personality of that id, if it carries it.
const CharacterSlot* carried(const HeroInfo& hero, int personality) {
    for (const CharacterSlot& slot : hero.getCharacterInfo()) {
        if (slot.id != 0 && slot.id == personality) return &slot;
    }
    return nullptr;
}

std::string personalityName(int id) {
    const auto name = getCharacterName(id);
    return name ? *name : "";
}

void showBadge(Widget& badge, const CharacterSlot& personality) {
    badge.setVisible(true);
    badge.imageAt("badge")->setImage(fmt::format("ui_main/LeaderBusy/character_{}.png", personality.color));
    badge.textAt("name")->setString(personalityName(personality.id));
}

// Null once the task layer has closed, so callers must check.
LeaderTaskLayer* openTask() { return getDialog<LeaderTaskLayer>(TASK_NAME); }

}  // namespace

std::string_view needName(BusyHeroNeed need) {
    switch (need) {
        case BusyHeroNeed::Attack: return "Tướng Công";
        case BusyHeroNeed::Defence: return "Tướng Thủ";
        case BusyHeroNeed::Support: return "Tướng bổ trợ";
        case BusyHeroNeed::Male: return "Tướng Nam";
        case BusyHeroNeed::Female: return "Tướng Nữ";
        // Any leaves the switch and shares the fallback name with values outside the enum.
        case BusyHeroNeed::Any: break;
    }
    return "Không";
}

// Adds up over all the hero's personalities: two wanted ones worth 10 and 15 give 25. A colour
// without a table entry adds nothing.
int wantedBonus(const HeroInfo& hero, const BusyTask& task) {
    int bonus = 0;
    for (const CharacterSlot& slot : hero.getCharacterInfo()) {
        if (isWanted(task, slot.id)) bonus += getLeaderAddPercent(slot.color).value_or(0);
    }
    return bonus;
}

LeaderTaskLayer::LeaderTaskLayer(int taskID, int newID, int star)
    : Screen(common::res::Leader_task_layer, {.name = TASK_NAME}), taskID(taskID), newID(newID), star(star) {
    addCover();
    initmain();
    closeOnTap("center.btn_close");
    onTap("center.btn_dispatch", [this] { dispatch(); });
    onTap("btn_rule", [this] { CardInfoTip::showText(textByKey("rule_ibusy_3"), *at("btn_rule")); });
}

const BusyTask& LeaderTaskLayer::task() const {
    static const BusyTask NONE;
    const auto found = lookup(busyLordEvent().event_pool, taskID);
    return found ? *found : NONE;
}

const BusyTaskGrade& LeaderTaskLayer::grade() const {
    static const BusyTaskGrade NONE;
    const auto found = lookup(busyLordEvent().pinzhi_pool, star);
    return found ? *found : NONE;
}

void LeaderTaskLayer::initmain() {
    showWantedPersonalities();
    textAt("center.title")->setString(task().title);
    textAt("content")->setString(task().content);
    fillStars(*at("stars"), star, fmt::format("ui_main/LeaderBusy/star_{}.png", star));
    imageAt("picture")->setImage(fmt::format("images/ibusy/task_event_{}.png", taskID));
    // Kept in the member because tapSlot later filters the heroes and words its notice by it.
    need = task().need_1;
    textAt("text_need")->setString(needName(need));
    for (int slot = 1; slot <= SLOTS; ++slot) {
        auto* spot = at<Widget>(fmt::format("center.select_hero_{}", slot));
        spot->setTag(slot);
        // The layout holds five slots; those beyond the task's hero_num are hidden, so they cannot
        // be filled.
        spot->setVisible(slot <= task().hero_num);
        spot->setCallback([this, slot] { tapSlot(slot); }, feedback::click);
    }
    textAt("text_cost")->setString(grade().huoyue);
    // The rewards stay at zero until the picker puts in a hero and calls updateGetReward.
    for (const char* field : {"center.text_score", "center.text_silver", "center.text_exp"})
        textAt(field)->setString("0");
    showAddPercent();
}

void LeaderTaskLayer::showWantedPersonalities() {
    const bool open = isFunctionOpen(FUNCTION_CHARACTER);
    at("center.text_lock")->setVisible(!open);
    const std::array wanted{task().charactor_1, task().charactor_2};
    for (int panel = 1; panel <= 2; ++panel) {
        auto* shown = at<Widget>(fmt::format("center.character_{}", panel));
        shown->setVisible(open);
        shown->textAt("name")->setString(personalityName(wanted[panel - 1]));
    }
}

// Opens the picker only if it would have someone to list. The empty case comes first, because the
// any-free test is false for an empty list too and would give the wrong notice.
void LeaderTaskLayer::tapSlot(int slot) {
    const HeroList eligible = getObjHeros(need);
    if (eligible.empty()) return GameNotice::ShowTextNotice(fmt::format("Mau tới nhận{}nào", needName(need)));
    const bool anyFree = std::ranges::any_of(
        eligible, [&](const HeroInfo* hero) { return std::ranges::find(myTeam, hero->getID()) == myTeam.end(); });
    if (!anyFree) return GameNotice::ShowTextNotice("Không đủ Tướng, Đến Triệu Hồi Nhận thêm Tướng");
    openScreen<LeaderSelectHeroLayer>(need, taskID, slot);
}

// Draws the filled slots only. A slot whose card is 0 or no longer among the player's heroes is
// passed over and keeps what it showed.
void LeaderTaskLayer::ShowMyTeam() {
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const int cardId = myTeam[slot - 1];
        const auto hero = qxdata::Heros().getHero(cardId);
        if (cardId == 0 || !hero) continue;
        auto* spot = at<Widget>(fmt::format("center.select_hero_{}", slot));
        showHeroIcon(spot->at(fmt::format("hero{}", slot)), cardId);
        showSlotBadges(*spot, *hero);
    }
}

// The wanted personalities that the hero has, under its slot: the first found takes the upper badge.
void LeaderTaskLayer::showSlotBadges(Widget& slot, const HeroInfo& hero) {
    const std::array badges{slot.at<Widget>("character_1"), slot.at<Widget>("character_2")};
    // Both are hidden first, as the slot may still show the badges of the hero it held before.
    for (Widget* badge : badges) badge->setVisible(false);
    std::size_t shown = 0;
    for (int wanted : {task().charactor_1, task().charactor_2}) {
        if (const CharacterSlot* personality = carried(hero, wanted)) showBadge(*badges[shown++], *personality);
    }
}

// Works out the rate from the team and keeps it in percent for updateGetReward. The label shows
// the manning and personality shares, while percent also includes the residence bonus. With 3 of 4
// heroes placed, 20 from personalities and 10 from the residence, the label reads "75% + 20%" and
// percent is 105.
void LeaderTaskLayer::showAddPercent() {
    int personalities = 0, placed = 0;
    for (const int cardId : myTeam) {
        const auto hero = qxdata::Heros().getHero(cardId);
        if (cardId == 0 || !hero) continue;
        ++placed;
        personalities += wantedBonus(*hero, task());
    }
    auto* label = textAt("center.text_rate");
    if (placed == 0) return label->setString("0%");
    const int residence = [&] {
        const auto bonus = atPosition(busyLordEvent().level_add, qxdata::IBusy().getBaseLevel());
        return bonus ? bonus->add_percent : 0;
    }();
    // Whole-number division drops the fraction: 1 hero of 3 counts as 33.
    const int manning = task().hero_num == 0 ? 0 : placed * 100 / task().hero_num;
    label->setString(fmt::format("{}% + {}%", manning, personalities));
    percent = manning + personalities + residence;
}

// Uses the percent that showAddPercent stored last, so that must run first. Score and silver scale
// with it, rounded down: 150 at 105 gives 157. Experience is the grade's fixed amount.
void LeaderTaskLayer::updateGetReward() {
    textAt("center.text_score")->setString(grade().score * percent / 100);
    textAt("center.text_silver")->setString(grade().item_num * percent / 100);
    textAt("center.text_exp")->setString(grade().exp);
}

// The team may be sent with slots still empty, as long as one hero is in it; the request carries
// all five entries, zeros included.
void LeaderTaskLayer::dispatch() {
    if (qxdata::IBusy().getBaseHuoyue() < grade().huoyue) return GameNotice::ShowTextNotice("Không đủ sôi nổi");
    if (std::ranges::all_of(myTeam, [](int cardId) { return cardId == 0; })) {
        return GameNotice::ShowTextNotice("Phái Tướng trước");
    }
    if (!isBusyLordRunning()) return;
    sendMessage(IbusyPaiqian{newID, myTeam});
}

LeaderSelectHeroLayer::LeaderSelectHeroLayer(BusyHeroNeed need, int taskID, int slot)
    : Screen(common::res::leader_select_hero, {.name = PICKER_NAME}), slot_(slot) {
    closeOnTap("cover");
    const auto event = lookup(busyLordEvent().event_pool, taskID);
    const BusyTask task = event ? *event : BusyTask{};
    HeroList heroes = getObjHeros(need);
    // Heroes already placed in any slot of the open task are left out, the one in the tapped slot
    // among them, so no hero can be picked twice.
    if (const LeaderTaskLayer* open = openTask()) {
        std::erase_if(heroes, [&](const HeroInfo* hero) {
            return std::ranges::find(open->getMyTeam(), hero->getID()) != open->getMyTeam().end();
        });
    }
    auto carriedCount = [](const HeroInfo* hero) {
        return std::ranges::count_if(hero->getCharacterInfo(), [](const CharacterSlot& slot) { return slot.id != 0; });
    };
    // Highest bonus for this task first; on equal bonus, the hero with more personalities comes
    // first.
    std::ranges::sort(heroes, [&](const HeroInfo* a, const HeroInfo* b) {
        const int bonusA = wantedBonus(*a, task), bonusB = wantedBonus(*b, task);
        return bonusA != bonusB ? bonusA > bonusB : carriedCount(a) > carriedCount(b);
    });
    at<ListView>("center.list")->setItems(heroes, [this, task](Widget& row, const HeroInfo* hero) {
        const int cardId = hero->getID();
        row.setTag(cardId);
        row.setName(fmt::format("hero_{}", cardId));
        row.textAt("name")->setString(hero->getName());
        showHeroIcon(row.at("icon"), cardId);
        // Sorts a copy, so the hero's own order of personalities is untouched.
        std::vector<CharacterSlot> personalities(hero->getCharacterInfo().begin(), hero->getCharacterInfo().end());
        // Ranks the first wanted personality 0, the second 1, other ones 2 and empty ones 3; the
        // stable sort keeps equal ranks in their order. With 9 and 7 wanted, {7, 3, 0, 9, 0}
        // becomes {9, 7, 3, 0, 0}.
        std::ranges::stable_sort(personalities, {}, [&](const CharacterSlot& p) {
            if (p.id == 0) return 3;
            return p.id == task.charactor_1 ? 0 : p.id == task.charactor_2 ? 1 : 2;
        });
        for (int badge = 1; badge <= SLOTS; ++badge) {
            auto* shown = row.at<Widget>(fmt::format("chacter_{}", badge));
            // Needs at least five entries per hero, with id 0 in the unused ones.
            const CharacterSlot& personality = personalities[badge - 1];
            shown->setVisible(personality.id != 0);
            if (personality.id == 0) continue;
            shown->textAt("label")->setString(personalityName(personality.id));
            // Personalities the task does not want get the character_0 image whatever their
            // colour, so the useful ones stand out.
            shown->imageAt("badge")->setImage(
                isWanted(task, personality.id) ? fmt::format("ui_main/LeaderBusy/character_{}.png", personality.color)
                                               : std::string("ui_main/LeaderBusy/character_0.png"));
        }
        row.setCallback([this, cardId] { pick(cardId); }, feedback::click);
    });
}

// The card must be in the team before anything is redrawn, and the rate worked out before the
// rewards that depend on it. The picker closes even if the task layer is gone.
void LeaderSelectHeroLayer::pick(int cardId) {
    if (LeaderTaskLayer* task = openTask()) {
        task->setMyTeam(slot_, cardId);
        task->ShowMyTeam();
        task->showAddPercent();
        task->updateGetReward();
    }
    close();
}
