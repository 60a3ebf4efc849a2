#include "net/reply_handlers.h"
#include "player/models/topic_model.h"
#include "routes/festival.h"

// An open campaign shows its tasks again after a payment, and its tasks and marks after a task's activity came back.
void registerTopicReplies(ReplyHandlers& /*handlers*/) {
    helper::EventDispatcher().addEventListener<TopicPaymentNoticed>(nullptr, routes::festival::topicRefreshTab1);
    helper::EventDispatcher().addEventListener<TopicTaskRefreshed>(nullptr, [] {
        routes::festival::topicRefreshTab1();
        routes::festival::updateTopicRedPoint();
    });
}
