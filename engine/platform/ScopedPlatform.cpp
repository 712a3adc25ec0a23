/*
 * Installs a set of test services around a new temporary folder and puts the previous set back on
 * destruction, so nested instances must end in reverse order.
 */
#include "engine/platform/ScopedPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace eng {

ScopedPlatform::ScopedPlatform() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pillarjump-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then names the real folder.
    if (!::mkdtemp(pattern.data()))
        throw IoError(fmt::format("cannot create a temporary data folder {}: {}", pattern, std::strerror(errno)));
    set_.dataFolder = pattern;
    set_.fs = &fs_;
    set_.saves = &saves_;
    set_.prefs = &prefs_;
    set_.clock = &clock_;
    set_.random = &random_;
    set_.adverts = &adverts_;
    set_.pages = &pages_;
    set_.device = &device_;
    previous_ = installPlatform(&set_);
}

ScopedPlatform::~ScopedPlatform() {
    saves_.flush();  // before the folder goes
    installPlatform(previous_);
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(set_.dataFolder, ec);
}

}  // namespace eng
