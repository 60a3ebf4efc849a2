#pragma once

#include "protocol/red_bag.h"
#include "ui/screen.h"

// One red envelope: closed, with whether it can still be opened, or opened, with who took how much.
class RedBagDetailLayer : public Screen {
public:
    RedBagDetailLayer();

    // The open one, or else a new one.
    static RedBagDetailLayer* findOrOpen();

    void showCloseStatus(int status, const RedBagBrief& info);
    void showOpenStatus(const RedBagBrief& info, const std::vector<RedBagReceiver>& list);
    void close() override;

private:
    void showSender(const RedBagBrief& info, std::string_view spot);
    void openRedBag();

    RedBagBrief info_;
};
