/*
 * Drives the real "Jugar" menu through clicks on object paths and checks which panels are active
 * in the hierarchy afterwards. A test creates a Harness, writes a PlayerData record, loads the
 * scene and then alternates a click with one frame, so that the click is handled before visibility
 * is read. The checks mostly walk kPaneles as a whole, which catches a wrong panel left open as
 * well as a right one missing. PlayerData is a process-wide instance, so the fixture resets it
 * around the tests.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"

using eng::Harness;
using menutest::Visible;

namespace {

// Reset on both sides: a record left in memory by an earlier test must not reach this one, nor
// this one's the next.
struct MenuPanels : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }

    // The caller creates the Harness first, because the record is written to its data folder;
    // loadScene comes after the record so that the menu opens at stage `etapa`.
    void abrirMenu(Harness& h, int etapa) {
        menutest::Registro([&](PlayerData& d) { d.PuntoPlayerTutorialData = etapa; });
        h.loadScene("Jugar");
        h.frames(2);
    }
};

// The panels that the loops below expect hidden unless named by the case. The level map,
// Canvas/PanelNiveles, is not among them and has its own test.
const char* kPaneles[] = {"Canvas/PanelOpcion",      "Canvas/PanelTienda",       "Canvas/PanelHabilidades",
                          "Canvas/panelskin",        "Canvas/PanelMisiones",     "Canvas/PanelEstrella",
                          "Canvas/PanelRebote",      "Canvas/PanelCoinVentaja",  "Canvas/PanelEscudoVentaja",
                          "Canvas/PanelCorazon",     "Canvas/PanelTurbo"};

}  // namespace

TEST_F(MenuPanels, EachMenuButtonOpensItsOwnPanelAloneAndItsCloseButtonHidesIt) {
    Harness h;
    abrirMenu(h, 3);
    for (const char* p : kPaneles) EXPECT_FALSE(Visible(h, p)) << p;

    struct Caso {
        const char* boton;
        const char* panel;
    };
    const Caso casos[] = {
        {"Canvas/Navegacion/BotonTienda", "Canvas/PanelTienda"},
        {"Canvas/Navegacion/BotonHabilidades", "Canvas/PanelHabilidades"},
        {"Canvas/Navegacion/BotonSkins", "Canvas/panelskin"},
        {"Canvas/Navegacion/BotonMisiones", "Canvas/PanelMisiones"},
        {"Canvas/Navegacion/BotonOpciones", "Canvas/PanelOpcion"},
    };
    for (const Caso& c : casos) {
        h.click(c.boton);
        h.frames(1);
        // The right side is true for one path only, so a click on BotonTienda must show
        // PanelTienda and leave the other ten hidden. The std::string makes this a comparison of
        // text, not of pointers.
        for (const char* p : kPaneles) EXPECT_EQ(Visible(h, p), std::string(p) == c.panel) << c.boton << " " << p;
        h.click(std::string(c.panel) + "/Tarjeta/Cerrar");
        h.frames(1);
        EXPECT_FALSE(Visible(h, c.panel)) << c.panel;
    }
}

TEST_F(MenuPanels, OpeningTheOptionsClosesTheLevelMapButTheShopDoesNot) {
    Harness h;
    abrirMenu(h, 3);
    h.click("Canvas/Juego/BotonNiveles");
    h.frames(1);
    ASSERT_TRUE(Visible(h, "Canvas/PanelNiveles"));
    EXPECT_TRUE(Visible(h, "Canvas/BotonNivelesCerrar"));
    EXPECT_FALSE(Visible(h, "Canvas/Juego"));

    h.click("Canvas/Navegacion/BotonTienda");
    h.frames(1);
    EXPECT_TRUE(Visible(h, "Canvas/PanelTienda"));
    EXPECT_TRUE(Visible(h, "Canvas/PanelNiveles"));
    // Closing the shop must uncover the map still open beneath it, not return to the plain menu.
    h.click("Canvas/PanelTienda/Tarjeta/Cerrar");
    h.frames(1);
    EXPECT_TRUE(Visible(h, "Canvas/PanelNiveles"));
    h.click("Canvas/Navegacion/BotonOpciones");
    h.frames(1);
    EXPECT_FALSE(Visible(h, "Canvas/PanelNiveles"));
    EXPECT_FALSE(Visible(h, "Canvas/BotonNivelesCerrar"));
    EXPECT_TRUE(Visible(h, "Canvas/Juego"));
    EXPECT_TRUE(Visible(h, "Canvas/PanelOpcion"));
}

// A card's close button goes back to where the card was opened from: the advantage
// cards of the Ventajas list to that list, the double-bounce card (opened by the menu's
// x2 button) to the menu itself.
TEST_F(MenuPanels, ClosingACardReturnsWhereItWasOpenedFrom) {
    Harness h;
    menutest::Registro([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.VentajaRebotesData = 1;
        d.CoinVentajaData = d.CantidaddEscudoData = d.TurboCantidadData = d.EstrellaVentajaData = d.CorazonVentaja = 1;
    });
    h.loadScene("Jugar");
    h.frames(2);
    struct Caso {
        const char* abrir;  // the button that opens the card
        const char* tarjeta;
        const char* vuelta;  // the panel shown after closing it, or null for the menu
    };
    const std::string lista = "Canvas/PanelHabilidades/Tarjeta/Lista/";
    const Caso casos[] = {
        {"Canvas/Juego/BotonRebotesX2", "Canvas/PanelRebote", nullptr},
        {"EntradaEstrella", "Canvas/PanelEstrella", "Canvas/PanelHabilidades"},
        {"EntradaCoin", "Canvas/PanelCoinVentaja", "Canvas/PanelHabilidades"},
        {"EntradaEscudo", "Canvas/PanelEscudoVentaja", "Canvas/PanelHabilidades"},
        {"EntradaCorazon", "Canvas/PanelCorazon", "Canvas/PanelHabilidades"},
        {"EntradaTurbo", "Canvas/PanelTurbo", "Canvas/PanelHabilidades"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tarjeta);
        std::string boton = c.abrir;
        // rfind with position 0 matches only at the start, so this asks whether `abrir` is already
        // a full path. "EntradaTurbo" is not: the list is opened first and the name becomes
        // "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaTurbo".
        if (boton.rfind("Canvas/", 0) != 0) {
            h.click("Canvas/Navegacion/BotonHabilidades");
            h.frames(1);
            boton = lista + boton;
        }
        h.click(boton);
        h.frames(1);
        ASSERT_TRUE(Visible(h, c.tarjeta));
        h.click(std::string(c.tarjeta) + "/Tarjeta/Cerrar");
        h.frames(1);
        // With a null `vuelta` the && stops before a std::string comparison with null, and the
        // expected value is false for the whole list: back at the menu, no panel is shown.
        for (const char* p : kPaneles) EXPECT_EQ(Visible(h, p), c.vuelta && std::string(p) == c.vuelta) << p;
        // The advantage cases end with the Ventajas list open; closing it lets the next case start
        // from the bare menu.
        h.component<BotonPaneles>("Gestores/BotonPaneles").PanelCerrar();
        h.frames(1);
    }
}
