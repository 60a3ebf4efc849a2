#include "routes/pending.h"

#include "routes/widgets.h"

namespace routes::widgets {

void sendReportHttpRequest(const std::string&, ErrorReportKind) { pendingRoute(); }

}  // namespace routes::widgets
