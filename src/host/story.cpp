/*
 * Looks up a story's dialog lines by id in a table decoded from a JSON resource.
 */
#include "host/story.h"

#include <map>

#include "base/binding.h"
#include "base/found.h"
#include "base/json.h"
#include "base/state.h"

namespace {

constexpr const char* STORIES_FILE = "host/stories.json";

struct Stories {
    std::map<int, std::vector<StoryUnit>> byId =
        decode<std::map<int, std::vector<StoryUnit>>>(readJsonResource(STORIES_FILE), STORIES_FILE);
};

}  // namespace

StoryItem StoryDialogTable::getItem(int storyId) {
    const auto units = lookup(state<Stories>().byId, storyId);
    // The units are copied, so the caller may change its item without touching the table.
    return units ? StoryItem{*units} : StoryItem();
}
