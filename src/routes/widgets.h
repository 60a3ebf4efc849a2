#pragma once

#include <functional>
#include <string>
#include <vector>

enum class ErrorReportKind { Game = 1, HotUpdate = 2, UpdateVersion = 3 };

namespace routes::widgets {

// Posts an error's text to the host's report address.
void sendReportHttpRequest(const std::string& text, ErrorReportKind kind);

// Presents the heroes one by one, the last first.
void showGainedHeroes(const std::vector<int>& cardIds, std::function<void()> onFinished);

}  // namespace routes::widgets
