#include "host/device_store.h"
#include "net/reply_handlers.h"
#include "protocol/flower_lantern.h"

// The pushes of the activity screens beside the hub.
void registerActivityScreenReplies(ReplyHandlers& handlers) {
    // The lanterns' log and the city's lantern button show a dot until the log is opened.
    handlers.on<NotifyCandleAdd>([] { deviceStore().setInteger("candle_add", 1); });
}
