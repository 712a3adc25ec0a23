// One start per press and adverts that stop the game: the real menu, taps through the UI,
// the scripted advert service held on screen as a watched advert is, the record read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include "engine/platform/Adverts.h"
#include "engine/ui/Button.h"
#include "game/menus/Escenas.h"
#include "menu_support.h"

using eng::AdCompletion;
using eng::Harness;

namespace {

const std::string kJugar = "Canvas/Juego/BotonInfinito";

bool Pulsable(Harness& h, const std::string& boton) { return h.component<eng::Button>(boton).canTakeInput(); }

}  // namespace

// After JUGAR, everything that used to open it again (closing the map, the options, which
// close the map too) leaves it locked; the advert panels stay shut; one run, one game counted.
TEST(UnaSalidaPorPulsacion, AfterJugarNothingStartsASecondRunOrAnAdvert) {
    menutest::Menu m({}, "Jugar", true, [](Harness& h) { h.platform().adverts().willLoad(true); });
    Harness& h = m.h();
    m.tocar(kJugar);
    EXPECT_EQ(m.text(kJugar + "/Texto"), "4");
    EXPECT_TRUE(h.world().sceneChangePending());
    struct Paso {
        const char* boton;
        const char* panelQueNoAbre;
    };
    const Paso pasos[] = {
        {"Canvas/Juego/BotonNiveles", nullptr},
        {"Canvas/BotonNivelesCerrar", nullptr},
        {"Canvas/Navegacion/BotonOpciones", nullptr},
        {"Canvas/PanelOpcion/Tarjeta/Cerrar", nullptr},
        {"Canvas/Cabecera/Contadores/Monedas/Agregar", "Canvas/RebotesAmarillosPanel"},
        {"Canvas/Cabecera/Contadores/Corazones/Agregar", "Canvas/CorazonPanel"},
        {"Canvas/Cabecera/Contadores/Cristales/Agregar", "Canvas/RebotesPanel"},
    };
    for (const Paso& p : pasos) {
        m.tocar(p.boton);
        EXPECT_FALSE(Pulsable(h, kJugar)) << p.boton;
        if (p.panelQueNoAbre) {
            EXPECT_FALSE(m.visible(p.panelQueNoAbre)) << p.boton;
        }
    }
    h.ui().keyDown("Space");
    h.frames(1);
    h.seconds(1.05);
    EXPECT_NE(m.text(kJugar + "/Texto"), "4");
    EXPECT_EQ(h.platform().adverts().shows().size(), 0u);
    EXPECT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Infinito"; }, 3));
    EXPECT_EQ(m.disco()["PartidasJugadasData"], 1);
}

// The conversation's text 5 opens JUGAR and reads the lock again a second later: pressed in
// between, the re-read must not open it for a second run.
TEST(UnaSalidaPorPulsacion, TheConversationsReReadDoesNotOpenAPressedJugar) {
    menutest::Menu m([](PlayerData& d) { d.PuntoPlayerTutorialData = 1; });
    Harness& h = m.h();
    for (int i = 0; i < 5; ++i) m.tocar("Canvas/PanelConversacion/Tarjeta/Siguiente");
    ASSERT_TRUE(Pulsable(h, kJugar));
    for (int i = 0; i < 20 && m.visible("Canvas/PanelConversacion"); ++i)
        m.tocar("Canvas/PanelConversacion/Tarjeta/Siguiente");  // on past the last text: the panel goes
    ASSERT_FALSE(m.visible("Canvas/PanelConversacion"));
    m.tocar(kJugar);
    h.seconds(1.5);
    EXPECT_FALSE(Pulsable(h, kJugar));
    EXPECT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Infinito"; }, 3));
    EXPECT_EQ(m.disco()["PartidasJugadasData"], 1);
}

// The second tap on a map level counts the wait down on its label.
TEST(UnaSalidaPorPulsacion, TheMapsSecondTapShowsTheLevelIsStarting) {
    menutest::Menu m;
    Harness& h = m.h();
    m.tocar("Canvas/Juego/BotonNiveles");
    h.seconds(1);
    const std::string nivel = "Canvas/PanelNiveles/Fila/Contenido/Nivel01";
    m.tocar(nivel);
    EXPECT_EQ(m.text(nivel + "/Estado"), "Current");
    m.tocar(nivel);
    EXPECT_EQ(m.text(nivel + "/Estado"), "4");
    EXPECT_TRUE(h.world().sceneChangePending());
    h.seconds(3.05);
    EXPECT_EQ(m.text(nivel + "/Estado"), "1");
}

