#pragma once

#include "base/files.h"
#include "engine/layout/layout_loader.h"
#include "support/scene_test.h"
#include "ui/screen.h"

// An empty scene, with the layouts of tests/layouts within reach.
class LayoutTest : public SceneTest {
protected:
    LayoutTest() {
        addSearchPath(std::filesystem::canonical(*findResource("theme.json")).parent_path() / "../tests/layouts");
    }

    // Shows a layout of these elements.
    Panel* show(const std::string& elements) {
        Panel* root = layoutFromText("<Layout>" + elements + "</Layout>");
        scene->addChild(root);
        return root;
    }
};
