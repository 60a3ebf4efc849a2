#include "ui/one_way_out.h"

#include "base/weak.h"
#include "engine/node.h"

namespace {

// Shows the close of the screen below again when the dialog that holds it leaves.
class ShowsAgainOnExit : public Node {
public:
    explicit ShowsAgainOnExit(Node& close) : close_(weak(&close)) {}

    void onExit() override {
        if (close_) close_->setVisible(true);
    }

private:
    Weak<Node> close_;
};

}  // namespace

void hideWhileOpen(Node& dialog, Node& close) {
    close.setVisible(false);
    dialog.add<ShowsAgainOnExit>(close);
}
