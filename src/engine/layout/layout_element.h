#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One element of a layout file, with its includes and repeats already expanded.
struct LayoutElement {
    std::string tag;
    std::map<std::string, std::string, std::less<>> attributes;
    std::vector<LayoutElement> children;
    std::string place;  // "file:line"

    [[noreturn]] void fail(std::string_view message) const;
};

// `file` names the text in errors.
LayoutElement parseLayout(std::string_view xml, const std::string& file);

// "ui_main/Mail/MailLayer.csb" is read from "ui_main/Mail/MailLayer.xml".
std::string layoutFileOf(std::string_view path);

// Parses each layout once.
class LayoutTemplateCache {
public:
    std::shared_ptr<const LayoutElement> get(std::string_view path);

private:
    std::map<std::string, std::shared_ptr<const LayoutElement>> templates_;
};

// Typed access to an element's attributes. It notes what was asked for, so that a misspelt name is an error.
class Attributes {
public:
    explicit Attributes(const LayoutElement& element) : element_(element) {}

    const LayoutElement& element() const { return element_; }
    std::optional<std::string> text(std::string_view name);
    std::string required(std::string_view name);
    std::optional<double> number(std::string_view name);
    std::optional<int> integer(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    // "1,2,3"; empty when absent.
    std::vector<double> numbers(std::string_view name);
    // The index of the value among `words`, as an enumerator listed in the same order.
    template <class Enum>
    std::optional<Enum> choice(std::string_view name, std::initializer_list<std::string_view> words) {
        const std::optional<int> index = indexAmong(name, words);
        return index ? std::optional(static_cast<Enum>(*index)) : std::nullopt;
    }

    void rejectUnknown() const;
    [[noreturn]] void reject(std::string_view name, std::string_view expected) const;

private:
    std::optional<int> indexAmong(std::string_view name, std::initializer_list<std::string_view> words);

    const LayoutElement& element_;
    std::vector<std::string_view> known_;
};
