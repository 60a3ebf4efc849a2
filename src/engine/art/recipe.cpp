/*
 * Turns a resource path into a recipe by following a chain of rules, then answers field reads with
 * their placeholders filled in. `findRecipe` looks a name up in the shared `RuleBook`, which also
 * holds the named colours, merges each rule's fields under those already there, and goes on with
 * the path in "use". Reading a field runs `text`, `fill` and `evaluate` in a circle, since a
 * placeholder's value may hold placeholders itself. The rule files are read either aside, after
 * `readRulesAside`, or while the book is built.
 */
#include "engine/art/recipe.h"

#include <exception>
#include <future>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/number.h"
#include "base/state.h"
#include "engine/art/pixels.h"

namespace art {
namespace {

// Bounds two chains: rules linked by "use", and fields that refer to one another. Sixteen levels
// pass and the next fails, so a cycle ends in an error.
constexpr int deepestNesting = 16;

struct Rule {
    std::string name;
    std::string file;
    Value body;
};

bool isDigit(char letter) { return letter >= '0' && letter <= '9'; }
// The cast matters: `std::isalnum` is undefined for the negative values that a plain char may
// have.
bool isWordLetter(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_'; }

// Applied to rule keys and requested paths alike, so that they meet: "res/art/a.png" and "art/a"
// both become "art/a".
std::string_view bareName(std::string_view path) {
    if (path.starts_with("res/")) path.remove_prefix(4);
    if (path.ends_with(".png") || path.ends_with(".jpg")) path.remove_suffix(4);
    return path;
}

// "*" stands for any text within one folder, "#" for a number, which is captured without leading zeros.
bool matches(std::string_view pattern, std::string_view name, std::vector<std::string>& captures) {
    const std::size_t wildcard = pattern.find_first_of("*#");
    if (wildcard == pattern.npos) return pattern == name;
    if (!name.starts_with(pattern.substr(0, wildcard))) return false;
    const bool numeric = pattern[wildcard] == '#';
    name.remove_prefix(wildcard);
    // A wildcard takes at least one letter, and the shortest text is tried first: "b#" on "b12"
    // captures "1", fails on the "2" left over, then captures "12". A failed try takes its capture
    // back, so `captures` is unchanged when nothing matches.
    for (std::size_t length = 1; length <= name.size(); ++length) {
        if (numeric ? !isDigit(name[length - 1]) : name[length - 1] == '/') break;
        // The last digit is kept even if it is a zero: "007" gives "7" and "000" gives "0".
        const std::size_t zeros = numeric ? std::min(name.find_first_not_of('0'), length - 1) : 0;
        captures.emplace_back(name.substr(zeros, length - zeros));
        if (matches(pattern.substr(wildcard + 1), name.substr(length), captures)) return true;
        captures.pop_back();
    }
    return false;
}

// The rules as their files give them, and the errors of the files that could not be read, to be reported on the
// game's thread.
struct RulesRead {
    std::vector<Rule> rules;
    std::vector<std::exception_ptr> errors;
};

void readRuleFile(const std::string& file, std::vector<Rule>& rules) {
    Value content = readJsonResource(file);
    if (!content.isMap()) fail("{}: expected an object of rules", file);
    for (auto& [key, body] : content.map())
        rules.push_back({std::string(bareName(key.toText())), file, std::move(body)});
}

RulesRead readRules() {
    RulesRead read;
    for (const std::string& file : listResources("art", ".json")) {
        // Caught file by file, so that the files after a broken one are still read.
        try {
            readRuleFile(file, read.rules);
        } catch (const std::exception&) {
            read.errors.push_back(std::current_exception());
        }
    }
    return read;
}

// A reload starts both afresh, so that the rules read aside never replace newer ones.
struct RulesReadAside {
    std::future<RulesRead> read;
};

class RuleBook {
public:
    RuleBook() {
        std::future<RulesRead>& aside = state<RulesReadAside>().read;
        // `get` leaves the future invalid, so a book built later, with no new reading aside, reads
        // the files itself.
        RulesRead read = aside.valid() ? aside.get() : readRules();
        for (const std::exception_ptr& error : read.errors) guarded([&] { std::rethrow_exception(error); });
        // From here on `rules` must not grow or be reordered: both indexes hold pointers and views
        // into its elements.
        rules = std::move(read.rules);
        for (const Rule& rule : rules) {
            const std::size_t wildcard = rule.name.find_first_of("*#");
            if (wildcard != rule.name.npos)
                patterns_.push_back({std::string_view(rule.name).substr(0, wildcard), &rule});
            // Patterns are entered too, under their literal text. Of two rules with the same name,
            // the one read first is kept.
            exact_.emplace(rule.name, &rule);
        }
        std::ranges::stable_sort(patterns_, std::greater(),
                                 [](const Pattern& pattern) { return pattern.rule->name.size(); });
    }

    // The exact rule, else the longest pattern that fits. Most patterns are passed over by the text before their first
    // wildcard.
    const Rule* find(std::string_view name, std::vector<std::string>& captures) const {
        if (const auto entry = exact_.find(name); entry != exact_.end()) return entry->second;
        for (const auto& [lead, rule] : patterns_) {
            if (name.starts_with(lead) && matches(rule->name, name, captures)) return rule;
        }
        return nullptr;
    }

    std::vector<Rule> rules;

private:
    struct Pattern {
        std::string_view lead;  // the text before the first wildcard
        const Rule* rule;
    };

    std::unordered_map<std::string_view, const Rule*> exact_;
    std::vector<Pattern> patterns_;
};

// The name includes its "@", so a colour is a rule whose own name begins with one. Its text is
// returned as written, with no placeholders filled in.
std::string namedColor(std::string_view name) {
    std::vector<std::string> captures;
    const Rule* rule = state<RuleBook>().find(name, captures);
    if (!rule) fail("no colour is named {}", name);
    return rule->body.text();
}

float numberOf(const std::string& text) {
    if (const std::optional<double> number = parseNumber(text)) return static_cast<float>(*number);
    fail("expected a number, found the text \"{:.40}\"", text);
}

// A colour is lightened, darkened or made translucent by a percentage; a number is calculated with.
std::string adjusted(const std::string& value, char operation, float amount) {
    if (value.starts_with('#')) {
        Rgba color = parseColor(value);
        // Here the amount is a share, not a percentage: an alpha of 255 times 0.5 becomes 127, and
        // an amount above 1 changes nothing.
        if (operation == '*') color[3] *= std::clamp(amount, 0.f, 1.f);
        return colorText(operation == '*' ? color : lightened(color, (operation == '+' ? amount : -amount) / 100));
    }
    const float number = numberOf(value);
    return fmt::format("{:g}", operation == '*' ? number * amount : number + (operation == '+' ? amount : -amount));
}

// Numbers count from 1 and wrap around; any other text always picks the same choice.
std::size_t choiceOf(const std::string& value, std::size_t count) {
    const bool numeric = std::ranges::all_of(value, isDigit);
    std::size_t number = 0;
    for (unsigned char letter : value) number = numeric ? number * 10 + (letter - '0') : number * 31 + letter;
    // With three choices, "1" and "4" both give index 0, while "0" gives (0 + 2) % 3 = 2, the
    // last. An empty value counts as 0. `count` must not be zero.
    return (number + count - 1) % count;
}

// A rule's captures are filled in at once, since the rule it uses has captures of its own.
Value withCaptures(Value value, const std::vector<std::string>& captures) {
    if (value.isArray()) {
        for (Value& element : value.array()) element = withCaptures(std::move(element), captures);
    } else if (value.isMap()) {
        for (auto& entry : value.map()) entry.value = withCaptures(std::move(entry.value), captures);
    } else if (value.isText()) {
        Recipe scope;
        for (std::size_t i = 0; i < captures.size(); ++i) scope.set(std::to_string(i + 1), captures[i]);
        std::string text = value.text();
        // Goes from the right, so that a replacement does not shift the placeholders still to
        // come, and in "${1|$2|b}" the inner one is filled in before the outer.
        for (std::size_t at = text.rfind('$'); at != text.npos; at = at == 0 ? text.npos : text.rfind('$', at - 1)) {
            const bool braced = text[at + 1] == '{';
            // Named placeholders stay as they are until the recipe that has their fields fills
            // them in.
            if (!isDigit(text[at + 1 + braced])) continue;
            // Without braces a single digit counts: "$12" is the first capture followed by "2",
            // and the twelfth needs "${12}".
            const std::size_t length = braced ? text.find('}', at) - at + 1 : 2;
            text.replace(at, length, scope.fill(text.substr(at, length)));
        }
        return text;
    }
    return value;
}

// A body that is a mere text is short for an object with that text under "use".
Recipe fieldsOf(const Value& body) {
    Recipe recipe;
    if (body.isText()) {
        recipe.set("use", body);
    } else {
        for (const auto& [key, value] : body.map()) recipe.set(key.toText(), value);
    }
    return recipe;
}

// Moves the parameters after "?" into the recipe.
std::string takeParameters(std::string_view path, Recipe& recipe) {
    const std::size_t mark = path.find('?');
    if (mark == path.npos) return std::string(bareName(path));
    for (const std::string& pair : splitText(path.substr(mark + 1), "&")) {
        const std::string key = pair.substr(0, pair.find('='));
        // A field already there wins over the parameter. "text=a=b" sets `text` to "a=b"; a name
        // without "=" gets an empty text, for which the `min` keeps `substr` within the pair.
        if (!recipe.has(key)) recipe.set(key, pair.substr(std::min(pair.size(), key.size() + 1)));
    }
    return std::string(bareName(path.substr(0, mark)));
}

}  // namespace

std::vector<std::string> splitText(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        // Empty pieces are dropped, so "1, 2" split at " ," gives two. Each character of
        // `separators` separates by itself.
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

Recipe Recipe::within(const Recipe& outer) {
    Recipe inner;
    inner.outer_ = &outer;
    inner.origin = outer.origin;
    return inner;
}

const Value& Recipe::operator[](std::string_view key) const {
    // Static, so that the reference returned for a missing key stays valid.
    static const Value absent;
    for (const Recipe* recipe = this; recipe; recipe = recipe->outer_) {
        if (const auto entry = recipe->fields_.find(key); entry != recipe->fields_.end()) return entry->second;
    }
    return absent;
}

std::string Recipe::text(std::string_view key, std::string_view fallback) const {
    if (!has(key)) return std::string(fallback);
    // A placeholder within a field comes back here through `fill` and `evaluate`, so the depth
    // tells how many fields are being read inside one another.
    if (++depth_ > deepestNesting) fail("\"{}\" refers to itself", key);
    std::string result = fill((*this)[key].toText());
    --depth_;
    return result;
}

float Recipe::number(std::string_view key, float fallback) const {
    const Value& value = (*this)[key];
    if (value.isAbsent()) return fallback;
    return value.isText() ? numberOf(text(key)) : static_cast<float>(value.toReal());
}

std::vector<float> Recipe::numbers(std::string_view key) const {
    std::vector<float> result;
    if (const Value& list = (*this)[key]; list.isArray()) {
        for (const Value& entry : list.array()) {
            result.push_back(entry.isText() ? numberOf(fill(entry.text())) : static_cast<float>(entry.toReal()));
        }
    } else {
        // Filled in before it is split, so one placeholder may yield several numbers. A missing
        // key yields an empty list.
        for (const std::string& piece : splitText(text(key), " ,")) result.push_back(numberOf(piece));
    }
    return result;
}

std::string Recipe::fill(std::string_view pattern) const {
    std::string result;
    for (std::size_t at; (at = pattern.find('$')) != pattern.npos;) {
        result += pattern.substr(0, at);
        pattern.remove_prefix(at + 1);
        // Without braces the name ends at the first letter that is no word letter: "$size+20" is
        // the value followed by "+20", not a sum.
        const bool braced = pattern.starts_with('{');
        const std::size_t end =
            braced ? pattern.find('}') : std::ranges::find_if_not(pattern, isWordLetter) - pattern.begin();
        if (end == pattern.npos) fail("a placeholder lacks its closing brace");
        // A "$" with no name after it stands for itself.
        result += end == 0 ? "$" : evaluate(pattern.substr(braced, end - braced));
        pattern.remove_prefix(end + braced);
    }
    result += pattern;
    // The whole text is looked up as the colour's name, so nothing may follow the colour.
    return result.starts_with('@') ? namedColor(result) : result;
}

std::string Recipe::evaluate(std::string_view expression) const {
    // The name ends at the first operator, so a field whose name holds a "-" cannot be read in
    // braces.
    const std::string_view name = expression.substr(0, expression.find_first_of("+-*|"));
    if (!has(name) && !name.starts_with('@')) fail("no value for ${}", name);
    std::string value = name.starts_with('@') ? namedColor(name) : text(name);
    expression.remove_prefix(name.size());
    if (expression.starts_with('|')) {
        const std::vector<std::string> choices = splitText(expression, "|");
        return choices.empty() ? "" : fill(choices[choiceOf(value, choices.size())]);
    }
    while (!expression.empty()) {
        // Searching from the third character leaves a sign after the operator to the amount, as in
        // "*-1". Steps run from left to right without precedence: with `size` 20, "${size+10*2}"
        // gives 30, then 60.
        const std::string_view step = expression.substr(0, expression.find_first_of("+-*", 2));
        value = adjusted(value, step.front(), numberOf(fill(step.substr(1))));
        expression.remove_prefix(step.size());
    }
    return value;
}

std::string Recipe::fingerprint() const {
    // Sorted by name, so the text does not depend on which scope a field came from.
    std::map<std::string_view, const Value*> fields;
    for (const Recipe* recipe = this; recipe; recipe = recipe->outer_) {
        for (const auto& [key, value] : recipe->fields_) fields.emplace(key, &value);  // the innermost scope's wins
    }
    std::string text;
    for (const auto& [key, value] : fields) text.append(toJson(Value(key))).append(":").append(toJson(*value)) += ',';
    return text;
}

// Filled in at once, because the result keeps no link to this recipe. Only texts and the texts
// directly in a list are filled in; anything nested deeper stays as written.
Recipe Recipe::part(const Value& entry) const {
    Recipe result = fieldsOf(entry);
    for (auto& [key, value] : result.fields_) {
        if (value.isText()) value = fill(value.text());
        if (!value.isArray()) continue;
        for (Value& element : value.array()) {
            if (element.isText()) element = fill(element.text());
        }
    }
    result.origin = origin;
    return result;
}

// The first to set a field wins: the overrides, then the path's parameters, the rule's fields, the
// parameters of its "use", and so on down. With "a?w=5" and a rule "a" that uses "b?w=7&h=2", w
// stays 5 and h becomes 2.
std::optional<Recipe> findRecipe(std::string_view path, Recipe recipe) {
    std::string name = takeParameters(path, recipe);
    for (int depth = 0; depth < deepestNesting; ++depth) {
        std::vector<std::string> captures;
        const Rule* rule = state<RuleBook>().find(name, captures);
        // This also ends a chain whose "use" names something that no rule covers.
        if (!rule) return std::nullopt;
        if (depth == 0) recipe.origin = fmt::format("{}, rule \"{}\"", rule->file, rule->name);
        if (!rule->body.isText() && !rule->body.isMap()) fail("{}: expected a path or an object", recipe.origin);
        const Recipe own = fieldsOf(captures.empty() ? rule->body : withCaptures(rule->body, captures));
        recipe.inherit(own);
        // Asks the rule itself, since the recipe keeps the first "use" it inherited and would
        // repeat it.
        if (!own.has("use")) return recipe;
        name = takeParameters(recipe.fill(own["use"].toText()), recipe);
    }
    fail("{}: uses itself", recipe.origin);
}

void readRulesAside() { state<RulesReadAside>().read = std::async(std::launch::async, readRules); }

void prepareRules() { state<RuleBook>(); }

std::vector<std::string> ruleNames() {
    std::vector<std::string> names;
    for (const Rule& rule : state<RuleBook>().rules) names.push_back(rule.name);
    return names;
}

}  // namespace art
