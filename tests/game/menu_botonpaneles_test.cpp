/*
 * Checks how the menu picks its visible panels and usable buttons from the player record and the
 * InfinitoJugarActivo preference. Most tests seed a PlayerData through a Menu, tap objects by
 * scene path or call BotonPaneles directly, then compare the screen with the record that disco()
 * reads back. The last test builds its own small scene on a bare harness, so it seeds and resets
 * the shared PlayerData itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"

using menutest::Menu;

namespace {

const std::string kJugar = "Canvas/Juego/BotonInfinito";
const std::string kSiguiente = "Canvas/PanelConversacion/Tarjeta/Siguiente";

// Looks the button up again on each call, so the answer stays right after a scene reload has
// replaced the components.
bool interactuable(Menu& m, const std::string& path) { return m.h().component<eng::Button>(path).interactable; }

}  // namespace

// Texts count from 0, so five taps on Siguiente reach Texto5, the sixth text, and that is where
// stage 1 becomes 2.
TEST(MenuController, TheConversationAtStageOneUnlocksEndlessPlayAtItsSixthText) {
    Menu m([](PlayerData& d) { d.PuntoPlayerTutorialData = 1; });
    ASSERT_TRUE(m.visible("Canvas/PanelConversacion"));
    EXPECT_FALSE(interactuable(m, kJugar));
    EXPECT_FALSE(m.visible("Canvas/Juego/BotonRebotesX2"));
    for (int i = 1; i <= 3; ++i) m.tocar(kSiguiente);
    EXPECT_TRUE(m.visible("Canvas/Juego/BotonRebotesX2")) << "the bounce advantage shows from text 3";
    EXPECT_TRUE(m.visible("Canvas/Juego/BotonRebotesX2/Icono"));
    // Showing the bounce button at text 3 leaves the saved stage alone; it moves only when text 5
    // is reached.
    EXPECT_EQ(m.disco()["PuntoPlayerTutorialData"], 1);
    m.tocar(kSiguiente);
    m.tocar(kSiguiente);
    EXPECT_TRUE(m.visible("Canvas/PanelConversacion/Tarjeta/Textos/Texto5"));
    auto disco = m.disco();
    EXPECT_EQ(disco["PuntoPlayerTutorialData"], 2);
    EXPECT_EQ(disco["VentajaRebotesData"], 3);
    EXPECT_EQ(m.h().platform().prefs().GetInt("InfinitoJugarActivo"), 1);
    EXPECT_TRUE(interactuable(m, kJugar));
    EXPECT_TRUE(m.visible("Canvas/Juego/BotonInfinito/Alerta"));
    EXPECT_TRUE(m.h().log().contains("Punto 5 guardado"));
    // Lets over a second of frames pass to show that nothing running in the menu locks the button
    // again.
    m.h().seconds(1.1);
    EXPECT_TRUE(interactuable(m, kJugar));

    // The last text, then past it: the conversation closes, the stage stays 2.
    m.tocar(kSiguiente);
    // The sixth tap still shows a text; only the seventh closes the panel and puts TextActual back
    // to 0 for the next opening.
    EXPECT_TRUE(m.visible("Canvas/PanelConversacion"));
    m.tocar(kSiguiente);
    EXPECT_FALSE(m.visible("Canvas/PanelConversacion"));
    EXPECT_EQ(m.h().component<BotonPaneles>("Gestores/BotonPaneles").TextActual, 0);
    EXPECT_EQ(m.disco()["PuntoPlayerTutorialData"], 2);
}

TEST(MenuController, TheTutorialStageGatesTheMenuButtonsAndOnlyTheFirstGameAfterItMovesTwoToThree) {
    struct Caso {
        int etapa;
        bool conversacion, botones, infinito;
        // Saved stage expected after TutorialPrimeraPartida: 2 becomes 3, while 1 and 3 stay as
        // they were.
        int despuesDeJugar;
    };
    const Caso casos[] = {
        {1, true, false, false, 1},
        {2, false, false, true, 3},
        {3, false, true, true, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("stage " + std::to_string(c.etapa));
        Menu m([&](PlayerData& d) { d.PuntoPlayerTutorialData = c.etapa; });
        EXPECT_EQ(m.visible("Canvas/PanelConversacion"), c.conversacion);
        for (const char* b : {"Canvas/Navegacion/BotonHabilidades", "Canvas/Navegacion/BotonMisiones",
                              "Canvas/Juego/BotonNiveles", "Canvas/Juego/BotonMundo"})
            EXPECT_EQ(interactuable(m, b), c.botones) << b;
        EXPECT_EQ(interactuable(m, kJugar), c.infinito);
        // Called on the component instead of by a tap, because at stage 1 the endless button is
        // locked and the unchanged stage must be checked there too.
        m.h().component<BotonPaneles>("Gestores/BotonPaneles").TutorialPrimeraPartida();
        EXPECT_EQ(m.disco()["PuntoPlayerTutorialData"], c.despuesDeJugar);
    }
}

TEST(MenuController, TheRatingOfferShowsFromThreeGamesUntilTheRewardSkinIsOwned) {
    struct Caso {
        int partidas, marceano;
        bool visible;
    };
    // The rows sit on both sides of the limit: 2 games hide the offer, 3 show it, and 7 hide it
    // again because the skin is owned.
    for (Caso c : {Caso{2, 0, false}, Caso{3, 0, true}, Caso{7, 1, false}}) {
        Menu m([&](PlayerData& d) {
            d.PartidasJugadasData = c.partidas;
            d.MarceanoData = c.marceano;
        });
        EXPECT_EQ(m.visible("Canvas/PanelCalificar"), c.visible) << c.partidas << " games";
    }
    // Owning the skin hides it from the frame after the controller reloads.
    Menu m([](PlayerData& d) { d.PartidasJugadasData = 3; });
    ASSERT_TRUE(m.visible("Canvas/PanelCalificar"));
    PlayerData::Instance().MarceanoData = 1;
    // Ownership is set and saved before CargarDatos, so the reload already finds it.
    PlayerData::Instance().SaveData();
    m.h().component<BotonPaneles>("Gestores/BotonPaneles").CargarDatos();
    m.h().frames(1);
    EXPECT_FALSE(m.visible("Canvas/PanelCalificar"));
}

TEST(MenuController, EachPlayCountsOneGame) {
    Menu m([](PlayerData& d) { d.PartidasJugadasData = 4; });
    m.tocar(kJugar);
    EXPECT_EQ(m.disco()["PartidasJugadasData"], 5);
}

TEST(MenuController, ClosingTheLevelMapGivesTheEndlessButtonBackToItsLock) {
    struct Caso {
        int etapa;
        // Either source opens the endless button: the stored preference at stage 0, or stage 2
        // with the preference left unset by the test.
        bool preferencia, infinito;
    };
    for (Caso c : {Caso{0, false, false}, Caso{0, true, true}, Caso{2, false, true}}) {
        SCOPED_TRACE("stage " + std::to_string(c.etapa) + (c.preferencia ? " unlocked" : " locked"));
        Menu m([&](PlayerData& d) { d.PuntoPlayerTutorialData = c.etapa; });
        if (c.preferencia) {
            // Menu has already loaded the scene by now, so the preference needs a reload and a few
            // frames to reach the button.
            m.h().platform().prefs().SetInt("InfinitoJugarActivo", 1);
            m.h().loadScene("Jugar");
            m.h().frames(2);
        }
        // Fetched after the possible reload, since a reference taken earlier would belong to the
        // replaced scene.
        auto& bp = m.h().component<BotonPaneles>("Gestores/BotonPaneles");
        EXPECT_EQ(interactuable(m, kJugar), c.infinito);
        bp.PanelNivelesAbrir();
        EXPECT_FALSE(interactuable(m, kJugar));
        EXPECT_FALSE(interactuable(m, "Canvas/Juego/BotonNiveles"));
        m.tocar("Canvas/BotonNivelesCerrar");
        EXPECT_FALSE(m.visible("Canvas/PanelNiveles"));
        // Closing must restore the lock, not simply enable the button; the first row, locked
        // before and after, would catch that mistake.
        EXPECT_EQ(interactuable(m, kJugar), c.infinito);
        EXPECT_TRUE(interactuable(m, "Canvas/Juego/BotonNiveles"));
    }
}

TEST(MenuController, TheEndlessLockDoesNotDependOnWhichComponentStartsFirst) {
    using nlohmann::json;
    // The innermost braces form a key and value pair, the next ones an object and the outer ones
    // an array, so components is a list holding one object.
    const json boton = {{"name", "Boton"}, {"components", {{{"type", "Button"}}}}};
    const json canvas = {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {boton}}};
    const json paneles = {{"name", "Paneles"}, {"components", {{{"type", "BotonPaneles"}, {"InfinitoJugar", "Canvas/Boton"}}}}};
    const json escenas = {{"name", "Escenas"}, {"components", {{{"type", "Escenas"}, {"InfinitoBoton", "Canvas/Boton"}}}}};
    for (bool escenasPrimero : {false, true}) {
        // Canvas stays first in both orders; only the two controllers that point at the same
        // button change places.
        json objetos = escenasPrimero ? json{canvas, escenas, paneles} : json{canvas, paneles, escenas};
        FixtureAssets fx({{"scenes/S.json", json{{"objects", objetos}}.dump()}});
        // The harness reads its assets from the fixture's root, so fx is declared first and
        // destroyed last.
        eng::Harness h({.assets = fx.root});
        // Stage 1 has to be in the record before loadScene, because both controllers decide the
        // lock as they start.
        menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 1; });
        h.loadScene("S");
        h.frames(2);
        EXPECT_FALSE(h.component<eng::Button>("Canvas/Boton").interactable) << (escenasPrimero ? "Escenas first" : "BotonPaneles first");
        // PlayerData is a shared instance that outlasts the harness, so it is dropped before the
        // second order runs.
        PlayerData::ResetInstanceForTests();
    }
}
