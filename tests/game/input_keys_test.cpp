// Keys reach only what a tap would: for every panel of the real scenes, which button
// each key of the scene works while that panel is the topmost one open.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"

using eng::Harness;

namespace {

// Every key any shortcut of the loaded scene listens to.
std::vector<std::string> TeclasDeLaEscena(Harness& h) {
    std::vector<std::string> teclas;
    for (eng::KeyShortcut* k : h.world().findObjectsOfType<eng::KeyShortcut>(true))
        if (std::find(teclas.begin(), teclas.end(), k->key) == teclas.end()) teclas.push_back(k->key);
    std::sort(teclas.begin(), teclas.end());
    return teclas;
}

// key -> path of the button it works now; keys that work nothing are left out.
std::map<std::string, std::string> Alcance(Harness& h) {
    std::map<std::string, std::string> r;
    for (const std::string& k : TeclasDeLaEscena(h))
        if (eng::Button* b = h.ui().shortcutTarget(k)) r[k] = b->object().path();
    return r;
}

std::string Mostrar(const std::map<std::string, std::string>& m) {
    std::string s;
    for (auto& [k, v] : m) s += "{\"" + k + "\", \"" + v + "\"}, ";
    return s;
}

using Mapa = std::map<std::string, std::string>;

// With no panel open every main button has its key.
const Mapa kMenuSinPanel = {
    {"M", "Canvas/Navegacion/BotonMisiones"}, {"N", "Canvas/Juego/BotonNiveles"},
    {"O", "Canvas/Navegacion/BotonOpciones"}, {"Return", "Canvas/Juego/BotonInfinito"},
    {"S", "Canvas/Navegacion/BotonSkins"},    {"Space", "Canvas/Juego/BotonInfinito"},
    {"T", "Canvas/Navegacion/BotonTienda"},   {"V", "Canvas/Navegacion/BotonHabilidades"},
    {"W", "Canvas/Juego/BotonMundo"},         {"X", "Canvas/Juego/BotonRebotesX2"},
};

Mapa Tarjeta(const std::string& panel, bool nivel) {
    Mapa m = {{"Escape", "Canvas/" + panel + "/Tarjeta/Cerrar"}};
    if (nivel) m["Return"] = m["Space"] = "Canvas/" + panel + "/Tarjeta/BotonNivel";
    return m;
}

Mapa Anuncios(const std::string& panel) {
    return {{"Escape", "Canvas/" + panel + "/Tarjeta/Cerrar"}, {"Return", "Canvas/" + panel + "/Tarjeta/Anuncio/Ver"}};
}

}  // namespace

// Each panel of the menu opened by a tap from the bare menu, the keys looked at, then
// closed by taps again; the bare menu must come back each time.
TEST(TeclasDelMenu, OnlyTheTopmostOpenPanelsButtonsHaveKeys) {
    menutest::Menu m(
        [](PlayerData& d) {
            d.CoinData = 1000000;
            d.VentajaRebotesData = 1;
            d.EstrellaVentajaData = d.CoinVentajaData = d.CantidaddEscudoData = d.TurboCantidadData = d.CorazonVentaja = 1;
            d.NivelEscudoData = 5;  // the shield card at Max: its level button takes no key
        },
        "Jugar", true, [](Harness& h) { h.platform().adverts().willLoad(true); });
    Harness& h = m.h();
    const std::string lista = "Canvas/PanelHabilidades/Tarjeta/Lista/";
    struct Caso {
        std::vector<std::string> abrir;
        Mapa teclas;
        std::vector<std::string> cerrar;
    };
    const Caso casos[] = {
        {{"Canvas/Navegacion/BotonTienda"}, Tarjeta("PanelTienda", false), {"Canvas/PanelTienda/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades"}, Tarjeta("PanelHabilidades", false), {"Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades", lista + "EntradaEstrella"}, Tarjeta("PanelEstrella", true),
         {"Canvas/PanelEstrella/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades", lista + "EntradaCoin"}, Tarjeta("PanelCoinVentaja", true),
         {"Canvas/PanelCoinVentaja/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades", lista + "EntradaEscudo"}, Tarjeta("PanelEscudoVentaja", false),
         {"Canvas/PanelEscudoVentaja/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades", lista + "EntradaCorazon"}, Tarjeta("PanelCorazon", false),
         {"Canvas/PanelCorazon/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonHabilidades", lista + "EntradaTurbo"}, Tarjeta("PanelTurbo", true),
         {"Canvas/PanelTurbo/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Juego/BotonRebotesX2"}, Tarjeta("PanelRebote", true),
         {"Canvas/PanelRebote/Tarjeta/Cerrar", "Canvas/PanelHabilidades/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonSkins"}, Tarjeta("panelskin", false), {"Canvas/panelskin/Tarjeta/Cerrar"}},
        {{"Canvas/Navegacion/BotonMisiones"}, Tarjeta("PanelMisiones", false), {"Canvas/PanelMisiones/Tarjeta/Cerrar"}},
        // The name is not stored yet, but no name is typed: the accept button is locked.
        {{"Canvas/Navegacion/BotonOpciones"},
         {{"Escape", "Canvas/PanelOpcion/Tarjeta/Cerrar"}, {"Q", "Canvas/PanelOpcion/Tarjeta/Salir"}},
         {"Canvas/PanelOpcion/Tarjeta/Cerrar"}},
        // The map is no modal: the navigation row stays in reach, the play row is hidden.
        {{"Canvas/Juego/BotonNiveles"},
         {{"Escape", "Canvas/BotonNivelesCerrar"}, {"M", "Canvas/Navegacion/BotonMisiones"},
          {"O", "Canvas/Navegacion/BotonOpciones"}, {"S", "Canvas/Navegacion/BotonSkins"},
          {"T", "Canvas/Navegacion/BotonTienda"}, {"V", "Canvas/Navegacion/BotonHabilidades"}},
         {"Canvas/BotonNivelesCerrar"}},
        {{"Canvas/Cabecera/Contadores/Corazones/Agregar"}, Anuncios("CorazonPanel"), {"Canvas/CorazonPanel/Tarjeta/Cerrar"}},
        {{"Canvas/Cabecera/Contadores/Monedas/Agregar"}, Anuncios("RebotesAmarillosPanel"),
         {"Canvas/RebotesAmarillosPanel/Tarjeta/Cerrar"}},
        {{"Canvas/Cabecera/Contadores/Cristales/Agregar"}, Anuncios("RebotesPanel"), {"Canvas/RebotesPanel/Tarjeta/Cerrar"}},
    };
    EXPECT_EQ(Alcance(h), kMenuSinPanel);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.abrir.back());
        for (const std::string& b : c.abrir) m.tocarEnLista(b, b);
        EXPECT_EQ(Alcance(h), c.teclas) << Mostrar(Alcance(h));
        for (const std::string& b : c.cerrar) m.tocar(b);
        EXPECT_EQ(Alcance(h), kMenuSinPanel) << Mostrar(Alcance(h));
    }
}

