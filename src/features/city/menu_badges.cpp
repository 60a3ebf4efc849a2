/*
 * Works out which mark each entry of the bottom menu carries. badgeOf() is the way in: it picks a
 * helper by entry, and the helper joins the rules of many features into one MenuBadge. Nothing is
 * kept here between calls. What the player has already looked at is read from the device store and
 * from the player's data, so a badge goes out only once other code has recorded the visit.
 */
#include "features/city/menu_badges.h"

#include <algorithm>

#include "base/game_constants.h"
#include "features/city/button_call.h"
#include "host/device_store.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/events/open_activities.h"
#include "player/events/play_hub.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/models/topic_model.h"
#include "player/tasks.h"
#include "routes/summon.h"
#include "rules/badges/bag.h"
#include "rules/badges/challenges.h"
#include "rules/badges/festivals.h"
#include "rules/badges/guild.h"
#include "rules/badges/heroes.h"
#include "rules/badges/homestead.h"
#include "rules/badges/play.h"
#include "rules/badges/strengthen.h"
#include "rules/entire_war.h"
#include "rules/schedules.h"
#include "rules/team_war.h"
#include "rules/titles.h"

namespace {

struct CountedChallenge {
    const char* mode;
    FunctionId lock;
    int timedLevel = 0;  // for one that opens on certain weekdays
};

// The mode string is the key under which the attempts are counted. Rows without a third value keep
// timedLevel at 0, which skips the weekday test.
constexpr CountedChallenge COUNTED_CHALLENGES[] = {
    {"ruhua", FUNCTION_WINE_OFFERING},
    {"pvp", FUNCTION_ARENA},
    {"paoma", FUNCTION_HORSE_RACE},
    {"zhiye1", FUNCTION_ATTACK_TRIAL, 30004},
    {"zhiye2", FUNCTION_DEFENCE_TRIAL, 30005},
    {"zhiye3", FUNCTION_SUPPORT_TRIAL, 30006},
    {"zhiye4", FUNCTION_LEAD_TRIAL, 30007},
};

bool hasAttemptLeft(const CountedChallenge& challenge) {
    if (!isFunctionOpen(challenge.lock)) return false;
    // A true result means the level is shut today, so attempts that are left over do not light the
    // dot.
    if (challenge.timedLevel != 0 && getIsNewLevelInLimit(challenge.timedLevel)) return false;
    return qxdata::DataMgr().get_challenge_left_times(std::string(challenge.mode)) > 0;
}

bool canChallenge() {
    // The chain stops at the first rule that holds, so the later checks may not run at all.
    return std::ranges::any_of(COUNTED_CHALLENGES, hasAttemptLeft) || EndlessHaveReward() ||
           isClombTowerFreeRefrush() || checkEntireWarRed() || checkMatchPVPRed() || checkFairPVPRed() ||
           checkTeamWarRed() || checkQiYuRedPoint(1);
}

bool canStrengthen() {
    return checkWushenRed() || checkTacticsRed() || checkMilitaryRed() || checkPetRed() || checkGetPetRed() ||
           checkHonorRed();
}

bool canRaiseHeroes() {
    return isNeedHerosCanUpgrate() || isHeroCanRecruit() || checkScoreBoxReward() || isNeedFashionRed() ||
           isNeedRecommendLineupRed() || isNeedCharacterRed();
}

bool canSummon() {
    // Holding a single exchange item of this id is enough for the dot, even when no draw is free
    // of cost.
    return routes::summon::hasDrawWithoutCost() || getPropNumber(ITEM_EXCHANGE, _item_id_yuanbao_one) > 0;
}

bool isUnseen(const CycleState& game, std::string_view key) {
    // The default of -1 makes cycle 0 count as unseen on a device with no record. With 3 stored,
    // cycle 3 is seen and cycle 4 is new.
    return game.open && game.cycle > deviceStore().getInteger(key, -1);
}

MenuBadge playHubBadge() {
    // One unseen game is enough, and the return here leaves the red checks unasked.
    if (isUnseen(getTurnCardTimeInfo(), "joyful_cycle") || isUnseen(getMulticolorLanternInfo(), "lantern_cycle")) {
        return {.isNew = true};
    }
    return {.isRed = isNeedBankRed() || isNeedLanternRed() || isNeedJoyfulRed()};
}

bool festivalWaits(TopicType type) {
    switch (type) {
        case TopicType::ThemeCampaign: return getTopicHasRed();
        case TopicType::Poster: return !qxdata::Base().checkSystemVisited("TopicActivity");
        case TopicType::ThemedRecharge: return qxdata::Base().getResuseActivityRed();
        case TopicType::BusyLord: return checkIBusyRed();
        case TopicType::ScoreStages: return checkScoreLevelRed();
        default: return false;
    }
}

MenuBadge festivalBadge() {
    const OpenTopic open = checkTopicActivity();
    // The seen key is built from the topic's own topic_times, so a topic with another value is new
    // again. Without a topic the test is skipped and the type alone decides.
    if (open.topic && !deviceStore().getBool(topicSeenKey(open.topic->desc.topic_times))) return {.isNew = true};
    return {.isRed = festivalWaits(open.type)};
}

MenuBadge mergeBadge() {
    if (getMergetActivityStatus() == 0) return {};
    // A stored 0 stands for not yet visited; the red rule counts only after that.
    if (deviceStore().getInteger("MergeActivity") == 0) return {.isNew = true};
    return {.isRed = checkMergeRed()};
}

// The dot and the number come from different counts: with getTaskCount() at 0 and two tasks under
// way, there is no dot and the green 2 shows.
MenuBadge taskBadge() { return {.isRed = getTaskCount() > 0, .count = getDoingTaskCount()}; }

}  // namespace

MenuBadge badgeOf(MenuEntry entry) {
    switch (entry) {
        case MenuEntry::Strengthen: return {.isRed = canStrengthen()};
        case MenuEntry::Hero: return {.isRed = canRaiseHeroes()};
        case MenuEntry::Package: return {.isRed = isPackageCircle()};
        case MenuEntry::Task: return taskBadge();
        case MenuEntry::Shop: return {};
        case MenuEntry::Call: return {.isRed = canSummon()};
        case MenuEntry::Guild: return {.isRed = checkGuildRedPoint()};
        case MenuEntry::Home: return {.isRed = checkHomeRedPoint()};
        case MenuEntry::Challenge: return {.isRed = canChallenge()};
        case MenuEntry::Playing: return playHubBadge();
        case MenuEntry::Holiday: return festivalBadge();
        case MenuEntry::Merge: return mergeBadge();
    }
    // Reached only by a value outside the enumerators, for instance one cast from a number; it
    // gets an empty badge.
    return {};
}
