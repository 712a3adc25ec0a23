#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ScopedPlatform.h"

namespace fs = std::filesystem;
using eng::IoError;
using eng::RecordingFileSystem;

namespace {

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct FileSystemTest : ::testing::Test {
    eng::ScopedPlatform platform;
    RecordingFileSystem& disk = platform.fs();
    fs::path file = platform.dataFolder() / "save.json";
};

TEST_F(FileSystemTest, WriteThenReadGivesTheSameBytesAndLeavesOnlyTheFile) {
    const std::string bytes("a\0b\xff\n", 5);
    disk.writeAtomic(file, bytes);
    EXPECT_EQ(disk.readText(file), bytes);
    disk.writeAtomic(file, std::string("shorter"));
    EXPECT_EQ(disk.readText(file), "shorter");
    EXPECT_EQ(entries(platform.dataFolder()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(disk.writes(), (std::vector<fs::path>{file, file}));
}

TEST_F(FileSystemTest, FailuresNameThePath) {
    try {
        disk.readText(file);
        FAIL() << "reading a missing file succeeded";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    const fs::path inMissingFolder = platform.dataFolder() / "nope" / "save.json";
    try {
        disk.writeAtomic(inMissingFolder, std::string("x"));
        FAIL() << "writing into a missing folder succeeded";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(inMissingFolder.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(disk.rename(file, platform.dataFolder() / "other"), IoError);
    EXPECT_TRUE(entries(platform.dataFolder()).empty());
}

// A write that fails at any point leaves the previous file whole and no temporary behind.
TEST_F(FileSystemTest, FailedWriteKeepsTheOldFileWhole) {
    for (auto when : {RecordingFileSystem::Failure::BeforeWrite, RecordingFileSystem::Failure::BeforeReplace}) {
        SCOPED_TRACE(static_cast<int>(when));
        put(file, "old content");
        disk.clearLog();
        disk.failNextWrite(when);
        EXPECT_THROW(disk.writeAtomic(file, std::string("new content")), IoError);
        EXPECT_EQ(disk.readText(file), "old content");
        EXPECT_EQ(entries(platform.dataFolder()), std::vector<std::string>{"save.json"});
        EXPECT_TRUE(disk.writes().empty());

        // Only the next write fails.
        disk.writeAtomic(file, std::string("new content"));
        EXPECT_EQ(disk.readText(file), "new content");
    }
}

TEST_F(FileSystemTest, RemoveAndRename) {
    EXPECT_FALSE(disk.remove(file));
    put(file, "x");
    const fs::path moved = platform.dataFolder() / "moved.json";
    disk.rename(file, moved);
    EXPECT_FALSE(disk.exists(file));
    EXPECT_EQ(disk.readText(moved), "x");
    EXPECT_TRUE(disk.remove(moved));
    EXPECT_FALSE(disk.exists(moved));
}

}  // namespace
