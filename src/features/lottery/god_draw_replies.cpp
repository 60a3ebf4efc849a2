#include "features/lottery/god_draw_layer.h"
#include "net/reply_handlers.h"
#include "player/item_lists.h"
#include "protocol/god_draw.h"
#include "routes/city.h"
#include "routes/lottery.h"

void registerGodDrawReplies(ReplyHandlers& handlers) {
    // The drawn items count once, here, whether the result screen is watched or not.
    handlers.on<GetActivityCountdownHero>([](const GetActivityCountdownHero::Reply& reply) {
        AddPropData(reply.items, true);
        routes::city::updateTimeLimitGodWill();
    });
}

namespace routes::lottery {

void openTimeLimitGodWill() {
    closeScreen<TimeLimitGodWillLayer>();
    openScreen<TimeLimitGodWillLayer>();
}

}  // namespace routes::lottery
