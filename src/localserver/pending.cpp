#include "localserver/server.h"
#include "protocol/login_follow_ups.h"

// The login's questions to areas that the server does not keep yet. Whoever builds an area takes its line away.
namespace localserver {
namespace {

template <class Request>
void answerEmpty(Server& server) {
    server.on<Request>([](Session&) {});
}

}  // namespace

void addPendingAnswers(Server& server) { answerEmpty<XunBaoGetInfo>(server); }

}  // namespace localserver
