#pragma once

#include <deque>
#include <filesystem>

#include "localserver/session.h"

class BackgroundWriter;

// Stands in for the game server. Each area adds its answers in a file of its own, named in areas.inc.
namespace localserver {

// The account of a client that names none.
inline constexpr const char* DEFAULT_ACCOUNT = "player";

// The server makes at most this many roles within an hour, and holds at most this many accounts in memory at once.
inline constexpr std::size_t MAX_NEW_ROLES = 100;
inline constexpr std::size_t MAX_ACCOUNTS_HELD = 2000;

// In characters, for any text of a request; each feature has its own, shorter limits.
inline constexpr int LONGEST_CLIENT_TEXT = 1000;

struct ServerOptions {
    bool veteran = false;        // an unknown account starts in mid-game instead of without a role
    bool stocked = false;        // that mid-game role also holds plenty of everything and has much to claim
    std::filesystem::path save;  // a folder; empty keeps the accounts in memory
    std::uint64_t seed = 1;
    bool pastTutorial = false;      // a new role starts with the whole tutorial behind it
    bool saveInBackground = false;  // for a server on the game's thread: the files are written on a thread of their own
};

// Lets an area keep the items of one type itself. `add` gets a negative amount for a cost that `count` covers.
struct ItemKeeper {
    std::function<std::int64_t(Session&, int id)> count;
    std::function<void(Session&, int id, std::int64_t amount)> add;
};

// One point of an item type comes back every `seconds`, up to `cap`.
struct RegainRule {
    int type = 0;
    int cap = 0;
    int seconds = 0;
};

// Game days begin at the configured hour.
std::int64_t gameDayOf(Timestamp time);

// Logs why a request cannot be read, and refuses it.
[[noreturn]] void refuseMalformed(const Error& error);

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();

    // `answer(Session&, const Request&)` gives the reply, or nothing when that is empty. It may leave out the request.
    template <class Request, class Answer>
    void on(Answer answer) {
        on<Request>(Request::command, std::move(answer));
    }

    // For a shape that serves several commands.
    template <class Request, class Answer>
    void on(Command command, Answer answer) {
        setAnswer(command, [this, command, answer](Session& s, const Value& array) {
            const auto request = readRequest<Request>(array, command);
            ReplyOf<Request> reply = replyTo(answer, s, request);
            runFollowers(command, typeid(Request), s, &request, &reply);
            return encodeBody(reply);
        });
    }

    // `follower(Session&, const Request&, Reply&)` runs after another area's answer, as part of it: to fill in this
    // area's block of the login reply, or to count a purchase towards a task.
    template <class Request, class Follower>
    void after(Follower follower) {
        after<Request>(Request::command, std::move(follower));
    }

    template <class Request, class Follower>
    void after(Command command, Follower follower) {
        addFollower(command, typeid(Request), [follower](Session& s, const void* request, void* reply) {
            follower(s, *static_cast<const Request*>(request), *static_cast<ReplyOf<Request>*>(reply));
        });
    }

    // For a follower that reads neither the request nor the reply.
    void after(Command command, SessionAction follower);

    // Hooks run in the order of areas.inc. The veteran is a new role first.
    void onNewRole(SessionAction hook);
    void onVeteran(SessionAction hook);
    // After the veteran's hooks, on a stocked server.
    void onStocked(SessionAction hook);
    // After the veteran's hooks, on a server that is not stocked: the day's chores that the sample player has done and
    // the tests' player has still to do.
    void onPlainVeteran(SessionAction hook);
    // Once, however many days have passed.
    void onDayChange(SessionAction hook);
    void adjustRegain(std::function<void(Session&, RegainRule&)> hook);
    void keepItems(int type, ItemKeeper keeper);

    // For the server's own frame.
    struct Hooks {
        std::vector<SessionAction> newRole, veteran, stocked, plainVeteran, dayChange;
        std::vector<std::function<void(Session&, RegainRule&)>> regain;
        std::map<int, ItemKeeper> keepers;
    };
    const Hooks& hooks() const { return hooks_; }
    const ServerOptions& options() const { return options_; }
    Value answer(Session& s, Command command, const Value& request) const;
    // Refuses a bad id, or an account past the limit. Kept in memory while a connection holds it, or, without a save
    // folder and with a role, for as long as the server runs.
    std::shared_ptr<Account> account(const std::string& id);
    Random& random() { return random_; }
    // Refuses a role past the limit of the last hour.
    void countNewRole();
    Timestamp now() const;

    // Seconds by which the server's clock is ahead of the device's.
    std::int64_t clockOffset = 0;

private:
    using ErasedAnswer = std::function<Value(Session&, const Value&)>;
    using ErasedFollower = std::function<void(Session&, const void* request, void* reply)>;
    struct TypedFollower {
        const std::type_info* request;
        ErasedFollower run;
    };

    template <class Request>
    static Request readRequest(const Value& array, Command command) {
        try {
            return decodeRequest<Request>(array, command);
        } catch (const Error& error) {
            refuseMalformed(error);
        }
    }

    template <class Answer, class Request>
    static ReplyOf<Request> replyTo(const Answer& answer, Session& s, const Request& request) {
        if constexpr (std::is_invocable_v<const Answer&, Session&>) {
            return replyTo([&answer](Session& same, const Request&) { return answer(same); }, s, request);
        } else if constexpr (std::is_void_v<decltype(answer(s, request))>) {
            answer(s, request);
            return {};
        } else {
            return answer(s, request);
        }
    }

    void setAnswer(Command command, ErasedAnswer answer);
    void addFollower(Command command, const std::type_info& request, ErasedFollower follower);
    void runFollowers(Command command, const std::type_info& type, Session& s, const void* request, void* reply) const;
    void makeVeteran(Account& account);

    ServerOptions options_;
    std::shared_ptr<BackgroundWriter> writer_;
    Random random_;
    Hooks hooks_;
    std::map<Command, ErasedAnswer> answers_;
    std::map<Command, std::vector<TypedFollower>> followers_;
    std::map<std::string, std::shared_ptr<Account>> accounts_;
    std::deque<Timestamp> newRoles_;  // when the roles of the last hour were made
};

}  // namespace localserver
