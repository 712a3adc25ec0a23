// Save files that cannot be read are neither missing nor damaged: each of the four files is
// made unreadable (its read, or the look at whether it is there, fails with a permission, I/O
// or too-many-files error) and must come out of it byte for byte as it was, said in the log.
// Also: a failed save of the record stays what the game shows and is tried again, and the
// record is read once however many components load it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveQueue.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/levels/Controladordeescenas.h"
#include "game/shop/GuardadoSeguro.h"
#include "game/state/CargarYGuardar.h"
#include "game/state/DatosGuardar.h"
#include "game/state/PlayerData.h"

namespace fs = std::filesystem;
using eng::log::Level;

namespace {

// One way a file can fail to be read: its read, or the check whether it is there.
struct Fallo {
    bool comprobacion;
    int error;
};
const Fallo kFallos[] = {
    {false, EACCES}, {false, EIO}, {false, EMFILE}, {true, EACCES}, {true, EIO},
};

std::string describir(const Fallo& f) {
    return std::string(f.comprobacion ? "check " : "read ") + std::strerror(f.error);
}

void inyectar(eng::RecordingFileSystem& disk, const std::string& nombre, const Fallo& f) {
    if (f.comprobacion) disk.failChecks(nombre, f.error);
    else disk.failReads(nombre, f.error);
}

// An error line that names the file and the reason.
bool dicho(const eng::log::Capture& log, const std::string& nombre, int error) {
    for (const auto& t : log.texts(Level::Error))
        if (t.find(nombre) != std::string::npos && t.find(std::strerror(error)) != std::string::npos) return true;
    return false;
}

std::vector<std::string> archivos(const fs::path& carpeta) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(carpeta)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

const char* kRegistro = R"({"corazones": 4, "CristalData": 77, "CoinData": 123456, "PuntoPlayerTutorialData": 3})";

std::string Niveles(int n) {
    auto bytes = EncodeDatosGuardar(n);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(LecturaFallida, PlayerDataIsKeptAsItIsAndNothingIsSavedOverItUntilItReads) {
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(describir(f));
        eng::Harness h;
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        h.writeFile("PlayerData.json", kRegistro);
        inyectar(h.platform().fs(), "PlayerData.json", f);

        EXPECT_FALSE(PlayerData::RecoverUnreadableFile()) << "not damaged: nothing is kept aside";
        d.CoinData = 5;  // what the game holds stays what it holds
        EXPECT_NO_THROW(d.Load());
        EXPECT_FALSE(d.IsLoaded());
        EXPECT_EQ(d.CoinData, 5);
        EXPECT_TRUE(dicho(h.log(), "PlayerData.json", f.error));
        EXPECT_FALSE(h.log().contains("No se encontro archivo en PlayerData"));
        EXPECT_THROW(d.SaveData(), eng::IoError) << "a save at once over an unread file is refused";

        // The game's loop running, the run's saves are refused quietly, and the game goes on.
        h.frames(1);
        d.CoinData = 6;
        EXPECT_NO_THROW(d.SaveData());
        h.frames(1);
        EXPECT_EQ(h.readFile("PlayerData.json"), kRegistro);
        EXPECT_EQ(archivos(h.platform().dataFolder()), std::vector<std::string>{"PlayerData.json"});

        // Once it reads again, its values are the record, and saves go to it.
        h.platform().fs().clearFailures();
        d.Load();
        EXPECT_TRUE(d.IsLoaded());
        EXPECT_EQ(d.CoinData, 123456);
        EXPECT_EQ(d.CristalData, 77);
        d.CoinData += 1;
        d.SaveData();
        EXPECT_EQ(nlohmann::json::parse(h.readFile("PlayerData.json"))["CoinData"], 123457);
        PlayerData::ResetInstanceForTests();
    }
}

TEST(LecturaFallida, TheLevelWorldKeepsTheLevelsFileAndReadsItWhenItCan) {
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(describir(f));
        eng::Harness h;
        Controladordeescenas::nivelesdesbloqueado = 0;
        CargarYGuardar::ReiniciarParaPruebas();
        PlayerData::ResetInstanceForTests();
        h.writeFile("PlayerData.json", kRegistro);
        h.writeFile("datos.dat", Niveles(3));
        inyectar(h.platform().fs(), "datos.dat", f);

        h.loadScene("MundoDeNiveles");
        h.frames(2);
        EXPECT_EQ(h.readFile("datos.dat"), Niveles(3)) << "the level world saved over a file it could not read";
        EXPECT_TRUE(dicho(h.log(), "datos.dat", f.error));
        EXPECT_FALSE(h.hasFile("datos.dat.unreadable-1"));

        // The next level world reads it, and opens its levels.
        h.platform().fs().clearFailures();
        h.log().clear();
        h.loadScene("MundoDeNiveles");
        h.frames(2);
        EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 3);
        EXPECT_TRUE(h.component<eng::Button>("Canvas/Niveles/Nivel4").interactable);
        EXPECT_EQ(h.readFile("datos.dat"), Niveles(3));
        EXPECT_EQ(h.log().texts(Level::Error), std::vector<std::string>{});
        Controladordeescenas::nivelesdesbloqueado = 0;
        CargarYGuardar::ReiniciarParaPruebas();
        PlayerData::ResetInstanceForTests();
    }
}

