/*
 * Lists the developer's tests in a catalogue and keeps a way back to it from whatever a test
 * opens. openCatalogue replaces the running scene with one that holds just the list; a row's
 * button goes through runTest, which runs the test and then hangs a key handler on the scene that
 * is running by then. The last two rows open screens outside the test table.
 */
#include "features/dev/catalogue_layer.h"

#include "base/text.h"
#include "engine/director.h"
#include "engine/input.h"
#include "features/dev/updater/asset_controller.h"
#include "routes/retired.h"

namespace dev {
namespace {

constexpr const char* WAY_BACK = "dev_back_to_catalogue";
constexpr int CORNER_ORDER = WAIT_PANEL_LAYER_ORDER + 100;  // above whatever a test opens

// The back key leads from any test to the catalogue, since a test's screen may fill every corner.
class BackToCatalogue : public Node {
    bool handleKey(Key key) override {
        if (key != Key::Escape) return false;
        openCatalogue();
        return true;
    }
};

// One handler per scene, found again by its name. A test that opens no scene, such as test_time,
// leaves the old scene running, so a second run finds the handler there and adds nothing.
void addWayBack() {
    Scene* scene = director::runningScene();
    if (!scene || scene->getChildByName(WAY_BACK)) return;
    scene->addChild(make<BackToCatalogue>(), CORNER_ORDER, WAY_BACK);
}

}  // namespace

// Beneath the screens that it opens.
DevCatalogueLayer::DevCatalogueLayer() : Screen("ui_main/Dev/Catalogue", {.order = 0, .stretches = true}) {
    at<ListView>("list")->setItems(devTests(), [](Widget& row, const DevTest& test) {
        row.textAt("title")->setKey(fmt::format("dev_{}", test.name));
        row.textAt("name")->setString(test.name);
        // The reference outlives the row, since devTests() spans a constant table.
        row.onTap("btn_open", [&test] { runTest(test); });
    });
    Widget* retired = at<ListView>("list")->addItem();
    retired->textAt("title")->setKey("dev_retired_screens");
    retired->textAt("name")->setKey("dev_retired_screens_hint");
    retired->onTap("btn_open", routes::retired::showCatalogue);
    Widget* updater = at<ListView>("list")->addItem();
    updater->textAt("title")->setKey("dev_old_updater");
    updater->textAt("name")->setKey("dev_old_updater_hint");
    updater->onTap("btn_open", AssetController::show);
}

void openCatalogue() {
    director::replaceScene(make<Scene>());
    openScreen<DevCatalogueLayer>();
}

void runTest(const DevTest& test) {
    test.run();
    // Only after the test, because most tests replace the scene and a handler added earlier would
    // go with the old one.
    addWayBack();
}

void addCatalogueButton() {
    auto* corner = make<Screen>("ui_main/Dev/CatalogueButton", ScreenOptions{.order = CORNER_ORDER});
    corner->onTap("btn_catalogue", openCatalogue);
    corner->show();
}

}  // namespace dev
