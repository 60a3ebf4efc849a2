/*
 * Gathers the tutorial scripts of all files in the guide folder into one map by status, and finds
 * single steps and script lengths in it. The map lives in shared state, so replacing it changes
 * what the lookups return.
 */
#include "tables/guide_steps.h"

#include "base/binding.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/state.h"

namespace {

struct GuideScripts {
    std::map<int, GuideScript> statuses;

    GuideScripts() {
        for (const std::string& path : listResources("guide", ".json")) {
            for (auto& [status, script] : decode<std::map<int, GuideScript>>(readJsonResource(path), path)) {
                // emplace leaves an existing entry alone and reports it through second, so a
                // repeated status stops with an error instead of one script quietly losing to the
                // other.
                if (!statuses.emplace(status, std::move(script)).second) {
                    fail("{} writes the tutorial status {} again", path, status);
                }
            }
        }
    }
};

}  // namespace

const std::map<int, GuideScript>& ui_guide() { return state<GuideScripts>().statuses; }

// Asking for the state builds it if need be, so the files may be read once before their scripts
// are replaced.
void setGuideScripts(std::map<int, GuideScript> scripts) { state<GuideScripts>().statuses = std::move(scripts); }

Record<GuideStep> ui_guide_step(int status, int step) {
    const auto script = lookup(ui_guide(), status);
    return script ? atPosition(*script, step) : nullptr;
}

// An unknown status and an empty script both give 0.
int ui_guide_length(int status) {
    const auto script = lookup(ui_guide(), status);
    return script ? static_cast<int>(script->size()) : 0;
}
