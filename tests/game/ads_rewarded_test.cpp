// Rewarded adverts as the player meets them: the real menu and endless scenes, the
// scripted advert service answering in the input phase, clicks through the UI and the
// record read back from PlayerData.json.
#include <gtest/gtest.h>

#include "engine/platform/Adverts.h"
#include "engine/platform/Clock.h"
#include "game/ads/ZorviAds.h"
#include "game/world/PanelFinal.h"
#include "menu_support.h"
#include "support/CarreraInfinito.h"

using eng::AdCompletion;
using eng::DateTime;
using eng::Harness;
using menutest::EnDisco;
using menutest::Visible;

namespace {

const std::string kMonedas = "Canvas/RebotesAmarillosPanel";
const std::string kGrupoMonedas = kMonedas + "/Tarjeta/Anuncio";
const std::string kVerMonedas = kGrupoMonedas + "/Ver";

void Hora(Harness& h, int dia, int hora, int minuto) {
    h.platform().clock().setNowUtc(DateTime::fromCivil(2026, 3, dia, hora, minuto, 0, DateTime::Utc));
}

struct AdsMenu : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }

    // The menu at 10:00 of 3 March over a record the test shapes; the service fills.
    void abrir(Harness& h, const std::function<void(PlayerData&)>& ajustar = {}) {
        Hora(h, 3, 10, 0);
        menutest::Registro([&](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            if (ajustar) ajustar(d);
        });
        h.platform().adverts().willLoad(true);
        h.loadScene("Jugar");
        h.frames(3);
        h.click("Canvas/Cabecera/Contadores/Monedas/Agregar");
        h.frames(1);
        // What the menu itself granted on the way in (mission rewards) is not the adverts'.
        base = EnDisco(h)["CoinData"].get<int>();
    }
    void verMonedas(Harness& h) {
        h.click(kVerMonedas);
        h.frames(2);
    }
    int monedas(Harness& h) { return EnDisco(h)["CoinData"].get<int>() - base; }
    int base = 0;
};

}  // namespace

TEST_F(AdsMenu, FiveCompletedCoinAdvertsGive450AndTheGroupStaysHiddenForTheDay) {
    Harness h;
    abrir(h);
    EXPECT_TRUE(h.log().contains("Datos diarios reiniciados por cambio de día (medianoche)."));
    ASSERT_TRUE(Visible(h, kGrupoMonedas));
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "0/5");
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(Visible(h, kGrupoMonedas)) << i;
        verMonedas(h);
        EXPECT_EQ(monedas(h), 90 * i) << i;
        EXPECT_EQ(EnDisco(h)["AnuncioVistoCoinData"], i) << i;
    }
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "5/5");
    EXPECT_FALSE(Visible(h, kGrupoMonedas));
    // New loads keep coming; the group never shows again today, and a handler refuses.
    EXPECT_EQ(h.platform().adverts().loads().size(), 6u);
    h.component<ZorviAds>("Gestores/ZorviAds").MostrarAnuncioMonedas();
    h.frames(3);
    EXPECT_FALSE(Visible(h, kGrupoMonedas));
    EXPECT_EQ(monedas(h), 450);
    EXPECT_EQ(h.platform().adverts().shows().size(), 5u);
    // Another visit the same day: still hidden.
    h.loadScene("Jugar");
    h.frames(3);
    EXPECT_FALSE(Visible(h, kGrupoMonedas));
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "5/5");
}

