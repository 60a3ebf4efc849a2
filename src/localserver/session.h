#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "base/item_triple.h"
#include "base/item_type.h"
#include "base/random.h"
#include "localserver/role.h"
#include "protocol/message_binding.h"
#include "protocol/response_codes.h"

namespace localserver {

class Account;
class Server;
class Session;

using SessionAction = std::function<void(Session&)>;

struct Refusal : std::exception {
    explicit Refusal(ResponseCode code) : code(code) {}
    const char* what() const noexcept override { return "the local server refused"; }
    ResponseCode code;
};

// Answers with that code. Whatever the request changed or pushed so far is undone.
[[noreturn]] void refuse(ResponseCode code);
void require(bool condition, ResponseCode otherwise);

// A player's account during one request: either all its changes are saved, or none.
class Session {
public:
    Session(Server& server, Account& account);
    Session(const Session&) = delete;
    ~Session();

    // An area's own saved data, to change: a FIELDS struct with `static constexpr const char* savedAs`.
    template <class T>
    T& data() {
        return *static_cast<T*>(open(areaType<T>(), Use::Change));
    }
    // The same only to read: an area that a request only reads is not saved again.
    template <class T>
    const T& read() {
        return *static_cast<const T*>(open(areaType<T>(), Use::Read));
    }
    // `(data<T>().*member)[key]` only to read: the missing entry that `[]` makes changes the area, as it always did.
    template <class T, class Map>
    const typename Map::mapped_type& entry(Map T::*member, const typename Map::key_type& key) {
        const Map& map = read<T>().*member;
        if (const auto found = map.find(key); found != map.end()) return found->second;
        return (data<T>().*member)[key];
    }
    Role& role();
    Account& account() { return account_; }

    Timestamp now() const { return now_; }
    std::int64_t today() const;  // the number of the game day
    int serverOpenDay();         // the opening day is 1
    Random& random();

    std::int64_t count(int type, int id = 0);
    // Refuses with the code of that shortage.
    void pay(const ItemTriple& cost);
    void pay(const ItemTriples& costs);
    void grant(const ItemTriple& item);
    void grant(const ItemTriples& items);

    // Sent before the reply.
    template <class Message>
    void push(const ReplyOf<Message>& news = {}) {
        push(Message::command, encodeBody(news));
    }
    void push(Command command, Value array);

    // Runs as a session of its own after that time, if the player is still connected.
    void later(double seconds, SessionAction action);

    // Makes the role, and lets every area give it what a new role has.
    void createRole(const std::string& name, bool isMale);

    // For the server's own frame.
    struct Push {
        Command command;
        Value array;
    };
    struct Errand {
        double seconds;
        SessionAction action;
    };
    struct Outcome {
        ReplyBaseInfo base;
        std::vector<Push> pushes;
        std::vector<Errand> errands;
    };
    void regain();
    Outcome commit();

private:
    struct AreaType {
        const char* name;
        const std::type_info* type;
        std::shared_ptr<void> (*load)(const Value&);
        Value (*save)(const void*);
    };
    struct OpenArea {
        const AreaType* type;
        std::shared_ptr<void> data;  // shared with the account's kept copy until the request changes it
        bool changed = false;        // to be saved: asked for to change, or read from a record not in its present form
    };
    enum class Use { Read, Change };

    template <class T>
    static const AreaType& areaType() {
        static constexpr AreaType type{T::savedAs, &typeid(T), load<T>, save<T>};
        return type;
    }

    template <class T>
    static std::shared_ptr<void> load(const Value& saved) {
        return std::make_shared<T>(decode<T>(saved, T::savedAs));
    }
    template <class T>
    static Value save(const void* data) {
        return encode(*static_cast<const T*>(data), Keyed::ByName);
    }

    void* open(const AreaType& type, Use use);
    // An area that cannot be read is reported, and taken from the last good copy or else started afresh.
    OpenArea loadArea(const AreaType& type);
    void add(int type, int id, std::int64_t amount);

    Server& server_;
    Account& account_;
    Timestamp now_;
    std::map<std::string, OpenArea> open_;
    Outcome outcome_;
};

}  // namespace localserver
