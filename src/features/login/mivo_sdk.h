#pragma once

#include <map>
#include <string>

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/session.h"

struct PayPack;

namespace sdk {

// Where the host's platform layer and the game meet over the account. Review mode is in host/review_mode.h.
class AccountBridge {
    struct ReportFields {
        std::string Uname, Ulevel, ServerID, ServerName, RoleCreateTime, Balance, VIP;
    };

    std::string account_, network_, platformFlag_, loginNotice_;
    bool roleJustCreated_ = false;
    std::map<int, std::string> payIds_;
    ReportFields report_;

public:
    static constexpr Scope scope = Scope::Process;

    UserInfo GetUserInfo() const;
    void SetSDKCreateRoleFlag() { roleJustCreated_ = true; }
    GETTER(isRoleJustCreated, roleJustCreated_)

    // The rest is for the host.
    void setAccount(std::string account) { account_ = std::move(account); }
    void setNetwork(std::string kind) { network_ = std::move(kind); }
    void setPlosgn(std::string flag) { platformFlag_ = std::move(flag); }
    ACCESSORS(getLoginNotice, setLoginNotice, loginNotice_)
    void SetPayID(int index, std::string payId) { payIds_[index] = std::move(payId); }
    Found<const std::string> GetPayID(int index) const { return lookup(payIds_, index); }

    // Refreshes the fields of the pay record, unless the kind is "0"; "1" is the entry into the game.
    void sendInformationToPlatform(std::string_view kind);
    void maintenance() const;
    // Only logs the pay record: the host makes the purchase.
    void pay(const PayPack& product) const;

    // The platform's events that need nothing of the game.
    void login() const {}
    void logout() const {}
    void setRoleFlag() const {}
    void enterUserCenter() const {}
    void showToolBar() const {}
    void hideToolBar() const {}
    void onPressBack() const {}
};

inline AccountBridge& MivoSDK() { return state<AccountBridge>(); }

// As the host set it, else as last chosen on this device.
std::string serverName();

}  // namespace sdk
