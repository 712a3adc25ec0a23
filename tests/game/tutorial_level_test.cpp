// The tutorial level "T1" through the real scene: the countdown with the character
// switched off, the confirmation that frees the hold buttons, the goal that records the
// tutorial stage, the won and lost panels, and the gate that sends back to the tutorial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/TutorialT1.h"
#include "game/menus/VerificarTutorial.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/Pilarfuerza.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"

using eng::Harness;
using eng::log::Level;

namespace {

const std::string kInstrucciones = "Canvas/Instrucciones";
const std::string kCuenta = kInstrucciones + "/CuentaRegresiva";
const std::string kEntendido = kInstrucciones + "/BotonEntendido";

struct NivelTutorial : ::testing::Test {
    NivelTutorial() { PlayerData::ResetInstanceForTests(); }
    ~NivelTutorial() override { PlayerData::ResetInstanceForTests(); }

    void abrir(int etapa = 0) {
        menutest::Registro([&](PlayerData& d) { d.PuntoPlayerTutorialData = etapa; });
        h.loadScene("T1");
    }
    Player& player() { return h.component<Player>("Jugador"); }
    bool visible(const std::string& path) { return h.object(path).activeInHierarchy(); }
    int etapaEnDisco() { return menutest::EnDisco(h)["PuntoPlayerTutorialData"].get<int>(); }

    // Notes each label the countdown shows, in order, until the confirmation button
    // appears or `maxSegundos` pass.
    void cuenta(double maxSegundos) {
        h.runUntil(
            [&] {
                const std::string t = h.text(kCuenta);
                if (vistos.empty() || vistos.back() != t) vistos.push_back(t);
                return visible(kEntendido);
            },
            maxSegundos);
    }
    std::vector<std::string> vistos;

    // Puts the character just above `y` (world units), at rest.
    void ponerEn(float x, float y) {
        h.object("Jugador").transform().setPosition({x, y, 0});
        h.component<eng::Rigidbody>("Jugador").setVelocity({0, 0});
    }

    Harness h;
};

}  // namespace

TEST_F(NivelTutorial, TheCountdownKeepsTheCharacterOffThenTheButtonFreesTheControls) {
    abrir();
    h.frames(1);
    EXPECT_EQ(h.text(kCuenta), "10.0S");
    EXPECT_FALSE(visible(kEntendido));
    EXPECT_FALSE(player().enabled());
    for (const char* b : {"Canvas/Controles/BotonIzq", "Canvas/Controles/BotonDer"})
        EXPECT_FALSE(h.component<eng::Button>(b).interactable) << b;

    // Held steering does nothing while the character is off.
    const float x0 = h.object("Jugador").transform().position().x;
    h.press("Canvas/Controles/BotonDer");
    cuenta(1);
    h.release("Canvas/Controles/BotonDer");
    EXPECT_FLOAT_EQ(h.object("Jugador").transform().position().x, x0);

    cuenta(10);
    ASSERT_EQ(vistos.size(), 101u);  // 10.0S down to 0.1S, then 0.0S
    EXPECT_EQ(vistos[1], "9.9S");
    EXPECT_EQ(vistos[99], "0.1S");
    EXPECT_EQ(vistos.back(), "0.0S");
    EXPECT_NEAR(h.world().time().gameMicros / 1e6, 10.0, 0.05);
    EXPECT_TRUE(player().enabled());
    EXPECT_TRUE(visible(kInstrucciones + "/Texto1"));
    EXPECT_FALSE(h.component<eng::Button>("Canvas/Controles/BotonIzq").interactable);

    h.click(kEntendido);
    h.frames(1);
    for (const char* t : {"/Texto1", "/Texto2", "/Texto3", "/Texto5", "/CuentaRegresiva", "/BotonEntendido"})
        EXPECT_FALSE(visible(kInstrucciones + t)) << t;
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Controles/BotonIzq").interactable);
    EXPECT_TRUE(h.component<eng::Button>("Canvas/Controles/BotonDer").interactable);

    // Now the hold buttons steer.
    const float x1 = h.object("Jugador").transform().position().x;
    h.press("Canvas/Controles/BotonIzq");
    h.seconds(0.5);
    h.release("Canvas/Controles/BotonIzq");
    EXPECT_LT(h.object("Jugador").transform().position().x, x1 - 0.5f);
}

