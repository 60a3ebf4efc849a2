#pragma once

#include <string>
#include <vector>

#include "base/error.h"

// Sees every error that a guard catches, whichever hook the game has set. For the driver and the tests.
void setErrorObserver(ErrorHook observer);

// Where an Error was raised, or for another exception where it is being caught: return addresses, innermost first.
std::vector<void*> framesOf(const std::exception& error);
// One line a frame, with its file, line and function. The first in a process reads the debug information: seconds.
std::string describeFrames(const std::vector<void*>& frames);

// How `stackTraceOf` tells a frame: by its file and line, or by its address alone, for an observer that keeps the
// frames and describes them only when they are wanted.
enum class TraceDetail { Lines, Addresses };
void setTraceDetail(TraceDetail detail);
