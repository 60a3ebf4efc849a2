#include "desktop/launch.h"

#include "base/files.h"
#include "base/random.h"
#include "desktop/start_scene.h"
#include "host/device_store.h"

void launch(const LaunchOptions& options) {
    if (!options.res.empty()) addSearchPath(options.res);
    if (!options.save.empty()) {
        std::filesystem::create_directories(options.save);
        deviceStore().open(options.save / "device.json");
    }
    if (options.seed) gameRandom() = Random(*options.seed);
    showStartScene();
}