TEST(NivelTutorialCuenta, CountdownLengthsGiveTheirLabelsAndTheirTime) {
    struct Caso {
        float largo;
        size_t etiquetas;   // different labels in a row, the final "0.0S" included
        const char* primera;
        double segundos;    // game time until the button shows
    };
    // Five seconds: the single-precision remainder stays just above 0 after 50 steps, so
    // the label reads "0.0S" for one more step before the final one.
    const Caso casos[] = {{0, 1, "0.0S", 0}, {-2, 1, "0.0S", 0}, {1, 11, "1.0S", 1.0}, {5, 51, "5.0S", 5.1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largo);
        PlayerData::ResetInstanceForTests();
        Harness h;
        h.loadScene("T1");
        h.component<TutorialT1>("Tutorial").CuentaRegresiva = c.largo;
        h.frames(1);  // the level's first frame starts the countdown
        std::vector<std::string> vistos;
        ASSERT_TRUE(h.runUntil(
            [&] {
                const std::string t = h.text(kCuenta);
                if (vistos.empty() || vistos.back() != t) vistos.push_back(t);
                return h.object(kEntendido).activeInHierarchy();
            },
            c.largo + 2));
        EXPECT_TRUE(h.component<Player>("Jugador").enabled());
        EXPECT_EQ(vistos.size(), c.etiquetas);
        EXPECT_EQ(vistos.front(), c.primera);
        EXPECT_EQ(vistos.back(), "0.0S");
        if (vistos.size() > 1) {
            EXPECT_EQ(vistos[vistos.size() - 2], "0.1S");
        }
        EXPECT_NEAR(h.world().time().gameMicros / 1e6, c.segundos, 0.02);
    }
    PlayerData::ResetInstanceForTests();
}

TEST_F(NivelTutorial, TheGoalRecordsStageOneOnceShowsTheWonPanelAndLeadsToTheMenu) {
    abrir(0);
    h.frames(2);
    EXPECT_FALSE(visible("Canvas/PanelGanadaTutorial"));
    ponerEn(0, 22);
    ASSERT_TRUE(h.runUntil([&] { return visible("Canvas/PanelGanadaTutorial"); }, 2));
    EXPECT_EQ(etapaEnDisco(), 1);
    EXPECT_EQ(h.log().count("Punto Guardados"), 1u);

    // A second touch shows the panel again and saves nothing.
    ponerEn(0, 24);
    h.seconds(1.5);
    EXPECT_EQ(h.log().count("Punto Guardados"), 1u);
    EXPECT_EQ(etapaEnDisco(), 1);

    h.click("Canvas/PanelGanadaTutorial/Tarjeta/BotonContinuar");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "Jugar"; }, 6));
}

TEST_F(NivelTutorial, AReplayPastTheTutorialShowsTheWonPanelAndKeepsTheStage) {
    for (int etapa : {2, 3}) {
        SCOPED_TRACE(etapa);
        abrir(etapa);
        h.frames(2);
        ponerEn(0, 22);
        ASSERT_TRUE(h.runUntil([&] { return visible("Canvas/PanelGanadaTutorial"); }, 2));
        EXPECT_EQ(etapaEnDisco(), etapa);
        EXPECT_FALSE(h.log().contains("Punto Guardados"));
    }
}

TEST_F(NivelTutorial, AFallShowsTheLostPanelWhoseRetryStartsTheLevelAgain) {
    abrir(0);
    h.component<TutorialT1>("Tutorial").CuentaRegresiva = 0;
    h.frames(2);
    ASSERT_TRUE(player().enabled());
    const eng::Vec3 limite = h.object("LimiteCaida").transform().position();
    ponerEn(0, limite.y);
    ASSERT_TRUE(h.runUntil([&] { return visible("Canvas/PanelPerdida"); }, 1));

    h.click("Canvas/PanelPerdida/Tarjeta/BotonReintentar");
    h.frames(3);
    EXPECT_EQ(h.world().activeScene(), "T1");
    EXPECT_FALSE(visible("Canvas/PanelPerdida"));
    EXPECT_FALSE(player().enabled());  // a fresh countdown
    EXPECT_EQ(h.text(kCuenta), "10.0S");
    EXPECT_EQ(etapaEnDisco(), 0);
}

TEST_F(NivelTutorial, EnteredWithTimeStoppedTheCountdownRuns) {
    h.world().setTimeScale(0);
    abrir(0);
    h.seconds(1.05);
    EXPECT_EQ(h.world().time().timeScale, 1);
    EXPECT_EQ(h.text(kCuenta), "9.0S");
}

TEST_F(NivelTutorial, TheLevelWorldSendsAPlayerWhoSkippedTheTutorialBackToIt) {
    for (int etapa : {0, 1, 3}) {
        SCOPED_TRACE(etapa);
        menutest::Registro([&](PlayerData& d) { d.PuntoPlayerTutorialData = etapa; });
        h.loadScene("MundoDeNiveles");
        h.frames(3);
        EXPECT_EQ(h.world().activeScene(), etapa == 0 ? "Tutorial" : "MundoDeNiveles");
    }
}

