/*
 * Runs the loading scenes through the harness and watches which scene ends up active. The real
 * PantallaDeCarga scene reads the saved record, counts up its label and opens Tutorial or Jugar by
 * the stored tutorial stage. Small fixture scenes cover what the real one cannot show: a missing
 * label, a button back to loading, and a load by build index. PlayerData is shared by the whole
 * process, so the fixture resets it around each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/CargandoPantalla.h"
#include "game/state/PantallaDeCarga.h"
#include "game/state/PlayerData.h"
#include "support/FixtureAssets.h"

using eng::Harness;
using eng::log::Level;

namespace {

// writeStage leaves the stage on disk only: it saves the shared record and then resets it, so the
// scene under test has to read the file to learn the stage. The Harness has to exist before the
// call, since the file goes to its data folder.
struct LoadingScene : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }
    void writeStage(Harness& h, int stage) {
        PlayerData::Instance().PuntoPlayerTutorialData = stage;
        PlayerData::Instance().SaveData();
        PlayerData::ResetInstanceForTests();
        (void)h;
    }
};

}  // namespace

TEST_F(LoadingScene, FirstStartRunsTheWholeSequenceIntoTheTutorial) {
    Harness h;
    h.loadScene("PantallaDeCarga");
    h.frames(1);
    EXPECT_TRUE(h.log().contains("No se encontro archivo en PlayerData", Level::Warning));
    h.seconds(0.95);
    EXPECT_FALSE(h.log().contains("PlayerData Cargado"));
    h.seconds(0.1);
    EXPECT_TRUE(h.log().contains("PlayerData Cargado", Level::Info));
    std::vector<std::string> seen;
    // The scene is checked before the label, because the label belongs to the loading scene. A
    // text is stored only when it differs from the last one, so three entries mean that the label
    // really moved.
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (h.world().activeScene() != "PantallaDeCarga") return true;
            std::string t = h.text("Canvas/ProgressText");
            if (seen.empty() || seen.back() != t) seen.push_back(t);
            return false;
        },
        5));
    EXPECT_EQ(h.world().activeScene(), "Tutorial");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "100%");
    EXPECT_TRUE(h.log().contains("Escena activada: Tutorial"));
    // The conversation opens there: its first question a second later.
    h.seconds(1.1);
    EXPECT_TRUE(h.object("Canvas/PanelDeText").activeInHierarchy());
}

TEST_F(LoadingScene, AnyTutorialStageFromOneOnOpensTheMenu) {
    for (int stage : {1, 2, 3}) {
        Harness h;
        writeStage(h, stage);
        h.loadScene("PantallaDeCarga");
        ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() != "PantallaDeCarga"; }, 5)) << stage;
        EXPECT_EQ(h.world().activeScene(), "Jugar") << stage;
    }
}

// A progress of 0.9 counts as complete, so 0.45 gives 0.45 / 0.9 = 50% and 0.3 gives 33%. Values
// outside the range are clamped: 1.0 would be 111% and shows 100, -1 shows 0.
TEST(LoadingPercent, FollowsTheHeldProgress) {
    struct Case {
        float progress;
        int percent;
    };
    for (auto c : {Case{0, 0}, Case{0.45f, 50}, Case{0.9f, 100}, Case{1.0f, 100}, Case{-1, 0}, Case{0.3f, 33}})
        EXPECT_EQ(PantallaDeCarga::Porcentaje(c.progress), c.percent) << c.progress;
}

// With the broken file moved aside the start goes on like a first one, which is why it ends in
// Tutorial and not in Jugar.
TEST_F(LoadingScene, AnUnreadableRecordIsKeptAsideAndTheGameGoesOn) {
    Harness h;
    h.writeFile("PlayerData.json", "{ esto no es json");
    h.loadScene("PantallaDeCarga");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Tutorial"; }, 5));
    EXPECT_EQ(h.readFile("PlayerData.json.unreadable-1"), "{ esto no es json");
    EXPECT_FALSE(h.log().texts(Level::Error).empty());
}

// If the zero time scale stayed, the scene's timed wait would never run out and runUntil would
// reach its limit.
TEST_F(LoadingScene, RestoresTimeScaleOneSoAPausedRunCannotFreezeIt) {
    Harness h;
    h.world().setTimeScale(0);
    h.loadScene("PantallaDeCarga");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Tutorial"; }, 5));
}

// Tutorial exists and is in the build list, so the missing label is the only thing that can hold
// the sequence back.
TEST_F(LoadingScene, WithoutTheLabelTheSequenceStopsAfterTheLogLine) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/PantallaDeCarga.json", R"({"objects": [{"name": "P", "components": [{"type": "PantallaDeCarga"}]}]})"},
                      {"scenes/Tutorial.json", R"({"objects": []})"}},
                     R"({"buildList": ["PantallaDeCarga", "Tutorial"]})");
    Harness h({.assets = fx.root});
    h.loadScene("PantallaDeCarga");
    h.seconds(5);
    EXPECT_TRUE(h.log().contains("PlayerData Cargado"));
    EXPECT_EQ(h.world().activeScene(), "PantallaDeCarga");
}

// The loading scene is empty here, so nothing in it can open another scene by itself.
TEST_F(LoadingScene, BackToLoadingReplacesTheSceneAndItsDelayedLoadEndsWithIt) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/PantallaDeCarga.json", R"({"objects": []})"},
                      {"scenes/Menu.json", R"({"objects": []})"},
                      {"scenes/Run.json", R"({"objects": [
                          {"name": "Volver", "components": [{"type": "CargaPantalla"}, {"type": "Button",
                              "onClick": [{"target": "Volver", "method": "CargaEscena", "arg": "PantallaDeCarga"}]}]}]})"}},
                     R"({"buildList": ["PantallaDeCarga", "Menu", "Run"]})");
    Harness h({.assets = fx.root});
    h.loadScene("Run");
    h.click("Volver");
    h.frames(1);
    EXPECT_TRUE(h.log().contains("Cargando la escena"));
    h.frames(1);
    EXPECT_EQ(h.world().activeScene(), "PantallaDeCarga");
    h.seconds(2);
    EXPECT_EQ(h.world().activeScene(), "PantallaDeCarga");
}

// Build indices start at zero: the button's argument 1 means "B", the second entry of buildList.
// The overlay starts inactive, so finding it active one frame after the click shows that the load
// switched it on.
TEST_F(LoadingScene, LoadingByBuildIndexShowsTheOverlayUntilDone) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": [
                          {"name": "Overlay", "active": false},
                          {"name": "Carga", "components": [{"type": "CargandoPantalla", "LoadingScreen": "Overlay"},
                              {"type": "Button", "onClick": [{"target": "Carga", "method": "CargandoEscenas", "arg": 1}]}]}]})"},
                      {"scenes/B.json", R"({"objects": [{"name": "EnB"}]})"}},
                     R"({"buildList": ["A", "B"]})");
    Harness h({.assets = fx.root});
    h.loadScene("A");
    h.click("Carga");
    h.frames(1);
    EXPECT_TRUE(h.object("Overlay").activeSelf());
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "B"; }, 2));
}
