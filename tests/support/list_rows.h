#pragma once

#include <string>

#include "engine/widgets/list_view.h"

// The rows of a list that stand partly in its view, each with the part that shows: a list that opens on whole rows
// has none.
inline std::string rowsCutAtTheEdge(const ListView& list) {
    const Rect shown = list.worldBox();
    std::string cut;
    for (std::size_t index = 0; index < list.getItems().size(); ++index) {
        const Rect row = list.getItems()[index]->worldBox();
        const Rect part = row.intersection(shown);
        if (!part.isEmpty() && part.height < row.height - 0.5) cut += " row " + std::to_string(index + 1);
    }
    return cut;
}