// In the tutorial's own scenes stage 0 is the normal state: a gate there would reload
// the scene for ever.
TEST(VerificarTutorialGate, InsideTheTutorialScenesItNeverLoadsAnything) {
    for (const char* escena : {"Tutorial", "T1"}) {
        SCOPED_TRACE(escena);
        PlayerData::ResetInstanceForTests();
        FixtureAssets a({{std::string("scenes/") + escena + ".json",
                          R"({"objects": [{"name": "Gate", "components": [{"type": "VerificarTutorial"}]}]})"}},
                        std::string(R"({"buildList": [")") + escena + R"("], "layers": ["Default"]})");
        Harness h({.assets = a.root});
        h.loadScene(escena);
        h.frames(3);
        EXPECT_EQ(h.log().count("Escena activada"), 0u) << "reloaded";
        EXPECT_TRUE(h.log().contains("no hace nada", Level::Warning));
        EXPECT_EQ(h.component<VerificarTutorial>("Gate").PuntoVerificarTutorial, 0);
    }
    PlayerData::ResetInstanceForTests();
}

// The level is playable with its own buttons: a player who waits for the countdown,
// confirms, and then only holds the arrows and taps the jump climbs every pillar and
// reaches the goal. It clears each next pillar's side on the way up, jumps at the top of
// the bounce and steers over the pillar once above it.
TEST_F(NivelTutorial, APlayerWithOnlyTheButtonsClimbsEveryPillarToTheGoal) {
    abrir(0);
    h.frames(1);
    ASSERT_TRUE(h.runUntil([&] { return visible(kEntendido); }, 11));
    h.click(kEntendido);
    h.frames(1);

    std::vector<eng::Object*> pilares = h.object("Tramo").transform().children();
    auto& rb = h.component<eng::Rigidbody>("Jugador");
    std::string sostenido;  // the hold button held, if any
    const auto sostener = [&](const std::string& boton) {
        if (boton == sostenido) return;
        if (!sostenido.empty()) h.release(sostenido);
        if (!boton.empty()) h.press(boton);
        sostenido = boton;
    };
    const auto hacia = [&](float dx) {
        sostener(dx > 0.08f ? "Canvas/Controles/BotonDer" : dx < -0.08f ? "Canvas/Controles/BotonIzq" : "");
    };
    bool saltado = false;
    const bool llego = h.runUntil(
        [&] {
            if (visible("Canvas/PanelGanadaTutorial")) return true;
            eng::Object* objetivo = &h.object("Meta");
            for (eng::Object* p : pilares)
                if (!p->getComponent<Pilarfuerza>()->tocada) {
                    objetivo = p;
                    break;
                }
            const eng::Vec3 yo = h.object("Jugador").transform().position();
            const eng::Vec3 meta = objetivo->transform().position();
            const float dx = meta.x - yo.x;
            const float vy = rb.velocity().y;
            if (vy > 3) saltado = false;  // a fresh bounce
            if (!saltado && vy < 0.5f && vy > -1) {
                h.click("Canvas/Controles/BotonSalto");
                saltado = true;
            }
            if (yo.y > meta.y + 0.7f) hacia(dx);                  // above it: over it
            else if (std::abs(dx) < 1.25f) hacia(dx > 0 ? -1 : 1);  // below: clear of its side
            else hacia(0);
            return false;
        },
        60);
    sostener("");
    ASSERT_TRUE(llego) << "stuck at " << h.object("Jugador").transform().position().y;
    EXPECT_EQ(player().RebotesEventos, 6);
    EXPECT_EQ(etapaEnDisco(), 1);
}

// The character waits through the countdown bouncing on the first pillars, in the middle
// of the screen: the countdown and the confirmation that replaces it stand beside it, so
// it never passes behind either, in portrait or landscape.
TEST_F(NivelTutorial, TheCharacterNeverPassesBehindTheCountdownOrTheConfirmation) {
    for (auto [w, alto] : {std::pair{540, 960}, std::pair{960, 540}}) {
        h.ui().setScreenSize(w, alto);
        eng::Camera::setScreenSize(w, alto);
        abrir();
        h.frames(1);
        int vistos = 0;
        for (int f = 0; f < 11 * 60; ++f) {
            h.frames(1);
            const eng::Camera* cam = eng::Camera::main(h.world());
            ASSERT_NE(cam, nullptr);
            const eng::Vec3 p = h.object("Jugador").transform().position();
            const eng::Vec2 a = cam->worldToScreen({p.x - 0.35f, p.y + 0.35f, 0});
            const eng::Vec2 b = cam->worldToScreen({p.x + 0.35f, p.y - 0.35f, 0});
            const eng::Rect cuerpo{a.x, a.y, b.x - a.x, b.y - a.y};
            for (const std::string& ruta : {kCuenta, kEntendido}) {
                if (!visible(ruta)) continue;
                ++vistos;
                const eng::Rect r = h.ui().rectOf(h.object(ruta));
                const bool solapa = cuerpo.x < r.x + r.w && r.x < cuerpo.x + cuerpo.w && cuerpo.y < r.y + r.h &&
                                    r.y < cuerpo.y + cuerpo.h;
                ASSERT_FALSE(solapa) << ruta << " over the character at frame " << f << ", " << w << "x" << alto;
            }
        }
        EXPECT_GT(vistos, 600);
        EXPECT_TRUE(visible(kEntendido));
    }
    h.ui().setScreenSize(540, 960);
    eng::Camera::setScreenSize(540, 960);
}
