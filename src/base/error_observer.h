#pragma once

#include "base/error.h"

// Sees every error that a guard catches, whichever hook the game has set. For the driver and the tests.
void setErrorObserver(ErrorHook observer);
