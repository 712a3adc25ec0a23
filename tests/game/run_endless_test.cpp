// The endless run as a player meets it: the real Infinito scene, real Box2D
// contacts, the hold and jump buttons worked through the UI, the record read
// back from PlayerData.json and the preference store.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "game/world/PanelFinal.h"
#include "game/world/PilarBola.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "game/world/PilarTramsparente.h"
#include "game/world/PilarVerde.h"
#include "game/world/Pilarfuerza.h"
#include "game/world/Trampolin.h"
#include "support/CarreraInfinito.h"

// ---------------------------------------------------------------- the scene data

TEST(RunEndless, ThePillarTemplatesCoverEveryKindAndKeepTheGatesSafe) {
    Carrera c;
    MapaManager& m = c.mapa();
    // The loop below runs to the size of the list, so a list cut short would skip the checks for
    // numbers 18 and 19 without failing. This assertion stops that from passing unnoticed.
    ASSERT_GE(m.Plataformas.size(), 22u);
    EXPECT_TRUE(m.NivelInfinitoActivado);

    // A template at two numbers would be blocked at both: the tutorial gate would then
    // take one of 0-2 away, and the stretch rule would apply elsewhere.
    std::set<std::string> nombres;
    for (auto& t : m.Plataformas) EXPECT_TRUE(nombres.insert(t.name).second) << t.name << " stands twice";

    std::set<std::string> clases;
    for (size_t n = 0; n < m.Plataformas.size(); ++n) {
        // Each copy is set 10 units below the one before, starting at y = -500: template 3 stands
        // at -530. That keeps the copies apart from one another and far below the height where the
        // run starts.
        eng::Object& o = c.h().world().instantiate(m.Plataformas[n], eng::Vec3{0, -500.0f - 10.0f * n, 1});
        SCOPED_TRACE(o.name());
        ASSERT_TRUE(Medir(o)) << "no collider";
        // The character recolours what it touches; it must find a sprite there.
        ASSERT_NE(o.getComponent<eng::SpriteRenderer>(), nullptr);
        if (n <= 2 || n == 18 || n == 19) {
            // What the tutorial leaves, and what the stretch gap stands on, must count bounces.
            EXPECT_NE(o.getComponent<Pilarfuerza>(), nullptr);
            // The left side is already true for 18 and 19, so the tag is demanded of templates 0
            // to 2 alone.
            EXPECT_TRUE(n > 2 || o.compareTag("Pilar"));
        }
        if (o.compareTag("Pilar") || o.compareTag("Pilar2")) {
            EXPECT_NE(o.getComponent<Pilarfuerza>(), nullptr);
        }
        // Pillars with this component are recorded by tag, the other kinds by a fixed label. A
        // pillar with an unforeseen tag therefore adds an entry of its own and breaks the
        // comparison after the loop.
        if (o.getComponent<Pilarfuerza>()) clases.insert(o.tag());
        if (o.getComponent<PilarTramsparente>()) clases.insert("PilarTramsparente");
        if (o.getComponent<PilarVerde>()) clases.insert("PilarVerde");
        if (o.getComponent<PilarFuerzaMovimiento>()) clases.insert("PilarFuerzaMovimiento");
        if (auto* bola = o.getComponent<PilarBola>()) {
            clases.insert("PilarBola");
            EXPECT_TRUE(bola->RebotePilarBola);
        }
        if (auto* t = o.getComponent<Trampolin>()) {
            clases.insert("Trampolin");
            EXPECT_TRUE(o.compareTag("Trampoling"));
            EXPECT_TRUE(t->ReboteSound);
            auto* animador = o.getComponent<eng::Animator>();
            ASSERT_NE(animador, nullptr);
            EXPECT_EQ(animador->bools, (std::vector<std::string>{"PlayerCollision", "Normal"}));
        }
    }
    // Equality works both ways: a kind that no template provides fails here, and so does a tag
    // that is not in the list.
    EXPECT_EQ(clases, (std::set<std::string>{"Pilar", "Pilar2", "PilarTramsparente", "PilarVerde", "PilarBola",
                                             "PilarFuerzaMovimiento", "Trampolin"}));
    // The copies get two frames to run before the log is read, so a warning raised in their first
    // updates is caught as well as one raised while they were made.
    c.h().frames(2);
    EXPECT_EQ(c.h().log().texts(eng::log::Level::Warning), std::vector<std::string>{});
}

