/*
 * Splits text at separators and replaces parts of it in place.
 */
#include "base/strings.h"

std::vector<std::string> splitString(std::string_view text, char separator) {
    std::vector<std::string> pieces = compomentsSepByString(text, {&separator, 1});
    // The call above yields nothing after a trailing separator, so the last empty piece is added
    // here: "a," gives two.
    if (text.empty() || text.back() == separator) pieces.emplace_back();
    return pieces;
}

std::vector<std::string> compomentsSepByString(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        // An empty separator matches without using up text and would loop forever, so the whole
        // text becomes one piece.
        const std::size_t end = separator.empty() ? text.npos : text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end == text.npos ? text.size() : end + separator.size());
    }
    return pieces;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
