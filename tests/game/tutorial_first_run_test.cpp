// The first run from a fresh data folder, as a new player goes through it: the loading
// scene, the conversation, the tutorial level, the menu's conversation and the first
// endless run. Each step's frame is kept as a PNG (portrait and landscape) for anyone to
// look at, under the temporary folder's pillarjump-screens/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/Pilarfuerza.h"
#include "support/ShotFile.h"

using eng::Harness;

namespace {

struct Pantalla {
    int w, h;
};

class PrimeraPartida : public ::testing::TestWithParam<Pantalla> {
protected:
    PrimeraPartida() : renderer_(eng::SdlRenderer::Mode::Offscreen, GetParam().w, GetParam().h), render_(renderer_) {
        PlayerData::ResetInstanceForTests();
        h.ui().setScreenSize(GetParam().w, GetParam().h);
        render_.addOverlay([this](eng::Renderer& r) { h.ui().draw(h.world(), r); });
    }
    ~PrimeraPartida() override { PlayerData::ResetInstanceForTests(); }

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // Draws one frame and keeps it.
    void foto(const std::string& paso) {
        h.world().addSystem(&render_);
        h.frames(1);
        h.world().removeSystem(&render_);
        char nombre[96];
        std::snprintf(nombre, sizeof nombre, "first_run_%dx%d_%02d_%s.png", GetParam().w, GetParam().h, ++fotos_,
                      paso.c_str());
        EXPECT_TRUE(renderer_.savePng(testshots::file("pillarjump-screens", nombre).string())) << nombre;
    }

    // Runs until `escena` is active; no scene on the way is left with time stopped.
    void hasta(const std::string& escena, double maxSegundos) {
        ASSERT_TRUE(h.runUntil(
            [&] {
                EXPECT_EQ(h.world().time().timeScale, 1) << h.world().activeScene();
                return h.world().activeScene() == escena;
            },
            maxSegundos))
            << "still in " << h.world().activeScene();
    }
    void tocar(const std::string& boton) {
        ASSERT_TRUE(h.component<eng::Button>(boton).canTakeInput()) << boton;
        h.click(boton);
        h.frames(1);
    }
    bool visible(const std::string& path) { return h.object(path).activeInHierarchy(); }
    nlohmann::json enDisco() { return nlohmann::json::parse(h.readFile("PlayerData.json")); }

    Harness h;

private:
    eng::SdlRenderer renderer_;
    eng::RenderSystem render_;
    int fotos_ = 0;
};

}  // namespace

TEST_P(PrimeraPartida, FromAFreshStartThroughTheTutorialToTheFirstEndlessRun) {
    // ---- loading scene: stage 0 opens the conversation ----
    h.loadScene("PantallaDeCarga");
    foto("carga");
    hasta("Tutorial", 6);

    // ---- the conversation: yes, yes, a typed name, accept, the terms, play ----
    h.seconds(1.1);
    foto("pregunta");
    tocar("Canvas/PanelDeText/Tarjeta/Si1");
    h.seconds(1.1);
    foto("respuesta");
    tocar("Canvas/RespuestaSiNo1/Tarjeta/Si2");
    h.seconds(1.1);
    const std::string tarjeta = "Canvas/PanelPonerNombre/Tarjeta";
    EXPECT_FALSE(h.component<eng::Button>(tarjeta + "/InputPanel/Aceptar").interactable);
    h.ui().tap(h.object(tarjeta + "/InputPanel/Campo"));
    h.frames(1);
    h.ui().textInput("Lucía");
    h.frames(2);
    foto("nombre");
    h.ui().keyDown("Return");  // hands the name in, as the accept button would
    h.frames(1);
    EXPECT_FALSE(visible(tarjeta + "/InputPanel"));
    EXPECT_EQ(h.platform().prefs().GetString("PlayerName"), "Lucía");
    h.seconds(3.1);
    ASSERT_TRUE(visible("Canvas/PanelCondiciones"));
    foto("condiciones");
    tocar("Canvas/PanelCondiciones/Tarjeta/Aceptar");
    h.seconds(1.1);
    ASSERT_TRUE(visible("Canvas/PanelJugar"));
    foto("jugar");
    tocar("Canvas/PanelJugar/Tarjeta/BotonT1");
    hasta("T1", 1);

    // ---- the tutorial level: countdown, the controls unlocked, the goal ----
    h.seconds(3);
    foto("cuenta");
    auto& player = h.component<Player>("Jugador");
    EXPECT_FALSE(player.enabled());
    ASSERT_TRUE(h.runUntil([&] { return visible("Canvas/Instrucciones/BotonEntendido"); }, 8));
    EXPECT_TRUE(player.enabled());
    foto("entendido");
    tocar("Canvas/Instrucciones/BotonEntendido");
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Controles/BotonDer").canTakeInput());
    // Bounce by bounce up the level's pillars, then onto the goal.
    for (eng::Object* pilar : h.object("Tramo").transform().children()) {
        const int antes = player.RebotesEventos;
        h.object("Jugador").transform().setPosition(pilar->transform().position() + eng::Vec3{0, 0.7f, -1});
        h.component<eng::Rigidbody>("Jugador").setVelocity({0, 0});
        ASSERT_TRUE(h.runUntil([&] { return player.RebotesEventos > antes; }, 2)) << pilar->name();
    }
    EXPECT_EQ(player.RebotesEventos, 6);
    h.object("Jugador").transform().setPosition(h.object("Meta").transform().position() + eng::Vec3{0, 0.8f, -1});
    ASSERT_TRUE(h.runUntil([&] { return visible("Canvas/PanelGanadaTutorial"); }, 2));
    EXPECT_EQ(enDisco()["PuntoPlayerTutorialData"], 1);
    foto("meta");
    tocar("Canvas/PanelGanadaTutorial/Tarjeta/BotonContinuar");
    hasta("Jugar", 6);
    EXPECT_EQ(enDisco()["Rebote"], 6);  // the level's bounces were banked on the way

    // ---- the menu: the conversation to stage 2 unlocks endless play ----
    h.frames(2);
    ASSERT_TRUE(visible("Canvas/PanelConversacion"));
    EXPECT_FALSE(h.component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    foto("conversacion");
    for (int i = 0; i < 5; ++i) tocar("Canvas/PanelConversacion/Tarjeta/Siguiente");
    EXPECT_EQ(enDisco()["PuntoPlayerTutorialData"], 2);
    for (int i = 0; i < 10 && visible("Canvas/PanelConversacion"); ++i) tocar("Canvas/PanelConversacion/Tarjeta/Siguiente");
    ASSERT_FALSE(visible("Canvas/PanelConversacion"));
    EXPECT_EQ(h.platform().prefs().GetInt("InfinitoJugarActivo"), 1);
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    foto("infinito_desbloqueado");

    // ---- the endless button: stage 3, then the run ----
    tocar("Canvas/Juego/BotonInfinito");
    EXPECT_EQ(enDisco()["PuntoPlayerTutorialData"], 3);
    hasta("Infinito", 5);
    h.seconds(2);
    EXPECT_TRUE(h.object("Jugador").activeInHierarchy());
    EXPECT_TRUE(h.component<Player>("Jugador").enabled());
    foto("carrera");
    EXPECT_EQ(h.world().time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, PrimeraPartida, ::testing::Values(Pantalla{540, 960}, Pantalla{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
