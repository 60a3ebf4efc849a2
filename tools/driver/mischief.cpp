/*
 * Disturbs the replies that the game gets, through two hooks on the server control: verdict
 * refuses requests and tamper damages packets. In rough play it also delays replies, pushes mail,
 * cuts the connection and lets a day pass. Every choice is drawn from one seeded generator, so the
 * order of calls decides which pranks come. The hooks capture this object, so stop must clear them
 * before it goes, as the destructor does.
 */
#include "driver/mischief.h"

#include <fmt/format.h>

#include <limits>

#include "desktop/login_road.h"
#include "driver/driver.h"
#include "driver/server_control.h"
#include "localserver/mail.h"
#include "protocol/codec.h"

namespace {

// In order: the chance for each verdict asked, for each packet, and for each login.
constexpr double REFUSED_SHARE = 0.1, GARBLED_SHARE = 0.4, GARBLED_LOGIN_SHARE = 0.5;
constexpr std::array REFUSALS{INTERN_ERROR, INTERN_ERROR, NOT_ENOUGH_GOLD, NOT_ENOUGH_RMB, NOT_ENOUGH_ENERGY};
// The longest outlasts the wait panel.
constexpr std::array DELAYS{0.0, 0.0, 0.0, 0.2, 0.2, 1.0, 1.0, 3.0, 16.0};

Value oddValue(Random& random) {
    using Wide = std::numeric_limits<std::int64_t>;
    using Narrow = std::numeric_limits<int>;
    const Value::Array values{
        0,     -1,  987654, Narrow::max(),  Narrow::min(), Wide::max(), Wide::min(),
        1e300, 0.5, "text", Value::Array(), Value(),       true,        Value::Array{1, Value::Array{2}}};
    return random.pick(values);
}

// Damages one place, at any depth.
void garble(Value& value, Random& random) {
    // An array is entered in about 0.95 * 0.9 = 85% of cases, cut short in 9.5% and replaced whole
    // in 5%. Empty containers and plain values are replaced, which ends the recursion.
    if (value.isArray() && !value.array().empty() && random.chance(0.95)) {
        Value::Array& array = value.array();
        if (random.chance(0.9)) return garble(random.pick(array), random);
        // The upper bound is one below the size, so at least one element goes: five become zero to
        // four.
        array.resize(random.between(0, static_cast<int>(array.size()) - 1));
    } else if (value.isMap() && !value.map().empty() && random.chance(0.95)) {
        Value::Entry& entry = random.pick(value.map());
        garble(random.chance(0.3) ? entry.key : entry.value, random);
    } else {
        value = oddValue(random);
    }
}

void garble(Packet& packet, Random& random) {
    // The cut counts hex digits, not bytes, so it can leave half a byte at the end.
    if (random.chance(0.05)) return packet.hexBody.resize(random.between(0, static_cast<int>(packet.hexBody.size())));
    Value body = unpackBody(hexToBytes(packet.hexBody));
    // The damage is done to decoded values and packed again, so the body stays well formed while
    // its contents turn odd. A later round may hit what an earlier one changed.
    for (int left = random.between(1, 3); left > 0; --left) garble(body, random);
    packet.hexBody = bytesToHex(packValue(body));
}

void sendGift(localserver::Session& s) { localserver::sendMail(s, "Quà", "Quà tặng", {{ITEM_GOLD, 0, 100}}); }

}  // namespace

// The seed is inverted because the monkey seeds its own generator with the plain one, and equal
// seeds would give both the same draws.
Mischief::Mischief(Driver& game, ServerControl& server, MonkeyMode mode, std::uint64_t seed)
    : game_(game), server_(server), mode_(mode), random_(~seed) {}

std::string Mischief::play() {
    if (mode_ == MonkeyMode::Rough) return playRough();
    if (mode_ == MonkeyMode::Garbled) {
        server_.tamper = [this](Packet& packet) {
            if (random_.chance(GARBLED_SHARE)) garble(packet, random_);
        };
    }
    return "";
}

// A new role asks for its data twice, and the city must still open when the first answer is damaged.
std::string Mischief::playLogin() {
    // Clears what play installed, so that a login meets no refusals, delays or lost connection
    // left from earlier steps.
    stop();
    if (mode_ != MonkeyMode::Garbled || !random_.chance(GARBLED_LOGIN_SHARE)) return "";
    // The flag lives in the hook itself. The command is tested first, so other packets do not use
    // up the single damage.
    server_.tamper = [this, damaged = false](Packet& packet) mutable {
        if (packet.command == GET_USER_INFO && !std::exchange(damaged, true)) garble(packet, random_);
    };
    return "the first answer with the player's data is damaged";
}

std::string Mischief::playRough() {
    server_.verdict = [this] { return random_.chance(REFUSED_SHARE) ? random_.pick(REFUSALS) : SUCCESS; };
    // Of 200 rolls, 1 to 10 set a delay, 11 to 13 push a mail, 14 to 16 drop the connection, 17
    // passes a day, 18 to 160 do nothing more, and 161 to 200 make the server reachable again. An
    // outage thus lasts about five calls, unless stop ends it sooner.
    const int roll = random_.between(1, 200);
    if (roll <= 10) {
        const double delay = random_.pick(DELAYS);
        server_.delayReplies(delay);
        return fmt::format("replies take {} seconds", delay);
    }
    if (roll <= 13) {
        server_.edit(sendGift);
        return "a mail is pushed";
    }
    if (roll <= 16) {
        // Answers on their way are lost with it; what the server did meanwhile must still reach the game.
        const bool owed = !server_.isQuiet();
        server_.dropConnection();
        server_.setReachable(random_.chance(0.7));
        return owed ? "the connection drops while answers are on their way" : "the connection drops";
    }
    if (roll == 17) {
        game_.sleep(SECONDS_PER_DAY);
        loginRoad().onForeground();
        return "a day passes";
    }
    if (roll > 160) server_.setReachable(true);
    return "";
}

// Can be called repeatedly. It lifts lasting conditions only: a mail already pushed or a day
// already passed remains.
void Mischief::stop() {
    server_.verdict = nullptr;
    server_.tamper = nullptr;
    server_.delayReplies(0);
    server_.setReachable(true);
}