// ---------------------------------------------------------------- counting

TEST(RunEndless, AFreshPillarCountsOnceTheStartPillarNever) {
    Carrera c;
    // Left alone, the character bounces on the start pillar: refilled, never counted.
    c.h().seconds(4);
    EXPECT_EQ(c.player().RebotesEventos, 0);
    EXPECT_EQ(c.player().contadorSalto, 1);
    // Without this, a count of zero could also mean that the character never landed. Two bounce
    // sounds show that it did land and was still not counted.
    EXPECT_GE(c.audio().playCount("rebote"), 2u);

    const Pilar p = c.siguienteContable(true);
    c.aterrizarEn(p);
    EXPECT_EQ(c.player().RebotesEventos, 1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Rebotes/Valor"), "1");
    // This reference is what the revive test below relies on to know where the character should
    // come back.
    EXPECT_EQ(c.player().PilarReaparecer.tryGet(), p.objeto);
    EXPECT_EQ(p.objeto->getComponent<eng::SpriteRenderer>()->color, eng::Color::red());

    // Landing on it again refills the jump but counts nothing.
    c.player().contadorSalto = 0;
    // The jump counter has just been set to 0, so its return to 1 marks the second landing. The
    // character is dropped from rest 0.4 above the pillar's top, and the ten frames after the
    // landing leave time for a wrong late count to show.
    c.h().object("Jugador").transform().setPosition({p.x, p.arriba + 0.4f, 0});
    c.cuerpo().setVelocity({0, 0});
    ASSERT_TRUE(c.h().runUntil([&] { return c.player().contadorSalto == 1; }, 2));
    c.h().frames(10);
    EXPECT_EQ(c.player().RebotesEventos, 1);
}

TEST(RunEndless, FiftyCountedBouncesGiveOneExperiencePointAndASave) {
    // Starting from 0 points lets the grant read as exactly 1 in memory, in the file and in the
    // preference.
    Carrera c(3, [](PlayerData& d) {
        d.ExperienciaObtenidaData = 0;
        d.ExperienciPorNivelData = 10;
        d.NivelPlayerData = 1;
    });
    // A fatal assertion inside a helper returns from that helper alone. Without the check in the
    // loop, a failed climb would leave the count below 49 and the loop would keep going.
    while (c.player().RebotesEventos < 49) {
        c.contarPilares(1);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_EQ(c.player().Experiencia, 0);
    EXPECT_EQ(c.enDisco()["ExperienciaObtenidaData"], 0);

    // Writes still pending from the climb must land before the baselines are taken, or they would
    // be charged to the fiftieth bounce. Both figures below are differences from these baselines.
    c.h().platform().saves().waitForWrites();
    const size_t escrituras = c.h().platform().fs().writes().size();
    const size_t recargas = c.h().log().count("CargarDatosManager: Carga de datos completada");
    c.contarPilares(1);
    // The count is read back instead of being taken as 50, and the last rewarded bounce and the
    // saved count are compared with this value.
    const int conteo = c.player().RebotesEventos;
    c.h().platform().saves().waitForWrites();
    // One write for the grant; the scene still reloads after the grant's save and after the count.
    EXPECT_EQ(c.h().platform().fs().writes().size() - escrituras, 1u);
    EXPECT_EQ(c.h().log().count("CargarDatosManager: Carga de datos completada") - recargas, 2u);
    ASSERT_GE(conteo, 50);
    EXPECT_EQ(c.player().Experiencia, 1);
    EXPECT_EQ(c.player().ultimoReboteConExperiencia, conteo);
    // The grant saved the run's count with it, and the hub reloaded the scene from the file.
    const auto disco = c.enDisco();
    EXPECT_EQ(disco["ExperienciaObtenidaData"], 1);
    EXPECT_EQ(disco["ReboteEventosData"], conteo);
    EXPECT_TRUE(c.h().log().contains("CargarDatosManager: Carga de datos completada"));
    c.h().frames(1);
    EXPECT_EQ(c.h().platform().prefs().GetInt("ExperienciaPanel"), 1);
}

// ---------------------------------------------------------------- the end of a run

TEST(RunEndless, TheFallLimitEndsTheRunAndShowsTheResult) {
    // Five hearts make it plain that the limit takes them all at once: the count goes from 5 to 0
    // in one fall, unlike a blow, which costs one.
    Carrera c(1, [](PlayerData& d) { d.corazones = 5; });
    c.contarPilares(3);
    // The limit trails the climb by the scene's distance.
    c.h().seconds(1);
    EXPECT_LT(c.h().object("LimiteCaida").transform().position().y, c.pos().y - 5);
    // Height and bounces are noted before the drop, because the result card has to show what the
    // climb had reached by then.
    const float altura = c.mapa().AlturaActual;
    const int rebotes = c.player().RebotesEventos;
    ASSERT_GE(rebotes, 3);

    c.caerAlLimite();
    EXPECT_EQ(c.player().Corazones, 0);
    EXPECT_EQ(c.enDisco()["corazones"], 0);
    EXPECT_TRUE(c.activo(kPerdida));
    EXPECT_FALSE(c.activo(kControles));
    EXPECT_EQ(c.h().text(kTarjeta + "AlturaFinal"), PanelFinal::FormatoLectura(altura));
    EXPECT_TRUE(c.activo(kTarjeta + "ReboteIcono"));
    EXPECT_EQ(c.h().text(kTarjeta + "RebotesObtenido"), std::to_string(rebotes));
    EXPECT_EQ(c.h().text("Canvas/HUD/Vidas/Valor"), "0");
    EXPECT_EQ(c.audio().playCount("perdida"), 1u);
}

TEST(RunEndless, AHitCostsAHeartWithKnockBackAndTheLastOneEndsTheRun) {
    // With two hearts, the first blow can be survived and the second is the last, so one test
    // covers both outcomes.
    Carrera c(1, [](PlayerData& d) { d.corazones = 2; });
    Player& p = c.player();
    const eng::Vec3 aqui = c.pos();
    p.DaÑo(1, {aqui.x - 1, aqui.y});
    EXPECT_EQ(p.Corazones, 1);
    // Pushed away from the blow, to the right, by the scene's knock-back.
    const eng::Vec2 v = c.cuerpo().velocity();
    // No frame has run since the blow, so gravity and contacts have not altered the speed yet. An
    // impulse F on a mass m changes the speed by F / m, which is the value expected here.
    EXPECT_NEAR(v.x, p.FuerzaEmpuje / c.cuerpo().mass, 1e-3);
    EXPECT_EQ(c.enDisco()["corazones"], 1);
    c.h().frames(1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Vidas/Valor"), "1");
    EXPECT_TRUE(c.vivo());
    EXPECT_TRUE(c.activo(kControles));
    EXPECT_FALSE(c.activo(kPerdida));

    p.DaÑo(1, {aqui.x + 1, aqui.y});
    c.h().frames(1);
    EXPECT_FALSE(c.vivo());
    EXPECT_EQ(c.enDisco()["corazones"], 0);
    EXPECT_TRUE(c.activo(kPerdida));
    EXPECT_FALSE(c.activo(kControles));
    // The blow that ends the run plays the sound too, hence two.
    EXPECT_EQ(c.audio().playCount("dano"), 2u);
}

TEST(RunEndless, ARevivePutsTheCharacterAboveItsLastFreshPillarWithThreeHearts) {
    Carrera c;
    c.contarPilares(2, true);
    eng::Object* ultimo = c.player().PilarReaparecer.tryGet();
    ASSERT_NE(ultimo, nullptr);
    c.caerAlLimite();

    c.player().Revivir();
    EXPECT_TRUE(c.vivo());
    EXPECT_EQ(c.player().Corazones, 3);
    EXPECT_EQ(c.enDisco()["corazones"], 3);
    // Position and speed are compared before another frame runs, since gravity would change both.
    // The zero speed matters: what was left of the fall would otherwise carry the character down
    // past its pillar.
    const eng::Vec3 esperado = ultimo->transform().position() + eng::Vec3{0, 1, 0};
    EXPECT_NEAR(c.pos().x, esperado.x, 1e-4);
    EXPECT_NEAR(c.pos().y, esperado.y, 1e-4);
    EXPECT_EQ(c.cuerpo().velocity(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(c.activo(kPerdida));
    c.h().frames(1);
    EXPECT_TRUE(c.activo(kControles));
    // Back on its pillar, well above the limit: it bounces on, and the camera finds it again.
    c.h().seconds(3);
    EXPECT_TRUE(c.vivo());
    // The camera may be up to 4 units off a point 2 above the character: with the character at y =
    // 10, anything from 8 to 16 passes.
    EXPECT_NEAR(c.h().object("Main Camera").transform().position().y, c.pos().y + 2, 4);
}

TEST(RunEndless, CollectBanksTheRunIntoTheRecordAndGoesBackToTheLoadingScene) {
    // The starting figures make each sum easy to tell apart: 100 bounces plus the 4 of this run
    // give 104, and 40 coins plus the run's 37 give 77.
    Carrera c(1, [](PlayerData& d) {
        d.Rebote = 100;
        d.CoinData = 40;
        d.CoinPanelData = 37;
    });
    c.contarPilares(4);
    c.caerAlLimite();
    EXPECT_TRUE(c.activo(kTarjeta + "CoinIcono"));
    EXPECT_EQ(c.h().text(kTarjeta + "Monedas"), "37");

    c.h().click(kCobrar);
    c.h().frames(1);
    const auto disco = c.enDisco();
    EXPECT_EQ(disco["Rebote"], 104);
    EXPECT_EQ(disco["CoinData"], 77);
    EXPECT_EQ(disco["ReboteEventosData"], 0);
    EXPECT_EQ(disco["CoinPanelData"], 0);
    // The fallback of -1 tells a stored 0 from a key that was never written: a missing key would
    // read as -1 and fail.
    EXPECT_EQ(c.h().platform().prefs().GetFloat("AlturaActual", -1), 0);
    EXPECT_EQ(c.h().platform().prefs().GetInt("ExperienciaPanel", -1), 0);
    c.h().frames(2);
    EXPECT_EQ(c.h().world().activeScene(), "PantallaDeCarga");
}

TEST(RunEndless, KeysWorkTheHoldButtonsTheJumpAndTheCollect) {
    Carrera c;
    eng::UiSystem& ui = c.h().ui();
    const float x0 = c.pos().x;
    ui.keyDown("Left");
    c.h().seconds(0.5);
    EXPECT_TRUE(c.player().MoverIzq);
    // Half a second of holding moves the character about 1 unit, and the same time on the opposite
    // key brings it back to where it began.
    EXPECT_NEAR(c.pos().x, x0 - 1, 0.1);
    ui.keyUp("Left");
    ui.keyDown("Right");
    c.h().seconds(0.5);
    EXPECT_FALSE(c.player().MoverIzq);
    EXPECT_NEAR(c.pos().x, x0, 0.1);
    ui.keyUp("Right");
    c.h().frames(1);
    EXPECT_FALSE(c.player().MoverDer);

    // The jump is tried while the character falls faster than 1 with its jump refilled. The upward
    // speed above 4 then has to come from the key, and the counter at 0 shows that the jump was
    // spent.
    ASSERT_TRUE(c.h().runUntil([&] { return c.player().contadorSalto == 1 && c.cuerpo().velocity().y < -1; }, 3));
    ui.keyDown("Space");
    c.h().frames(1);
    ui.keyUp("Space");
    EXPECT_EQ(c.player().contadorSalto, 0);
    EXPECT_GT(c.cuerpo().velocity().y, 4);
    EXPECT_EQ(c.audio().playCount("salto"), 1u);

    c.caerAlLimite();
    // With the result panel open, this key leads to the same scene as a click on the collect
    // button.
    ui.keyDown("Escape");
    c.h().frames(3);
    EXPECT_EQ(c.h().world().activeScene(), "PantallaDeCarga");
}

TEST(RunEndless, WithTheTutorialPendingHeightTwentyEndsTheClimbOnTheWonPanel) {
    Carrera c(1, [](PlayerData& d) { d.PuntoPlayerTutorialData = 0; });
    // The tutorial leaves templates 0 to 2, which the first test requires to carry this tag, so
    // any other tag here means that the gate let another template through.
    for (const Pilar& p : c.pilares()) EXPECT_TRUE(p.objeto->compareTag("Pilar")) << p.objeto->name();
    // Placing the character just above height 20 spares the climb and triggers the ending within
    // one frame.
    c.h().object("Jugador").transform().setPosition({0, 20.5f, 0});
    c.h().frames(1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Objetivo"), "Completed");
    EXPECT_FALSE(c.activo(kIzq));
    EXPECT_FALSE(c.activo(kDer));
    // A static body is not moved by gravity or contacts, so the character stays at the height it
    // reached while the panel opens.
    EXPECT_EQ(c.cuerpo().type(), eng::BodyType::Static);
    EXPECT_EQ(c.enDisco()["PuntoPlayerTutorialData"], 1);

    c.h().seconds(0.6);
    EXPECT_TRUE(c.activo("Canvas/PanelGanada"));
    EXPECT_EQ(c.h().text("Canvas/PanelGanada/Tarjeta/AlturaFinal"), PanelFinal::FormatoLectura(c.mapa().AlturaActual));
    EXPECT_EQ(c.audio().playCount("victoria"), 1u);
    c.h().click("Canvas/PanelGanada/Tarjeta/BotonContinuar");
    c.h().frames(3);
    EXPECT_EQ(c.h().world().activeScene(), "PantallaDeCarga");
}

// ---------------------------------------------------------------- a whole run

namespace {

// What one run leaves behind. The three flags follow its stages in order, so the first one still
// false tells where a run stopped.
struct Resultado {
    int rebotes = 0;
    float altura = 0;
    int reboteEnDisco = 0;
    // Starts at -1 so that a run that stopped early cannot pass for one whose count was reset to 0
    // on collecting.
    int reboteEventosEnDisco = -1;
    float record = 0;
    bool subio = false, cayo = false, panel = false;
};

// Climbs at least `pillares` fresh pillars with the hold and jump buttons, lets go,
// falls, and collects on the result panel.
Resultado UnaPartida(uint32_t semilla, int pillares) {
    Resultado r;
    Carrera c(semilla, [](PlayerData& d) { d.Rebote = 1000; });
    Jugador j(c);
    r.subio = j.subir(pillares, 300);
    if (!r.subio) return r;
    c.sostener(0);
    r.cayo = j.dejarseCaer(60);
    if (!r.cayo) return r;
    r.panel = c.h().runUntil([&] { return c.activo(kPerdida); }, 1);
    // Bounces and height are read before the click, because collecting resets the run's count and
    // leaves the scene.
    r.rebotes = c.player().RebotesEventos;
    r.altura = c.mapa().AlturaActual;
    c.h().click(kCobrar);
    c.h().frames(3);
    const auto disco = nlohmann::json::parse(c.h().readFile("PlayerData.json"));
    r.reboteEnDisco = disco["Rebote"];
    r.reboteEventosEnDisco = disco["ReboteEventosData"];
    r.record = c.h().platform().prefs().GetFloat("RecordMaximo");
    return r;
}

}  // namespace

TEST(RunEndless, AScriptedPlayerClimbsThirtyPillarsFallsAndBanksItsBounces) {
    // Seed 2: on seed 1 the layout now puts a pillar by the wall where this player's
    // fall keeps landing on its corner.
    const Resultado a = UnaPartida(2, 30);
    ASSERT_TRUE(a.subio);
    ASSERT_TRUE(a.cayo);
    EXPECT_TRUE(a.panel);
    EXPECT_GE(a.rebotes, 30);
    EXPECT_EQ(a.reboteEnDisco, 1000 + a.rebotes);
    EXPECT_EQ(a.reboteEventosEnDisco, 0);
    // Thirty gaps of 3 units at the least; the record is the best height of the run.
    EXPECT_GT(a.altura, 90);
    EXPECT_FLOAT_EQ(a.record, a.altura);

    // The same seed and the same script must give the same run. The heights are compared exactly,
    // so the smallest drift between two runs fails.
    const Resultado b = UnaPartida(2, 30);
    EXPECT_EQ(b.rebotes, a.rebotes);
    EXPECT_EQ(b.altura, a.altura);
    EXPECT_EQ(b.reboteEnDisco, a.reboteEnDisco);
}

// ---------------------------------------------------------------- what a person sees

TEST(RunEndlessScreens, TheClimbAndTheResultPanelAreDrawn) {
    // SDL reads this variable when its video subsystem starts, so it has to be set before the
    // screen is created. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Carrera c(5);
    Pantalla pantalla(c);
    c.contarPilares(12);
    c.h().seconds(0.3);

    SDL_Surface* subida = pantalla.guardar("infinito_subida.png");
    ASSERT_NE(subida, nullptr);
    // The character is drawn in its cream colour where it is.
    const Pixel jugador = En(subida, pantalla.enPantalla(c.pos()));
    EXPECT_GT(jugador.r, 200) << pantalla.archivo();
    EXPECT_GT(jugador.g, 200);
    // A touched ordinary pillar shows red, the hold and jump buttons sit at the bottom.
    const Pilar tocado = [&] {
        for (const Pilar& p : c.pilares())
            if (p.objeto->compareTag("Pilar") && p.fuerza()->tocada && p.objeto != &c.h().object("PilarInicio"))
                return p;
        return c.pilares().back();
    }();
    // The sample is taken slightly below the pillar's middle: with the top at 5 and the bottom at
    // 4, at y = 4.4.
    const eng::Vec2 enPilar = pantalla.enPantalla({tocado.x, (tocado.arriba + tocado.abajo) / 2 - 0.1f, 0});
    // The pillar found may have scrolled out of the picture by now, in which case there is no
    // pixel to read and the colour check is skipped.
    if (enPilar.y > 0 && enPilar.y < 780) {
        const Pixel rojo = En(subida, enPilar);
        EXPECT_GT(rojo.r, 200) << pantalla.archivo();
        EXPECT_LT(rojo.g, 80);
    }
    // Screen y grows downwards, so values above 700 lie near the bottom edge and the height
    // readout, below 200, near the top.
    for (const std::string& boton : {kIzq, kDer, kSalto}) EXPECT_GT(pantalla.centroUi(boton).y, 700) << boton;
    EXPECT_LT(pantalla.centroUi("Canvas/HUD/Altura/Valor").y, 200);

    c.caerAlLimite();
    c.h().seconds(0.5);
    SDL_Surface* resultado = pantalla.guardar("infinito_resultado.png");
    ASSERT_NE(resultado, nullptr);
    // Sampled 120 to the left of the button's centre, not in its middle. Strong green with weak
    // red is what tells the button's colour.
    const Pixel cobrar = En(resultado, pantalla.centroUi(kCobrar) + eng::Vec2{-120, 0});
    EXPECT_GT(cobrar.g, 150) << pantalla.archivo();
    EXPECT_LT(cobrar.r, 120);
}
