/*
 * Fills printf-style placeholders from a list of `Value`s. `formatValues` goes from one percent
 * sign to the next and copies the text between them, `readPlaceholder` cuts the placeholder out,
 * and `convert` lets its last letter decide whether the argument is read as text, integer or real
 * number. `fill` stands between them to catch a missing argument and to name the placeholder and
 * the whole text in an error.
 */
#include <fmt/printf.h>

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"

namespace {

constexpr std::size_t MAX_DIGITS = 2;  // of a width or a precision

// Gives the index after the run of `characters` that starts at `from`, at most `limit` further on.
// When nothing else follows, the search gives `npos`, the largest number, and the text's size
// wins.
std::size_t skip(std::string_view text, std::size_t from, std::string_view characters, std::size_t limit) {
    return std::min({text.find_first_not_of(characters, from), from + limit, text.size()});
}

// The placeholder at the start of `text`, such as "%02d".
std::string_view readPlaceholder(std::string_view text) {
    constexpr std::string_view FLAGS = "-+ #0", DIGITS = "0123456789";
    // Flags come before the width, so the "0" of "%02d" is skipped as a flag and the "2" as a
    // digit.
    std::size_t end = skip(text, skip(text, 1, FLAGS, FLAGS.size()), DIGITS, MAX_DIGITS);
    if (end < text.size() && text[end] == '.') end = skip(text, end + 1, DIGITS, MAX_DIGITS);
    // The character after the digits belongs to it, whatever it is: "d" for "%02d", but "$" for
    // "%3$02d", which gives just "%3$". At the end of the text `substr` simply stops.
    return text.substr(0, end + 1);
}

// The number of "%3$", or 0 for a placeholder without one.
std::size_t positionOf(std::string_view placeholder) {
    if (placeholder.size() < 3 || placeholder.back() != '$') return 0;
    const std::string_view digits = placeholder.substr(1, placeholder.size() - 2);
    // Something like "%-3$" has a flag before the number and is not taken as a position.
    if (digits.find_first_not_of("0123456789") != digits.npos) return 0;
    return std::stoul(std::string(digits));
}

std::string convert(std::string_view placeholder, const Value& argument) {
    // A lone percent sign at the end of a text has itself as its last character, matches no letter
    // list and so ends in the error below.
    const auto isOneOf = [&](std::string_view letters) { return letters.find(placeholder.back()) != letters.npos; };
    if (isOneOf("s")) return fmt::sprintf(placeholder, argument.toText());
    if (isOneOf("diuxXo")) return fmt::sprintf(placeholder, argument.toInteger());
    if (isOneOf("feEgG")) return fmt::sprintf(placeholder, argument.toReal());
    fail("unknown conversion; a percent sign is written twice");
}

std::string fill(std::string_view format, std::string_view placeholder, const Value* argument) {
    try {
        if (!argument) fail("no argument is left; a percent sign is written twice");
        return convert(placeholder, *argument);
    } catch (const std::runtime_error& error) {
        fail("\"{}\" in the text \"{}\": {}", placeholder, format, error.what());
    }
}

}  // namespace

// A placeholder such as "%3$02d" takes the argument of that number, so that a translation may reorder them; the
// others take the argument after the one taken last.
std::string formatValues(std::string_view format, std::initializer_list<Value> arguments) {
    std::string result;
    const Value* next = arguments.begin();
    std::string_view left = format;
    for (std::size_t mark = left.find('%'); mark != left.npos; mark = left.find('%')) {
        std::string_view placeholder = readPlaceholder(left.substr(mark));
        result += left.substr(0, mark);
        if (const std::size_t position = positionOf(placeholder)) {
            // Reading starts at the "$", which takes the place of the percent sign: "%3$02d" gives
            // "$02d" here, and "%02d" once the sign is put back.
            const std::string_view rest = readPlaceholder(left.substr(mark + placeholder.size() - 1));
            // Positions count from 1. One beyond the list gives the end, which `fill` reports as a
            // missing argument.
            next = position <= arguments.size() ? arguments.begin() + position - 1 : arguments.end();
            result += fill(format, fmt::format("%{}", rest.substr(1)), next == arguments.end() ? nullptr : next++);
            // The "$" is part of both pieces, hence the one less: for "%3$02d" 3 - 1 + 4 = 6
            // characters go.
            left.remove_prefix(mark + placeholder.size() - 1 + rest.size());
            continue;
        }
        // "%%" takes no argument, so `next` stays where it is.
        result += placeholder == "%%" ? "%" : fill(format, placeholder, next == arguments.end() ? nullptr : next++);
        left.remove_prefix(mark + placeholder.size());
    }
    return result += left;
}

void printFormatted(std::string_view format, std::initializer_list<Value> arguments) {
    printLine(formatValues(format, arguments));
}
