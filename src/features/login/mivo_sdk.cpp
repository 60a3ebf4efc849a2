/*
 * Builds the account record for login requests and keeps the fields of the pay record. The host
 * fills in account, network and flag through setters, so GetUserInfo carries only what was set
 * before the call. The pay record shows the role as the last sendInformationToPlatform left it,
 * not as it is now.
 */
#include "features/login/mivo_sdk.h"

#include "base/number.h"
#include "engine/director.h"
#include "host/common_sdk.h"
#include "host/device_store.h"
#include "host/native_functions.h"
#include "host/version_file.h"
#include "net/login_state.h"
#include "player/base.h"
#include "player/currency.h"
#include "tables/pay.h"
#include "ui/game_notice.h"

namespace sdk {

std::string serverName() {
    // The stored choice serves only while no name has been set; an empty name from the host still
    // counts as set.
    return loginState().g_server_name.value_or(deviceStore().getString("choose_server_name", "nosvname"));
}

UserInfo AccountBridge::GetUserInfo() const {
    // A version that cannot be read counts as 0. The higher of the file and the device store is
    // sent: 12 and 15 give 15.
    const int installedVersion = parseInteger(readLocalVersion().update_ver).value_or(0);
    return {.account = account_,
            .platformName = NativeFunctions().platformName,
            .network = network_,
            .platformFlag = platformFlag_,
            .resourceVersion = std::max(installedVersion, deviceStore().getInteger("update_version")),
            .channelId = channelId()};
}

void AccountBridge::sendInformationToPlatform(std::string_view kind) {
    if (kind == "0") return;
    const auto& role = qxdata::Base();
    report_ = {.Uname = role.getNick(),
               .Ulevel = std::to_string(role.getLevel()),
               .ServerName = serverName(),
               .RoleCreateTime = std::to_string(role.getCreateTime()),
               .Balance = std::to_string(qxdata::Currency().getYuanBao()),
               .VIP = std::to_string(role.getVipLevel())};
    if (kind == "1") roleJustCreated_ = false;
}

void AccountBridge::maintenance() const { GameNotice::ShowDialogSure("游戏维护中", director::quit); }

void AccountBridge::pay(const PayPack& product) const {
    printLine(
        fmt::format("pay: ProductId={} ProductName={} ProductPrice={} UID={} Uname={} Ulevel={} ServerID={} "
                    "ServerName={} Balance={} VIP={} Guild= PayType=0 EXT=",
                    product.order, product.name, product.price, account_, report_.Uname, report_.Ulevel,
                    report_.ServerID, report_.ServerName, report_.Balance, report_.VIP));
}

}  // namespace sdk
