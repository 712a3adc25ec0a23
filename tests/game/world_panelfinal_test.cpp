/*
 * Runs the end-of-run result panel in small JSON scenes and checks what it draws and what it banks
 * into the saved player data. Escena builds the scene, while Guardar and the prefs hold the run's
 * results; these have to be in place before loadScene, because the panel fills itself as the scene
 * starts. Archivo then reloads the save, so an assertion sees what was stored and not what is
 * merely in memory. PlayerData is one shared instance, so it is reset between tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/testing/Harness.h"
#include "game/state/PlayerData.h"
#include "game/world/PanelFinal.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"

namespace {

using Json = nlohmann::ordered_json;

// Icons start as the arguments say and labels read "x", so a test sees what the panel touched.
std::string Escena(bool iconosActivos, bool extrasActivos) {
    auto icono = [&](const char* n) { return Json{{"name", n}, {"active", iconosActivos}}; };
    auto etiqueta = [](const char* n) { return Json{{"name", n}, {"components", {{{"type", "Text"}, {"text", "x"}}}}}; };
    // The keys ending in Ganada point to objects ending in G, so the lost and won variants write
    // to separate labels and a test can tell which one ran.
    Json panel = {{"type", "PanelFinal"},
                  {"gameObjectsExtra", {"Extra1", "Extra2"}},
                  {"Panel", "Panel"},
                  {"AlturaFinalText", "Altura"},
                  {"IconoCoin", "IconoCoin"},
                  {"CoinText", "Coin"},
                  {"iconoExp", "IconoExp"},
                  {"ExperienciaText", "Exp"},
                  {"iconoRebote", "IconoRebote"},
                  {"RebotesObtenidoText", "Rebotes"},
                  {"AlturaFinalTextGanada", "AlturaG"},
                  {"IconoCoinGanada", "IconoCoinG"},
                  {"CoinTextGanada", "CoinG"},
                  {"iconoExpGanada", "IconoExpG"},
                  {"ExperienciaTextGanada", "ExpG"},
                  {"iconoReboteGanada", "IconoReboteG"},
                  {"RebotesObtenidoTextGanada", "RebotesG"}};
    // Recoger reaches the panel through its onClick entry, so a click also exercises the lookup of
    // AlturFinalA0 by name.
    Json objetos = {
        {{"name", "Extra1"}, {"active", extrasActivos}},
        {{"name", "Extra2"}, {"active", extrasActivos}},
        {{"name", "Panel"}},
        icono("IconoCoin"), icono("IconoExp"), icono("IconoRebote"),
        icono("IconoCoinG"), icono("IconoExpG"), icono("IconoReboteG"),
        etiqueta("Altura"), etiqueta("Coin"), etiqueta("Exp"), etiqueta("Rebotes"),
        etiqueta("AlturaG"), etiqueta("CoinG"), etiqueta("ExpG"), etiqueta("RebotesG"),
        {{"name", "Resultado"}, {"components", {panel}}},
        {{"name", "Hub"}, {"components", {{{"type", "CargarDatosManager"}}}}},
        {{"name", "Recoger"},
         {"components", {{{"type", "Button"}, {"onClick", {{{"target", "Resultado"}, {"method", "AlturFinalA0"}}}}}}}},
    };
    return Json{{"objects", objetos}}.dump();
}

struct Run {
    int corazones = 0;
    int coins = 0, rebotes = 0;          // the run's, not yet banked
    // Balances above zero tell adding from overwriting: banking 74 coins must give 174, not 74.
    int coinBalance = 100, reboteBalance = 10;
};

// Starts from a fresh instance so that no field of an earlier case gets into the save the panel
// will load.
void Guardar(const Run& r) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.corazones = r.corazones;
    d.CoinPanelData = r.coins;
    d.ReboteEventosData = r.rebotes;
    d.CoinData = r.coinBalance;
    d.Rebote = r.reboteBalance;
    // A marker that banking must leave alone; the doubling test reads it back as 4.
    d.CoinMovimientoData = 4;
    d.SaveData();
}

// Loads over the shared instance, which drops unsaved changes. The reference is to that same
// instance, so a second call also refreshes what an earlier reference shows.
PlayerData& Archivo() {
    PlayerData::Instance().Load();
    return PlayerData::Instance();
}

class PanelFinalTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerData::ResetInstanceForTests(); }
};

}  // namespace

TEST_F(PanelFinalTest, LostResultFillsWhatTheRunEarnedAndLeavesTheCoinsAloneWithoutCoins) {
    struct Caso {
        int coins, rebotes;
        bool iconoCoin;
        const char* coin;
        bool iconoRebote;
        const char* rebote;
    };
    // With no coins the icon and label keep the scene's values, hidden and "x". The last case goes
    // through the short format: 1500 gives "1.5k" and 1234 gives "1.2k".
    for (const Caso& c : {Caso{0, 5, false, "x", true, "5"}, Caso{3, 0, true, "3", false, "x"},
                          Caso{1500, 1234, true, "1.5k", true, "1.2k"}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.rebotes) + " bounces");
        FixtureAssets fx({{"scenes/S.json", Escena(false, true)}});
        eng::Harness h({.assets = fx.root});
        Guardar({.corazones = 0, .coins = c.coins, .rebotes = c.rebotes});
        // Height and experience come from the prefs, not from the save, and must be set before the
        // scene loads to be shown.
        h.platform().prefs().SetFloat("AlturaActual", 356.5f);
        h.platform().prefs().SetInt("ExperienciaPanel", 7);
        h.loadScene("S");
        h.frames(1);

        EXPECT_EQ(h.text("Altura"), "356.5");
        EXPECT_EQ(h.text("Exp"), "7");
        EXPECT_TRUE(h.object("IconoExp").activeSelf());
        EXPECT_EQ(h.object("IconoCoin").activeSelf(), c.iconoCoin);
        EXPECT_EQ(h.text("Coin"), c.coin);
        EXPECT_EQ(h.object("IconoRebote").activeSelf(), c.iconoRebote);
        EXPECT_EQ(h.text("Rebotes"), c.rebote);
        EXPECT_FALSE(h.object("Extra1").activeSelf());
        EXPECT_FALSE(h.object("Extra2").activeSelf());
        EXPECT_FALSE(h.object("Panel").activeSelf());
        // The lost variant banks nothing by itself.
        EXPECT_EQ(Archivo().CoinData, 100);
    }
}

// Everything starts reversed from the lost test: icons shown, extras hidden. The run has coins and
// bounces, so labels still reading "x" prove the panel skipped them because hearts remain, not for
// lack of values.
TEST_F(PanelFinalTest, AHitThatLeavesHeartsShowsTheExtrasAndHidesTheResultIcons) {
    FixtureAssets fx({{"scenes/S.json", Escena(true, false)}});
    eng::Harness h({.assets = fx.root});
    Guardar({.corazones = 2, .coins = 3, .rebotes = 4});
    h.loadScene("S");
    h.frames(1);
    EXPECT_TRUE(h.object("Extra1").activeSelf());
    EXPECT_TRUE(h.object("Extra2").activeSelf());
    for (const char* icono : {"IconoCoin", "IconoExp", "IconoRebote"}) EXPECT_FALSE(h.object(icono).activeSelf()) << icono;
    for (const char* label : {"Altura", "Coin", "Exp", "Rebotes"}) EXPECT_EQ(h.text(label), "x") << label;
}

TEST_F(PanelFinalTest, TheDoublingIsGivenOnceAndEveryBankingSavesAndReloads) {
    FixtureAssets fx({{"scenes/S.json", Escena(false, true)}});
    eng::Harness h({.assets = fx.root});
    Guardar({.corazones = 0, .coins = 37, .rebotes = 120});
    h.loadScene("S");
    h.frames(1);
    auto& panel = h.component<PanelFinal>("Resultado");

    // Two calls in a row: 37 becomes 74, and the second must not make it 148.
    panel.MultiplicarX2Recompensas();
    panel.MultiplicarX2Recompensas();
    EXPECT_EQ(h.text("Coin"), "74");
    EXPECT_EQ(h.text("Rebotes"), "240");
    // This read loads 37 back into the shared instance, yet the banking below still adds 74, so
    // the doubling is carried by the panel and not by PlayerData.
    EXPECT_EQ(Archivo().CoinPanelData, 37) << "doubling alone saves nothing";
    panel.PasarResultadoAreales();
    PlayerData& d = Archivo();
    EXPECT_EQ(d.CoinData, 100 + 74);
    EXPECT_EQ(d.Rebote, 10 + 240);
    EXPECT_EQ(d.CoinPanelData, 0);
    EXPECT_EQ(d.ReboteEventosData, 0);
    EXPECT_EQ(d.CoinMovimientoData, 4);
    // The hub's reload refilled the panel: nothing left to show for bounces.
    EXPECT_EQ(panel.CoinPanel, 0);
    // The 120 bounces showed this icon at load, so the reload has to hide it actively.
    EXPECT_FALSE(h.object("IconoRebote").activeSelf());

    // A second round adds nothing: the first banking emptied the run's amounts, and the flag stays
    // set through the reload.
    panel.MultiplicarX2Recompensas();
    panel.PasarResultadoAreales();
    EXPECT_EQ(Archivo().CoinData, 174);
    EXPECT_EQ(Archivo().Rebote, 250);
    EXPECT_TRUE(panel.RecompenzaMultiplicada);
}

TEST_F(PanelFinalTest, CollectClearsTheShownHeightAndExperienceAndBanksOnce) {
    FixtureAssets fx({{"scenes/S.json", Escena(false, true)}});
    eng::Harness h({.assets = fx.root});
    Guardar({.corazones = 0, .coins = 37, .rebotes = 120});
    h.platform().prefs().SetFloat("AlturaActual", 512.25f);
    h.platform().prefs().SetInt("ExperienciaPanel", 9);
    h.loadScene("S");
    h.frames(1);
    EXPECT_EQ(h.text("Altura"), "512.25");

    h.click("Recoger");
    h.frames(1);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_FLOAT_EQ(h.platform().prefs().GetFloat("AlturaActual", -1), 0);
    EXPECT_EQ(h.platform().prefs().GetInt("ExperienciaPanel", -1), 0);
    EXPECT_EQ(Archivo().CoinData, 137);
    EXPECT_EQ(Archivo().Rebote, 130);
    // The reload after the banking reads the cleared height back.
    EXPECT_EQ(h.text("Altura"), "0");

    h.click("Recoger");
    h.frames(1);
    EXPECT_EQ(Archivo().CoinData, 137);
    EXPECT_EQ(Archivo().Rebote, 130);
}

TEST_F(PanelFinalTest, WonPanelShowsZeroValuesAndBanksNothing) {
    FixtureAssets fx({{"scenes/S.json", Escena(false, true)}});
    eng::Harness h({.assets = fx.root});
    Guardar({.corazones = 2, .coins = 0, .rebotes = 0});
    h.platform().prefs().SetFloat("AlturaActual", 150);
    h.loadScene("S");
    h.frames(1);
    // Nothing in the scene triggers the won variant, so it is called directly. Unlike the lost
    // one, it writes zeros and shows the coin icon for a run without coins.
    h.component<PanelFinal>("Resultado").PanelGanadaComponente();

    EXPECT_EQ(h.text("AlturaG"), "150");
    EXPECT_EQ(h.text("CoinG"), "0");
    EXPECT_EQ(h.text("RebotesG"), "0");
    EXPECT_EQ(h.text("ExpG"), "0");
    for (const char* icono : {"IconoCoinG", "IconoReboteG", "IconoExpG"}) EXPECT_TRUE(h.object(icono).activeSelf()) << icono;
    EXPECT_TRUE(h.object("Extra1").activeSelf()) << "the character still has hearts";
    EXPECT_EQ(Archivo().CoinData, 100);
}

TEST_F(PanelFinalTest, PanelNumbersUseOneDecimalAboveAThousandAndTheShortestTextBelow) {
    // The suffix is chosen before rounding: 999999 is below a million, so it is scaled to 999.999
    // and rounds to "1000.0k". Exactly 1000 already takes the suffix, and the million form has a
    // space before its letter.
    const std::pair<float, const char*> casos[] = {{999, "999"},       {356.5f, "356.5"},   {0, "0"},
                                                   {1000, "1.0k"},     {1234, "1.2k"},      {999999, "1000.0k"},
                                                   {1500000, "1.5 m"}, {2000000, "2.0 m"}};
    for (auto& [v, texto] : casos) EXPECT_EQ(PanelFinal::FormatoLectura(v), texto) << v;
}

// In the real run scenes the coin row keeps its icon whatever the run earned: a run
// without coins leaves the icon as the scene drew it, and the scenes draw it shown,
// beside the bounce and experience rows that show theirs.
TEST(PanelFinalEnEscenas, ALostRunWithoutCoinsStillShowsTheCoinIcon) {
    for (const char* escena : {"Infinito", "NivelMapa", "Nivel_1", "Nivel_2", "Nivel_3", "Nivel_4", "T1"}) {
        SCOPED_TRACE(escena);
        eng::Harness h;
        menutest::Registro([](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            d.corazones = 3;
            d.ReboteEventosData = 4;
        });
        h.loadScene(escena);
        h.frames(2);
        PanelFinal* panel = h.world().findObjectOfType<PanelFinal>(true);
        ASSERT_NE(panel, nullptr);
        // With hearts left the panel hides the result icons, so the second reload must bring the
        // coin icon back although there are no coins to show.
        panel->CargarDatos();  // a reload during the run, hearts left
        PlayerData& d = PlayerData::Instance();
        // Loading before the change keeps the other saved fields, such as the 4 bounces checked
        // below, when the record is saved again.
        d.Load();
        d.corazones = 0;
        d.SaveData();
        panel->CargarDatos();  // the last heart gone
        const std::string tarjeta = "Canvas/PanelPerdida/Tarjeta/";
        for (const char* icono : {"CoinIcono", "ReboteIcono", "ExpIcono"})
            EXPECT_TRUE(h.object(tarjeta + icono).activeSelf()) << icono;
        EXPECT_EQ(h.text(tarjeta + "RebotesObtenido"), "4");
        // A plain TEST has no fixture to do this, and the next scene needs a fresh instance.
        PlayerData::ResetInstanceForTests();
    }
}
