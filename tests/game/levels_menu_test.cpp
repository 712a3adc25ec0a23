// The menu's level map, missions and reward fly-in in the real menu scene: taps through
// the UI, the record read back from PlayerData.json, the clock moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/MapaNivelManager.h"
#include "game/levels/MisionesRebotes.h"
#include "game/shop/CoinMovent.h"
#include "game/state/ReinicioDiario.h"
#include "game/world/MapaManager.h"
#include "menu_support.h"
#include "support/TimeZone.h"

namespace {

using eng::log::Level;
using menutest::EnDisco;
using menutest::Registro;
using menutest::Visible;

const std::string kFila = "Canvas/PanelNiveles/Fila/Contenido/";
const std::string kLista = "Canvas/PanelMisiones/Tarjeta/Contenido/Lista/Contenido/";

std::string Boton(int nivel) { return kFila + (nivel < 10 ? "Nivel0" : "Nivel") + std::to_string(nivel); }
std::string Mision(int n) { return kLista + (n < 10 ? "Mision0" : "Mision") + std::to_string(n); }

// The coins the missions reached by a record of these counters pay, but for those listed.
int MonedasAlcanzadas(const MisionesRebotes& m, int rebotes, int etapa, int nivel, std::vector<int> pagadas = {}) {
    int total = 0;
    for (size_t i = 0; i < m.Objetivo.size(); ++i) {
        if (std::find(pagadas.begin(), pagadas.end(), static_cast<int>(i)) != pagadas.end()) continue;
        if (m.tiposDeRecompensas[i] != static_cast<int>(TiposDeRecompensas::Coin)) continue;
        const int valor = std::array{rebotes, etapa, nivel, 0}[static_cast<size_t>(m.TipoDelaMision[i])];
        if (valor >= m.Objetivo[i]) total += m.Recompensa[i];
    }
    return total;
}

class MenuNiveles : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(h.log().texts(Level::Error), std::vector<std::string>{});
        PlayerData::ResetInstanceForTests();
        h.world().setTimeScale(1);
    }
    void menu(const std::function<void(PlayerData&)>& ajustar) {
        Registro([&](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            ajustar(d);
        });
        abrirMenu();
    }
    void abrirMenu() {
        h.loadScene("Jugar");
        h.frames(2);
    }
    eng::Harness h;
};

}  // namespace

// ---------------------------------------------------------------- the level map

TEST_F(MenuNiveles, TheMapShowsTheCurrentLevelLocksTheRestAndHidesTheCompleted) {
    for (int actual : {0, 3}) {
        SCOPED_TRACE(actual);
        menu([&](PlayerData& d) { d.NivelActualData = actual; });
        h.click("Canvas/Juego/BotonNiveles");
        h.seconds(1);
        for (int n = 1; n <= 6; ++n) {
            auto& boton = h.component<eng::Button>(Boton(n));
            const int i = n - 1;
            EXPECT_EQ(boton.object().activeSelf(), i >= actual) << n;
            if (i >= actual) {
                EXPECT_EQ(boton.interactable, i == actual) << n;
            }
        }
        EXPECT_EQ(h.text(Boton(actual + 1) + "/Estado"), "Current");
        EXPECT_EQ(h.component<eng::Text>(Boton(actual + 1) + "/Estado").color, (eng::Color{1, 0.92156863f, 0.015686275f, 1}));
        if (actual > 0) {
            EXPECT_EQ(h.text(Boton(1) + "/Estado"), "Completed");
            EXPECT_EQ(h.component<eng::Text>(Boton(1) + "/Estado").color, (eng::Color{0, 1, 0, 1}));
        }
        EXPECT_TRUE(h.log().contains("Último botón interactuable (desbloqueado): " + std::to_string(actual)));
        // The current level is on screen, inside the row's view.
        const auto vista = h.ui().rectOf(h.object("Canvas/PanelNiveles/Fila"));
        const auto boton = h.ui().rectOf(h.object(Boton(actual + 1)));
        EXPECT_GE(boton.x, vista.x - 1);
        EXPECT_LE(boton.x + boton.w, vista.x + vista.w + 1);
    }
}