// A watched advert stops the game: game time stands still, a scene change asked for in the
// meantime (by whatever was under way) waits, and the reward reaches the record before the
// scene goes; granted once.
TEST(AnuncioEnPantalla, GameTimeAndSceneChangesWaitAndTheRewardReachesTheRecord) {
    menutest::Menu m({[](PlayerData& d) { d.CoinData = 100; }}, "Jugar", true, [](Harness& h) {
        h.platform().adverts().willLoad(true);
        h.platform().adverts().holdShows(true);
    });
    Harness& h = m.h();
    m.tocar("Canvas/Cabecera/Contadores/Monedas/Agregar");
    m.tocar("Canvas/RebotesAmarillosPanel/Tarjeta/Anuncio/Ver");
    ASSERT_TRUE(h.platform().adverts().onScreen());
    const int64_t t = h.world().time().gameMicros;
    h.world().loadScene("Infinito");
    h.seconds(6);
    EXPECT_EQ(h.world().time().gameMicros, t);
    EXPECT_EQ(h.world().activeScene(), "Jugar");
    h.platform().adverts().finishShow(AdCompletion::Completed);
    h.frames(1);
    EXPECT_EQ(m.disco()["CoinData"], 190);
    EXPECT_EQ(m.disco()["AnuncioVistoCoinData"], 1);
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "Infinito");
    EXPECT_EQ(m.disco()["CoinData"], 190);
    EXPECT_GT(h.world().time().gameMicros, t);
}

// The mouse wheel over each list of the menu moves it as a drag would: down the vertical
// lists, along the level map's row; turned back, it comes back.
TEST(RuedaDelRaton, TheWheelScrollsEveryListOfTheMenu) {
    // Lists long enough to scroll: every skin owned, no mission done yet.
    menutest::Menu m([](PlayerData& d) {
        d.NivelActualData = 0;
        d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, false);
        d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, false);
        for (int* skin : {&d.MarceanoData, &d.PlayaData, &d.PokeData, &d.PolloData, &d.SharingamItachiData,
                          &d.ConejoPlayerData, &d.BolonData, &d.ByakuganData, &d.NinjaRojoData, &d.NarutoSabioData})
            *skin = 1;
    });
    Harness& h = m.h();
    struct Caso {
        const char* abrir;
        const char* lista;
        const char* cerrar;
    };
    const Caso casos[] = {
        {"Canvas/Navegacion/BotonTienda", "Canvas/PanelTienda/Tarjeta/Lista", "Canvas/PanelTienda/Tarjeta/Cerrar"},
        {"Canvas/Navegacion/BotonSkins", "Canvas/panelskin/Tarjeta/Lista", "Canvas/panelskin/Tarjeta/Cerrar"},
        {"Canvas/Navegacion/BotonMisiones", "Canvas/PanelMisiones/Tarjeta/Contenido/Lista",
         "Canvas/PanelMisiones/Tarjeta/Cerrar"},
        {"Canvas/Juego/BotonNiveles", "Canvas/PanelNiveles/Fila", "Canvas/BotonNivelesCerrar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        m.tocar(c.abrir);
        h.seconds(1);  // the map centres itself first
        auto& sv = h.component<eng::ScrollView>(c.lista);
        sv.setNormalizedPosition({0, 1});  // the start: the left end, the top
        h.frames(1);
        const eng::Vec2 antes = sv.normalizedPosition();
        const eng::Vec2 centro = h.ui().screenCenterOf(sv.object());
        h.ui().wheel(centro, {0, -2});  // towards the user: further down the list
        h.frames(1);
        const eng::Vec2 despues = sv.normalizedPosition();
        if (sv.vertical) {
            EXPECT_LT(despues.y, antes.y);
        } else {
            EXPECT_GT(despues.x, antes.x);
        }
        h.ui().wheel(centro, {0, 2});
        h.frames(1);
        EXPECT_NEAR(sv.normalizedPosition().x, antes.x, 1e-3);
        EXPECT_NEAR(sv.normalizedPosition().y, antes.y, 1e-3);
        m.tocar(c.cerrar);
    }
}

