#pragma once

struct Packet;

namespace game::Network {

// Starts the poll that handles one packet every 0.02 s for the rest of the program; a second call does nothing.
void startSocketScheduler();

// For the host: asks whether the account has a role, and answers through the account status.
void checkNetworkRoleExist();

// For the host: the network has failed.
void showHttpError();

}  // namespace game::Network

// For the host: reconnects, or sets the clock by the server's.
void checkConnectAndTimeStamp();

// The base block, the reply handler and the callbacks; or the error chain.
void handleReceivePacket(const Packet& packet);
