#pragma once

#include <memory>

class LocalSocket;

// The desktop's stand-in for the publisher's gift-code service: the built-in server grants the gifts. With another
// server there is no such service, and every code fails.
void installGiftCodes(std::shared_ptr<LocalSocket> server);
