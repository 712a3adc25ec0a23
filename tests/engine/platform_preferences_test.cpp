#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedPlatform.h"

namespace fs = std::filesystem;

namespace {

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

    p.SetInt("SkinSeleccionada", 3);
    EXPECT_EQ(p.GetInt("SkinSeleccionada"), 3);
    EXPECT_EQ(p.GetFloat("SkinSeleccionada", -1.f), -1.f);
    EXPECT_EQ(p.GetString("SkinSeleccionada", "none"), "none");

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

    p.Save();
    p.Save();
    EXPECT_EQ(prefs.saveCount(), 2);
}

struct FilePreferencesTest : ::testing::Test {
    eng::ScopedPlatform platform;
    fs::path file = platform.dataFolder() / "prefs.json";

    std::unique_ptr<eng::FilePreferences> open() {
        return std::make_unique<eng::FilePreferences>(platform.dataFolder(), platform.fs());
    }
};

TEST_F(FilePreferencesTest, SavedValuesSurviveANewStoreOnTheSameFolder) {
    {
        auto prefs = open();
        prefs->SetInt("RecordMaximo", -42);
        prefs->SetFloat("AlturaActual", 12.3f);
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
    EXPECT_EQ(platform.fs().writes().size(), 1u);
    prefs->SetFloat("AlturaActual", 5.0f);
    prefs->Save();
    EXPECT_EQ(platform.fs().writes().size(), 2u);
    EXPECT_EQ(open()->GetFloat("AlturaActual"), 5.0f);
}

TEST_F(FilePreferencesTest, UnsavedChangesAreWrittenOnDestruction) {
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
    EXPECT_THROW(prefs->Save(), eng::IoError);
    EXPECT_EQ(slurp(file), before);
    EXPECT_TRUE(prefs->dirty());
    EXPECT_EQ(prefs->GetInt("a"), 2);
}

TEST_F(FilePreferencesTest, UnreadableFileIsKeptAsideNotLost) {
    const char* bad[] = {"{\"a\": 1", "[1, 2]", "{\"a\": true}", "{\"a\": 99999999999}", ""};
    int n = 0;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ++n;
        std::ofstream(file, std::ios::binary) << text;
        eng::log::Capture log;
        auto prefs = open();
        EXPECT_FALSE(prefs->HasKey("a"));
        const fs::path kept = fs::path(file.string() + ".corrupt-" + std::to_string(n));
        EXPECT_EQ(slurp(kept), text);
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(log.texts(eng::log::Level::Warning).size(), 1u);
        EXPECT_NE(log.texts(eng::log::Level::Warning)[0].find(kept.string()), std::string::npos);
    }
    // The earlier copies are all still there.
    EXPECT_EQ(slurp(file.string() + ".corrupt-1"), bad[0]);
}

}  // namespace
