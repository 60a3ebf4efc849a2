#pragma once

#include "engine/director.h"
#include "engine/node.h"
#include "engine/readable.h"
#include "ui/layers.h"

// The box of the dark ground under the first gain line or notice standing over the running scene.
inline Rect firstNoticeGround() {
    const Node* line =
        director::runningScene()->getChildByTag(COMMON_TIP_TAG)->getChildByName("node")->children().at(0);
    return line->getChildByName(noticeGroundName)->worldBox();
}
