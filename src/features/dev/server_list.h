#pragma once

#include <vector>

#include "base/found.h"
#include "host/downloader.h"

// The game servers of the test login, and the one chosen. It fills its table once, when it is first reached.
class ServerList {
public:
    static constexpr Scope scope = Scope::Run;
    static constexpr int DEFAULT_SERVER_ID = 1;
    static constexpr int DEFAULT_SERVER_LEVEL = 4;

    ServerList();

    // Takes the host's servers, when it has any, and its current one.
    void init_server_id();
    Record<ServerRecord> get_current_server() const { return get_srv_by_id(currentId_); }
    void set_current_server_id(int id) { currentId_ = id; }
    int get_cur_srv_id() const { return currentId_; }
    Record<ServerRecord> get_srv_by_id(int id) const;
    static int get_default_server_level() { return DEFAULT_SERVER_LEVEL; }
    // Those of the default level and below, in the table's order.
    std::vector<ServerRecord> get_servers() const;

    std::vector<ServerRecord> m_servers_tbl;

private:
    int currentId_ = DEFAULT_SERVER_ID;
};

inline ServerList& serverList() { return state<ServerList>(); }
