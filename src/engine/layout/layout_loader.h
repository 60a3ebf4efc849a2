#pragma once

#include "engine/widgets/panel.h"

// Layouts are told in docs/layouts.md. A path's extension does not matter; a malformed layout throws with its place.

// A new node tree, from the template cache.
Panel* readLayoutFile(std::string_view path);

// Gives an existing panel the layout's size, look and children.
void loadLayoutInto(Panel& root, std::string_view path);

// From a text instead of a file; `name` stands for the file in errors.
Panel* layoutFromText(std::string_view xml, const std::string& name = "layout");
