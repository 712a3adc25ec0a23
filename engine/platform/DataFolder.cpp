/*
 * Takes the first data folder source that is set, makes the path absolute, and creates the folder
 * if needed. Failures surface as IoError, so a returned path named an existing folder when it was
 * checked.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// A service account may run without $HOME; the password database still knows its home.
std::optional<std::string> homeFolder() {
    if (auto home = env("HOME")) return home;
    // The entry may be null and lives in storage that later lookups can overwrite, so pw_dir is
    // copied at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return std::string(entry->pw_dir);
    return std::nullopt;
}

fs::path chooseFolder(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (auto dir = env("PILLARJUMP_DATA_DIR")) return *dir;
    if (auto xdg = env("XDG_DATA_HOME")) return fs::path(*xdg) / "pillarjump";
    if (auto home = homeFolder()) return fs::path(*home) / ".local" / "share" / "pillarjump";
    throw IoError("no data folder: give --data-dir or set PILLARJUMP_DATA_DIR or HOME");
}

}  // namespace

fs::path resolveDataFolder(std::optional<std::string> flag) {
    const fs::path chosen = chooseFolder(flag);
    std::error_code ec;
    // A relative path is tied to the working directory of this moment; later changes of directory
    // do not move the saves.
    fs::path folder = fs::absolute(chosen, ec).lexically_normal();
    if (ec) throw IoError(fmt::format("cannot use data folder {}: {}", chosen.string(), ec.message()));
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        throw IoError(fmt::format("cannot use data folder {}: it is a file, not a folder", folder.string()));
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the error code and a
    // fresh look decide instead.
    if (ec || !fs::is_directory(folder))
        throw IoError(fmt::format("cannot create data folder {}: {}", folder.string(),
                                  ec ? ec.message() : std::string("not a folder")));
    return folder;
}

}  // namespace eng
