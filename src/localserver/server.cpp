/*
 * Collects answers, followers and hooks from the areas in the constructor, then serves commands
 * from those tables. areas.inc is included twice, first to declare the areas' functions and later
 * to call them. A command goes through answer to its registered function, which runs the followers
 * on the finished reply before encoding it. Accounts are loaded when first asked for and shared
 * with the connections that use them.
 */
#include "localserver/server.h"

#include "base/background_writer.h"
#include "base/clock.h"
#include "base/found.h"
#include "base/lists.h"
#include "base/log.h"
#include "base/utf8.h"
#include "localserver/account.h"
#include "protocol/session.h"
#include "tables/settings.h"

namespace localserver {

#define AREA(add) void add(Server&);
#include "localserver/areas.inc"
#undef AREA

namespace {

constexpr std::array ANSWERED_WITHOUT_ROLE{CHECK_ROLE_EXIST, CHECK_NICK_CORRECT, CREATE_ROLE, RECONNECT,
                                           SYNC_SERVER_TIMESTAMP};

}  // namespace

// Moving the time back makes the day turn at the refresh hour: with an hour of 5, 04:30 becomes
// 23:30 of the day before.
std::int64_t gameDayOf(Timestamp time) {
    return serverDayNumber(time - tables::_defaultconfig().refresh_time.day_refresh_time * SECONDS_PER_HOUR);
}

void refuseMalformed(const Error& error) {
    vip_log("local server: malformed request", error.what());
    refuse(PARAMETER_ERROR);
}

// options_ is declared before random_, so the seed is read from the member after the parameter has
// been moved into it.
Server::Server(ServerOptions options) : options_(std::move(options)), random_(options_.seed) {
    if (!options_.save.empty()) std::filesystem::create_directories(options_.save);
    if (!options_.save.empty() && options_.saveInBackground) writer_ = std::make_shared<BackgroundWriter>();
#define AREA(add) add(*this);
#include "localserver/areas.inc"
#undef AREA
}

Server::~Server() = default;

void Server::onNewRole(SessionAction hook) { hooks_.newRole.push_back(std::move(hook)); }
void Server::onVeteran(SessionAction hook) { hooks_.veteran.push_back(std::move(hook)); }
void Server::onStocked(SessionAction hook) { hooks_.stocked.push_back(std::move(hook)); }
void Server::onPlainVeteran(SessionAction hook) { hooks_.plainVeteran.push_back(std::move(hook)); }
void Server::onDayChange(SessionAction hook) { hooks_.dayChange.push_back(std::move(hook)); }
void Server::adjustRegain(std::function<void(Session&, RegainRule&)> hook) { hooks_.regain.push_back(std::move(hook)); }

void Server::keepItems(int type, ItemKeeper keeper) {
    if (!hooks_.keepers.emplace(type, std::move(keeper)).second) fail("item type {} already has a keeper", type);
}

void Server::setAnswer(Command command, ErasedAnswer answer) {
    // emplace keeps an existing entry, so a second answer for a command is reported here instead
    // of replacing the first.
    if (!answers_.emplace(command, std::move(answer)).second) fail("{} already has an answer", commandName(command));
}

void Server::addFollower(Command command, const std::type_info& request, ErasedFollower follower) {
    followers_[command].push_back({&request, std::move(follower)});
}

void Server::after(Command command, SessionAction follower) {
    // typeid(void) marks a follower that fits any request type.
    addFollower(command, typeid(void), [follower](Session& s, const void*, void*) { follower(s); });
}

void Server::runFollowers(Command command, const std::type_info& type, Session& s, const void* request,
                          void* reply) const {
    const auto followers = lookup(followers_, command);
    if (!followers) return;
    for (const TypedFollower& follower : *followers) {
        // A typed follower casts the untyped pointers to its own Request, so a different type must
        // stop here before it is read as the wrong struct.
        if (*follower.request != type && *follower.request != typeid(void))
            fail("{} is answered as a {}", commandName(command), readableTypeName(type));
        follower.run(s, request, reply);
    }
}

Value Server::answer(Session& s, Command command, const Value& request) const {
    require(s.read<Role>().exists() || contains(ANSWERED_WITHOUT_ROLE, command), USER_ROLE_NOT_EXIST);
    if (const auto found = lookup(answers_, command)) return (*found)(s, request);
    vip_log("local server: no answer for", commandName(command));
    refuse(COMMAND_NOT_SUPPORTED);
}

std::shared_ptr<Account> Server::account(const std::string& id) {
    require(isValidUtf8(id) && getUTFStringCount(id) <= LONGEST_ACCOUNT, PARAMETER_ERROR);
    if (const auto known = lookup(accounts_, id)) return *known;
    // A saved account that no connection uses is read again when it is next asked for.
    std::erase_if(accounts_, [this](const auto& entry) {
        return entry.second.use_count() == 1 &&
               (!options_.save.empty() || entry.second->area(Role::savedAs).isAbsent());
    });
    // Tested after the idle accounts are dropped, so that those do not use up the limit.
    require(accounts_.size() < MAX_ACCOUNTS_HELD, LIST_IS_FULL);

    auto account = std::make_shared<Account>(options_.save.empty() ? "" : options_.save / accountFileName(id), writer_);
    // Done before the account enters accounts_, so a refusal here, such as the role limit, leaves
    // no half-made veteran in the map.
    if (options_.veteran && account->area(Role::savedAs).isAbsent()) makeVeteran(*account);
    return accounts_[id] = std::move(account);
}

void Server::makeVeteran(Account& account) {
    Session s(*this, account);
    // The role comes first because the veteran hooks build on what the new-role hooks set up.
    s.createRole("Huyền Đức", true);
    for (const SessionAction& hook : hooks_.veteran) hook(s);
    for (const SessionAction& hook : options_.stocked ? hooks_.stocked : hooks_.plainVeteran) hook(s);
    s.commit();
}

// Old times are dropped from the front, where the oldest stand, before the limit is tested. A role
// made exactly 3600 seconds ago no longer counts, and the 101st within the hour is refused.
void Server::countNewRole() {
    const Timestamp time = now();
    while (!newRoles_.empty() && newRoles_.front() <= time - SECONDS_PER_HOUR) newRoles_.pop_front();
    require(newRoles_.size() < MAX_NEW_ROLES, LIST_IS_FULL);
    newRoles_.push_back(time);
}

Timestamp Server::now() const { return deviceTime() + clockOffset; }

}  // namespace localserver