TEST_F(MenuNiveles, CentringWithARowNoWiderThanItsViewNeverDividesByZero) {
    const struct {
        float x, boton, vista, contenido, esperado;
    } casos[] = {
        {500, 200, 1000, 1000, 0},   // as wide as the view: the formula would divide by 0
        {0, 200, 1000, 1000, 0},
        {500, 200, 1000, 800, 0},    // narrower
        {1500, 200, 1000, 3000, 0.55f},
        {2900, 200, 1000, 3000, 1},  // clamped
    };
    for (auto& c : casos)
        EXPECT_FLOAT_EQ(MapaNivelManager::PosicionCentrada(c.x, c.boton, c.vista, c.contenido), c.esperado) << c.x;
}

TEST_F(MenuNiveles, TwoTapsLaunchTheCharacterAndTheMapLevelRunRaisesTheMapLevel) {
    menu([](PlayerData& d) { d.NivelActualData = 0; });
    h.click("Canvas/Juego/BotonNiveles");
    h.seconds(1);
    const std::string nivel = Boton(1);
    const std::string otro = "Canvas/PanelNiveles/Descripcion02";

    h.click(nivel);
    h.frames(1);
    EXPECT_TRUE(Visible(h, "Canvas/PanelNiveles/Descripcion01"));
    EXPECT_FALSE(Visible(h, "Canvas/PanelNiveles/Informacion"));
    EXPECT_EQ(h.component<eng::Image>(nivel).color, MapaNivelManager::NarajaFuerte);
    EXPECT_FALSE(Visible(h, otro));

    auto& mapa = h.component<MapaNivelManager>("Gestores/MapaNivelManager");
    h.click(nivel);
    h.frames(1);
    EXPECT_TRUE(mapa.Lanzando());
    EXPECT_FALSE(Visible(h, "Canvas/PanelNiveles/Descripcion01"));
    // Input is locked: more taps start no more loads, the map cannot be closed under it.
    h.click(nivel);
    h.click("Canvas/BotonNivelesCerrar");
    h.frames(2);
    EXPECT_EQ(mapa.runningRoutines("Cargar"), 1u);
    EXPECT_TRUE(Visible(h, "Canvas/PanelNiveles"));

    h.seconds(3.1);
    EXPECT_GT(h.component<eng::Rigidbody>("PersonajeMenu").velocity().y, 7);
    EXPECT_EQ(h.world().activeScene(), "Jugar");
    h.seconds(1);
    ASSERT_EQ(h.world().activeScene(), "NivelMapa");

    auto& manager = h.component<MapaManager>("MapaManager");
    EXPECT_TRUE(manager.NivelActivado);
    EXPECT_FALSE(manager.NivelInfinitoActivado);
    EXPECT_EQ(h.text("Canvas/HUD/Objetivo"), "Go up 30 M");
    h.object("Jugador").transform().setPosition({0, manager.Objectivo[0] + 0.5f, 0});
    h.steps(1);
    EXPECT_EQ(h.text("Canvas/HUD/Objetivo"), "Completed");
    EXPECT_EQ(EnDisco(h)["NivelActualData"], 1);
    h.seconds(0.6);
    h.click("Canvas/PanelGanada/Tarjeta/BotonContinuar");
    h.frames(2);
    ASSERT_EQ(h.world().activeScene(), "PantallaDeCarga");

    abrirMenu();
    h.click("Canvas/Juego/BotonNiveles");
    h.seconds(1);
    EXPECT_FALSE(h.object(Boton(1)).activeSelf());
    EXPECT_EQ(h.text(Boton(2) + "/Estado"), "Current");
    EXPECT_TRUE(h.component<eng::Button>(Boton(2)).interactable);
}

// ---------------------------------------------------------------- missions

