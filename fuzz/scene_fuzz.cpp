// Scene data: any text, as a scene file and as a template of the same name among the game's
// own templates, loads or is reported as a scene data error; never a crash, a hang or a
// runaway allocation. Being both, an input that names template "F" includes itself.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "fuzz/ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        eng::log::setStderrEnabled(false);
        fs::path p = scratchFolder("scene");
        fs::create_directories(p / "scenes");
        fs::copy(fs::path(PJ_ASSETS_DIR) / "project.json", p / "project.json");
        fs::copy(fs::path(PJ_ASSETS_DIR) / "templates", p / "templates", fs::copy_options::recursive);
        fs::create_directories(p / "templates" / "fuzz");
        return p;
    }();
    for (const fs::path& file : {root / "scenes" / "F.json", root / "templates" / "fuzz" / "F.json"})
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto library = std::make_shared<eng::AssetLibrary>(root);
    // A fault names the file it is in, whatever went wrong.
    if (auto problem = library->sceneProblem("F"); problem && problem->find(".json") == std::string::npos) std::abort();
    return 0;
}