TEST_F(AdsMenu, OnlyACompletedAdvertGrantsAndASecondTapWhileOneShowsIsRefused) {
    Harness h;
    abrir(h);
    auto& ads = h.platform().adverts();
    for (AdCompletion fin : {AdCompletion::Skipped, AdCompletion::Unknown}) {
        ads.nextCompletion(fin);
        verMonedas(h);
        EXPECT_EQ(monedas(h), 0);
        EXPECT_EQ(EnDisco(h)["AnuncioVistoCoinData"], 0);
        EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "0/5");
    }
    // The skipped show used its load up: a fresh one was asked for and the next tap works.
    verMonedas(h);
    EXPECT_EQ(monedas(h), 90);

    // Two taps in one frame: the second finds a show running and asks for nothing.
    const size_t antes = ads.shows().size();
    h.click(kVerMonedas);
    h.click(kVerMonedas);
    h.frames(2);
    EXPECT_EQ(ads.shows().size(), antes + 1);
    EXPECT_EQ(monedas(h), 180);
    EXPECT_EQ(EnDisco(h)["AnuncioVistoCoinData"], 2);
}

TEST_F(AdsMenu, CrystalAndHeartGroupsGrantTheirRewardAndCount) {
    Harness h;
    abrir(h, [](PlayerData& d) {
        d.CristalData = 1;
        d.corazones = 2;
        d.AnuncioVistoCorazonData = 4;
    });
    h.click(kMonedas + "/Tarjeta/Cerrar");
    h.frames(1);
    struct Caso {
        std::string panel, abrir, campo, visto;
        int premio;
    };
    // The heart count was left at 4 of 5 on a new day: the reset clears it first.
    const Caso casos[] = {
        {"Canvas/RebotesPanel", "Canvas/Cabecera/Contadores/Cristales/Agregar", "CristalData", "AnuncioVistoCristalesData", 15},
        {"Canvas/CorazonPanel", "Canvas/Cabecera/Contadores/Corazones/Agregar", "corazones", "AnuncioVistoCorazonData", 3},
    };
    for (const Caso& c : casos) {
        h.click(c.abrir);
        h.frames(1);
        ASSERT_TRUE(Visible(h, c.panel + "/Tarjeta/Anuncio")) << c.panel;
        const int antes = EnDisco(h)[c.campo].get<int>();
        h.click(c.panel + "/Tarjeta/Anuncio/Ver");
        h.frames(2);
        EXPECT_EQ(EnDisco(h)[c.campo].get<int>() - antes, c.premio) << c.panel;
        EXPECT_EQ(EnDisco(h)[c.visto], 1) << c.panel;
        EXPECT_EQ(h.text(c.panel + "/Tarjeta/Anuncio/Contador"), "1/5") << c.panel;
        h.click(c.panel + "/Tarjeta/Cerrar");
        h.frames(1);
    }
}

TEST_F(AdsMenu, AfterLocalMidnightTheCountersResetAndTheGroupsComeBack) {
    Harness h;
    h.platform().clock().setLocalOffsetSeconds(2 * 3600);
    // 23:30 local on 3 March: the day's five coin adverts are used up.
    Hora(h, 3, 21, 30);
    const DateTime sello = h.platform().clock().nowLocal();
    menutest::Registro([&](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.AnuncioVistoCoinData = 5;
        d.AnuncioVistoCristalesData = 5;
        d.AnuncioVistopX2Data = 1;
        d.SetLastResetTimeData(sello);
    });
    h.platform().adverts().willLoad(true);
    h.loadScene("Jugar");
    h.frames(3);
    EXPECT_FALSE(h.log().contains("Datos diarios reiniciados por cambio de día (medianoche)."));
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "5/5");

    // 00:10 local on 4 March (still 3 March in UTC).
    Hora(h, 3, 22, 10);
    h.loadScene("Jugar");
    h.frames(3);
    EXPECT_TRUE(h.log().contains("Datos diarios reiniciados por cambio de día (medianoche)."));
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "0/5");
    EXPECT_EQ(h.text("Canvas/RebotesPanel/Tarjeta/Anuncio/Contador"), "0/5");
    const auto disco = EnDisco(h);
    EXPECT_EQ(disco["AnuncioVistoCoinData"], 0);
    EXPECT_EQ(disco["AnuncioVistopX2Data"], 0);
    h.click("Canvas/Cabecera/Contadores/Monedas/Agregar");
    h.frames(1);
    EXPECT_TRUE(Visible(h, kGrupoMonedas));
}

