#pragma once

#include <functional>

#include "base/state.h"

enum AccountStatus {
    EStatus_None,
    EStatus_CheckRoleFromServer,
    EStatus_NoRole,
    EStatus_SelectCard,
    EStatus_CreateRoleSuccess,
    EStatus_CreateRoleFail,
};

// How the game tells the host, which leads the login, how far it has come.
class AccountStatusBoard {
public:
    static constexpr Scope scope = Scope::Process;

    AccountStatus getStatus() const { return status_; }
    void setStatus(AccountStatus status) {
        status_ = status;
        if (const auto listener = listener_) listener(status);
    }

    // For the host.
    void setListener(std::function<void(AccountStatus)> listener) { listener_ = std::move(listener); }

private:
    AccountStatus status_ = EStatus_None;
    std::function<void(AccountStatus)> listener_;
};

inline AccountStatusBoard& AccountStatusMgr() { return state<AccountStatusBoard>(); }
