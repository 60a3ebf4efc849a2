#include "routes/pending.h"

#include "routes/widgets.h"

namespace routes::widgets {}  // namespace routes::widgets
