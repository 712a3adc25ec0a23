// The whole way a player takes through the menu: the loading scene opens it, the
// post-tutorial conversation unlocks endless play, a run is played and collected,
// and the loading scene brings the menu back with the gains banked.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "menu_support.h"

using menutest::Menu;

TEST(MenuFlow, LoadingSceneToMenuToAnEndlessRunAndBackWithTheGainsBanked) {
    Menu m([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 1;
        d.CoinData = 100;
        d.corazones = 3;
    }, "PantallaDeCarga");
    eng::Harness& h = m.h();
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Jugar"; }, 10));
    h.frames(2);
    ASSERT_TRUE(m.visible("Canvas/PanelConversacion"));
    EXPECT_FALSE(h.component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    while (m.visible("Canvas/PanelConversacion")) m.tocar("Canvas/PanelConversacion/Tarjeta/Siguiente");
    ASSERT_TRUE(h.component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Monedas/Valor"), "100");

    m.tocar("Canvas/Juego/BotonInfinito");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Infinito"; }, 5));
    h.frames(2);
    // The run's gains so far, as taking 40 coins would leave them.
    h.component<Player>("Jugador").CoinPanel = 40;
    h.object("Jugador").transform().setPosition(h.object("LimiteCaida").transform().position());
    ASSERT_TRUE(h.runUntil([&] { return m.visible("Canvas/PanelPerdida"); }, 3));
    h.frames(1);
    m.tocar("Canvas/PanelPerdida/Tarjeta/BotonCobrar");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Jugar"; }, 10));
    h.frames(2);

    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Monedas/Valor"), "140");
    auto disco = m.disco();
    EXPECT_EQ(disco["CoinData"], 140);
    EXPECT_EQ(disco["CoinPanelData"], 0);
    EXPECT_EQ(disco["PartidasJugadasData"], 1);
    EXPECT_EQ(disco["PuntoPlayerTutorialData"], 3);
    // From stage 3 on the menu's gated buttons open.
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Navegacion/BotonHabilidades").interactable);
}
