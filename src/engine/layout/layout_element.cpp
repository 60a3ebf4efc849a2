/*
 * Turns the XML of a layout into a tree of elements and gives typed access to their attributes.
 * Parser walks the document recursively, filling variables into attribute values as it reads them
 * and replacing each Repeat and Include by the elements it stands for. Included files are kept
 * parsed but not expanded, since every include brings its own variables, while LayoutTemplateCache
 * keeps whole expanded trees. Attributes then reads single values and remembers the names asked
 * for, which rejectUnknown checks at the end.
 */
#include "engine/layout/layout_element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "base/error.h"
#include "base/files.h"
#include "base/number.h"
#include "base/state.h"
#include "base/strings.h"

namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// The depth counts on through includes and repeats, so a file that includes itself ends in an
// error instead of exhausting the stack.
constexpr int deepestNesting = 64;
constexpr int longestRepeat = 500;

// Names are replaced one after another in sorted order, so a value that holds a later name in
// braces is filled in too. Unknown names stay as written. A backslash followed by n becomes a line
// break.
std::string substituted(std::string text, const Variables& variables) {
    for (const auto& [name, value] : variables) replaceAll(text, "{" + name + "}", value);
    replaceAll(text, "\\n", "\n");
    return text;
}

// "1..4" or "a|b|c".
std::vector<std::string> repeatValues(const LayoutElement& repeat, const std::string& list) {
    const auto dots = list.find("..");
    const auto first = parseInteger(list.substr(0, dots));
    const auto last = dots == std::string::npos ? std::nullopt : parseInteger(list.substr(dots + 2));
    if (!first || !last) return splitString(list, '|');
    // Subtracted as doubles, since two far apart integers could overflow. 1..500 passes with a
    // difference of 499, 0..500 fails. A range may also run down: 3..1 gives 3, 2, 1.
    if (std::abs(static_cast<double>(*last) - *first) >= longestRepeat) repeat.fail("the range is too long");
    std::vector<std::string> values{std::to_string(*first)};
    for (std::int64_t value = *first; value != *last;)
        values.push_back(std::to_string(value < *last ? ++value : --value));
    return values;
}

// Keeps only a view of the text, in which placeOf counts lines, so the text has to outlive the
// parser.
class Parser {
public:
    Parser(std::string_view xml, std::string file) : xml_(xml), file_(std::move(file)) {
        const pugi::xml_parse_result result = document_.load_buffer(xml.data(), xml.size());
        if (!result) fail("{}: {}", placeOf(result.offset), result.description());
    }

    LayoutElement root(const Variables& variables, int depth) const {
        LayoutElement layout = read(document_.document_element(), variables);
        if (layout.tag != "Layout") layout.fail("the root element must be <Layout>");
        expandChildren(document_.document_element(), variables, depth, layout.children);
        return layout;
    }

private:
    using Elements = std::vector<LayoutElement>;

    std::string placeOf(std::ptrdiff_t offset) const {
        const std::string_view before = xml_.substr(0, std::max<std::ptrdiff_t>(offset, 0));
        return fmt::format("{}:{}", file_, 1 + std::ranges::count(before, '\n'));
    }

    LayoutElement read(pugi::xml_node node, const Variables& variables) const {
        LayoutElement element{.tag = node.name(), .place = placeOf(node.offset_debug())};
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const bool isNew =
                element.attributes.emplace(attribute.name(), substituted(attribute.value(), variables)).second;
            if (!isNew) element.fail(fmt::format("{} is given twice", attribute.name()));
        }
        return element;
    }

    void expandChildren(pugi::xml_node parent, const Variables& variables, int depth, Elements& into) const {
        for (const pugi::xml_node node : parent.children()) {
            LayoutElement element = read(node, variables);
            // By default pugixml drops comments and text of mere white space, so what arrives here
            // is real text.
            if (node.type() != pugi::node_element) element.fail("stray text; a text belongs in a text attribute");
            if (depth > deepestNesting) element.fail("nested too deeply; does a file include itself?");
            if (element.tag == "Repeat") {
                expandRepeat(node, element, variables, depth, into);
            } else if (element.tag == "Include") {
                expandInclude(element, depth, into);
            } else {
                expandChildren(node, variables, depth + 1, element.children);
                into.push_back(std::move(element));
            }
        }
    }

    // Each attribute is a variable with its list, and all lists advance together: i="1..2" with
    // name="a|b" gives the rounds 1, a and 2, b. A round starts from the outer variables and may
    // override them.
    void expandRepeat(pugi::xml_node node, const LayoutElement& repeat, const Variables& outer, int depth,
                      Elements& into) const {
        std::vector<Variables> rounds;
        for (const auto& [name, list] : repeat.attributes) {
            const std::vector<std::string> values = repeatValues(repeat, list);
            if (rounds.empty()) rounds.assign(values.size(), outer);
            if (rounds.size() != values.size()) repeat.fail("its lists differ in length");
            for (std::size_t i = 0; i < values.size(); ++i) rounds[i][name] = values[i];
        }
        if (rounds.empty()) repeat.fail(R"(it needs a list, such as i="1..3")");
        for (const Variables& round : rounds) expandChildren(node, round, depth + 1, into);
    }

    // With a name the file becomes a panel of that name; without, its elements stand here.
    static void expandInclude(const LayoutElement& include, int depth, Elements& into);

    std::string_view xml_;
    std::string file_;
    pugi::xml_document document_;
};