// The whole program from a fresh data folder: the options card's quit button saves the record
// and the program ends at once with exit code 0.
TEST(SalirDelJuego, TheOptionsCardsQuitButtonSavesAndTheProgramEndsWithZero) {
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("pj-salir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    eng::log::Capture log;
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = carpeta.string();
    o.scene = "Jugar";
    o.frames = 2000;
    long ultimo = 0;
    o.afterFrame = [&](eng::World& w, long frame) {
        ultimo = frame;
        eng::UiSystem* ui = eng::UiSystem::of(w);
        if (frame == 30) ui->tap(*w.find("Canvas/Navegacion/BotonOpciones"));
        // Whatever the menu saved on its way in goes: the file at the end is the quit's.
        if (frame == 39) std::filesystem::remove(carpeta / "PlayerData.json");
        if (frame == 40) ui->tap(*w.find("Canvas/PanelOpcion/Tarjeta/Salir"));
    };
    EXPECT_EQ(eng::runApplication(o), 0);
    EXPECT_LE(ultimo, 42) << "the program ended at once";
    EXPECT_TRUE(log.contains("Salir..."));
    ASSERT_TRUE(std::filesystem::exists(carpeta / "PlayerData.json"));
    const auto disco = nlohmann::json::parse(std::ifstream(carpeta / "PlayerData.json"));
    EXPECT_EQ(disco["ReboteEventosData"], 0);
    EXPECT_EQ(disco["CoinPanelData"], 0);
    std::filesystem::remove_all(carpeta);
}

// Every run scene, the tutorial level too, pauses, and its pause panel leads back to the menu
// through the loading scene; the run's gains not banked stay in the record for the next run.
TEST(SalidaDeLaPausa, EveryRunScenesPausePanelLeadsBackToTheMenuKeepingTheUnbankedGains) {
    for (const char* escena : {"Infinito", "Nivel_1", "T1"}) {
        SCOPED_TRACE(escena);
        menutest::Menu m(
            [](PlayerData& d) {
                d.ReboteEventosData = 7;
                d.CoinPanelData = 12;
            },
            escena);
        Harness& h = m.h();
        m.tocar("Canvas/BotonPausa");
        ASSERT_TRUE(m.visible("Canvas/PanelPausa"));
        EXPECT_EQ(h.world().time().timeScale, 0.0f);
        // Only the pause card's keys while it is up.
        EXPECT_EQ(h.ui().shortcutTarget("Left"), nullptr);
        EXPECT_EQ(h.ui().shortcutTarget("Escape"), &h.component<eng::Button>("Canvas/PanelPausa/Tarjeta/Continuar"));
        EXPECT_EQ(h.ui().shortcutTarget("M"), &h.component<eng::Button>("Canvas/PanelPausa/Tarjeta/Menu"));
        m.tocar("Canvas/PanelPausa/Tarjeta/Menu");
        h.frames(1);
        EXPECT_EQ(h.world().activeScene(), "PantallaDeCarga");
        EXPECT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Jugar"; }, 8));
        EXPECT_EQ(m.disco()["ReboteEventosData"], 7);
        EXPECT_EQ(m.disco()["CoinPanelData"], 12);
    }
}

// The buttons the tutorial holds back carry a lock while they cannot be pressed; the lock
// follows the button, so the map button that closing the map opens early (the menu
// controller's own rule) loses it then, and from stage 3 none has one.
TEST(BotonesBloqueados, AGatedButtonShowsItsLockForAsLongAsItCannotBePressed) {
    const char* gated[] = {"Canvas/Navegacion/BotonHabilidades", "Canvas/Navegacion/BotonMisiones",
                           "Canvas/Juego/BotonNiveles", "Canvas/Juego/BotonMundo"};
    {
        menutest::Menu m([](PlayerData& d) { d.PuntoPlayerTutorialData = 2; });
        for (const char* b : gated) {
            EXPECT_FALSE(m.h().component<eng::Button>(b).interactable) << b;
            EXPECT_TRUE(m.visible(std::string(b) + "/Candado")) << b;
        }
        m.tocar("Canvas/Navegacion/BotonOpciones");
        EXPECT_TRUE(m.h().component<eng::Button>("Canvas/Juego/BotonNiveles").interactable);
        EXPECT_FALSE(m.visible("Canvas/Juego/BotonNiveles/Candado"));
        EXPECT_TRUE(m.visible("Canvas/Juego/BotonMundo/Candado"));
    }
    menutest::Menu m;
    for (const char* b : gated) EXPECT_FALSE(m.visible(std::string(b) + "/Candado")) << b;
}
