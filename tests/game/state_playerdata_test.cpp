/*
 * Pins down how the player's record is saved to and read from PlayerData.json. Load and SaveData
 * work on the one shared record even when called on another instance, while CopyFrom works between
 * the instances it is given. The tests follow that record through a first start, a round trip,
 * partial and unreadable files, failed writes and the recovery that moves a bad file aside. Each
 * runs on its own scoped platform and captured log, with the shared record reset before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/ScopedPlatform.h"
#include "game/state/PlayerData.h"

namespace fs = std::filesystem;
using eng::DateTime;
using nlohmann::ordered_json;

namespace {

// The whole list is compared in order with the saved file, so a field that is added, renamed or
// moved in the record has to change here as well.
const std::vector<std::string> kKeys = {
    "corazones", "Rebote", "CristalData", "AlpasData", "CoinData", "Algodon", "NivelPlayerData",
    "ExperienciaData", "ExperienciPorNivelData", "EnemigoDestruidoData", "ExperienciaObtenidaData",
    "ReboteEventosData", "BolonData", "MarceanoData", "PlayaData", "PolloData", "PokeData", "ByakuganData",
    "SharingamItachiData", "ConejoPlayerData", "NinjaRojoData", "NarutoSabioData", "EstrellaVentajaData",
    "EstrellaNivelData", "RebotesNivelData", "VentajaRebotesData", "NivelCoinVentajaData", "CoinVentajaData",
    "NivelEscudoData", "CantidaddEscudoData", "CorazonVentaja", "TurboCantidadData", "TurboNivelData",
    "PuntoPlayerTutorialData", "RecompensaDadaData", "MisionCompletadaData", "CoinPanelData",
    "PartidasJugadasData", "CoinMovimientoData", "CristalMovimientoData", "AnuncioVistoCoinData",
    "AnuncioVistoCorazonData", "AnuncioVistoCristalesData", "LastResetTimeBinary", "AnuncioVistopX2Data",
    "NivelActualData", "NivelCompletadoData",
};
// These are optional in memory; a record that has none of them still saves each as an empty array.
const std::vector<std::string> kArrays = {"RecompensaDadaData", "MisionCompletadaData", "NivelCompletadoData"};

// Declaration order matters: file is built from platform, so platform comes first. The
// destructor's reset runs before the members are destroyed, while the platform is still there. The
// reference in shared is bound once and used after later resets, so ResetInstanceForTests has to
// reset the object in place.
struct PlayerDataTest : ::testing::Test {
    eng::ScopedPlatform platform;
    eng::log::Capture log;
    fs::path file = platform.dataFolder() / "PlayerData.json";
    PlayerData& shared = PlayerData::Instance();

    PlayerDataTest() { PlayerData::ResetInstanceForTests(); }
    ~PlayerDataTest() override { PlayerData::ResetInstanceForTests(); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void put(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // ordered_json keeps the keys as they stand in the file; plain json would sort them and hide a
    // change of order.
    ordered_json saved() { return ordered_json::parse(slurp(file)); }
    size_t missingFileWarnings() { return log.count("No se encontro archivo en PlayerData"); }
};

// The experience needed per level is the one default here that is not zero.
void expectFresh(const PlayerData& r) {
    EXPECT_EQ(r.ExperienciPorNivelData, 10);
    EXPECT_EQ(r.corazones, 0);
    EXPECT_EQ(r.CoinData, 0);
    EXPECT_EQ(r.PuntoPlayerTutorialData, 0);
    EXPECT_EQ(r.LastResetTimeBinary, 0);
    EXPECT_EQ(r.NivelActualData, 0);
}

// Two of the arrays get a fixed 69 entries, while NivelCompletadoData takes its length from
// NivelActualData, which is 0 on a fresh record, so it exists but is empty.
TEST_F(PlayerDataTest, FirstStartWithoutAFile) {
    EXPECT_FALSE(shared.IsLoaded());
    EXPECT_FALSE(shared.RecompensaDadaData.has_value()) << "arrays are absent until the first Load";
    shared.Load();
    EXPECT_EQ(missingFileWarnings(), 1u);
    EXPECT_TRUE(log.contains("No se encontro archivo en PlayerData", eng::log::Level::Warning));
    EXPECT_TRUE(shared.IsLoaded());
    expectFresh(shared);
    ASSERT_TRUE(shared.RecompensaDadaData && shared.MisionCompletadaData && shared.NivelCompletadoData);
    EXPECT_EQ(*shared.RecompensaDadaData, std::vector<bool>(69, false));
    EXPECT_EQ(*shared.MisionCompletadaData, std::vector<bool>(69, false));
    EXPECT_TRUE(shared.NivelCompletadoData->empty());
    EXPECT_FALSE(fs::exists(file)) << "Load never writes";
}

// Without a file even the arrays in memory are replaced: the one-entry RecompensaDadaData is back
// to 69. That differs from a file that merely lacks the key, where the array in memory stays.
TEST_F(PlayerDataTest, EveryLoadWithoutAFileResetsTheRecord) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        shared.CoinData = 500;
        shared.NivelActualData = 4;
        shared.RecompensaDadaData = std::vector<bool>{true};
        PlayerData other;
        other.Load();  // acts on the shared record, not on `other`
        expectFresh(shared);
        EXPECT_EQ(shared.RecompensaDadaData->size(), 69u);
        EXPECT_EQ(shared.MisionCompletadaData->size(), 69u);
        EXPECT_TRUE(shared.NivelCompletadoData.has_value());
        EXPECT_FALSE(other.IsLoaded());
    }
    EXPECT_EQ(missingFileWarnings(), 1u) << "said once per scene, however many Loads";
}

// A record that was never stamped holds 0, which has to read as a valid date earlier than now, so
// that comparing it with the clock works on a first start.
TEST_F(PlayerDataTest, ZeroStampReadsAsTheFirstDay) {
    const DateTime t = shared.LastResetTimeData();
    EXPECT_EQ(t.ticks, 0);
    EXPECT_EQ(t.kind, DateTime::Unspecified);
    EXPECT_EQ(t.toString(), "0001-01-01 00:00:00");
    EXPECT_LT(t, platform.clock().nowLocal());
}

// The text searched for also fixes the layout: four spaces of indent, and a comma after the value
// because more members follow.
TEST_F(PlayerDataTest, SavedFileListsEveryFieldInOrder) {
    shared.SaveData();
    const ordered_json doc = saved();
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, kKeys);
    for (const auto& key : kArrays) EXPECT_EQ(doc[key], ordered_json::array()) << "absent " << key;
    EXPECT_EQ(doc["ExperienciPorNivelData"], 10);
    const std::string text = slurp(file);
    EXPECT_NE(text.find("\n    \"corazones\": 0,\n"), std::string::npos) << "one indented member per line";
}

// The reset between saving and loading proves that the values come from the file and not from
// memory. The local offset of two hours makes 09:30 local differ from UTC, so a stamp that lost
// its kind or its offset would not come back with the same ticks.
TEST_F(PlayerDataTest, SaveAndLoadRoundTrip) {
    platform.clock().setLocalOffsetSeconds(2 * 3600);
    shared.Load();
    shared.CoinData = 1234;
    shared.corazones = -3;
    shared.ExperienciPorNivelData = 40;
    shared.NivelActualData = 7;
    (*shared.MisionCompletadaData)[68] = true;
    shared.NivelCompletadoData = std::vector<bool>{true, false, true};
    const DateTime resetAt = DateTime::fromCivil(2024, 7, 15, 9, 30, 0, DateTime::Local);
    shared.SetLastResetTimeData(resetAt);
    // A local stamp is stored as a negative number, so the field has to stay signed and 64 bits
    // wide all the way through the file.
    EXPECT_LT(shared.LastResetTimeBinary, 0);

    PlayerData other;
    other.CoinData = 999'999;
    other.SaveData();  // writes the shared record, not `other`
    EXPECT_EQ(saved()["CoinData"], 1234);

    // Saving again after the load has to give the same bytes, which covers fields that have no
    // check of their own.
    const std::string first = slurp(file);
    PlayerData::ResetInstanceForTests();
    shared.Load();
    EXPECT_EQ(shared.CoinData, 1234);
    EXPECT_EQ(shared.corazones, -3);
    EXPECT_EQ(shared.ExperienciPorNivelData, 40);
    EXPECT_TRUE((*shared.MisionCompletadaData)[68]);
    EXPECT_EQ(shared.NivelCompletadoData, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shared.LastResetTimeData().ticks, resetAt.ticks);
    EXPECT_EQ(shared.LastResetTimeData().kind, DateTime::Local);
    // Every field, not only those checked above, comes back as it was saved.
    shared.SaveData();
    EXPECT_EQ(slurp(file), first);
    EXPECT_EQ(missingFileWarnings(), 1u);
}

// A stored array wins over the expected length: NivelCompletadoData stays empty although the level
// is 5, and two rewards are not padded to 69. MisionCompletadaData is in neither the file nor
// memory, so it is created with its 69 entries.
TEST_F(PlayerDataTest, StoredArraysKeepTheirLength) {
    put(R"({"NivelActualData": 5, "NivelCompletadoData": [], "RecompensaDadaData": [true, false]})");
    shared.Load();
    EXPECT_TRUE(shared.NivelCompletadoData->empty()) << "an empty stored array stays empty";
    EXPECT_EQ(*shared.RecompensaDadaData, (std::vector<bool>{true, false}));
    EXPECT_EQ(shared.MisionCompletadaData->size(), 69u);

    // An array missing from the file keeps the one in memory; a fresh one follows the level.
    put(R"({"NivelActualData": 3})");
    shared.Load();
    EXPECT_TRUE(shared.NivelCompletadoData->empty());
    // After the reset there is no array in memory to keep, so the same file now gives one entry
    // for each of its 3 levels.
    PlayerData::ResetInstanceForTests();
    shared.Load();
    EXPECT_EQ(shared.NivelCompletadoData->size(), 3u);
}

// Plain numbers do not behave like arrays: a missing key puts the default back over the value in
// memory, so 77 becomes 0 and 55 becomes 10.
TEST_F(PlayerDataTest, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    shared.CristalData = 77;
    shared.ExperienciPorNivelData = 55;
    put(R"({"CoinData": 12, "SomethingNew": {"x": [1, 2]}, "corazones": 2})");
    shared.Load();
    EXPECT_EQ(shared.CoinData, 12);
    EXPECT_EQ(shared.corazones, 2);
    EXPECT_EQ(shared.CristalData, 0);
    EXPECT_EQ(shared.ExperienciPorNivelData, 10);
    EXPECT_TRUE(shared.IsLoaded());
    EXPECT_EQ(missingFileWarnings(), 0u);
}

TEST_F(PlayerDataTest, UnreadableFileThrowsAndKeepsTheRecord) {
    // The numbers sit just past a limit: 2147483648 is one more than an int32 holds, and
    // 18446744073709551615 is beyond int64. No conversion is accepted either: "5" and 1.5 are not
    // ints, and 1 is not a bool.
    const char* bad[] = {
        "",
        "   ",
        "{\"CoinData\": 5",
        "[1, 2, 3]",
        "\"PlayerData\"",
        R"({"CoinData": "5"})",
        R"({"CoinData": 1.5})",
        R"({"CoinData": 2147483648})",
        R"({"LastResetTimeBinary": 18446744073709551615})",
        R"({"LastResetTimeBinary": 4611686018427387903})",
        R"({"RecompensaDadaData": [true, 1]})",
        R"({"MisionCompletadaData": {"0": true}})",
        R"({"NivelCompletadoData": null})",
        // Counts past what the game can use: a save would otherwise build billions of entries.
        R"({"corazones":0,"NivelActualData":2147483647})",
        R"({"NivelActualData": 10001})",
    };
    std::vector<std::string> texts(std::begin(bad), std::end(bad));
    // The text starts with one entry and the loop adds 10000, which makes 10001, one more than is
    // accepted.
    std::string entradas = "false";
    for (int i = 1; i < 10001; ++i) entradas += ",false";
    texts.push_back(R"({"MisionCompletadaData": [)" + entradas + "]}");
    // This first Load, without a file, creates the 69-entry arrays; together with the 321 coins
    // they show below that a failed Load changes no data and only clears the loaded flag.
    shared.Load();
    shared.CoinData = 321;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        put(text);
        try {
            shared.Load();
            ADD_FAILURE() << "Load accepted it";
        } catch (const eng::IoError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(shared.IsLoaded());
        EXPECT_EQ(shared.CoinData, 321);
        EXPECT_EQ(shared.RecompensaDadaData->size(), 69u);
    }
}

// 10000 is the highest level accepted, the other side of the 10001 refused above. The size limit
// allows fewer than 20 bytes per entry. The second Load reads the array from the file instead of
// deriving it from the level.
TEST_F(PlayerDataTest, TheLargestCountsTheGameUsesStillReadAndSaveSmall) {
    put(R"({"corazones": 0, "NivelActualData": 10000})");
    shared.Load();
    EXPECT_EQ(shared.NivelCompletadoData->size(), 10000u);
    shared.SaveData();
    EXPECT_LT(fs::file_size(file), 200'000u);
    shared.Load();
    EXPECT_EQ(shared.NivelCompletadoData->size(), 10000u);
}

TEST_F(PlayerDataTest, AReloadPassReadsTheFileOnceAndSeesItsOwnSaves) {
    shared.Load();
    shared.CoinData = 7;
    shared.SaveData();
    // Clears the reads logged so far, so that the counts below belong to the pass alone.
    platform.fs().clearLog();
    {
        // The pass lasts as long as this object, so the braces decide which Loads may skip the
        // disk.
        PlayerData::PasadaDeLectura pasada;
        for (int i = 0; i < 15; ++i) {
            shared.CoinData = -1;  // a component's stale write-back, undone by each Load
            shared.Load();
            EXPECT_EQ(shared.CoinData, 7);
            EXPECT_TRUE(shared.IsLoaded());
        }
        EXPECT_EQ(platform.fs().reads().size(), 0u) << "the game's own save is not read back";
        shared.CoinData = 8;  // a save inside the pass is what its later Loads see
        shared.SaveData();
        shared.CoinData = -1;
        shared.Load();
        EXPECT_EQ(shared.CoinData, 8);
        EXPECT_EQ(platform.fs().reads().size(), 0u);
    }
    // Outside a pass every Load looks at the file again, and one changed behind the game's back is read.
    put(R"({"CoinData": 9})");
    shared.Load();
    EXPECT_EQ(shared.CoinData, 9);
    EXPECT_EQ(platform.fs().reads().size(), 1u);

    fs::remove(file);
    const size_t avisos = missingFileWarnings();
    {
        PlayerData::PasadaDeLectura pasada;
        for (int i = 0; i < 3; ++i) {
            shared.CoinData = 5;
            shared.Load();
            EXPECT_EQ(shared.CoinData, 0) << "every Load without a file resets the record";
        }
    }
    EXPECT_LE(missingFileWarnings() - avisos, 1u) << "said once per scene";
}

// The two failures hit before the new data is written and before it takes the old file's place. In
// both, memory keeps the unsaved 2 while the file keeps the 1, so a later save can still succeed.
TEST_F(PlayerDataTest, WriteFailureReachesTheCaller) {
    shared.CoinData = 1;
    shared.SaveData();
    const std::string before = slurp(file);
    shared.CoinData = 2;
    for (auto when : {eng::RecordingFileSystem::Failure::BeforeWrite, eng::RecordingFileSystem::Failure::BeforeReplace}) {
        // A failure is armed for one write only, so each round arms its own and the save after the
        // loop goes through.
        platform.fs().failNextWrite(when);
        EXPECT_THROW(shared.SaveData(), eng::IoError);
        EXPECT_EQ(shared.CoinData, 2);
        EXPECT_EQ(slurp(file), before) << "the old file is left whole";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(platform.dataFolder())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"PlayerData.json"}) << "no temporary file left behind";
    }
    shared.SaveData();
    EXPECT_EQ(saved()["CoinData"], 2);
}

// Recovery acts only on a file that exists and cannot be read, and its return value says whether
// it moved one. Each kept file takes the next number, so the second round ends in ".unreadable-2"
// and leaves the first alone.
TEST_F(PlayerDataTest, RecoveryKeepsTheUnreadableFileAside) {
    EXPECT_FALSE(PlayerData::RecoverUnreadableFile()) << "nothing to recover without a file";
    shared.SaveData();
    EXPECT_FALSE(PlayerData::RecoverUnreadableFile()) << "a readable file stays where it is";
    EXPECT_TRUE(fs::exists(file));

    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string garbage = "{broken " + std::to_string(n);
        put(garbage);
        EXPECT_THROW(shared.Load(), eng::IoError);
        // With the log emptied, the single error expected below is the one recovery writes, and it
        // has to name the kept file.
        log.clear();
        EXPECT_TRUE(PlayerData::RecoverUnreadableFile());
        const fs::path kept = file.string() + ".unreadable-" + std::to_string(n);
        EXPECT_EQ(slurp(kept), garbage);
        EXPECT_FALSE(fs::exists(file));
        const auto errors = log.texts(eng::log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(kept.string()), std::string::npos) << errors[0];

        shared.Load();  // now as on a first start
        EXPECT_TRUE(shared.IsLoaded());
        // The log is emptied in each round but the once-per-scene memory is not, so only the first
        // round shows the warning.
        EXPECT_EQ(missingFileWarnings(), n == 1 ? 1u : 0u) << "said once per scene";
    }
    EXPECT_EQ(slurp(file.string() + ".unreadable-1"), "{broken 1") << "an earlier kept file is never overwritten";
}

// Numbers are always taken from the source, arrays only if the source has them: the three rewards
// survive because source has none, and NivelCompletadoData, absent on both sides, stays absent.
TEST_F(PlayerDataTest, CopyFromTakesEveryStoredValueButKeepsArraysTheOtherLacks) {
    PlayerData source;
    source.CoinData = 9;
    source.AnuncioVistopX2Data = 2;
    source.MisionCompletadaData = std::vector<bool>{true};
    source.SetLastResetTimeData(DateTime::fromCivil(2024, 1, 2, 3, 4, 5, DateTime::Local));

    PlayerData target;
    target.RecompensaDadaData = std::vector<bool>(3, true);
    target.CopyFrom(source);
    EXPECT_EQ(target.CoinData, 9);
    EXPECT_EQ(target.AnuncioVistopX2Data, 2);
    EXPECT_EQ(target.LastResetTimeBinary, source.LastResetTimeBinary);
    EXPECT_EQ(target.MisionCompletadaData, source.MisionCompletadaData);
    EXPECT_EQ(target.RecompensaDadaData, std::vector<bool>(3, true));
    EXPECT_FALSE(target.NivelCompletadoData.has_value());

    PlayerData broken;
    // This is 4611686018427387903, the stamp that Load also refuses. It has to be checked before
    // anything is assigned, or target would be left half copied with 100 coins.
    broken.LastResetTimeBinary = (int64_t{1} << 62) - 1;  // UTC kind past the last tick
    broken.CoinData = 100;
    EXPECT_THROW(target.CopyFrom(broken), eng::Error);
    EXPECT_EQ(target.CoinData, 9) << "nothing copied";
}

}  // namespace
