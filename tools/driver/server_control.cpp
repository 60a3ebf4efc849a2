/*
 * Stands in for the game's socket and passes calls on to the real one, recording requests and
 * holding back replies. A request is noted first, then answered by a scripted reply if one waits
 * for its command, and otherwise sent on. Whatever comes back is gathered in one queue with the
 * time of its arrival, from which the game takes packets as holds and delays allow. With a server
 * other than the built-in one, sending also waits in real time for the answer.
 */
#include "driver/server_control.h"

#include <chrono>
#include <thread>

#include "base/clock.h"
#include "base/files.h"
#include "desktop/sockets.h"
#include "localserver/account.h"
#include "protocol/codec.h"
#include "protocol/session.h"

ServerControl::ServerControl(std::shared_ptr<HostSocket> socket) : socket_(std::move(socket)) {}

// Also serves as a check: callers that need the built-in server fail here before they change
// anything.
LocalSocket& ServerControl::localSocket() {
    auto* local = dynamic_cast<LocalSocket*>(socket_.get());
    if (!local) fail("that works only with the built-in server");
    return *local;
}

localserver::Server& ServerControl::local() { return localSocket().server(); }

std::vector<Value> ServerControl::sent(Command command) const {
    std::vector<Value> arrays;
    for (const SentRequest& request : requests_) {
        if (request.command == command) arrays.push_back(request.array);
    }
    return arrays;
}

Value ServerControl::takeRequests() {
    Value::Array rows;
    // The exchange empties the list at once, and the loop walks the old one, which lives until the
    // loop ends.
    for (const SentRequest& request : std::exchange(requests_, {})) {
        rows.emplace_back(Value::Array{commandName(request.command), request.array});
    }
    return rows;
}

void ServerControl::replyNext(Command command, Value array, ResponseCode code) {
    if (code == SUCCESS) localSocket();  // a refusal needs no account: any server's can be made up
    // Refused now, at the command that scripts it, rather than later when the game sends the
    // request.
    if (!array.isArray()) array.failAs("an array");
    // Entries with the same command keep the order they were added in, so several replies to one
    // command go out first come, first served.
    scripted_.emplace(command, ScriptedReply{std::move(array), code});
}

void ServerControl::replyNextWithBody(Command command, std::string hexBody) {
    scripted_.emplace(command, ScriptedReply{{}, SUCCESS, std::move(hexBody)});
}

void ServerControl::push(Command command, const Value& array) {
    localSocket().connection().send(command, SUCCESS, array);
}

void ServerControl::pushPacket(Packet packet) {
    // Packets that the socket already has must go into the queue ahead of this one.
    collectPackets();
    arrivals_.push_back({std::move(packet), preciseDeviceTime()});
}

// Packets that are held or delayed count as not taken, so this stays false until they are released
// and read.
bool ServerControl::isQuiet() {
    collectPackets();
    return arrivals_.empty();
}

void ServerControl::dropConnection() {
    // Must come before the flag is set, as nothing is collected afterwards. It empties the socket
    // too, whose packets would otherwise turn up after the next reset.
    collectPackets();
    arrivals_.clear();
    dropped_ = true;
}

void ServerControl::edit(const localserver::SessionAction& action) {
    if (!dynamic_cast<LocalSocket*>(socket_.get()) && !savedAccounts_.empty()) return readSavedAccount(action);
    localSocket().connection().transact(action);
}

void ServerControl::readSavedAccount(const localserver::SessionAction& action) {
    // Declared first and so destroyed last, after the account and the session that work on the
    // file in it.
    const TemporaryFolder copy;
    const std::string name = localserver::accountFileName(account_);
    std::filesystem::copy_file(savedAccounts_ / name, copy.path() / name);
    if (!reader_) reader_ = std::make_shared<localserver::Server>(localserver::ServerOptions{});
    localserver::Account account(copy.path() / name);
    localserver::Session session(*reader_, account);
    action(session);
}

std::int64_t ServerControl::count(int type, int id) {
    std::int64_t held = 0;
    // The result is written through a reference to a local, which relies on the action having run
    // by the time `edit` returns.
    edit([&](localserver::Session& s) { held = s.count(type, id); });
    return held;
}

SocketState ServerControl::getSocketState() { return dropped_ ? SOCKETSTAT_DISCONNECTED : socket_->getSocketState(); }

bool ServerControl::resetSocket() {
    if (!reachable_) return false;
    // Packets left from before the reset are not thrown away, only marked, so that their reader
    // can tell them from those of the new connection.
    for (Arrival& arrival : arrivals_) arrival.packet.ofEarlierConnection = true;
    dropped_ = false;
    return socket_->resetSocket();
}