TEST_F(MenuNiveles, ABounceMissionIsObtainedOncePaysItsCoinsAndTheCoinsFlyIn) {
    menu([](PlayerData& d) {
        d.Rebote = 180;
        d.CoinData = 1000;
        d.ReboteEventosData = 7;  // a run's bounces not banked yet
    });
    auto& m = h.component<MisionesRebotes>("Gestores/MisionesRebotes");
    ASSERT_FALSE(m.Apagado());
    ASSERT_EQ(m.Cantidad(), PlayerData::kMisiones);
    EXPECT_EQ(m.Objetivo[0], 100);
    EXPECT_EQ(h.text(Mision(1) + "/Estado"), "Obtained");
    EXPECT_EQ(h.component<eng::Text>(Mision(1) + "/Estado").color, (eng::Color{0, 1, 0, 1}));
    auto& barra = h.component<eng::Slider>(Mision(2) + "/Barra");
    EXPECT_EQ(barra.maxValue, 150);
    EXPECT_EQ(barra.value(), 80);
    EXPECT_FALSE(h.object(Mision(1) + "/Barra").activeSelf());

    const int premio = MonedasAlcanzadas(m, 180, 3, 0);
    ASSERT_GE(premio, m.Recompensa[0]);
    auto disco = EnDisco(h);
    EXPECT_EQ(disco["CoinData"], 1000 + premio);
    EXPECT_EQ(disco["RecompensaDadaData"][0], true);
    EXPECT_EQ(disco["MisionCompletadaData"][0], true);
    EXPECT_EQ(disco["RecompensaDadaData"][1], false);

    // The coins fly from the middle to the coin counter, and the flag clears.
    auto& fly = h.component<CoinMovent>("Gestores/CoinMovent");
    EXPECT_EQ(fly.runningRoutines("Monedas"), 1u);
    ASSERT_TRUE(h.runUntil([&] { return EnDisco(h)["CoinMovimientoData"] == 0; }, 10));
    EXPECT_EQ(EnDisco(h)["ReboteEventosData"], 7);
    EXPECT_EQ(EnDisco(h)["CoinData"], 1000 + premio);
    h.seconds(3);
    EXPECT_EQ(h.object("Canvas/Recompensas").transform().children().size(), 1u);  // only the origin is left

    // The next start grants nothing again.
    abrirMenu();
    EXPECT_EQ(EnDisco(h)["CoinData"], 1000 + premio);
    EXPECT_EQ(h.component<CoinMovent>("Gestores/CoinMovent").runningRoutines("Monedas"), 0u);
}

TEST_F(MenuNiveles, ThePlayerLevelMissionGivesTheBolonSkinAndEnemiesCountWithoutAReload) {
    menu([](PlayerData& d) { d.NivelPlayerData = 10; });
    EXPECT_EQ(EnDisco(h)["BolonData"], 1);
    auto& m = h.component<MisionesRebotes>("Gestores/MisionesRebotes");
    int enemigos = -1;
    for (int i = 0; i < m.Cantidad(); ++i)
        if (m.TipoDelaMision[static_cast<size_t>(i)] == static_cast<int>(TipoDeMision::DestruirEnemigos)) {
            enemigos = i;
            break;
        }
    ASSERT_GE(enemigos, 0);
    EXPECT_FALSE(m.MisionCompletada[static_cast<size_t>(enemigos)]);
    // Kills reach the menu through the saved record (each evaluation also refreshes the
    // skin catalogue, which reads the file again).
    PlayerData::Instance().EnemigoDestruidoData = m.Objetivo[static_cast<size_t>(enemigos)];
    PlayerData::Instance().SaveData();
    h.frames(1);
    EXPECT_TRUE(m.MisionCompletada[static_cast<size_t>(enemigos)]);
    EXPECT_EQ(EnDisco(h)["RecompensaDadaData"][enemigos], true);
}

