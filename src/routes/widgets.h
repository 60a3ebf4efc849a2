#pragma once

#include <string>

enum class ErrorReportKind { Game = 1, HotUpdate = 2 };

namespace routes::widgets {

// Posts an error's text to the host's report address.
void sendReportHttpRequest(const std::string& text, ErrorReportKind kind);

}  // namespace routes::widgets
