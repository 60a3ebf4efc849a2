#pragma once

#include "protocol/commands.h"
#include "protocol/response_codes.h"

// Answers a refusal with the handling that the command's feature registered, else the code's, else a dialog with the
// code's message.
void runErrorChain(Command command, ResponseCode code);
