/*
 * Checks the shop flags that the TiendaData singleton saves to TiendaData.json, and the text form
 * of the name and score record. The flag tests share one instance, which the fixture resets before
 * and after each test while a scoped platform supplies the data folder. The record tests need no
 * fixture, since DumpDatos and ParseDatos work on strings alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/platform/ScopedPlatform.h"
#include "game/state/JsonDatos.h"
#include "game/state/TiendaData.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

struct TiendaDataTest : ::testing::Test {
    eng::ScopedPlatform platform;
    // This reference is kept across resets, so the tests rely on ResetInstanceForTests clearing
    // the instance in place.
    TiendaData& shared = TiendaData::Instance();
    // Needs platform to be declared above it, as members are initialised in declaration order.
    fs::path file = platform.dataFolder() / "TiendaData.json";

    TiendaDataTest() { TiendaData::ResetInstanceForTests(); }
    ~TiendaDataTest() override { TiendaData::ResetInstanceForTests(); }
    void put(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(TiendaDataTest, SavesEveryFlagInOrderAndLoadsThemBack) {
    shared.PlayerPolloCompradoData = true;
    shared.ByakugamCompradoData = true;
    shared.Save();
    std::ifstream in(file);
    // ordered_json keeps the keys in file order; plain json would sort them, putting
    // ByakugamCompradoData first and hiding the written order.
    const ordered_json doc = ordered_json::parse(in);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"PlayerPlayaCompradoData", "PlayerPolloCompradoData",
                                              "PlayerMarceanoCompradoData", "PlayerPokeCompradoData",
                                              "PlayerConejoCompradoData", "PlayerNinjaCompradoData",
                                              "PlayerItachiCompradoData", "ByakugamCompradoData"}));

    TiendaData::ResetInstanceForTests();
    shared.Load();
    EXPECT_TRUE(shared.IsLoaded());
    EXPECT_TRUE(shared.PlayerPolloCompradoData);
    EXPECT_TRUE(shared.ByakugamCompradoData);
    EXPECT_FALSE(shared.PlayerPlayaCompradoData);
}

TEST_F(TiendaDataTest, MissingFileOrFieldsKeepTheValuesInMemory) {
    shared.PlayerPokeCompradoData = true;
    shared.Load();
    EXPECT_TRUE(shared.IsLoaded());
    EXPECT_TRUE(shared.PlayerPokeCompradoData);

    // Only one flag is in the file, so the other one must survive from memory: Load merges instead
    // of starting from defaults.
    put(R"({"PlayerNinjaCompradoData": true})");
    shared.Load();
    EXPECT_TRUE(shared.PlayerNinjaCompradoData);
    EXPECT_TRUE(shared.PlayerPokeCompradoData);
}

TEST_F(TiendaDataTest, UnreadableFileThrowsAndChangesNothing) {
    // A load without a file leaves IsLoaded true, so the first failure below has to clear it. In
    // the last text a good flag comes before a wrongly typed one, and it must not be applied
    // either.
    shared.Load();
    for (const char* text : {"not json", "[true]", R"({"PlayerNinjaCompradoData": true, "PlayerPokeCompradoData": 1})"}) {
        SCOPED_TRACE(text);
        put(text);
        EXPECT_THROW(shared.Load(), eng::IoError);
        EXPECT_FALSE(shared.IsLoaded());
        EXPECT_FALSE(shared.PlayerNinjaCompradoData);
    }
}

TEST(JsonDatos, WritesNameThenScoreAndReadsThemBack) {
    EXPECT_EQ(DumpDatos(Datos{}), "{\n    \"nombre\": \"Sin Nombre\",\n    \"puntuacion\": 0\n}\n");
    const Datos read = ParseDatos(DumpDatos(Datos{"Ana", 12}));
    EXPECT_EQ(read.nombre, "Ana");
    EXPECT_EQ(read.puntuacion, 12);

    const Datos partial = ParseDatos(R"({"puntuacion": 5, "extra": 1})");
    EXPECT_EQ(partial.nombre, "Sin Nombre");
    EXPECT_EQ(partial.puntuacion, 5);
}

TEST(JsonDatos, RejectsWhatIsNotADatosObject) {
    // "42" is valid JSON but no object, and 3000000000 exceeds 2147483647, the largest 32-bit
    // signed integer.
    for (const char* text : {"", "   ", "{nombre}", "42", R"({"nombre": 3})", R"({"puntuacion": "12"})",
                             R"({"puntuacion": 3000000000})"}) {
        EXPECT_THROW(ParseDatos(text), eng::IoError) << text;
    }
}

}  // namespace
