#pragma once

#include "engine/director.h"
#include "engine/node.h"
#include "engine/readable.h"
#include "ui/color_text.h"
#include "ui/layers.h"

// The box of the dark ground under the first gain line or notice standing over the running scene.
inline Rect firstNoticeGround() {
    const Node* line =
        director::runningScene()->getChildByTag(COMMON_TIP_TAG)->getChildByName("node")->children().at(0);
    return line->getChildByName(noticeGroundName)->worldBox();
}

// The gain lines shown over the running scene.
inline std::vector<const helper::ColorText*> gainLines() {
    std::vector<const helper::ColorText*> lines;
    const Node* layer = director::runningScene()->getChildByTag(COMMON_TIP_TAG);
    if (!layer) return lines;
    for (const Node* tip : layer->getChildByName("node")->children()) {
        if (!tip->isVisible()) continue;
        for (const Node* child : tip->children()) {
            if (const auto* text = dynamic_cast<const helper::ColorText*>(child)) lines.push_back(text);
        }
    }
    return lines;
}
