// Saves during a run on a disk that takes its time: losing a heart, the gains of the climb and
// the end of the run save the record, and no run frame does any of that writing itself; what
// the run saved is on disk by the time the next scene starts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/CarreraInfinito.h"

using namespace std::chrono_literals;

TEST(GuardadoEnCarrera, NoRunFrameWritesToTheDiskAndTheSavesLandByTheSceneChange) {
    Carrera c(1, [](PlayerData& d) {
        d.corazones = 2;
        d.CoinData = 40;
        d.CoinPanelData = 7;
    });
    eng::RecordingFileSystem& disk = c.h().platform().fs();
    disk.stallWrites(30ms);
    const std::thread::id cuadros = std::this_thread::get_id();  // the thread every frame runs on
    const size_t antes = disk.writesFrom(cuadros);
    size_t cuadrosQueEsperaron = 0;
    auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            const size_t escritas = disk.writesFrom(cuadros);
            c.h().frames(1);
            if (disk.writesFrom(cuadros) != escritas) ++cuadrosQueEsperaron;
        }
    };

    Player& p = c.player();
    c.h().world().queueInput([&] { p.DaÑo(1, {c.pos().x - 1, c.pos().y}); });
    frame();
    EXPECT_EQ(p.Corazones, 1);
    c.contarPilares(3);
    c.h().world().queueInput([&] { p.DaÑo(1, {c.pos().x + 1, c.pos().y}); });
    frame(3);
    ASSERT_TRUE(c.activo(kPerdida)) << "the last heart ends the run";
    c.h().click(kCobrar);  // banks the run and leaves for the loading scene
    frame();
    EXPECT_EQ(cuadrosQueEsperaron, 0u);
    EXPECT_EQ(disk.writesFrom(cuadros) - antes, 0u) << "a save was written on a run frame";
    c.h().frames(2);
    EXPECT_EQ(c.h().world().activeScene(), "PantallaDeCarga");
    // The scene change waited for the run's saves: the file holds the banked run as it is.
    EXPECT_FALSE(c.h().platform().saves().unsaved(PlayerData::FilePath()));
    const auto disco = c.enDisco();
    EXPECT_EQ(disco["corazones"], 0);
    EXPECT_EQ(disco["CoinPanelData"], 0);
    EXPECT_GE(disco["CoinData"].get<int>(), 47);
    disk.stallWrites(0ms);
}
