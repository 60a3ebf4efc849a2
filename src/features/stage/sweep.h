#pragma once

#include "net/reply_handlers.h"
#include "routes/stage.h"

// The reply changes the player's data whether or not the dialog is still open.
void sendSweep(const SweepTarget& target, int times);

void registerSweepReplies(ReplyHandlers& handlers);