TEST(LecturaFallida, TheNameAndScoreFileIsNotReplacedByTheDefault) {
    const std::string datos = "{\n    \"nombre\": \"Ana\",\n    \"puntuacion\": 12\n}\n";
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(describir(f));
        eng::Harness h;
        PlayerData::ResetInstanceForTests();
        h.writeFile("PlayerData.json", kRegistro);
        h.writeFile("datos.json", datos);
        inyectar(h.platform().fs(), "datos.json", f);
        h.loadScene("PantallaDeCarga");
        h.frames(2);
        EXPECT_EQ(h.readFile("datos.json"), datos);
        EXPECT_TRUE(dicho(h.log(), "datos.json", f.error));
        EXPECT_FALSE(h.log().contains("Archivo JSON creado por defecto en: "));
        PlayerData::ResetInstanceForTests();
    }
}

TEST(LecturaFallida, PreferencesThatCannotBeReadAreNotSavedOver) {
    const std::string prefs = "{\n  \"PlayerName\": \"Ana\",\n  \"RecordMaximo\": 88.5\n}\n";
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(describir(f));
        eng::ScopedPlatform p;
        eng::log::Capture log;
        std::ofstream(p.dataFolder() / "prefs.json", std::ios::binary) << prefs;
        inyectar(p.fs(), "prefs.json", f);
        {
            eng::FilePreferences store(p.dataFolder(), p.fs());
            EXPECT_EQ(store.GetString("PlayerName"), "");
            store.SetFloat("RecordMaximo", 1);
            store.Save();
            store.endFrame(0);  // as the loop would: the writer thread gets nothing either
            store.SetInt("Otro", 1);
            store.Save();
            store.endFrame(5);
            store.commit();
            EXPECT_NO_THROW(store.flush());
        }
        EXPECT_EQ(p.fs().readCount("prefs.json"), f.comprobacion ? 0u : 1u);
        p.fs().clearFailures();
        EXPECT_EQ(p.fs().readText(p.dataFolder() / "prefs.json"), prefs);
        EXPECT_TRUE(dicho(log, "prefs.json", f.error));
        EXPECT_EQ(p.fs().writeCount("prefs.json"), 0u);
    }
}

// A pipe would hang the start and a link to an endless device would fill the memory: neither
// is read, and the record is left alone; a file too large to be a record is damaged, kept aside.
TEST(LecturaFallida, OnlyARegularFileOfASaveFilesSizeIsRead) {
    eng::ScopedPlatform p;
    eng::log::Capture log;
    const fs::path file = p.dataFolder() / "PlayerData.json";
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    for (const char* cual : {"pipe", "device"}) {
        SCOPED_TRACE(cual);
        fs::remove(file);
        if (std::string(cual) == "pipe") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else fs::create_symlink("/dev/zero", file);
        log.clear();
        EXPECT_FALSE(PlayerData::RecoverUnreadableFile());
        d.Load();
        EXPECT_FALSE(d.IsLoaded());
        const auto errores = log.texts(Level::Error);
        ASSERT_FALSE(errores.empty());
        EXPECT_NE(errores.back().find(file.string()), std::string::npos) << errores.back();
        EXPECT_NE(errores.back().find(cual), std::string::npos) << errores.back();
        EXPECT_THROW(d.SaveData(), eng::IoError);
        EXPECT_EQ(fs::symlink_status(file).type(),
                  std::string(cual) == "pipe" ? fs::file_type::fifo : fs::file_type::symlink);
    }
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << std::string(eng::IFileSystem::kMaxReadBytes + 1, ' ');
    log.clear();
    EXPECT_TRUE(PlayerData::RecoverUnreadableFile());
    EXPECT_TRUE(fs::exists(file.string() + ".unreadable-1"));
    PlayerData::ResetInstanceForTests();
}