TEST_F(MenuNiveles, FewerStoredFlagsThanMissionsKeepTheRewardsGiven) {
    Registro([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.Rebote = 120;
        d.CoinData = 0;
        d.MisionCompletadaData = std::vector<bool>(12, false);
        d.RecompensaDadaData = std::vector<bool>(12, false);
        (*d.MisionCompletadaData)[0] = true;
        (*d.RecompensaDadaData)[0] = true;
    });
    abrirMenu();
    const auto disco = EnDisco(h);
    auto& m = h.component<MisionesRebotes>("Gestores/MisionesRebotes");
    EXPECT_EQ(disco["CoinData"], MonedasAlcanzadas(m, 120, 3, 0, {0}));  // mission 1 was paid before
    EXPECT_EQ(disco["RecompensaDadaData"].size(), static_cast<size_t>(PlayerData::kMisiones));
    EXPECT_EQ(disco["RecompensaDadaData"][0], true);
}

// ---------------------------------------------------------------- the day

TEST_F(MenuNiveles, ANewLocalDayHidesCompletedMissionsOnceAndMovesTheSharedStamp) {
    auto& reloj = h.platform().clock();
    reloj.setLocalOffsetSeconds(3600);
    reloj.setNowUtc(eng::DateTime::fromCivil(2026, 5, 10, 20, 0, 0, eng::DateTime::Utc));  // 21:00 local
    Registro([&](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.Rebote = 120;
        d.MisionCompletadaData = std::vector<bool>(69, false);
        d.RecompensaDadaData = std::vector<bool>(69, false);
        (*d.MisionCompletadaData)[0] = (*d.RecompensaDadaData)[0] = true;
        d.SetLastResetTimeData(reloj.nowLocal());
    });
    abrirMenu();
    EXPECT_TRUE(h.object(Mision(1)).activeSelf()) << "same day";
    EXPECT_FALSE(h.component<ReinicioDiario>("Gestores/ReinicioDiario").DiaNuevo());

    reloj.advanceSeconds(3.5 * 3600);  // 00:30 local, the next day
    abrirMenu();
    auto& dia = h.component<ReinicioDiario>("Gestores/ReinicioDiario");
    EXPECT_FALSE(h.object(Mision(1)).activeSelf());
    EXPECT_TRUE(h.object(Mision(2)).activeSelf());
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().LastResetTimeData().civil().day, 11);
    // Another daily reset of the same start (the adverts) still finds the new day.
    EXPECT_TRUE(dia.DiaNuevo());

    abrirMenu();
    EXPECT_TRUE(h.object(Mision(1)).activeSelf()) << "shown again later that day";
}

// The menu left open over midnight, then a run first: the run's adverts reset the day's
// counters, and the menu that follows still finds the new day for its missions.
TEST_F(MenuNiveles, ARunThatStartsTheDayLeavesTheMenuItsNewDay) {
    auto& reloj = h.platform().clock();
    reloj.setNowUtc(eng::DateTime::fromCivil(2026, 5, 10, 23, 50, 0, eng::DateTime::Utc));
    Registro([&](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.Rebote = 120;
        d.AnuncioVistoCoinData = 5;
        d.MisionCompletadaData = std::vector<bool>(69, false);
        d.RecompensaDadaData = std::vector<bool>(69, false);
        (*d.MisionCompletadaData)[0] = (*d.RecompensaDadaData)[0] = true;
        d.SetLastResetTimeData(eng::DateTime::fromCivil(2026, 5, 10, 21, 0, 0, eng::DateTime::Local));
    });
    abrirMenu();
    EXPECT_TRUE(h.object(Mision(1)).activeSelf());

    reloj.advanceSeconds(20 * 60);  // 00:10 on the 11th
    h.loadScene("Infinito");
    h.frames(3);
    EXPECT_EQ(EnDisco(h)["AnuncioVistoCoinData"], 0);
    abrirMenu();
    EXPECT_FALSE(h.object(Mision(1)).activeSelf()) << "the day's first menu";
    EXPECT_EQ(EnDisco(h)["AnuncioVistoCoinData"], 0);
    abrirMenu();
    EXPECT_TRUE(h.object(Mision(1)).activeSelf()) << "shown again later that day";
}

