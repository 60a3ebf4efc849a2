#include "desktop/launch.h"

#include "app/start.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/random.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/level_drops.h"
#include "desktop/sockets.h"
#include "desktop/start_scene.h"
#include "host/device_store.h"

std::shared_ptr<HostSocket> openSocket(const LaunchOptions& options) {
    if (!options.server.empty()) return std::make_shared<TcpSocket>(options.server);
    return std::make_shared<LocalSocket>(localserver::ServerOptions{
        .veteran = options.account == "veteran",
        .save = options.save.empty() ? "" : options.save / "server" / options.account,
        .seed = options.seed.value_or(deviceTime()),
    });
}

void launch(const LaunchOptions& options, std::shared_ptr<HostSocket> socket) {
    setDebugStatus(options.debug);
    if (!options.res.empty()) addSearchPath(options.res);
    if (!options.save.empty()) {
        std::filesystem::create_directories(options.save);
        deviceStore().open(options.save / "device.json");
    }
    setNativeBattle(std::make_shared<DesktopBattle>());
    LevelDropInfo().getLevelDropInfo = levelDropFromTables;
    setHostSocket(std::move(socket));
    hostSocket().resetSocket();
    startGame(options.loadTables);
    if (options.seed) gameRandom() = Random(*options.seed);
    showStartScene();
}
