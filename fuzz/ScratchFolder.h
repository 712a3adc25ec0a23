#pragma once
// A fresh folder for one fuzzing process, removed when the process exits. Targets whose every
// input saves ask for one in memory (/dev/shm where there is one): a save's syncs cost nothing
// there, and the fuzzer gets through many more inputs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

inline std::filesystem::path scratchFolder(const std::string& name, bool inMemory = false) {
    namespace fs = std::filesystem;
    static std::vector<fs::path> made;
    if (made.empty())
        std::atexit([] {
            std::error_code ec;
            for (const fs::path& p : made) fs::remove_all(p, ec);
        });
    const fs::path base = inMemory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = base / ("pj-" + name + "-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    made.push_back(p);
    return p;
}
