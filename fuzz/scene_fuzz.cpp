// Scene data: any text as a scene file among the game's own templates loads, or is reported
// as a scene data error; never a crash, a hang or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        eng::log::setStderrEnabled(false);
        fs::path p = fs::temp_directory_path() / ("pj-scene-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p / "scenes");
        fs::copy(fs::path(PJ_ASSETS_DIR) / "project.json", p / "project.json");
        fs::copy(fs::path(PJ_ASSETS_DIR) / "templates", p / "templates", fs::copy_options::recursive);
        return p;
    }();
    std::ofstream(root / "scenes" / "F.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    auto library = std::make_shared<eng::AssetLibrary>(root);
    (void)library->sceneProblem("F");
    return 0;
}
