/*
 * Checks how records are read from and written to loosely typed values by the list that a struct
 * gives to FIELDS. Text goes through json into decode, which fills a struct by position from an
 * array and by name from an object; encode and toJson lead the other way. The structs differ in
 * the kinds of field they mix, so a kind that took too many or too few places would show in its
 * neighbours. Refusals are caught by errorOf and compared with the path to the bad value.
 */
#include "base/binding.h"

#include <array>
#include <map>

#include "base/json.h"
#include "support/fresh_state.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

struct Message {
    int serial = -1;
    std::string bitmap;
    std::map<int, int> counts;
    ItemTriple cost;
    std::optional<int> extra;
    std::vector<int> tail;
    // The order here is the wire format. The inlined cost takes places 4 to 6 as three separate
    // numbers, so extra stands at 7 and tail begins at 8; moving a name shifts what is read after
    // it.
    FIELDS(serial, bitmap, counts, inlined(cost), extra, rest(tail))
};

struct Tier {
    std::string class_;
    ItemTriples rewards;
    std::vector<int> hours;
    ItemTriple cost;
    std::map<int, int> steps;
    FIELDS(class_, columns(rewards, "type_#", "id_#", "num_#"), columns(hours, "hour#").upTo(2),
           group(cost, "cost_type", "cost_id", "cost_num"), rest(steps))
};

TEST(Binding, ReadsTheWireTolerantly) {
    const auto message = decode<Message>(json(R"(["25 ", 101, [7, 8], 8, 1001, 5000000000, 0, 1, 2])"), "TEST");
    EXPECT_EQ(message.serial, 25);
    EXPECT_EQ(message.bitmap, "101");
    EXPECT_THAT(message.counts, ElementsAre(Pair(1, 7), Pair(2, 8)));
    EXPECT_EQ(message.cost, (ItemTriple{8, 1001, 5000000000}));
    EXPECT_EQ(message.extra, 0);
    EXPECT_THAT(message.tail, ElementsAre(1, 2));

    const auto cut = decode<Message>(json(R"([])"), "TEST");
    EXPECT_EQ(cut.serial, -1);
    EXPECT_FALSE(cut.extra);
    // The null at place 7 passes because extra is optional, and 2.0 passes as 2 because it has no
    // fraction.
    EXPECT_EQ(decode<Message>(json(R"([2.0, "1", {}, 1, 2, 3, null])"), "TEST").serial, 2);
    // Integer keys count as places: 3 gives the amount 9, and the absent 2 leaves the id at 0.
    EXPECT_EQ(decode<ItemTriple>(Value::Map{{3, 9}, {1, 2}}, "TEST"), (ItemTriple{2, 0, 9}));
}

// Left out, an integer keeps its default; written as a fraction or a nil in its place, it is refused.
TEST(Binding, AnIntegerTakesNoFractionAndNoNilInItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1.5]", R"(TEST: serial: expected a whole number, found the value "1.5")"},
        {R"(["-0.5"])", R"(TEST: serial: expected a whole number, found the text "-0.5")"},
        {"[null]", "TEST: serial: expected a number, found nil"},
        {R"([1, "", {}, 1, 2.5])", R"(TEST: cost: id: expected a whole number, found the value "2.5")"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(errorOf([&] { decode<Message>(json(text), "TEST"); }), error);
}

TEST(Binding, WritesByPositionAndByName) {
    Message message{.serial = 3, .bitmap = "10", .counts = {{5, 6}}, .cost = {1, 2, 3}};
    EXPECT_EQ(toJson(encode(message)), R"([3,"10",{"5":6},1,2,3])");
    // An empty extra at the end is left out, but before a tail a null must hold place 7, or the 8
    // would be read back as extra.
    message.tail = {8, 9};
    const auto saved = decode<Message>(json(toJson(encode(message, Keyed::ByName))), "save");
    EXPECT_EQ(toJson(encode(saved)), R"([3,"10",{"5":6},1,2,3,null,8,9])");
}

TEST(Binding, GathersNumberedColumnsUpToTheFirstGap) {
    // The gap at type_2 keeps type_3 from being read, hour3 lies past the limit of two, and the
    // absent cost_id gives 0. Only the integer keys 0 and 7 go to steps.
    const auto tier = decode<Tier>(json(R"({"class": "a", "type_1": 8, "id_1": 1001, "num_1": 5, "type_3": 2,
        "hour1": 9, "hour2": 12, "hour3": 21, "cost_type": 9, "cost_num": 20, "0": 4, "7": 5})"),
                                   "tier.json");
    EXPECT_EQ(tier.class_, "a");
    EXPECT_THAT(tier.rewards, ElementsAre(ItemTriple{8, 1001, 5}));
    EXPECT_THAT(tier.hours, ElementsAre(9, 12));
    EXPECT_EQ(tier.cost, (ItemTriple{9, 0, 20}));
    EXPECT_THAT(tier.steps, ElementsAre(Pair(0, 4), Pair(7, 5)));
}

struct Fighter {
    int id = 0;
    std::array<int, 3> levels{1, 1, 1};
    int star = 0;
    FIELDS(id, inlined(levels), star)
};

// Saved by name, an inlined list stands under its own name; a record without it keeps the list's default.
TEST(Binding, AnInlinedListReadByNameKeepsItsDefaultWhereItsNameIsMissing) {
    const auto fighter = [](const char* text) { return decode<Fighter>(json(text), "save"); };
    EXPECT_EQ(fighter(R"({"id": 7, "star": 3})").levels, (std::array{1, 1, 1}));
    EXPECT_EQ(fighter(R"({"id": 7, "star": 3})").star, 3);
    EXPECT_EQ(fighter(R"({"id": 7, "levels": [4, 5, 6]})").levels, (std::array{4, 5, 6}));
    // By position the levels take places 2 to 4, which puts star at 5.
    EXPECT_EQ(fighter("[7, 4, 5, 6, 3]").levels, (std::array{4, 5, 6}));
    const Fighter saved{.id = 2, .levels = {8, 9, 10}, .star = 5};
    EXPECT_EQ(toJson(encode(decode<Fighter>(json(toJson(encode(saved, Keyed::ByName))), "save"))), "[2,8,9,10,5]");
}

TEST(Binding, AWrongKindNamesTheFileTheRecordAndTheField) {
    const auto errorIn = [](const char* text) {
        return errorOf([&] { decode<std::map<int, Message>>(json(text), "file.json"); });
    };
    EXPECT_EQ(errorIn(R"({"12": {"serial": "many"}})"),
              R"(file.json: [12]: serial: expected a number, found the text "many")");
    // A record in an array is named by its place counted from 1.
    EXPECT_EQ(errorIn(R"([{"counts": {"4": []}}])"), "file.json: [1]: counts: [4]: expected a number, found an array");
    // The number is past the 32 bits of serial and is refused, not wrapped; as the amount of a
    // cost it is read whole.
    EXPECT_THAT(errorIn(R"([[5000000000]])"), testing::HasSubstr("serial: expected a number from -2147483648"));
}

}  // namespace
