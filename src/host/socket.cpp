#include "host/socket.h"

#include "base/state.h"

namespace {

class AbsentSocket final : public HostSocket {
    SocketState getSocketState() override { return SOCKETSTAT_DISCONNECTED; }
    bool resetSocket() override { return false; }
    void sendOnePacketByData(int, std::string_view, bool) override {}
    std::optional<Packet> getOnePacket() override { return std::nullopt; }
};

struct CurrentSocket {
    static constexpr Scope scope = Scope::Process;
    // Starting with a real object lets `hostSocket` dereference without a null check.
    std::shared_ptr<HostSocket> socket = std::make_shared<AbsentSocket>();
};

}  // namespace

void setHostSocket(std::shared_ptr<HostSocket> socket) { state<CurrentSocket>().socket = std::move(socket); }
HostSocket& hostSocket() { return *state<CurrentSocket>().socket; }
