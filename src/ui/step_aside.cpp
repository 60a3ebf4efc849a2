/*
 * Shows the screen itself, then switches its direct children, sparing those named `background`.
 */
#include "ui/step_aside.h"

#include "engine/node.h"

void stepAside(Node& screen, bool aside) {
    screen.setVisible(true);
    for (Node* child : screen.getChildren()) {
        if (child->getName() != "background") child->setVisible(!aside);
    }
}
