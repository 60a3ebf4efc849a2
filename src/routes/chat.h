#pragma once

namespace routes::chat {

// Forgets every line, since the server sends its history again after a reconnection.
void removeAllData();

}  // namespace routes::chat