// The day rule over stored stamps and real zone rules: the stamp is written as the game writes
// it, by a clock at one instant, and judged by the clock at another (a clock set back reads an
// earlier instant than the one it wrote).
TEST(ReinicioDiarioTest, TheClockGoingBackNeverStartsADayAndAStampFarAheadIsTakenAsNow) {
    using eng::DateTime;
    using Dia = ReinicioDiario::Dia;
    const char* madrid = "CET-1CEST,M3.5.0,M10.5.0/3";
    const char* nuevaYork = "EST5EDT,M3.2.0,M11.1.0";
    auto utc = [](int y, int mo, int d, int h, int mi) { return DateTime::fromCivil(y, mo, d, h, mi, 0, DateTime::Utc); };
    const struct {
        const char* caso;
        const char* zonaEscrito;
        DateTime escrito;  // UTC instant of the reset; ticks 0: never reset
        const char* zonaAhora;
        DateTime ahora;
        Dia esperado;
    } casos[] = {
        {"never reset", madrid, DateTime{}, madrid, utc(2026, 5, 10, 8, 0), Dia::Nuevo},
        {"same day", madrid, utc(2026, 5, 10, 8, 0), madrid, utc(2026, 5, 10, 20, 0), Dia::Mismo},
        {"next day", madrid, utc(2026, 5, 10, 8, 0), madrid, utc(2026, 5, 10, 22, 5), Dia::Nuevo},
        {"one minute back", madrid, utc(2026, 5, 10, 8, 0), madrid, utc(2026, 5, 10, 7, 59), Dia::Mismo},
        // Reset at 00:30 on the 11th, then the clock is put back to 23:30 on the 10th.
        {"an hour back over midnight", madrid, utc(2026, 5, 10, 22, 30), madrid, utc(2026, 5, 10, 21, 30), Dia::Mismo},
        {"the same midnight passed again", madrid, utc(2026, 5, 10, 22, 30), madrid, utc(2026, 5, 10, 22, 10), Dia::Mismo},
        {"the midnight after the stamp's date", madrid, utc(2026, 5, 10, 22, 30), madrid, utc(2026, 5, 11, 22, 0), Dia::Nuevo},
        {"a day back", madrid, utc(2026, 5, 11, 8, 0), madrid, utc(2026, 5, 10, 8, 0), Dia::Mismo},
        {"a day back, the stamp's date again", madrid, utc(2026, 5, 11, 8, 0), madrid, utc(2026, 5, 11, 21, 59), Dia::Mismo},
        // Summer time ends at 03:00: 02:45 summer time, then 02:15 winter time half an hour later.
        {"daylight saving ends", madrid, utc(2026, 10, 25, 0, 45), madrid, utc(2026, 10, 25, 1, 15), Dia::Mismo},
        {"daylight saving begins over midnight", madrid, utc(2026, 3, 28, 22, 30), madrid, utc(2026, 3, 28, 23, 30), Dia::Nuevo},
        // 08:00 in Madrid, then 07:00 the same morning in New York.
        {"travel west", madrid, utc(2026, 5, 11, 6, 0), nuevaYork, utc(2026, 5, 11, 11, 0), Dia::Mismo},
        {"a day and a minute ahead", madrid, utc(2026, 5, 11, 8, 1), madrid, utc(2026, 5, 10, 8, 0), Dia::SelloAdelantado},
        {"a year ahead", madrid, utc(2027, 5, 10, 8, 0), madrid, utc(2026, 5, 10, 8, 0), Dia::SelloAdelantado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        int64_t guardado = 0;
        if (c.escrito.ticks != 0) {
            ScopedTimeZone zona(c.zonaEscrito);
            const StoppedRealClock reloj(c.escrito);
            guardado = eng::toBinary(reloj.nowLocal(), reloj);
        }
        ScopedTimeZone zona(c.zonaAhora);
        const StoppedRealClock reloj(c.ahora);
        EXPECT_EQ(ReinicioDiario::Juzgar(eng::fromBinary(guardado, reloj), reloj.nowLocal()), c.esperado);
    }
}
