#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"

using eng::Harness;
using menutest::Visible;

namespace {

struct MenuPanels : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }

    void abrirMenu(Harness& h, int etapa) {
        menutest::Registro([&](PlayerData& d) { d.PuntoPlayerTutorialData = etapa; });
        h.loadScene("Jugar");
        h.frames(2);
    }
};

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
