/*
 * Looks up projectile data decoded from one JSON resource and kept in process state, so later
 * lookups reuse it. An unknown id, key, name or job gives an empty result, which callers must
 * test.
 */
#include "host/ballistics.h"

#include "base/binding.h"
#include "base/json.h"
#include "base/number.h"
#include "base/state.h"

namespace {

constexpr const char* BALLISTICS_FILE = "host/ballistics.json";
constexpr double FRAME_MILLISECONDS = 20;

struct BallisticsFile {
    std::map<std::string, SkillEvent> ballistics;
    std::map<std::string, std::map<std::string, SkillEvent>> events;  // by key, then by name
    std::map<int, std::array<std::string, 4>> jobs;
    std::map<int, std::string> skills;
    FIELDS(ballistics, events, jobs, skills)
};

const BallisticsFile& file() {
    // Decoding happens as this holder is constructed, not on each call.
    struct Loaded {
        BallisticsFile data = decode<BallisticsFile>(readJsonResource(BALLISTICS_FILE), BALLISTICS_FILE);
    };
    return state<Loaded>().data;
}

}  // namespace

Record<SkillEvent> BallisticTable::findBallisticByID(const std::string& id) { return lookup(file().ballistics, id); }

Record<SkillEvent> BallisticTable::findEventByNameAndKey(const std::string& name, const std::string& key) {
    // The outer map goes by key, the reverse of the parameter order.
    const auto events = lookup(file().events, key);
    return events ? lookup(*events, name) : nullptr;
}

Record<std::array<std::string, 4>> JobInfoTable::getItem(int job) { return lookup(file().jobs, job); }

// Rounds down to whole frames of 20 ms: 50 ms gives 2, and 19 ms gives 0.
int convertTimeToFrame(double time) { return floorToInt(time / FRAME_MILLISECONDS); }

std::string getSkillBallisticBySkillID(int skillId) {
    const auto text = lookup(file().skills, skillId);
    return text ? *text : "";
}
