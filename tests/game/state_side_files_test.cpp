/*
 * Runs two components against their files in the data folder: one reads a name and score from
 * datos.json, the other keeps the unlocked-level count in datos.dat. The tests put the component
 * in a small scene "S", plant a file or leave it out, load the scene, then check the log, the
 * counter or the bytes on disk. Planting comes before loadScene because the component reads once
 * the scene opens.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/levels/Controladordeescenas.h"
#include "game/state/CargarYGuardar.h"
#include "game/state/DatosGuardar.h"
#include "game/state/JsonLOader.h"
#include "support/FixtureAssets.h"

using eng::log::Level;

namespace {
const char* kProject = R"({"buildList": ["S"]})";
const char* kLoaderScene = R"({"objects": [{"name": "L", "components": [{"type": "JsonLOader"}]}]})";
const char* kLevelsScene = R"({"objects": [{"name": "C", "components": [{"type": "CargarYGuardar"}]}]})";
}  // namespace

TEST(NameAndScoreFile, RecoversFromEveryReadProblemByWritingTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* line;
        Level level;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "El archivo JSON no existe. Creando un archivo por defecto.", Level::Warning},
        {"blank", std::string("   "), "El archivo JSON está vacío. Creando un archivo por defecto.", Level::Warning},
        {"not json", std::string("<xml/>"), "Error al cargar el JSON: ", Level::Error},
    };
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", kLoaderScene}}, kProject);
    for (const auto& c : cases) {
        eng::Harness h({.assets = fx.root});
        if (c.file) h.writeFile("datos.json", *c.file);
        h.loadScene("S");
        h.frames(1);
        EXPECT_TRUE(h.log().contains(c.line, c.level)) << c.name;
        EXPECT_TRUE(h.log().contains("Archivo JSON creado por defecto en: " + h.dataFile("datos.json").string()))
            << c.name;
        auto d = ParseDatos(h.readFile("datos.json"));
        EXPECT_EQ(d.nombre, "Sin Nombre") << c.name;
        EXPECT_EQ(d.puntuacion, 0) << c.name;
        // A missing "nombre" would make find return npos, the largest size_t, and fail this
        // comparison too.
        EXPECT_LT(h.readFile("datos.json").find("nombre"), h.readFile("datos.json").find("puntuacion"));
    }
}

TEST(NameAndScoreFile, AValidFileIsReadAndLeftAlone) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", kLoaderScene}}, kProject);
    eng::Harness h({.assets = fx.root});
    const std::string text = "{\"nombre\": \"Lucía\", \"puntuacion\": 12}";
    h.writeFile("datos.json", text);
    h.loadScene("S");
    h.frames(1);
    EXPECT_TRUE(h.log().contains("JSON cargado exitosamente: Lucía, Puntuación: 12", Level::Info));
    // The planted text sits on one line, unlike the indented output of DumpDatos, so a rewrite in
    // that layout would show even with equal values.
    EXPECT_EQ(h.readFile("datos.json"), text);
}

// The count is held within the level scenes the build list has.
const char* kLevelsProject = R"({"buildList": ["S", "Nivel_1", "Nivel_2", "Nivel_3", "Nivel_4"]})";

struct LevelsFile : ::testing::Test {
    FixtureAssets fx{FixtureAssets::Files{{"scenes/S.json", kLevelsScene}}, kLevelsProject};
    void SetUp() override {
        // The read-once state and the counter outlive any harness, so both are reset before a test
        // and again in TearDown, which keeps later tests from inheriting them.
        CargarYGuardar::ReiniciarParaPruebas();
        Controladordeescenas::nivelesdesbloqueado = 0;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(LevelsFile, FirstRunHasNoFileThenSavesTheExactRecord) {
    eng::Harness h({.assets = fx.root});
    // With no file to read, the 5 left in memory must give way to 0 instead of being kept.
    Controladordeescenas::nivelesdesbloqueado = 5;
    h.loadScene("S");
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 0);
    h.component<CargarYGuardar>("C").Guardar();
    auto bytes = h.readFile("datos.dat");
    auto expected = EncodeDatosGuardar(0);
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
}

// The reset in SetUp stands for the new process. At the second load the file still says 3, so
// reading it again would pull the counter back from 4 to 3.
TEST_F(LevelsFile, TheCounterComesBackInANewProcessAndIsReadOnlyOnce) {
    eng::Harness h({.assets = fx.root});
    auto bytes = EncodeDatosGuardar(3);
    h.writeFile("datos.dat", std::string(bytes.begin(), bytes.end()));
    h.loadScene("S");
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 3);
    Controladordeescenas::nivelesdesbloqueado = 4;  // the world raised it in memory
    h.loadScene("S");                              // the level world opened again
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 4);
}

TEST_F(LevelsFile, ARandomFileIsSetAsideAndTheCountStartsFromZero) {
    eng::Harness h({.assets = fx.root});
    // The length covers the whole literal, 2 escaped bytes plus 18 characters, without the closing
    // zero.
    const std::string roto("\x13\x37garbage-bytes-here", 20);
    h.writeFile("datos.dat", roto);
    Controladordeescenas::nivelesdesbloqueado = 4;
    h.loadScene("S");
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 0);
    EXPECT_EQ(h.log().texts(Level::Error).size(), 1u);
    // A failed read still uses up the single read.
    EXPECT_FALSE(CargarYGuardar::primeraVezPendiente());
    EXPECT_FALSE(h.hasFile("datos.dat"));
    EXPECT_EQ(h.readFile("datos.dat.unreadable-1"), roto);
}