// The write of a run's gains fails: the gains stay what every reload shows, and the record is
// written a second later. A purchase that fails meanwhile is undone back to them, not to the file.
TEST(GuardadoFallido, TheUnsavedRecordIsShownAndTriedAgain) {
    eng::Harness h;
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    auto enDisco = [&] { return nlohmann::json::parse(h.readFile("PlayerData.json")); };
    h.frames(1);  // the loop drives the saves from here on
    d.Load();
    d.CoinData = 10;
    d.SaveData();
    EXPECT_EQ(enDisco()["CoinData"], 10);

    h.platform().fs().failNextWrite();
    d.CoinData = 60;
    d.SaveData();
    h.platform().saves().waitForWrites();
    h.frames(1);
    const auto errores = h.log().texts(Level::Error);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("PlayerData.json"), std::string::npos) << errores[0];
    EXPECT_EQ(enDisco()["CoinData"], 10);
    d.CoinData = -1;
    d.Load();
    EXPECT_EQ(d.CoinData, 60) << "the reload took back the gain that was not written";

    h.platform().fs().failNextWrite();
    EXPECT_FALSE(GuardarRegistro([](PlayerData& r) {
        r.CoinData -= 50;
        r.PlayaData = 1;
    }));
    EXPECT_EQ(d.CoinData, 60);
    EXPECT_EQ(d.PlayaData, 0);
    h.log().clear();

    h.seconds(1.2);
    h.platform().saves().waitForWrites();
    EXPECT_FALSE(h.platform().saves().unsaved(PlayerData::FilePath()));
    EXPECT_EQ(enDisco()["CoinData"], 60);
    EXPECT_EQ(enDisco()["PlayaData"], 0);
    d.Load();
    EXPECT_EQ(d.CoinData, 60);
    EXPECT_EQ(h.log().texts(Level::Error), std::vector<std::string>{});
    PlayerData::ResetInstanceForTests();
}

// The start into the menu loads the record in dozens of components: the file is read once,
// and without a file the warning is said once in the scene.
TEST(LecturaUnica, TheMenuStartReadsTheRecordOnceAndSaysAMissingOneOnce) {
    {
        eng::Harness h;
        PlayerData::ResetInstanceForTests();
        h.writeFile("PlayerData.json", kRegistro);
        // Saved in an earlier session (a file changed a moment ago is read again until its
        // times could tell a further change).
        fs::last_write_time(h.dataFile("PlayerData.json"), fs::file_time_type::clock::now() - std::chrono::hours(1));
        h.loadScene("PantallaDeCarga");
        ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Jugar"; }, 10));
        h.seconds(2);
        EXPECT_EQ(h.platform().fs().readCount("PlayerData.json"), 1u);
        // A file changed behind the game's back is what the next reload sees.
        PlayerData& d = PlayerData::Instance();
        nlohmann::json doc = nlohmann::json::parse(h.readFile("PlayerData.json"));
        doc["CristalData"] = 5;
        h.writeFile("PlayerData.json", doc.dump(4));
        d.Load();
        EXPECT_EQ(d.CristalData, 5);
        PlayerData::ResetInstanceForTests();
    }
    {
        eng::Harness h;
        PlayerData::ResetInstanceForTests();
        h.loadScene("Jugar");
        h.seconds(2);
        EXPECT_EQ(h.log().count("No se encontro archivo en PlayerData"), 1u);
        PlayerData::ResetInstanceForTests();
    }
}
