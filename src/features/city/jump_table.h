#pragma once

#include "routes/jump_params.h"

// Takes the player from a clean main city to one feature, or tells why it is closed.
using JumpOpener = void (*)(const JumpParams&);

// Null for an id that leads nowhere.
JumpOpener JumpTo(int jumpType);
