/*
 * Stores what the red bag replies bring and then refreshes whatever shows it: the list layer if it
 * is open, and the city. registerRedBagReplies() ties each message to its handler. A finished rain
 * asks for the rain list again, so its new state arrives through onRainList().
 */
#include "base/events.h"
#include "features/lottery/red_bag_list_layer.h"
#include "features/lottery/red_bag_rain_layer.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/red_bag.h"
#include "routes/city.h"

namespace {

void onBagList(const GetRedBagList::Reply& reply) {
    for (const RedBagBrief& bag : reply.bags) qxdata::Base().setRedBagList(bag.id, false);
    routes::city::updateRedBag();
    if (auto* list = RedBagListLayer::find()) list->updateListCallback(reply.bags);
}

void onRainList(const GetRedBagRainList::Reply& reply) {
    // Stored first, because the updates below are handed nothing of the reply.
    qxdata::Base().setRedBagRainList(reply.slots);
    if (auto* list = RedBagListLayer::find()) {
        list->updateRedBagRainListCallBack();
        list->updateRedBagRain_red();
    }
    routes::city::updateRedBagRain();
}

// Every begin reply opens a rain of its own, even over one that is shown.
void onRainBegun(const BeginRedBagRain::Reply& reply) {
    // The layer is opened without arguments, so its envelopes must be in the store by then.
    qxdata::Base().setRedBagRainItemList(reply.envelopes.list);
    openScreen<RedBagRainLayer>();
}

void onCriticalCaught(const NotifyRedBagRainCritical::Reply& push) {
    // The event carries no text; the push's text is left in the store before listeners are told.
    qxdata::Base().setRedBagRainBarrageList(push.text);
    helper::EventDispatcher().dispatchEvent<UpdateRedBagRainBarrage>();
}

}  // namespace

void registerRedBagReplies(ReplyHandlers& handlers) {
    handlers.on<GetRedBagList>(onBagList);
    handlers.on<GetRedBagRainList>(onRainList);
    handlers.on<BeginRedBagRain>(onRainBegun);
    handlers.on<EndRedBagRain>([] { sendMessage(GetRedBagRainList{}); });
    handlers.on<TellRedBagRainCritical>([] {});
    handlers.on<NotifyRedBagRainCritical>(onCriticalCaught);
    handlers.on<NotifyRedBagRainBegin>(routes::city::updateRedBagRain);
}