// The faults as a player met them: keys pressed, not looked up.
TEST(TeclasDelMenu, AKeyWhoseButtonCannotActDoesNothingUnderneath) {
    menutest::Menu m([](PlayerData& d) { d.CantidaddEscudoData = 1; d.NivelEscudoData = 5; d.CoinData = 10; });
    Harness& h = m.h();
    auto pulsar = [&](const char* tecla) {
        h.ui().keyDown(tecla);
        h.ui().keyUp(tecla);
        h.frames(1);
    };
    m.tocar("Canvas/Navegacion/BotonHabilidades");
    m.tocarEnLista("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaEscudo", "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaEscudo");
    ASSERT_TRUE(m.visible("Canvas/PanelEscudoVentaja"));
    pulsar("Return");
    pulsar("Space");
    m.tocar("Canvas/PanelEscudoVentaja/Tarjeta/Cerrar");
    m.tocar("Canvas/PanelHabilidades/Tarjeta/Cerrar");
    m.tocar("Canvas/Navegacion/BotonTienda");
    pulsar("Space");
    pulsar("Return");
    h.seconds(5);
    EXPECT_EQ(h.world().activeScene(), "Jugar");
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    EXPECT_EQ(m.disco()["PartidasJugadasData"], 0);
}

// The first run's conversation walked with keys alone: at each panel only its own answers.
TEST(TeclasDelTutorial, EachPanelTakesOnlyItsOwnKeysAndTheOneUnderneathNone) {
    menutest::Menu m({}, "Tutorial");
    Harness& h = m.h();
    h.seconds(1.1);
    auto pulsar = [&](const char* tecla, double espera) {
        h.ui().keyDown(tecla);
        h.ui().keyUp(tecla);
        h.frames(1);
        h.seconds(espera);
    };
    const std::string c = "Canvas/";
    EXPECT_EQ(Alcance(h), (Mapa{{"Escape", c + "PanelDeText/Tarjeta/No1"}, {"Return", c + "PanelDeText/Tarjeta/Si1"}}));
    pulsar("Return", 1.1);
    EXPECT_EQ(Alcance(h), (Mapa{{"Return", c + "RespuestaSiNo1/Tarjeta/Si2"}}));
    pulsar("Return", 1.1);
    ASSERT_TRUE(m.visible("Canvas/PanelPonerNombre"));
    // No name typed: only the way past the prompt.
    EXPECT_EQ(Alcance(h), (Mapa{{"Escape", c + "PanelPonerNombre/Tarjeta/No4"}}));
    h.ui().tap(h.object("Canvas/PanelPonerNombre/Tarjeta/InputPanel/Campo"));
    h.frames(1);
    h.ui().textInput("Ana");
    h.frames(1);
    // Return in the field hands the name in as the accept button would.
    pulsar("Return", 3.1);
    EXPECT_EQ(h.platform().prefs().GetString("PlayerName", ""), "Ana");
    ASSERT_TRUE(m.visible("Canvas/PanelCondiciones"));
    // The name prompt stays under the terms: its way out takes no key there.
    EXPECT_EQ(Alcance(h), (Mapa{{"Return", c + "PanelCondiciones/Tarjeta/Aceptar"},
                                {"Space", c + "PanelCondiciones/Tarjeta/JugarTutorial"}}));
    pulsar("Space", 0.1);
    ASSERT_TRUE(m.visible("Canvas/PanelJugar"));
    EXPECT_EQ(Alcance(h), (Mapa{{"Return", c + "PanelJugar/Tarjeta/BotonT1"}, {"Space", c + "PanelJugar/Tarjeta/BotonT1"}}));
    // Escape reached the name card's way out under the play panel and brought the terms back.
    pulsar("Escape", 1.5);
    EXPECT_FALSE(m.visible("Canvas/PanelCondiciones"));
    EXPECT_TRUE(m.visible("Canvas/PanelJugar"));
}
