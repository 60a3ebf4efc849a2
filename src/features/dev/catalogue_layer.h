#pragma once

#include "features/dev/test_scenes.h"
#include "ui/screen.h"

namespace dev {

// Every test of the developer's start-up by name, and the screens that the game no longer opens.
class DevCatalogueLayer : public Screen {
public:
    DevCatalogueLayer();
};

// Puts the catalogue alone on a scene.
void openCatalogue();
// A button to the catalogue, in the corner of the running scene.
void addCatalogueButton();
// Runs a test; the back key then leads from its scene to the catalogue.
void runTest(const DevTest& test);

}  // namespace dev
