#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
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

// A private save stays private when replaced; a new file gets the usual permissions.
TEST_F(FileSystemTest, AReplacedFileKeepsItsMode) {
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        put(file, "old");
        fs::permissions(file, mode);
        disk.writeAtomic(file, std::string("new"));
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(disk.readText(file), "new");
    }
}

// Only regular files are read: anything else is a read failure naming the file and what it is,
// at once (a pipe with no writer never makes the read wait), and one past the size cap is
// content too large to be a save file.
TEST_F(FileSystemTest, OnlyRegularFilesUpToTheCapAreRead) {
    struct Caso {
        const char* cual;
        std::function<void()> hacer;
    };
    const Caso casos[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"device", [&] { fs::create_symlink("/dev/zero", file); }},
        {"folder", [&] { fs::create_directory(file); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cual);
        fs::remove(file);
        c.hacer();
        EXPECT_TRUE(disk.exists(file));
        try {
            disk.read(file);
            FAIL() << "read";
        } catch (const eng::ReadError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.cual), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
    put(file, "12345");
    EXPECT_EQ(disk.read(file, 5).bytes, "12345");
    try {
        disk.read(file, 4);
        FAIL() << "read past the cap";
    } catch (const eng::ReadError&) {
        FAIL() << "too large is not a failure to read";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    const fs::path link = platform.dataFolder() / "link.json";
    fs::create_symlink(file, link);
    EXPECT_EQ(disk.readText(link), "12345") << "a link to a regular file reads";
}

// A missing file is missing; a file that cannot be looked at or read is a ReadError, never
// "missing". The stamp tells a file replaced or rewritten from one left alone.
TEST_F(FileSystemTest, FailuresToLookOrReadAreNotMissingFiles) {
    EXPECT_FALSE(disk.stamp(file).has_value());
    put(platform.dataFolder() / "plain", "x");
    EXPECT_FALSE(disk.exists(platform.dataFolder() / "plain" / "x")) << "under a file is no file";
    put(file, "content");
    const auto antes = disk.stamp(file);
    ASSERT_TRUE(antes);
    EXPECT_TRUE(antes->sameFile(*disk.stamp(file)));
    EXPECT_TRUE(antes->sameFile(disk.read(file).stamp));
    disk.writeAtomic(file, std::string("content"));
    EXPECT_FALSE(antes->sameFile(*disk.stamp(file))) << "a replaced file has another stamp";

    for (int error : {EACCES, EIO, EMFILE}) {
        SCOPED_TRACE(error);
        disk.failChecks("save.json", error, 1);
        EXPECT_THROW(disk.exists(file), eng::ReadError);
        EXPECT_TRUE(disk.exists(file)) << "the failure was for one check";
        disk.failReads("save.json", error);
        EXPECT_THROW(disk.readText(file), eng::ReadError);
        EXPECT_THROW(disk.readText(file), eng::ReadError);
        disk.clearFailures();
        EXPECT_EQ(disk.readText(file), "content");
    }
}
