/*
 * The constructor fills a new folder under the system temp directory, library() opens an
 * AssetLibrary on it, and the destructor deletes it, so the folder lasts only as long as the
 * object.
 */
#pragma once
// A throwaway assets folder written from strings, for tests that need scene data
// shaped to show one fault.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/scene/AssetLibrary.h"

struct FixtureAssets {
    std::filesystem::path root;

    using Files = std::map<std::string, std::string>;

    // A copy would share root, and whichever died first would delete the other's folder.
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;
    explicit FixtureAssets(const Files& files = {},
                           std::string project = R"({"buildList": [], "layers": ["Default"]})") {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("pj-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        write("project.json", project);
        // Comes after the project text, so a "project.json" entry in files overwrites it.
        for (auto& [path, text] : files) write(path, text);
    }
    ~FixtureAssets() {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        auto p = root / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::shared_ptr<eng::AssetLibrary> library() const { return std::make_shared<eng::AssetLibrary>(root); }
};
