#pragma once

#include <chrono>
#include <deque>
#include <set>

#include "host/socket.h"
#include "localserver/server.h"
#include "localserver/session.h"

class LocalSocket;

// Sits between the game and its server, to watch the requests and to meddle with the replies.
// What makes up packets or changes the account needs the built-in server; with another one, the account is read from
// the folder where that server saves it.
class ServerControl final : public HostSocket {
public:
    explicit ServerControl(std::shared_ptr<HostSocket> socket);

    struct SentRequest {
        Command command;
        Value array;
        bool needSession = false;
    };

    // The requests since the last `takeRequests` or `forgetRequests`.
    const std::vector<SentRequest>& requests() const { return requests_; }
    std::vector<Value> sent(Command command) const;
    template <class Request>
    std::vector<Request> sent() const {
        std::vector<Request> typed;
        for (const Value& array : sent(Request::command)) typed.push_back(decodeBody<Request>(array, Request::command));
        return typed;
    }
    // As `[["COMMAND", [...]], ...]`.
    Value takeRequests();
    void forgetRequests() { requests_.clear(); }

    // The next such request gets this answer and never reaches the server. Arrays leave out the base block.
    void replyNext(Command command, Value array, ResponseCode code = SUCCESS);
    void refuseNext(Command command, ResponseCode code) { replyNext(command, Value::Array(), code); }
    // The next such request succeeds with this body, as hex text, in place of its reply: base block and all.
    void replyNextWithBody(Command command, std::string hexBody);
    template <class Request>
    void replyNext(const ReplyOf<Request>& reply) {
        replyNext(Request::command, encodeBody(reply));
    }

    // Like every packet, these reach the game only as time passes.
    void push(Command command, const Value& array);
    template <class Message>
    void push(const ReplyOf<Message>& news = {}) {
        push(Message::command, encodeBody(news));
    }
    void pushPacket(Packet packet);

    // Whether the game has taken every packet.
    bool isQuiet();

    void holdReplies() { holding_ = true; }
    // Only the replies of that command wait, in place of those held before; the others go past them.
    void holdReplies(Command command) { heldCommands_ = {command}; }
    void holdRepliesOf(std::set<Command> commands) { heldCommands_ = std::move(commands); }
    void release() { holding_ = false, heldCommands_.clear(); }
    void delayReplies(double seconds) { delay_ = seconds; }

    // While set: the code that each request is refused with, or SUCCESS to let it through; a change to each packet.
    std::function<ResponseCode()> verdict;
    std::function<void(Packet&)> tamper;

    // What was on its way is lost. While the server is unreachable every reset fails.
    void dropConnection();
    void setReachable(bool reachable) { reachable_ = reachable; }
    // How long a server over TCP may take over one answer before that is an error: far beyond a loaded machine.
    void setRemotePatience(std::chrono::seconds patience) { remotePatience_ = patience; }

    // Works on the player's account as an answer does. The game hears only of what is pushed. With a server of its
    // own, on a copy of what it saved: nothing is changed, nor pushed.
    void edit(const localserver::SessionAction& action);
    void readSavedAccounts(std::filesystem::path folder) { savedAccounts_ = std::move(folder); }
    std::int64_t count(int type, int id = 0);
    template <class T>
    T data() {
        T copy;
        edit([&copy](localserver::Session& s) { copy = s.data<T>(); });
        return copy;
    }
    localserver::Server& local();

    SocketState getSocketState() override;
    bool resetSocket() override;
    void sendOnePacketByData(int command, std::string_view bytes, bool needSession) override;
    std::optional<Packet> getOnePacket() override;
    // Those that the game could take now, where the built-in server answers.
    std::size_t packetsWaiting() override;
    std::size_t partBytes() override { return dropped_ ? 0 : socket_->partBytes(); }

private:
    struct ScriptedReply {
        Value array;
        ResponseCode code;
        std::optional<std::string> hexBody;  // in place of the array
    };
    struct Arrival {
        Packet packet;
        double time;
    };

    LocalSocket& localSocket();
    void readSavedAccount(const localserver::SessionAction& action);
    void collectPackets();
    bool isHeld(const Arrival& arrival) const;
    bool canTake(const Arrival& arrival) const;
    void awaitRemoteReply(Command command);

    std::shared_ptr<HostSocket> socket_;
    std::vector<SentRequest> requests_;
    std::multimap<Command, ScriptedReply> scripted_;
    std::deque<Arrival> arrivals_;
    bool holding_ = false;
    std::set<Command> heldCommands_;
    double delay_ = 0;
    bool dropped_ = false;
    bool reachable_ = true;
    std::chrono::seconds remotePatience_{120};
    std::filesystem::path savedAccounts_;
    std::string account_ = localserver::DEFAULT_ACCOUNT;  // as the last login named it
    std::shared_ptr<localserver::Server> reader_;         // of saved accounts, kept in memory
};
