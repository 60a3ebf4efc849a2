#include "ui/fill_window.h"

#include "engine/director.h"
#include "engine/node.h"

void fillWindow(Node& node) {
    node.setAnchorPoint(0, 0);
    node.setPosition(0, 0);
    node.setContentSize(director::visibleSize());
    director::onVisibleSizeChanged(&node, [&node] { node.setContentSize(director::visibleSize()); });
}
