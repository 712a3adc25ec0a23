#include "engine/app/Application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/AssetLibrary.h"

namespace eng {

namespace {
std::string startScene(World& world, const AppOptions& o) {
    if (!o.scene) return world.sceneNameAt(0);
    const std::string& s = *o.scene;
    bool numeric = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) return world.sceneNameAt(std::stoi(s));
    if (world.buildIndexOf(s) < 0 && !world.assets().hasScene(s)) throw Error("unknown scene '" + s + "'");
    return s;
}
}  // namespace

int runApplication(const AppOptions& o) {
    auto folder = resolveDataFolder(o.dataDir);
    Platform& services = useRealPlatform(folder);
    if (o.seed) services.random->seed(*o.seed);
    log::info("Datos en " + folder.string());

    int code = 0;
    {
        World world;
        world.setBuildList(world.assets().buildList());
        try {
            world.loadSceneImmediately(startScene(world, o));
        } catch (const std::exception& e) {
            log::error(e.what());
            shutdownPlatform();
            return 2;
        }
        constexpr double kFrame = 1.0 / 60.0;
        long frame = 0;
        while (!world.quitRequested() && (!o.frames || frame < *o.frames)) {
            world.frame(kFrame);
            ++frame;
        }
    }
    shutdownPlatform();
    return code;
}

}  // namespace eng
