#pragma once

#include <map>
#include <optional>

#include "base/value.h"

// The rules of res/art/*.json, resolved: wildcards matched, "use" followed, parameters filled in.
namespace art {

class Recipe {
public:
    Recipe() = default;
    // A recipe of its own fields that reads, for each it lacks, the one of `outer`, which must outlive it: a scope
    // within another, which costs no copy of the other's fields.
    static Recipe within(const Recipe& outer);

    bool has(std::string_view key) const { return !(*this)[key].isAbsent(); }
    // Calls `visit` with the name of each field of its own, in order.
    template <class Visit>
    void forEachField(Visit visit) const {
        for (const auto& [key, value] : fields_) visit(key);
    }
    // As written, absent when there is none.
    const Value& operator[](std::string_view key) const;
    void set(std::string key, Value value) { fields_[std::move(key)] = std::move(value); }

    // These fill in the placeholders of what they read.
    std::string text(std::string_view key, std::string_view fallback = "") const;
    float number(std::string_view key, float fallback = 0) const;
    // A list, a text of numbers separated by spaces or commas, or one number.
    std::vector<float> numbers(std::string_view key) const;

    // Replaces "$name", "${name}", "${name+20}" (also - and *), "${name|first|second}" and a leading "@colour".
    std::string fill(std::string_view pattern) const;

    // An entry of one of this recipe's lists, with its placeholders filled in from this recipe.
    Recipe part(const Value& entry) const;
    // Every field that it reads, its own and its outer scopes', as one text: recipes that read alike have the same.
    std::string fingerprint() const;
    // Takes the other's fields where it has none of its own.
    void inherit(const Recipe& other) { fields_.insert(other.fields_.begin(), other.fields_.end()); }

    std::string origin;  // the file and rule, for errors

private:
    std::string evaluate(std::string_view expression) const;

    std::map<std::string, Value, std::less<>> fields_;
    const Recipe* outer_ = nullptr;
    mutable int depth_ = 0;
};

// The path may end in parameters: "art/title?text=Hi&color=@red". Nothing when no rule covers it.
std::optional<Recipe> findRecipe(std::string_view path, Recipe overrides = {});

// Begins reading the rules on a thread of their own, so that the start goes on meanwhile; the first recipe asked for
// waits for them, and reports the files that could not be read.
void readRulesAside();

// Makes the rules ready now, on the game's thread, where the first recipe would otherwise wait for them.
void prepareRules();

// The names of all rules, those with wildcards included, file by file.
std::vector<std::string> ruleNames();

std::vector<std::string> splitText(std::string_view text, std::string_view separators);

}  // namespace art
