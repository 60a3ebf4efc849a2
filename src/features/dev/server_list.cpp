/*
 * Holds the server table and the current id for the login screens. The constructor loads the
 * built-in table, then init_server_id puts the host's servers in its place if there are any.
 */
#include "features/dev/server_list.h"

#include "base/binding.h"
#include "base/json.h"
#include "base/text.h"
#include "host/native_functions.h"

namespace {

// The servers that stand in the list until the host names its own.
constexpr const char* BUILT_IN_SERVERS = "dev/servers.json";

}  // namespace

ServerList::ServerList()
    : m_servers_tbl(decode<std::vector<ServerRecord>>(readJsonResource(BUILT_IN_SERVERS), BUILT_IN_SERVERS)) {
    init_server_id();
}

void ServerList::init_server_id() {
    currentId_ = NativeFunctions().getCurrentGroupID();
    const int count = ServerConfig().getServerCount();
    // With a count of 0 the built-in servers stay.
    if (count > 0) m_servers_tbl.clear();
    for (int index = 0; index < count; ++index) m_servers_tbl.push_back(ServerConfig().getItem(index));
    format_log("---------current server id----------- %d", currentId_);
    format_log("---------current server cnt---------- %d", count);
    // The host's id counts as a position in the table.
    if (currentId_ <= 0 || currentId_ > std::ssize(m_servers_tbl)) currentId_ = DEFAULT_SERVER_ID;
}

// Goes through the whole table, so of several servers with the same id the last one is returned.
// An id that is not there is logged and gives an empty record, which callers have to check.
Record<ServerRecord> ServerList::get_srv_by_id(int id) const {
    const ServerRecord* found = nullptr;
    for (const ServerRecord& server : m_servers_tbl) {
        if (server.id == id) found = &server;
    }
    if (!found) format_log("can not find srv with id: %d", id);
    return found;
}

std::vector<ServerRecord> ServerList::get_servers() const {
    std::vector<ServerRecord> listed;
    for (const ServerRecord& server : m_servers_tbl) {
        if (server.level <= DEFAULT_SERVER_LEVEL) listed.push_back(server);
    }
    return listed;
}
