/*
 * Queues the notices that the server pushes for the scrolling strip, each stamped with the local
 * reading of server time.
 */
#include "base/server_time.h"
#include "base/strings.h"
#include "features/city/notice_layer.h"
#include "host/review_mode.h"
#include "net/reply_handlers.h"
#include "protocol/city.h"

namespace {

// An app store's review sees the cards under other names.
std::string worded(std::string text) {
    if (!sdk::GetIOSDebug()) return text;
    replaceAll(text, "Thẻ tháng", "Thẻ 300 KC");
    replaceAll(text, "Thẻ Chí Tôn", "Thẻ 800 KC");
    return text;
}

}  // namespace

void registerMarqueeReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyZouMaDeng>([](const NotifyZouMaDeng::Reply& push) {
        for (const MarqueeLine& line : push.lines) {
            noticeQueue().pushMsg({line.priority, worded(line.text), getServerTime()});
        }
        // pushMsg() only appends, so one sort after the loop puts the whole batch in order.
        noticeQueue().sortMsg();
    });
}
