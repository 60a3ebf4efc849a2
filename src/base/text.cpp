/*
 * Keeps the texts of the current language in shared state, looks them up by key, and builds
 * display strings for numbers and names. check_language must run before any lookup can succeed. It
 * replaces the whole Language object, so the record of missing keys starts over with each load.
 */
#include "base/text.h"

#include <map>
#include <utility>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/random.h"
#include "base/state.h"

namespace {

struct Language {
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string> missingKeys;
};

Language& g_currentLanguage() { return state<Language>(); }

struct NameLists {
    Value first_name_table = readJsonResource("names/name1.json");
    // Both genders draw from the same given names.
    Value given_name_table = readJsonResource("names/name2.json");
};

}  // namespace

void check_language() {
    // Filled aside and moved in at the end, so a failure in any file leaves the current texts as
    // they were.
    Language language;
    for (const std::string& path : listResources("language", ".json")) {
        const Value file = readJsonResource(path);
        if (!file.isMap()) fail("{}: expected an object of keys and texts", path);
        for (const auto& [key, text] : file.map()) {
            if (!text.isText()) fail("{}: \"{}\" is not a text", path, key.toText());
            // emplace keeps the first text and reports a repeat, which is how a key in two files
            // is noticed.
            const bool isNew = language.texts.emplace(key.toText(), text.text()).second;
            if (!isNew) fail("{}: the key \"{}\" already has a text in language/", path, key.toText());
        }
    }
    g_currentLanguage() = std::move(language);
}

std::string formatTextOfKey(std::string_view key, std::initializer_list<Value> arguments) {
    Language& language = g_currentLanguage();
    if (const auto found = language.texts.find(key); found != language.texts.end()) {
        return formatValues(found->second, arguments);
    }
    // Only an unknown key is recorded; one whose text is empty gives the same "" but is not.
    language.missingKeys.emplace(key);
    return "";
}

bool hasText(std::string_view key) { return g_currentLanguage().texts.contains(key); }

std::string textOrKey(std::string_view keyOrText) {
    // Asking hasText first keeps finished texts out of the missing keys. A key with an empty text
    // comes back as the key itself.
    const std::string text = hasText(keyOrText) ? textByKey(keyOrText) : "";
    return text.empty() ? std::string(keyOrText) : text;
}

std::set<std::string> takeMissingTextKeys() { return std::exchange(g_currentLanguage().missingKeys, {}); }

std::string displayNum(std::int64_t number) {
    constexpr std::pair<std::int64_t, const char*> UNITS[] = {
        {100'000'000, "common.label.yi"}, {10'000'000, "common.label.qianwan"}, {10'000, "estate.label.wan"}};
    // Largest unit first, and the division drops the remainder: 123'456'789 gives 1 of the first
    // unit, 25'000'000 gives 2 of the second. Below 10'000, negatives included, the number is
    // printed in full.
    for (const auto& [unit, key] : UNITS) {
        if (number >= unit) return std::to_string(number / unit) + textByKey(key);
    }
    return std::to_string(number);
}

std::string get_random_name([[maybe_unused]] bool male) {
    const NameLists& lists = state<NameLists>();
    const std::string& family = gameRandom().pick(lists.first_name_table.array()).text();
    return family + " " + gameRandom().pick(lists.given_name_table.array()).text();
}
