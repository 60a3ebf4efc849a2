/*
 * Gives one request its working view of an account. Areas are decoded on first use, handed out to
 * read or to change, and the changed ones saved together by commit. A refusal is an exception, so
 * a request that throws does not get to commit, and its changes, pushes and errands go with the
 * session.
 */
#include "localserver/session.h"

#include "base/found.h"
#include "localserver/account.h"
#include "localserver/server.h"

namespace localserver {
namespace {

constexpr std::int64_t PLAYER_UIN = 100001;

}  // namespace

void refuse(ResponseCode code) { throw Refusal(code); }

void require(bool condition, ResponseCode otherwise) {
    if (!condition) refuse(otherwise);
}

// The time is read once, so the whole request sees one moment and one game day.
Session::Session(Server& server, Account& account) : server_(server), account_(account), now_(server.now()) {}
Session::~Session() = default;

void* Session::open(const AreaType& type, Use use) {
    auto found = open_.find(type.name);
    if (found == open_.end()) found = open_.emplace(type.name, loadArea(type)).first;
    OpenArea& area = found->second;
    if (*area.type->type != *type.type) fail("two structs are saved as \"{}\"", type.name);
    // The data may still be shared with the account's kept copy. That copy is dropped before the
    // first change, or a refused request would leave its edits for the next one to find.
    if (use == Use::Change && !std::exchange(area.changed, true)) account_.forgetDecoded(type.name);
    return area.data.get();
}

Session::OpenArea Session::loadArea(const AreaType& type) {
    const Account::Decoded* kept = account_.decoded(type.name);
    if (kept && *kept->type == *type.type) return {&type, kept->data};
    try {
        const Value& record = account_.area(type.name);
        std::shared_ptr<void> data = type.load(record);
        // A record in an older form, or none yet, is saved in the present form by the next commit.
        if (type.save(data.get()) != record) return {&type, std::move(data), true};
        account_.keepDecoded(type.name, {type.type, data});
        return {&type, std::move(data)};
    } catch (const Error& error) {
        std::string outcome = "Phần này được lấy lại từ bản lưu tốt gần nhất.";
        std::shared_ptr<void> data;
        try {
            data = type.load(account_.lastGoodArea(type.name));
        } catch (const Error&) {
            outcome = "Bản lưu tốt gần nhất cũng không đọc được, nên phần này bắt đầu lại.";
            data = type.load(Value());
        }
        account_.report(error.what(), fmt::format("Phần \"{}\" của tệp tài khoản {} không đọc được. {}", type.name,
                                                  account_.file().string(), outcome));
        // Marked as changed, so that commit writes this data in place of the unreadable record.
        return {&type, std::move(data), true};
    }
}

Role& Session::role() { return data<Role>(); }
std::int64_t Session::today() const { return gameDayOf(now_); }
// Counted in game days: a server opened two game days ago is on day 3.
int Session::serverOpenDay() { return static_cast<int>(today() - gameDayOf(read<Role>().serverOpenTime)) + 1; }
Random& Session::random() { return server_.random(); }

void Session::push(Command command, Value array) { outcome_.pushes.push_back({command, std::move(array)}); }
void Session::later(double seconds, SessionAction action) { outcome_.errands.push_back({seconds, std::move(action)}); }

void Session::createRole(const std::string& name, bool isMale) {
    require(!role().exists(), ALREADY_DONE);
    // Counted after the check above, so asking again for an existing role uses up none of the
    // limit.
    server_.countNewRole();
    role() = {.uin = PLAYER_UIN,
              .name = name,
              .isMale = isMale,
              .createTime = now_,
              .serverOpenTime = now_,
              .lastDay = today()};
    for (const SessionAction& hook : server_.hooks().newRole) hook(*this);
}

Session::Outcome Session::commit() {
    const auto lastEnergy = lookup(read<Wallet>().lastRegain, ITEM_ENERGY);
    // Worked out before the saving loop, because a missing regain time is added to the wallet here
    // and has to be saved too.
    outcome_.base = {count(ITEM_GOLD), count(ITEM_DIAMOND), count(ITEM_ENERGY),
                     lastEnergy ? *lastEnergy : data<Wallet>().lastRegain[ITEM_ENERGY]};
    // Merely asking after an account leaves no file behind.
    if (read<Role>().exists()) {
        // The changed areas are all encoded before the one update, so a failure while encoding
        // saves nothing.
        Account::Areas changes;
        for (const auto& [name, area] : open_) {
            if (area.changed) changes[name] = area.type->save(area.data.get());
        }
        account_.update(std::move(changes));
        // The records now hold what was saved, so the next request shares it instead of reading them again.
        for (auto& [name, area] : open_) {
            if (area.changed) account_.keepDecoded(name, {area.type->type, std::move(area.data)});
        }
        // The areas moved from hold null now and must go before one is opened again.
        open_.clear();
    }
    return std::move(outcome_);
}

}  // namespace localserver
