/*
 * Exercises the preference stores at three levels: the in-memory one, the file-backed one used
 * alone, where a save is written inside the call, and the file-backed one driven by a harness's
 * world loop, where saves go out at frame ends through a writer thread. File tests usually open a
 * second store on the same folder, since the first would answer from memory and prove nothing
 * about prefs.json. Write counts and injected failures come from the recording file system handed
 * to the stores. The closing tests plant damaged files or leftover temporaries in the folder
 * before opening a store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedPlatform.h"
#include "engine/testing/Harness.h"
#include "support/FixtureAssets.h"

#include <unistd.h>

#include <limits>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A path that cannot be opened gives an empty
// string rather than an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Preferences, EachKeyHoldsOneTypeAtATime) {
    eng::MemoryPreferences prefs;
    eng::IPreferences& p = prefs;
    EXPECT_EQ(p.GetInt("RecordMaximo"), 0);
    EXPECT_EQ(p.GetInt("RecordMaximo", 7), 7);
    EXPECT_EQ(p.GetString("PlayerName", "anon"), "anon");

    // Reading a key as another type gives the caller's fallback and converts nothing: the stored 3
    // comes back neither as 3.0 nor as "3".
    p.SetInt("SkinSeleccionada", 3);
    EXPECT_EQ(p.GetInt("SkinSeleccionada"), 3);
    EXPECT_EQ(p.GetFloat("SkinSeleccionada", -1.f), -1.f);
    EXPECT_EQ(p.GetString("SkinSeleccionada", "none"), "none");

    // Setting a key with another type replaces its entry, so the integer 3 is gone and GetInt
    // falls back to -1.
    p.SetFloat("SkinSeleccionada", 2.5f);
    EXPECT_EQ(p.GetFloat("SkinSeleccionada"), 2.5f);
    EXPECT_EQ(p.GetInt("SkinSeleccionada", -1), -1);

    p.SetString("PlayerName", "Ana");
    EXPECT_TRUE(p.HasKey("PlayerName"));
    p.DeleteKey("PlayerName");
    EXPECT_FALSE(p.HasKey("PlayerName"));
    EXPECT_TRUE(p.HasKey("SkinSeleccionada"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("SkinSeleccionada"));

    // The memory store counts calls to Save, so the second one counts although nothing changed in
    // between.
    p.Save();
    p.Save();
    EXPECT_EQ(prefs.saveCount(), 2);
}

// Member order matters: platform comes first because file is built from its data folder.
struct FilePreferencesTest : ::testing::Test {
    eng::ScopedPlatform platform;
    fs::path file = platform.dataFolder() / "prefs.json";

    // Gives the caller a new, independent store that loads whatever prefs.json holds at that
    // moment. Destroying the store writes its unsaved changes, so its lifetime decides when the
    // file may change.
    std::unique_ptr<eng::FilePreferences> open() {
        return std::make_unique<eng::FilePreferences>(platform.dataFolder(), platform.fs());
    }
};

TEST_F(FilePreferencesTest, SavedValuesSurviveANewStoreOnTheSameFolder) {
    {
        // The braces end this store before the next one opens, so the values below can only have
        // come through the file.
        auto prefs = open();
        prefs->SetInt("RecordMaximo", -42);
        prefs->SetFloat("AlturaActual", 12.3f);
        // A whole float must keep its kind in the file. Written as a bare 3 it would load as an
        // integer, and the GetInt below would give 3 instead of its fallback.
        prefs->SetFloat("Whole", 3.f);
        prefs->SetString("PlayerName", "Ñandú \"quoted\"");
        prefs->Save();
    }
    EXPECT_EQ(platform.fs().writes().size(), 1u) << "a saved store wrote again on destruction";
    auto again = open();
    EXPECT_EQ(again->GetInt("RecordMaximo"), -42);
    EXPECT_EQ(again->GetFloat("AlturaActual"), 12.3f);
    EXPECT_EQ(again->GetFloat("Whole"), 3.f);
    EXPECT_EQ(again->GetInt("Whole", -1), -1) << "a whole float came back as an integer";
    EXPECT_EQ(again->GetString("PlayerName"), "Ñandú \"quoted\"");
    EXPECT_NE(slurp(file).find("12.3"), std::string::npos);
}

TEST_F(FilePreferencesTest, SavingValuesThatDidNotChangeWritesNothing) {
    auto prefs = open();
    prefs->SetFloat("AlturaActual", 4.5f);
    prefs->Save();
    for (int frame = 0; frame < 10; ++frame) {  // the run saves the same value every frame
        prefs->SetFloat("AlturaActual", 4.5f);
        prefs->Save();
    }
    // One write for eleven saves: the ten repeats set an equal value, which leaves the store with
    // nothing new to write.
    EXPECT_EQ(platform.fs().writes().size(), 1u);
    prefs->SetFloat("AlturaActual", 5.0f);
    prefs->Save();
    EXPECT_EQ(platform.fs().writes().size(), 2u);
    EXPECT_EQ(open()->GetFloat("AlturaActual"), 5.0f);
}

TEST_F(FilePreferencesTest, UnsavedChangesAreWrittenOnDestruction) {
    // The temporary store is destroyed at the end of this statement, and its destructor does the
    // writing. The open() on the next line then starts from the finished file.
    open()->SetInt("Notificado", 1);
    EXPECT_EQ(open()->GetInt("Notificado"), 1);
}

TEST_F(FilePreferencesTest, FailedSaveReachesTheCallerAndKeepsTheOldFile) {
    auto prefs = open();
    prefs->SetInt("a", 1);
    prefs->Save();
    const std::string before = slurp(file);
    prefs->SetInt("a", 2);
    platform.fs().failNextWrite();
    // No loop drives this store, so the write happens inside Save and its error can be thrown
    // straight to the caller.
    EXPECT_THROW(prefs->Save(), eng::IoError);
    EXPECT_EQ(slurp(file), before);
    // After the failure memory and disk differ on purpose: the store holds 2 and stays dirty, so a
    // later save can try again, while the file still holds 1.
    EXPECT_TRUE(prefs->dirty());
    EXPECT_EQ(prefs->GetInt("a"), 2);
}

TEST_F(FilePreferencesTest, UnreadableFileIsKeptAsideNotLost) {
    // In turn: an object cut short, a root that is not an object, a value of an unsupported type,
    // an integer above the 32-bit limit of 2147483647, and an empty file.
    const char* bad[] = {"{\"a\": 1", "[1, 2]", "{\"a\": true}", "{\"a\": 99999999999}", ""};
    int n = 0;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Kept copies are numbered upwards, so the third bad file becomes prefs.json.corrupt-3 and
        // the counter has to advance with every text.
        ++n;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before open() reads it.
        std::ofstream(file, std::ios::binary) << text;
        eng::log::Capture log;
        auto prefs = open();
        EXPECT_FALSE(prefs->HasKey("a"));
        const fs::path kept = fs::path(file.string() + ".corrupt-" + std::to_string(n));
        EXPECT_EQ(slurp(kept), text);
        // The bad file is moved away, not copied, so the folder has no prefs.json until something
        // is saved.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(log.texts(eng::log::Level::Warning).size(), 1u);
        EXPECT_NE(log.texts(eng::log::Level::Warning)[0].find(kept.string()), std::string::npos);
    }
    // The earlier copies are all still there.
    EXPECT_EQ(slurp(file.string() + ".corrupt-1"), bad[0]);
}

}  // namespace

namespace {

// A store over the harness's data folder, driven by the world loop as the game's is.
struct DrivenPreferences : ::testing::Test {
    // Declared before prefs and so destroyed after it: the store's destructor may still write
    // through this harness's file system.
    eng::Harness h;
    std::unique_ptr<eng::FilePreferences> prefs =
        std::make_unique<eng::FilePreferences>(h.platform().dataFolder(), h.platform().fs());
    // The world loop reaches the store through the platform's services, so replacing this pointer
    // is what makes the frames drive it.
    DrivenPreferences() { h.platform().services().prefs = prefs.get(); }
    // This body runs before the members are destroyed, so the services never point at a store that
    // is already gone.
    ~DrivenPreferences() override {
        h.platform().services().prefs = &h.platform().prefs();
    }
    size_t writes() { return h.platform().fs().writeCount("prefs.json"); }
    // A frame as the game has them, with time for the writer thread to finish what it was given.
    void step() {
        h.frames(1);
        // The frame has to come first, since its end hands over the bytes. Without the wait, a
        // write count read afterwards would depend on the writer thread's timing.
        prefs->waitForWrites();
    }
};

TEST_F(DrivenPreferences, AClimbWritesTheHeightAtMostTwiceASecondAndEveryOtherSaveByTheFramesEnd) {
    // Changes to these two keys alone may wait up to half a second before they are written.
    prefs->setFrequentKeys({"RecordMaximo", "AlturaActual"}, 0.5);
    // A first frame puts the store under the loop; before that, Save would write within the call.
    h.frames(1);
    float altura = 0;
    for (int frame = 0; frame < 180; ++frame) {  // three seconds of a rising height
        altura += 0.05f;
        for (int save = 0; save < 2; ++save) {  // the record and the height, each saved
            prefs->SetFloat(save ? "AlturaActual" : "RecordMaximo", altura);
            prefs->Save();
        }
        step();
    }
    // 180 frames at 60 a second last three seconds, and one write per half second makes 6 out of
    // 360 saves. The margin of one allows for where the first and last intervals fall.
    EXPECT_GE(writes(), 5u);
    EXPECT_LE(writes(), 7u);

    // Any other key goes to disk at the end of the frame that saved it, with the height.
    const size_t before = writes();
    prefs->SetFloat("AlturaActual", altura + 1);
    prefs->SetInt("ExperienciaPanel", 3);
    prefs->Save();
    prefs->Save();
    step();
    // One key outside the frequent list makes the store due at once. The single write carries both
    // values, and the second Save adds none.
    EXPECT_EQ(writes(), before + 1);
    eng::FilePreferences disk(h.platform().dataFolder(), h.platform().fs());
    EXPECT_EQ(disk.GetInt("ExperienciaPanel"), 3);
    EXPECT_EQ(disk.GetFloat("AlturaActual"), altura + 1);

    // A waiting height save is written by a flush (quitting), as by a commit (a scene change).
    prefs->SetFloat("AlturaActual", altura + 2);
    prefs->Save();
    step();
    // Only a frequent key changed, and a write has just taken place, so this save is still held
    // back.
    EXPECT_TRUE(prefs->savePending());
    prefs->flush();
    EXPECT_FALSE(prefs->savePending());
    EXPECT_EQ(eng::FilePreferences(h.platform().dataFolder(), h.platform().fs()).GetFloat("AlturaActual"), altura + 2);
}

TEST_F(DrivenPreferences, ASceneChangeAndQuittingWriteWhatIsWaiting) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": []})"}, {"scenes/B.json", R"({"objects": []})"}});
    // This test needs scenes to load, so it builds its own harness over fixture assets. Its store
    // is declared after it and is destroyed first.
    eng::Harness g({.assets = fx.root});
    auto own = std::make_unique<eng::FilePreferences>(g.platform().dataFolder(), g.platform().fs());
    g.platform().services().prefs = own.get();
    own->setFrequentKeys({"AlturaActual"}, 0.5);
    g.loadScene("A");
    g.frames(1);
    own->SetFloat("AlturaActual", 1);
    own->Save();
    g.frames(1);
    // Set one frame after the previous height, this falls inside the half-second interval and has
    // to wait, which gives the scene change something to write.
    own->SetFloat("AlturaActual", 2);
    own->Save();
    g.frames(1);
    ASSERT_TRUE(own->savePending());
    g.world().loadScene("B");
    // The scene change is carried out in this frame and commits the store, long before the
    // interval would have ended.
    g.frames(1);
    EXPECT_FALSE(own->savePending());
    own->SetFloat("AlturaActual", 3);
    own->Save();
    g.frames(1);
    // Put back before the store is destroyed, so the harness is not left with a dangling pointer.
    g.platform().services().prefs = &g.platform().prefs();
    // The destructor writes the 3 that was still waiting.
    own.reset();  // quitting
    EXPECT_EQ(eng::FilePreferences(g.platform().dataFolder(), g.platform().fs()).GetFloat("AlturaActual"), 3);
}

TEST_F(DrivenPreferences, ABurstOfSavesEndsWithTheNewestValuesOnDiskAndNoTemporaryLeft) {
    // Frames far quicker than the disk: the writer is still busy with one write while the
    // next frames hand over newer values, which replace one another while they wait.
    h.frames(1);
    for (int n = 1; n <= 300; ++n) {
        prefs->SetInt("ExperienciaPanel", n);
        // The text grows by 50 characters a round, up to 15000, so its length on disk tells which
        // round was written last and whether it is complete.
        prefs->SetString("Relleno", std::string(static_cast<size_t>(n) * 50, 'x'));
        prefs->Save();
        // Unlike step(), this does not wait for the writer, so frames can overtake a write under
        // way.
        h.frames(1);
    }
    // Returns once the newest values are on disk, so the checks below do not race the writer
    // thread.
    prefs->flush();
    eng::FilePreferences disk(h.platform().dataFolder(), h.platform().fs());
    EXPECT_EQ(disk.GetInt("ExperienciaPanel"), 300);
    EXPECT_EQ(disk.GetString("Relleno").size(), 300u * 50);
    for (const auto& entry : fs::directory_iterator(h.platform().dataFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(DrivenPreferences, AFailedWriteIsLoggedTheGameGoesOnAndTheValuesAreWrittenLater) {
    h.frames(1);
    prefs->SetInt("ExperienciaPanel", 1);
    // The failure strikes before the new file takes the old one's place, so the write is not
    // counted.
    h.platform().fs().failNextWrite(eng::RecordingFileSystem::Failure::BeforeReplace);
    prefs->Save();
    step();  // handed over; the writer's write fails
    EXPECT_EQ(writes(), 0u);
    h.frames(1);  // the next frame's end hears of it
    EXPECT_TRUE(h.log().contains("preferences were not saved", eng::log::Level::Error));
    EXPECT_TRUE(prefs->savePending()) << "the unsaved values were dropped";
    // 70 frames are a little over a second at 60 a second, enough for the retry; the loop stops as
    // soon as nothing is pending.
    for (int frame = 0; frame < 70 && prefs->savePending(); ++frame) step();  // tried again a second later
    EXPECT_FALSE(prefs->savePending());
    EXPECT_EQ(writes(), 1u);
    EXPECT_EQ(eng::FilePreferences(h.platform().dataFolder(), h.platform().fs()).GetInt("ExperienciaPanel"), 1);

    // A failing last write makes flush throw, keeping the values; the next flush writes them.
    prefs->SetInt("ExperienciaPanel", 2);
    prefs->Save();
    h.platform().fs().failNextWrite();
    // flush waits for the write, so the error can be thrown here instead of being logged at a
    // later frame end.
    EXPECT_THROW(prefs->flush(), eng::IoError);
    EXPECT_TRUE(prefs->dirty());
    EXPECT_NO_THROW(prefs->flush());
    EXPECT_EQ(eng::FilePreferences(h.platform().dataFolder(), h.platform().fs()).GetInt("ExperienciaPanel"), 2);
}

TEST(PreferencesOnQuit, ASaveJustBeforeQuittingIsWhollyOnDisk) {
    eng::Harness h;
    // Takes the harness's platform out and keeps it, to be put back after the real one is shut
    // down.
    eng::Platform* scoped = eng::installPlatform(nullptr);
    const fs::path folder = h.platform().dataFolder() / "real";
    fs::create_directories(folder);
    eng::Platform& real = eng::useRealPlatform(folder, {.openPages = false});
    h.frames(1);  // the world loop now drives the store
    const std::string big(2 << 20, 'a');  // long enough for the write to be under way at the quit
    real.prefs->SetString("Relleno", big);
    real.prefs->Save();
    h.frames(1);
    // The 2 MiB text may still be on its way to disk when this second save is made, so the
    // shutdown has to finish both.
    real.prefs->SetInt("Notificado", 1);
    real.prefs->Save();
    h.frames(1);
    eng::shutdownPlatform();  // what quitting does before the process exits
    eng::installPlatform(scoped);
    EXPECT_TRUE(h.log().texts(eng::log::Level::Error).empty());

    eng::RealFileSystem disk;
    eng::FilePreferences again(folder, disk);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of two texts of 2
    // MiB.
    EXPECT_TRUE(again.GetString("Relleno") == big) << again.GetString("Relleno").size() << " of " << big.size();
    EXPECT_EQ(again.GetInt("Notificado"), 1);
}

}  // namespace

TEST_F(FilePreferencesTest, ANumberBeyondFloatRangeCostsOnlyItsOwnKeyAndNeverReachesTheFile) {
    // 1e39 is above the largest float, about 3.4e38. -1e-50 is merely too small and rounds to
    // zero, which costs no key: the single warning expected below is the one for RecordMaximo.
    const std::string text = R"({"RecordMaximo": 1e39, "PlayerName": "Ana", "SkinSeleccionada": 3, "Tiny": -1e-50})";
    std::ofstream(file, std::ios::binary) << text;
    eng::log::Capture log;
    {
        auto prefs = open();
        EXPECT_FALSE(prefs->HasKey("RecordMaximo"));
        EXPECT_EQ(prefs->GetString("PlayerName"), "Ana");
        EXPECT_EQ(prefs->GetInt("SkinSeleccionada"), 3);
        EXPECT_EQ(slurp(file.string() + ".corrupt-1"), text) << "the file as it was is kept";
        ASSERT_EQ(log.texts(eng::log::Level::Warning).size(), 1u);
        EXPECT_NE(log.texts(eng::log::Level::Warning)[0].find("RecordMaximo"), std::string::npos);

        // Infinity and NaN are refused where they are set.
        prefs->SetFloat("RecordMaximo", 5);
        for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()})
            prefs->SetFloat("RecordMaximo", bad);
        // A refused value leaves the earlier one in place, so the 5 survives all three attempts.
        EXPECT_EQ(prefs->GetFloat("RecordMaximo"), 5);
        prefs->Save();
    }
    // JSON has no notation for infinity or NaN, so a null would betray one that had slipped
    // through to the file.
    EXPECT_EQ(slurp(file).find("null"), std::string::npos);
    log.clear();
    auto again = open();
    // The save replaced the out-of-range number with 5, so the file now loads without complaint.
    EXPECT_TRUE(log.texts(eng::log::Level::Warning).empty());
    EXPECT_EQ(again->GetFloat("RecordMaximo"), 5);
    EXPECT_EQ(again->GetString("PlayerName"), "Ana");
}

TEST_F(FilePreferencesTest, StaleTemporariesAreClearedAndNeverFailASave) {
    // Left by a kill between create and rename: under this process's PID (a reused PID), and
    // under a PID with no process. One of a live process (PID 1) may be mid-write: it stays.
    const std::string own = ".tmp-" + std::to_string(::getpid()) + "-";
    // The names carry a PID and then a counter. Two share this process's PID, so its own saves
    // could meet names already taken.
    const std::vector<fs::path> stale = {file.string() + own + "1", file.string() + own + "2",
                                         file.string() + ".tmp-2147483646-1"};
    const fs::path live = file.string() + ".tmp-1-1";
    for (auto& p : stale) std::ofstream(p) << "{";
    std::ofstream(live) << "{";
    auto prefs = open();
    prefs->SetInt("a", 1);
    EXPECT_NO_THROW(prefs->Save());
    EXPECT_EQ(open()->GetInt("a"), 1);
    for (auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(live));
}