// The clock put back a minute keeps the day's counts; a stamp a year ahead (a clock that was
// wrong and has been put right) keeps them too, but only until the next local midnight.
TEST_F(AdsMenu, AClockPutBackGrantsNothingAndAStampFarAheadHoldsOnlyUntilMidnight) {
    Harness h;
    const std::string reinicio = "Datos diarios reiniciados por cambio de día (medianoche).";
    auto abrirCon = [&](const DateTime& sello) {
        menutest::Registro([&](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            d.AnuncioVistoCoinData = 5;
            d.AnuncioVistopX2Data = 1;
            d.SetLastResetTimeData(sello);
        });
        h.log().clear();
        h.loadScene("Jugar");
        h.frames(3);
    };
    Hora(h, 3, 9, 59);
    abrirCon(DateTime::fromCivil(2026, 3, 3, 10, 0, 0, DateTime::Local));
    EXPECT_FALSE(h.log().contains(reinicio)) << "one minute back";
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "5/5");
    EXPECT_EQ(EnDisco(h)["AnuncioVistopX2Data"], 1);

    Hora(h, 3, 10, 0);
    abrirCon(DateTime::fromCivil(2027, 3, 3, 10, 0, 0, DateTime::Local));
    EXPECT_FALSE(h.log().contains(reinicio)) << "a year ahead";
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "5/5");
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().LastResetTimeData(), h.platform().clock().nowLocal()) << "taken back to now";

    Hora(h, 4, 0, 5);
    h.log().clear();
    h.loadScene("Jugar");
    h.frames(3);
    EXPECT_TRUE(h.log().contains(reinicio)) << "the next midnight";
    EXPECT_EQ(h.text(kGrupoMonedas + "/Contador"), "0/5");
}

TEST_F(AdsMenu, WithoutAnAdvertTheGroupsStayHiddenAndATapOnlyLogs) {
    Harness h;
    Hora(h, 3, 10, 0);
    menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
    h.loadScene("Jugar");  // the scripted service has nothing to fill
    h.frames(3);
    EXPECT_TRUE(h.log().contains("Error al cargar anuncio RewardRebotes: NoFill", eng::log::Level::Warning));
    h.click("Canvas/Cabecera/Contadores/Monedas/Agregar");
    h.frames(1);
    EXPECT_TRUE(Visible(h, kMonedas));
    EXPECT_FALSE(Visible(h, kGrupoMonedas));
    h.component<ZorviAds>("Gestores/ZorviAds").MostrarAnuncioMonedas();
    EXPECT_TRUE(h.log().contains("Anuncio aún no cargado."));
    EXPECT_TRUE(h.platform().adverts().shows().empty());
}

// ---------------------------------------------------------------- the result panel

namespace {

const std::string kDoble = kTarjeta + "BotonDoble";
const std::string kRevivir = kTarjeta + "BotonRevivir";

// Drops the character into the fall limit and waits for the lost panel. A
// teleport upwards counts as a rise and draws the limit down in the next step,
// so after that step both go back where they were: the character, no longer
// rising, meets the limit where the test put it.
void Caer(Carrera& c) {
    eng::Transform& limite = c.h().object("LimiteCaida").transform();
    eng::Transform& cuerpo = c.h().object(c.nombreCuerpo()).transform();
    const eng::Vec3 donde = limite.position();
    cuerpo.setPosition(donde);
    c.h().steps(1);
    if (c.activo(kPerdida)) return;
    limite.setPosition(donde);
    cuerpo.setPosition(donde);
    ASSERT_TRUE(c.h().runUntil([&] { return c.activo(kPerdida); }, 2));
}

// A run of 7 coins and 12 bounces ends in a fall, and the double advert is watched.
void CaerYDoblar(Carrera& c) {
    Player& p = c.player();
    p.CoinPanel = 7;
    p.RebotesEventos = 12;
    Caer(c);
    c.h().frames(2);
    ASSERT_TRUE(c.activo(kDoble));
    c.h().click(kDoble);
    c.h().frames(2);
}

}  // namespace

