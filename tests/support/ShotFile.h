#pragma once
// Pictures the render tests keep in the temp folder for anyone who wants to look at
// them. The process id in each name keeps two suites running at once (the plain build
// beside a sanitizer build) from writing over the file the other is reading back.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testshots {

// <temp>/<folder>/<stem>-<pid><extension>, with the folder made.
inline std::filesystem::path file(const std::string& folder, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    std::filesystem::path n(name);
    return dir / (n.stem().string() + "-" + std::to_string(::getpid()) + n.extension().string());
}

}  // namespace testshots
