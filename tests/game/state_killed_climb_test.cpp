// A climbing game killed (SIGKILL) at any moment leaves every save file whole: the old file or
// a new one, never a mix and never empty. The climb runs in a child process, on the real disk,
// with the scripted player and the preferences on disk, saving as it climbs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "support/CarreraInfinito.h"

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

[[noreturn]] void Escalar(const fs::path& carpeta) {
    eng::log::setStderrEnabled(false);
    // The harness's own scratch folder goes inside the test's, which the parent removes.
    setenv("TMPDIR", (carpeta / "tmp").c_str(), 1);
    Carrera c(1, [](PlayerData& d) { d.corazones = 1000; });
    eng::Harness& h = c.h();
    h.platform().services().dataFolder = carpeta;
    eng::FilePreferences prefs(carpeta, h.platform().fs());
    h.platform().services().prefs = &prefs;
    Jugador jugador(c);
    for (int n = 0;; ++n) {
        jugador.paso();
        h.frames(1);
        if (n % 4 == 0) {
            PlayerData& d = PlayerData::Instance();
            d.CoinData += 1;
            d.SaveData();
            prefs.SetInt("Cuadro", n);
            prefs.Save();
        }
    }
}

}  // namespace

TEST(EscaladaMatada, EverySaveFileIsTheOldOneOrANewOneWhole) {
    eng::ScopedPlatform scratch;
    const fs::path carpeta = scratch.dataFolder();
    fs::create_directory(carpeta / "tmp");
    const std::string inicial = R"({"corazones": 1000, "CoinData": 0, "PuntoPlayerTutorialData": 3})";
    std::ofstream(carpeta / "PlayerData.json", std::ios::binary) << inicial;
    std::ofstream(carpeta / "prefs.json", std::ios::binary) << "{}\n";

    std::mt19937 azar(7);
    int guardados = 0;
    int ultimo = 0;
    for (int vez = 0; vez < 8; ++vez) {
        SCOPED_TRACE(vez);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) Escalar(carpeta);
        ::usleep(150'000 + static_cast<useconds_t>(azar() % 400'000));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        EXPECT_TRUE(WIFSIGNALED(estado)) << "the climb ended before it was killed";

        const std::string registro = Leer(carpeta / "PlayerData.json");
        ASSERT_FALSE(registro.empty());
        PlayerData leido;
        ASSERT_NO_THROW(leido = PlayerData::Parse(registro)) << registro.substr(0, 200);
        if (registro != inicial && leido.CoinData != ultimo) ++guardados;
        ultimo = leido.CoinData;
        const auto prefs = nlohmann::json::parse(Leer(carpeta / "prefs.json"), nullptr, false);
        EXPECT_TRUE(prefs.is_object()) << Leer(carpeta / "prefs.json");
    }
    EXPECT_GE(guardados, 4) << "the climbs did not save as they went";
}