TEST(AdsRun, TheDoubleAdvertDoublesTheRunOnceAndBanksItOnce) {
    Carrera c(1, [](PlayerData& d) {
        d.CoinData = 100;
        d.Rebote = 10;
    });
    CaerYDoblar(c);
    auto disco = c.enDisco();
    EXPECT_EQ(disco["CoinData"], 114);
    EXPECT_EQ(disco["Rebote"], 34);
    EXPECT_EQ(disco["AnuncioVistopX2Data"], 1);
    EXPECT_FALSE(c.activo(kDoble));
    EXPECT_EQ(c.h().platform().adverts().shows().size(), 1u);
    // Neither a new load nor a direct call doubles again.
    c.h().frames(3);
    EXPECT_FALSE(c.activo(kDoble));
    c.h().component<ZorviAds>("ZorviAds").MultiplicarX2();
    c.h().frames(2);
    EXPECT_EQ(c.h().platform().adverts().shows().size(), 1u);
    disco = c.enDisco();
    EXPECT_EQ(disco["CoinData"], 114);
    EXPECT_EQ(disco["Rebote"], 34);
}

// The double banks the run through the reload hub while the character lies dead,
// and the revive then saves the character's own copies: they must be the banked
// ones, whichever skin's body died, in every scene with the two adverts.
TEST(AdsRun, ADoubledResultSurvivesAReviveWithEverySkinInEveryRunScene) {
    struct Skin {
        int id;
        const char* cuerpo;
    };
    for (const char* escena : {"Infinito", "NivelMapa", "Nivel_1"})
        for (Skin s : {Skin{1, "Jugador"}, Skin{2, "JugadorMarceano"}, Skin{7, "JugadorConejo"}}) {
            SCOPED_TRACE(std::string(escena) + " " + s.cuerpo);
            Carrera c(
                1,
                [&](PlayerData& d) {
                    d.CoinData = 100;
                    d.Rebote = 10;
                    d.MarceanoData = d.ConejoPlayerData = 1;
                    d.ExperienciPorNivelData = 1000;
                    eng::platform().prefs->SetInt("SkinSeleccionada", s.id);
                },
                1.0 / 60.0, escena);
            c.usarCuerpo(s.cuerpo);
            ASSERT_TRUE(c.vivo());
            CaerYDoblar(c);
            ASSERT_TRUE(c.activo(kRevivir));
            c.h().click(kRevivir);
            c.h().frames(2);
            ASSERT_TRUE(c.vivo());
            auto disco = c.enDisco();
            EXPECT_EQ(disco["CoinData"], 114);
            EXPECT_EQ(disco["Rebote"], 34);
            EXPECT_EQ(disco["CoinPanelData"], 0);
            EXPECT_EQ(disco["ReboteEventosData"], 0);
            EXPECT_EQ(c.player().CoinPanel, 0);

            // Three more coins, a second fall, and the collect button banks only them.
            c.player().CoinPanel += 3;
            Caer(c);
            c.h().frames(2);
            c.h().click(kCobrar);
            c.h().frames(2);
            EXPECT_EQ(c.enDisco()["CoinData"], 117);
        }
}

