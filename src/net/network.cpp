#include "net/network.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/server_time.h"
#include "engine/scheduler.h"
#include "host/account_status.h"
#include "host/device_store.h"
#include "host/socket.h"
#include "net/protocol_call.h"
#include "net/reconnect.h"
#include "net/reply_handlers.h"
#include "protocol/session.h"
#include "routes/login.h"
#include "routes/player.h"
#include "routes/ui.h"

namespace {

constexpr double POLL_SECONDS = 0.02;
// An answer owed, with no byte arriving for this long, will not come: a server answers at once, and a length damaged on
// the way leaves the connection waiting for bytes that are not there.
constexpr double REPLY_DEADLINE_SECONDS = 30;

struct ReplyPoll {
    static constexpr Scope scope = Scope::Process;
    scheduler::Id g_socket_receive_func_id = 0;
};

// Polls further apart than this mean that the game did not run, as while it lay in the background.
constexpr double PAUSE_SECONDS = 1;

// Since when the game has waited for an answer with nothing arriving, counting only the time that it ran.
struct ReplyWatch {
    double quietSince = 0;
    double lastLook = 0;
    std::size_t partBytes = 0;
};

// A connection that has stopped answering is made anew, which reads again what its lost answers would have told.
void watchOwedAnswers(bool arrived) {
    ReplyWatch& watch = state<ReplyWatch>();
    const double now = preciseDeviceTime();
    const std::size_t part = hostSocket().partBytes();
    if (now - watch.lastLook > PAUSE_SECONDS) watch.quietSince += now - watch.lastLook;
    watch.lastLook = now;
    if (arrived || part != watch.partBytes || !ProtocolCall().owesAnswers()) watch.quietSince = now;
    watch.partBytes = part;
    if (now - watch.quietSince < REPLY_DEADLINE_SECONDS) return;
    printLine(fmt::format("no answer has come for {} s: connecting again", REPLY_DEADLINE_SECONDS));
    watch.quietSince = now;
    ReConnect().connect();
}

// One packet a tick; but when a packet came alone, what came while it was handled, as the built-in server's answer
// to a request made then, is taken in the same tick: a chain of requests that each wait for the last one's answer, as
// the login's, is answered within one frame rather than a frame a link.
void receivePacket() {
    for (;;) {
        const auto packet = hostSocket().getOnePacket();
        watchOwedAnswers(packet.has_value());
        if (!packet) return;
        const bool alone = hostSocket().packetsWaiting() == 0;
        handleReceivePacket(*packet);
        if (!alone || hostSocket().packetsWaiting() == 0) return;
    }
}

void onReconnected(const ServerTimeReply& reply) {
    routes::player::forgetChatHistory();
    ReConnect().reSendMsg();
    routes::ui::closeReConnectTip();
    setServerTime(reply.serverTime);
}

void onRoleChecked(const CheckRoleExist::Reply& reply) {
    if (DEBUG_STATUS()) printLine("CHECK_ROLE_EXIST Response");
    deviceStore().setInteger("tmp_role_cnt", reply.roleCount);
    AccountStatusMgr().setStatus(EStatus_CheckRoleFromServer);
}

}  // namespace

void game::Network::startSocketScheduler() {
    scheduler::Id& id = state<ReplyPoll>().g_socket_receive_func_id;
    if (id == 0) id = scheduler::every(POLL_SECONDS, receivePacket);
}

void game::Network::checkNetworkRoleExist() {
    if (DEBUG_STATUS()) printLine("CHECK_ROLE_EXIST");
    sendMessage(CheckRoleExist{routes::login::GetUserInfo()}, onRoleChecked, {.time = SECONDS_PER_DAY});
}

void game::Network::showHttpError() {
    routes::ui::closeWaitPanel();
    routes::ui::showReConnectTip("network_failed");
}

void checkConnectAndTimeStamp() {
    if (hostSocket().getSocketState() == SOCKETSTAT_DISCONNECTED) return ReConnect().connect();
    ReConnect().readAgainIfOwed();
    sendMessage(SyncServerTimestamp{});
}

void registerSessionReplies(ReplyHandlers& handlers) {
    handlers.on<ReconnectRequest>(onReconnected);
    handlers.on<SyncServerTimestamp>([](const ServerTimeReply& reply) { setServerTime(reply.serverTime); });
}
