/*
 * Makes a login reply in process and runs it through decoding and loading. The first function must
 * come before the second, since it sets up the tables and the socket that the load then finds.
 */
#include "veteran.h"

#include "host/socket.h"
#include "localserver/server.h"
#include "net/login_state.h"
#include "player/login_load.h"
#include "protocol/codec.h"
#include "tables/loader.h"

namespace {

// Swallows the requests that the load sends.
struct SilentSocket : HostSocket {
    SocketState getSocketState() override { return SOCKETSTAT_CONNECTED; }
    bool resetSocket() override { return true; }
    void sendOnePacketByData(int, std::string_view, bool) override {}
    std::optional<Packet> getOnePacket() override { return {}; }
};

}  // namespace

// The reply travels as hex text, so the caller can keep it as a plain string and load it any
// number of times.
std::string prepareVeteranLogin() {
    xmlConfig();
    setHostSocket(std::make_shared<SilentSocket>());
    loginState().g_get_user_info_for_school_field = true;
    localserver::Server server({.veteran = true});
    localserver::Session session(server, *server.account(localserver::DEFAULT_ACCOUNT));
    return bytesToHex(packValue(server.answer(session, GET_USER_INFO, Value::Array())));
}

// Undoes the packing in reverse order: hex to bytes, bytes to body, body to the typed reply.
void loadLoginPacket(const std::string& packet) {
    loadUserInfo(decodeBody<GetUserInfo::Reply>(unpackBody(hexToBytes(packet)), GET_USER_INFO));
}
