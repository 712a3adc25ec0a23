// project.json, the scene data every scene is built against: whatever it holds, the build
// list, the layers and the settings read as values or as scene data errors, and a scene that
// uses layers and physics still builds or reports.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ProjectSettings.h"
#include "fuzz/ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        eng::log::setStderrEnabled(false);
        fs::path p = scratchFolder("project");
        fs::create_directories(p / "scenes");
        fs::copy(fs::path(PJ_ASSETS_DIR) / "templates", p / "templates", fs::copy_options::recursive);
        std::ofstream(p / "scenes" / "Capas.json")
            << R"({"objects": [{"name": "Suelo", "layer": "Pilares", "components": [{"type": "BoxCollider"}]},
                               {"name": "Bola", "layer": "Player", "components": [{"type": "Rigidbody"},
                                                                                  {"type": "CircleCollider"}]}]})";
        return p;
    }();
    std::ofstream(root / "project.json", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::shared_ptr<eng::AssetLibrary> library;
    try {
        library = std::make_shared<eng::AssetLibrary>(root);
    } catch (const eng::SceneDataError&) {
        return 0;  // not JSON: the file is named in the error
    }
    try {
        (void)library->buildList();
    } catch (const eng::SceneDataError&) {
    }
    (void)eng::checkProjectSettings(library->project());  // reads the settings, reporting bad ones
    (void)library->layerIndex("Player");
    (void)library->sceneProblem("Capas");
    return 0;
}
