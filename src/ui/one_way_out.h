#pragma once

class Node;

// Hides `close`, the way out of a screen under `dialog`, for as long as `dialog` stays in the scene: one way out
// shows at a time.
void hideWhileOpen(Node& dialog, Node& close);