// The files that layouts include, each read and parsed once however often it is included: a tile of a list may be
// included once for each of its places.
class IncludedFiles {
public:
    const Parser& parsed(const LayoutElement& include, const std::string& file) {
        auto& kept = files_[file];
        if (kept) return kept->parser;
        // Checked here so that the error names the including element and its line. The slot stays
        // empty on failure, and the next include tries again.
        if (!findResource(file)) include.fail("there is no file " + file);
        kept = std::make_unique<File>(readResource(file), file);
        return kept->parser;
    }

private:
    struct File {
        File(std::string text, const std::string& name) : xml(std::move(text)), parser(xml, name) {}
        std::string xml;  // first, as the parser reads it
        Parser parser;
    };
    // Each File stays at one address behind its pointer, because its parser views the string next
    // to it.
    std::map<std::string, std::unique_ptr<File>> files_;
};

void Parser::expandInclude(const LayoutElement& include, int depth, Elements& into) {
    const std::string file = layoutFileOf(Attributes(include).required("file"));
    // The file sees the include's attributes as its only variables, not those of the including
    // file. An outer value has to be passed on, as in i="{i}".
    LayoutElement layout = state<IncludedFiles>().parsed(include, file).root(include.attributes, depth + 1);
    if (!include.attributes.contains("name")) {
        std::ranges::move(layout.children, std::back_inserter(into));
        return;
    }
    layout.tag = "Panel";
    // Only these attributes of the include override those of the file's root; others serve just as
    // variables inside the file.
    for (const char* own : {"name", "at", "anchor", "size", "scale", "visible", "z", "tag", "stacked", "stretch"}) {
        if (include.attributes.contains(own)) layout.attributes[own] = include.attributes.at(own);
    }
    into.push_back(std::move(layout));
}

}  // namespace

// The loader looks for ": <" in a message to tell that it already names its place, so this format
// has to keep it.
void LayoutElement::fail(std::string_view message) const { ::fail("{}: <{}>: {}", place, tag, message); }

LayoutElement parseLayout(std::string_view xml, const std::string& file) { return Parser(xml, file).root({}, 0); }

std::string layoutFileOf(std::string_view path) { return std::filesystem::path(path).replace_extension(".xml"); }

std::shared_ptr<const LayoutElement> LayoutTemplateCache::get(std::string_view path) {
    const std::string file = layoutFileOf(path);
    // If parsing throws, the entry stays null and the next call parses again, so a failure that
    // prepareLayout swallowed shows up on loading.
    auto& parsed = templates_[file];
    if (!parsed) parsed = std::make_shared<LayoutElement>(parseLayout(readResource(file), file));
    return parsed;
}

std::optional<std::string> Attributes::text(std::string_view name) {
    // Noted even when the attribute is absent. Only a view is kept, so the name has to outlive
    // this object, as a literal does.
    known_.push_back(name);
    const auto entry = element_.attributes.find(name);
    return entry == element_.attributes.end() ? std::nullopt : std::optional(entry->second);
}

std::string Attributes::required(std::string_view name) {
    const auto value = text(name);
    if (!value) element_.fail(fmt::format("it needs the attribute {}", name));
    return *value;
}

std::optional<double> Attributes::number(std::string_view name) {
    const std::vector<double> values = numbers(name);
    if (values.size() > 1) reject(name, "one number");
    return values.empty() ? std::nullopt : std::optional(values[0]);
}

std::optional<int> Attributes::integer(std::string_view name) {
    const auto value = number(name);
    return value ? std::optional(floorToInt(*value)) : std::nullopt;
}

std::optional<bool> Attributes::flag(std::string_view name) { return choice<bool>(name, {"false", "true"}); }

std::vector<double> Attributes::numbers(std::string_view name) {
    std::vector<double> values;
    const auto list = text(name);
    if (!list) return values;
    for (const std::string& piece : splitString(*list, ',')) {
        const auto value = parseNumber(piece);
        if (!value) reject(name, "a number");
        values.push_back(*value);
    }
    return values;
}

std::optional<int> Attributes::indexAmong(std::string_view name, std::initializer_list<std::string_view> words) {
    const auto value = text(name);
    if (!value) return std::nullopt;
    const auto word = std::ranges::find(words, *value);
    if (word == words.end()) reject(name, fmt::format("one of {}", fmt::join(words, ", ")));
    return static_cast<int>(word - words.begin());
}

// Has to run after all reads: an attribute read only under some condition is unknown whenever the
// condition fails. The set sorts the names and drops those asked for twice.
void Attributes::rejectUnknown() const {
    for (const auto& [name, value] : element_.attributes) {
        if (std::ranges::find(known_, name) != known_.end()) continue;
        const std::set<std::string_view> sorted(known_.begin(), known_.end());
        element_.fail(fmt::format("unknown attribute {}; it takes {}", name, fmt::join(sorted, ", ")));
    }
}

// The attribute has to be present, as its value is looked up unchecked; callers reject only a
// value they have read.
void Attributes::reject(std::string_view name, std::string_view expected) const {
    element_.fail(fmt::format(R"({}="{}": expected {})", name, element_.attributes.find(name)->second, expected));
}
