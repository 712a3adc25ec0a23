// Saves off the frame thread: written in the call until the loop drives the queue, then by the
// queue's own thread, newest last, failures logged on the frame thread and tried again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveQueue.h"
#include "engine/platform/ScopedPlatform.h"

namespace fs = std::filesystem;
using eng::log::Level;
using namespace std::chrono_literals;

namespace {

struct SaveQueueTest : ::testing::Test {
    eng::ScopedPlatform platform;
    eng::RecordingFileSystem& disk = platform.fs();
    eng::SaveQueue queue{disk};
    eng::log::Capture log;
    fs::path file = platform.dataFolder() / "record.json";
};

}  // namespace

TEST_F(SaveQueueTest, BeforeTheLoopASaveIsWrittenInTheCallAndAFailureReachesTheCaller) {
    queue.save(file, "one");
    EXPECT_EQ(disk.readText(file), "one");
    EXPECT_EQ(disk.writesFrom(std::this_thread::get_id()), 1u);
    disk.failNextWrite();
    EXPECT_THROW(queue.save(file, "two"), eng::IoError);
    EXPECT_EQ(disk.readText(file), "one");
}

// On a disk that takes 100 ms a write, saving returns at once; the newest bytes land last, and
// bytes handed over while an earlier write is under way replace any still waiting.
TEST_F(SaveQueueTest, OnceTheLoopRunsSavesLeaveTheCallingThreadAndTheNewestLandsLast) {
    queue.endFrame(0);
    disk.stallWrites(100ms);
    for (const char* bytes : {"a", "b", "c", "d"}) queue.save(file, bytes);
    EXPECT_TRUE(queue.unsaved(file));
    EXPECT_FALSE(queue.writtenStamp(file));
    queue.waitForWrites();
    EXPECT_FALSE(queue.unsaved(file));
    EXPECT_EQ(disk.readText(file), "d");
    EXPECT_LE(disk.writeCount("record.json"), 2u) << "waiting bytes are replaced, not queued behind";
    EXPECT_EQ(disk.writesFrom(std::this_thread::get_id()), 0u);
    ASSERT_TRUE(queue.writtenStamp(file));
    EXPECT_TRUE(queue.writtenStamp(file)->sameFile(*disk.stamp(file)));
}

TEST_F(SaveQueueTest, AFailedWriteIsLoggedAtTheFrameEndAndTriedAgainASecondLater) {
    queue.endFrame(0);
    disk.failNextWrite(eng::RecordingFileSystem::Failure::BeforeReplace);
    queue.save(file, "gains");
    queue.waitForWrites();
    EXPECT_TRUE(log.texts(Level::Error).empty()) << "logged on the frame thread only";
    queue.endFrame(0.1);
    const auto errores = log.texts(Level::Error);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("record.json"), std::string::npos) << errores[0];
    EXPECT_TRUE(queue.unsaved(file));
    queue.endFrame(0.6);
    queue.waitForWrites();
    EXPECT_FALSE(disk.exists(file));
    queue.endFrame(1.2);
    queue.waitForWrites();
    EXPECT_EQ(disk.readText(file), "gains");
    EXPECT_FALSE(queue.unsaved(file));
}

// A save whose answer the player is told waits for it; when it fails, what was waiting to be
// tried before it is still what gets written, and the failed bytes never are.
TEST_F(SaveQueueTest, ASaveThatWaitsForItsAnswerFailsAloneAndInOrder) {
    queue.endFrame(0);
    disk.failNextWrite();
    queue.save(file, "run gains");
    queue.waitForWrites();
    disk.failNextWrite();
    EXPECT_THROW(queue.saveAndWait(file, "purchase"), eng::IoError);
    EXPECT_TRUE(queue.unsaved(file));
    queue.flush();
    EXPECT_EQ(disk.readText(file), "run gains");
    queue.saveAndWait(file, "purchase");
    EXPECT_EQ(disk.readText(file), "purchase");
    EXPECT_FALSE(queue.unsaved(file));
}
