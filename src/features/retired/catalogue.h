#pragma once

#include <string_view>

#include "ui/screen.h"

// A screen or widget that only the catalogue opens, put alone on a stage of its own. `open` gives the screen that
// closes the stage when it closes, or null for widgets, which the stage's own close button takes away.
struct CatalogueEntry {
    std::string_view name;   // what the driver and the tests open it by
    std::string_view label;  // what the list shows
    Node* (*open)(class RetiredStage& stage);
};

// The list of the entries, each opened by its button.
class CatalogueLayer : public Screen {
public:
    CatalogueLayer();
};

// The ground that one entry stands on, with its label and a close button; closing it closes all that the entry opened.
class RetiredStage : public Screen {
public:
    explicit RetiredStage(std::string_view label);

    // Where a widget goes: its origin is the middle of the design. Screens go on the stage itself.
    Node& spot() const;
    // A screen stands alone: the stage hides its title and close button, and closes when the screen does.
    void follow(Node* screen);

    // The stage that a node stands on, for a retired screen that opens another.
    static RetiredStage& of(const Node& node);
};
