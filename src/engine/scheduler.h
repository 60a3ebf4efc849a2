#pragma once

#include <functional>

// Timed calls that belong to no node. Each fires at most once a frame, and the first time on a later frame.
namespace scheduler {

using Id = int;  // never 0

Id every(double seconds, std::function<void()> callback);
Id after(double seconds, std::function<void()> callback);
void cancel(Id id);  // an id that has ended is ignored

void advance(double seconds);  // for the director

}  // namespace scheduler
