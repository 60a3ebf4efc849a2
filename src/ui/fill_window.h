#pragma once

class Node;

// Keeps `node`, a child of a screen's root outside the edge panels, as large as the window in design units: a size of
// "100%" is the design's, which leaves the side of a wide window uncovered.
void fillWindow(Node& node);

// Adds a page of a stretching layout to `holder`, as wide as the holder is in this window; it follows the holder when
// the window changes.
void addPageTo(Node& holder, Node& page);

template <class Page>
Page* addPage(Node& holder, Page* page) {
    addPageTo(holder, *page);
    return page;
}
