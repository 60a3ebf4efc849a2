#pragma once

class Node;

// Keeps `node`, a child of a screen's root outside the edge panels, as large as the window in design units: a size of
// "100%" is the design's, which leaves the side of a wide window uncovered.
void fillWindow(Node& node);