std::size_t ServerControl::packetsWaiting() {
    if (!dynamic_cast<LocalSocket*>(socket_.get())) return 0;
    collectPackets();
    return std::ranges::count_if(arrivals_, [&](const Arrival& arrival) { return canTake(arrival); });
}

void ServerControl::sendOnePacketByData(int number, std::string_view bytes, bool needSession) {
    const auto command = static_cast<Command>(number);
    // Noted before any branch, so requests that are refused or get a scripted reply are listed as
    // well.
    requests_.push_back({command, unpackBody(bytes), needSession});
    // These requests name the account, which tells later which saved file to read.
    if (command == GET_USER_INFO || command == CHECK_ROLE_EXIST || command == RECONNECT) {
        account_ = decodeBody<UserInfo>(requests_.back().array, command).account;
        if (account_.empty()) account_ = localserver::DEFAULT_ACCOUNT;
    }
    // The refusal is queued as a scripted reply, so the branch below answers and the server never
    // sees the request.
    if (const ResponseCode code = verdict ? verdict() : SUCCESS; code != SUCCESS) refuseNext(command, code);
    if (scripted_.contains(command)) {
        // Takes out the oldest reply for this command and no other: one request uses up one reply.
        const ScriptedReply reply = std::move(scripted_.extract(scripted_.lower_bound(command)).mapped());
        if (reply.hexBody) return pushPacket({.command = number, .code = SUCCESS, .hexBody = *reply.hexBody});
        // With no built-in connection to send it through, the refusal is packed here and put
        // straight into the queue.
        if (reply.code != SUCCESS && !dynamic_cast<LocalSocket*>(socket_.get())) {
            return pushPacket({.command = number, .code = reply.code, .hexBody = bytesToHex(packValue(reply.array))});
        }
        return localSocket().connection().send(command, reply.code, reply.array);
    }
    socket_->sendOnePacketByData(command, bytes, needSession);
    if (!dynamic_cast<LocalSocket*>(socket_.get())) awaitRemoteReply(command);
}

// Virtual time would run past the reply of a real server. The stand-in server answers every request, with its reply or
// its refusal, so the game waits for that answer however slow the server is, unless the connection ends, or its bytes
// stop in the middle of a packet: a damaged length has made the stream unreadable, and the game's own deadline for the
// answer is to find that out as time passes.
void ServerControl::awaitRemoteReply(Command command) {
    using Clock = std::chrono::steady_clock;
    constexpr auto STUCK = std::chrono::seconds(5);
    // Only what arrives after this point counts, so an older packet of the same command, still in
    // the queue, is not mistaken for the answer.
    const auto earlier = std::ssize(arrivals_);
    const auto answers = [command](const Arrival& arrival) { return arrival.packet.command == command; };
    const auto deadline = Clock::now() + remotePatience_;
    std::size_t part = 0;
    auto partSince = Clock::now();
    while (getSocketState() == SOCKETSTAT_CONNECTED) {
        guarded([this] { collectPackets(); });
        if (std::any_of(arrivals_.begin() + earlier, arrivals_.end(), answers)) return;
        // Any change in the size of the unfinished packet restarts the count. If bytes come at 0 s
        // and more at 3 s, the wait is given up after 8 s, not 5, so a slow but moving stream is
        // left alone.
        if (const std::size_t now = partBytes(); now != part) {
            part = now;
            partSince = Clock::now();
        }
        if (part > 0 && Clock::now() - partSince > STUCK) return;
        if (Clock::now() > deadline) {
            fail("the server has not answered {} in {} s", commandName(command), remotePatience_.count());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The time noted is that of collecting, and delays are counted from it.
void ServerControl::collectPackets() {
    if (dropped_) return;
    while (auto packet = socket_->getOnePacket()) arrivals_.push_back({std::move(*packet), preciseDeviceTime()});
}

bool ServerControl::isHeld(const Arrival& arrival) const {
    return heldCommands_.contains(static_cast<Command>(arrival.packet.command));
}

// With a delay of 0.5, a packet that came at 10.0 can be taken from 10.5 on. The delay is read at
// each check, so a change also applies to packets already waiting.
bool ServerControl::canTake(const Arrival& arrival) const {
    return !holding_ && !isHeld(arrival) && arrival.time + delay_ <= preciseDeviceTime();
}

std::optional<Packet> ServerControl::getOnePacket() {
    collectPackets();
    // Skips the held commands only. If the first of the others is not due yet, those behind it
    // wait too, which keeps their order.
    const auto next = std::ranges::find_if(arrivals_, [&](const Arrival& arrival) { return !isHeld(arrival); });
    if (next == arrivals_.end() || !canTake(*next)) return std::nullopt;
    Packet packet = std::move(next->packet);
    arrivals_.erase(next);
    if (tamper) tamper(packet);
    return packet;
}
