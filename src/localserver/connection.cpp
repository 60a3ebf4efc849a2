/*
 * Takes a client's request frames, runs each on the player's account and queues replies and pushes
 * in outbox_, which takeFrame empties one frame at a time. A request is decoded and checked first,
 * then the account is chosen, then the day change is handled, and only then is it answered. Work
 * on the account goes through transact, which commits the session before its pushes are queued.
 * Delayed actions wait in errands_ until a call of takeFrame finds them due.
 */
#include "localserver/connection.h"

#include <algorithm>

#include "base/clock.h"
#include "base/utf8.h"
#include "localserver/server.h"
#include "protocol/codec.h"
#include "protocol/session.h"

namespace localserver {
namespace {

bool logsIn(Command command) { return command == GET_USER_INFO || command == RECONNECT; }

// The array's elements are appended flat behind the base block: [a, b] is packed as [base, a, b].
std::string packBehindBase(const ReplyBaseInfo& base, const Value& array) {
    Value::Array whole{encode(base)};
    whole.insert(whole.end(), array.array().begin(), array.array().end());
    return packValue(whole);
}

// Every text of a request, keys included, must be well-formed and of a sane length, whatever the feature does with it.
void checkTexts(const Value& value) {
    if (value.isText()) {
        const std::string& text = value.text();
        if (!isValidUtf8(text)) fail("a text is not UTF-8");
        if (getUTFStringCount(text) > LONGEST_CLIENT_TEXT)
            fail("a text is longer than {} characters", LONGEST_CLIENT_TEXT);
    } else if (value.isArray()) {
        for (const Value& item : value.array()) checkTexts(item);
    } else if (value.isMap()) {
        for (const auto& [key, item] : value.map()) {
            checkTexts(key);
            checkTexts(item);
        }
    }
}

}  // namespace

Connection::Connection(Server& server) : server_(server), accountId_(DEFAULT_ACCOUNT) {}

void Connection::receive(const WireFrame& request) {
    try {
        answer(request);
    } catch (const Refusal& refusal) {
        // An error code makes send skip transact, so answering a failure does not open another
        // session.
        send(request.command, refusal.code, Value::Array());
    } catch (const std::exception& error) {
        reportError(error);
        send(request.command, INTERN_ERROR, Value::Array());
    }
}

void Connection::answer(const WireFrame& request) {
    Value array;
    // Only the reading of the request is guarded here; an Error thrown while answering it goes on
    // to receive.
    try {
        array = unpackBody(request.body);
        checkTexts(array);
        identify(request.command, array);
    } catch (const Error& error) {
        refuseMalformed(error);
    }
    beginNewDay();
    // The reply is the last of the session's packets, so that its pushes come first; but the login's reply starts the
    // client's record afresh, so what was pushed in answering it follows it.
    const auto sent = static_cast<std::ptrdiff_t>(outbox_.size());
    transact([&](Session& s) { s.push(request.command, server_.answer(s, request.command, array)); });
    // With pushes P1 and P2 and reply R, the tail P1 P2 R becomes R P1 P2. Frames queued before
    // `sent`, those of the day change included, keep their place.
    if (request.command == GET_USER_INFO) std::rotate(outbox_.begin() + sent, outbox_.end() - 1, outbox_.end());
    // A refusal leaves by exception and skips this line, so a refused GET_USER_INFO leaves
    // loggedIn_ false.
    loggedIn_ |= logsIn(request.command);
}

void Connection::identify(Command command, const Value& request) {
    // A game that plays on, as after a refused RECONNECT, is told of the day as a logged-in one is.
    if (!logsIn(command) && command != CHECK_ROLE_EXIST) {
        loggedIn_ = true;
        return;
    }
    std::string id = decodeBody<UserInfo>(request, command).account;
    if (id.empty()) id = DEFAULT_ACCOUNT;
    account_ = server_.account(id);
    // Errands hold no account of their own and would run on the new one.
    if (id != accountId_) errands_.clear();
    accountId_ = std::move(id);
    loggedIn_ = command == RECONNECT;
    // Makes beginNewDay look at this account too, even if the day was already checked for the one
    // before.
    checkedDay_ = 0;
}

void Connection::transact(const SessionAction& action) {
    if (!account_) account_ = server_.account(accountId_);
    Session s(server_, *account_);
    if (s.read<Role>().exists()) s.regain();
    action(s);
    // If the action throws, neither this commit nor the queueing below is reached, so the client
    // sees no pushes from it.
    Session::Outcome outcome = s.commit();
    for (const auto& [command, array] : outcome.pushes) {
        outbox_.push_back({.command = command, .body = packBehindBase(outcome.base, array)});
    }
    // A delay in seconds becomes a due time on the device clock; the multimap keeps errands that
    // fall due at the same instant.
    for (auto& [seconds, errand] : outcome.errands) errands_.emplace(preciseDeviceTime() + seconds, std::move(errand));
}

void Connection::send(Command command, ResponseCode code, const Value& array) {
    if (code == SUCCESS) return transact([&](Session& s) { s.push(command, array); });
    outbox_.push_back({.command = command, .code = code, .body = packValue(array)});
}

void Connection::beginNewDay() {
    const std::int64_t today = gameDayOf(server_.now());
    // Stores today and compares the previous value in one step, so later calls on the same day
    // return without opening a session.
    if (std::exchange(checkedDay_, today) == today) return;
    transact([this, today](Session& s) {
        // lastDay is kept in the role, so the hooks do not run twice in a day when a login has
        // reset checkedDay_.
        if (!s.read<Role>().exists() || s.read<Role>().lastDay >= today) return;
        s.role().lastDay = today;
        if (loggedIn_) s.push<DayRefreshEvent>();
        for (const SessionAction& hook : server_.hooks().dayChange) hook(s);
    });
    // The login tells all that they would.
    if (!loggedIn_) errands_.clear();
}

void Connection::runDueErrands() {
    while (!errands_.empty() && errands_.begin()->first <= preciseDeviceTime()) {
        // Taken out before it runs: the action may add errands to the map, and one that fails is
        // not tried again.
        const auto errand = errands_.extract(errands_.begin());
        guarded([&] { transact(errand.mapped()); });
    }
}

std::optional<WireFrame> Connection::takeFrame() {
    if (loggedIn_) beginNewDay();
    runDueErrands();
    if (outbox_.empty()) return std::nullopt;
    WireFrame frame = std::move(outbox_.front());
    outbox_.pop_front();
    return frame;
}

}  // namespace localserver
