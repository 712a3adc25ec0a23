// PlayerData.json as the game meets it on start: whatever the file holds, it is either kept
// aside as unreadable (and the game starts fresh) or it loads; what the game then saves loads
// again and saves to the same text. Parse alone gives a record or an eng::IoError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/ScopedPlatform.h"
#include "game/state/PlayerData.h"

namespace fs = std::filesystem;

namespace {
std::string readBack(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::log::setStderrEnabled(false);
        // Every input saves twice; on a memory file system the saves' syncs cost nothing.
        if (fs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
        return true;
    }();
    static eng::ScopedPlatform scoped;  // its folder goes when the fuzzer exits
    eng::ScopedPlatform* platform = &scoped;
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        PlayerData record = PlayerData::Parse(text);
        PlayerData copy;
        copy.CopyFrom(record);
        (void)copy.LastResetTimeData();
    } catch (const eng::IoError&) {
    }

    for (auto& e : fs::directory_iterator(platform->dataFolder())) fs::remove_all(e.path());
    platform->fs().clearLog();
    const fs::path file = PlayerData::FilePath();
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    PlayerData::ResetInstanceForTests();
    const bool keptAside = PlayerData::RecoverUnreadableFile();
    if (keptAside && fs::exists(file)) std::abort();
    PlayerData::Instance().Load();  // what was not kept aside must load
    PlayerData::Instance().SaveData();
    const std::string saved = readBack(file);

    PlayerData::ResetInstanceForTests();
    if (PlayerData::RecoverUnreadableFile()) std::abort();
    PlayerData::Instance().Load();
    PlayerData::Instance().SaveData();
    if (readBack(file) != saved) std::abort();
    return 0;
}
