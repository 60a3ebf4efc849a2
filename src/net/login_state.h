#pragma once

#include <optional>
#include <string>

#include "base/state.h"

// What the steps of the login and the host's entry points hand to each other.
struct LoginState {
    // From the login's GET_USER_INFO until the main city opens; no wait panel opens meanwhile.
    bool g_get_user_info_for_school_field = false;
    int g_select_lead_card = 0;  // 1 male, 2 female
    std::string g_user_name_1;
    bool g_play_movie = false;
    std::optional<std::string> g_server_name;
    std::optional<std::string> g_pid;
};

inline LoginState& loginState() { return state<LoginState>(); }
