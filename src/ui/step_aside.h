#pragma once

class Node;

// Hides what a screen shows, or shows it again, but leaves its backdrop (the layout's `Background`) in place: a screen
// that steps aside for a panel opened over it so keeps that panel on its own ground instead of an empty window.
void stepAside(Node& screen, bool aside);
