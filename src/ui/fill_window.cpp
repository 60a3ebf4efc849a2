/*
 * Pins a node to the window's lower left corner at the visible size, now and whenever that size
 * changes, and lays pages out to their holder's width.
 */
#include "ui/fill_window.h"

#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/node.h"

void fillWindow(Node& node) {
    node.setAnchorPoint(0, 0);
    node.setPosition(0, 0);
    node.setContentSize(director::visibleSize());
    director::onVisibleSizeChanged(&node, [&node] { node.setContentSize(director::visibleSize()); });
}

void addPageTo(Node& holder, Node& page) {
    holder.addChild(&page);
    layOutAtWidth(page, holder.getContentSize().width);
}
