// prefs.json: whatever the file holds, the store opens (keeping a bad file aside) and what it
// then saves opens again with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "fuzz/ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        eng::log::setStderrEnabled(false);
        return scratchFolder("prefs", true);
    }();
    static eng::RealFileSystem disk;
    for (auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
    std::ofstream(folder / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    eng::PreferenceStore::Values values;
    {
        eng::FilePreferences prefs(folder, disk);
        values = prefs.values();
        prefs.SetInt("__touch", 1);
        prefs.DeleteKey("__touch");
        prefs.Save();
    }
    eng::FilePreferences again(folder, disk);
    if (again.values() != values) std::abort();
    return 0;
}