// Once a day: a second run the same day offers no double, a run the next day does.
TEST(AdsRun, TheDoubleIsOfferedOnceADayAcrossRuns) {
    Carrera c(1, [](PlayerData& d) { d.CoinData = 100; });
    auto& reloj = c.h().platform().clock();
    auto correr = [&] {
        c.h().loadScene("Infinito");
        c.h().frames(2);
        c.player().CoinPanel = 5;
        Caer(c);
        c.h().frames(2);
    };
    c.player().CoinPanel = 5;
    Caer(c);
    c.h().frames(2);
    ASSERT_TRUE(c.activo(kDoble));
    c.h().click(kDoble);
    c.h().frames(2);
    EXPECT_EQ(c.enDisco()["CoinData"], 110);

    reloj.advanceSeconds(3600);
    correr();
    EXPECT_FALSE(c.activo(kDoble)) << "a second run the same day";
    c.h().component<ZorviAds>("ZorviAds").MultiplicarX2();
    c.h().frames(2);
    EXPECT_EQ(c.h().platform().adverts().shows().size(), 1u);
    c.h().click(kCobrar);
    c.h().frames(2);
    EXPECT_EQ(c.enDisco()["CoinData"], 115);

    reloj.advanceSeconds(24 * 3600);
    correr();
    ASSERT_TRUE(c.activo(kDoble)) << "the next day";
    c.h().click(kDoble);
    c.h().frames(2);
    EXPECT_EQ(c.enDisco()["CoinData"], 125);
    EXPECT_EQ(c.enDisco()["AnuncioVistopX2Data"], 1);
}

TEST(AdsRun, ARevivePutsTheCharacterOnAPillarClearOfTheFallLimitAndItLives) {
    for (uint32_t semilla : {1u, 2u, 3u, 4u, 5u}) {
        Carrera c(semilla);
        // The limit has risen past every pillar the character knew: its last fresh pillar is
        // gone, and the start pillar sits inside the limit.
        eng::Object& limite = c.h().object("LimiteCaida");
        limite.transform().setPosition({0, 2, 0});
        c.player().PilarReaparecer = {};
        Caer(c);
        c.h().frames(2);
        ASSERT_TRUE(c.activo(kRevivir)) << semilla;
        c.h().click(kRevivir);
        c.h().frames(2);
        ASSERT_TRUE(c.vivo()) << semilla;
        EXPECT_FALSE(c.activo(kPerdida)) << semilla;
        EXPECT_GE(c.pos().y, 2.5f + 1.5f) << semilla;
        EXPECT_EQ(c.enDisco()["corazones"], 3) << semilla;
        // Standing still on its pillar, it is not taken by the limit again.
        c.h().seconds(3);
        EXPECT_TRUE(c.vivo()) << semilla;
        EXPECT_GT(c.pos().y, 2.5f) << semilla;
    }
}

// ---------------------------------------------------------------- pictures

#include "engine/ui/UiSystem.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

TEST(AdsScreens, TheAdvertGroupAndTheRatingBannerFitPortraitAndLandscape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{960, 540}}) {
        PlayerData::ResetInstanceForTests();
        Harness h;
        menutest::Registro([](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            d.PartidasJugadasData = 3;
            d.AnuncioVistoCoinData = 2;
        });
        h.platform().adverts().willLoad(true);
        testshots::OffscreenView pantalla(h, size.w, size.h);
        h.ui().setScreenSize(size.w, size.h);
        h.loadScene("Jugar");
        h.frames(3);
        const std::string sufijo = std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
        ASSERT_TRUE(pantalla.savePng(testshots::file("pillarjump-screens", "ads_calificar_" + sufijo).string()));
        h.click("Canvas/Cabecera/Contadores/Monedas/Agregar");
        h.frames(3);
        ASSERT_TRUE(Visible(h, kGrupoMonedas));
        ASSERT_TRUE(pantalla.savePng(testshots::file("pillarjump-screens", "ads_monedas_" + sufijo).string()));
        for (const std::string& p : {kGrupoMonedas + "/Ver", std::string("Canvas/PanelCalificar/Reclamar")}) {
            eng::Rect r = h.ui().rectOf(h.object(p));
            EXPECT_GE(r.x, -0.5f) << p;
            EXPECT_GE(r.y, -0.5f) << p;
            EXPECT_LE(r.x + r.w, size.w + 0.5f) << p;
            EXPECT_LE(r.y + r.h, size.h + 0.5f) << p;
        }
        PlayerData::ResetInstanceForTests();
    }
}
