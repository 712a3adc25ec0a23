// The level world and its level scenes as a player meets them: the real scenes,
// buttons tapped through the UI, the goal touched through real Box2D contacts,
// and the unlocked count read back from datos.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/Controladordeescenas.h"
#include "game/player/Player.h"
#include "game/state/CargarYGuardar.h"
#include "game/state/DatosGuardar.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "game/world/PilarTramsparente.h"
#include "game/world/Pilarfuerza.h"
#include "game/world/TextoDistancia.h"
#include "support/FixtureAssets.h"

namespace {

using eng::log::Level;

const char* kBotones[] = {"Canvas/Niveles/Nivel1", "Canvas/Niveles/Nivel2", "Canvas/Niveles/Nivel3",
                          "Canvas/Niveles/Nivel4"};

// A process as it starts: the counter and the read-once flag as the program begins.
void ProcesoNuevo() {
    Controladordeescenas::nivelesdesbloqueado = 0;
    CargarYGuardar::ReiniciarParaPruebas();
}

std::string Registro(int niveles) {
    auto bytes = EncodeDatosGuardar(niveles);
    return std::string(bytes.begin(), bytes.end());
}

class Niveles : public ::testing::Test {
protected:
    void SetUp() override {
        ProcesoNuevo();
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.PuntoPlayerTutorialData = 3;
        d.SaveData();
    }
    void TearDown() override {
        EXPECT_EQ(h.log().texts(Level::Error), std::vector<std::string>{});
        ProcesoNuevo();
        PlayerData::ResetInstanceForTests();
        h.world().setTimeScale(1);
    }

    std::vector<bool> usables() {
        std::vector<bool> out;
        for (const char* b : kBotones) out.push_back(h.component<eng::Button>(b).interactable);
        return out;
    }
    int enDisco() {
        const std::string bytes = h.readFile("datos.dat");
        return DecodeDatosGuardar(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    void abrir(const std::string& escena) {
        h.loadScene(escena);
        h.frames(2);
    }
    // Drops the character onto the middle of the goal from just above it.
    void caerEnLaMeta() {
        const eng::Vec3 meta = h.object("Meta").transform().position();
        h.object("Jugador").transform().setPosition({0.5f, meta.y + 1.2f, 0});
        h.component<eng::Rigidbody>("Jugador").setVelocity({0, 0});
        ASSERT_TRUE(h.runUntil([&] { return h.object("Canvas/PanelGanada").activeSelf(); }, 3));
    }

    eng::Harness h;
};

}  // namespace

TEST_F(Niveles, WithoutAFileOnlyLevelOneOpensAndTheFileIsWrittenWithZero) {
    abrir("MundoDeNiveles");
    EXPECT_EQ(usables(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(enDisco(), 0);

    h.click(kBotones[1]);  // locked: nothing happens
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "MundoDeNiveles");
    h.click(kBotones[0]);
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "Nivel_1");
}

TEST_F(Niveles, TheUnlockedCountDecidesWhichButtonsOpen) {
    struct Caso {
        int niveles;
        std::vector<bool> usables;
        int guardado;  // what the level world writes back when it opens
    };
    const Caso casos[] = {
        {1, {true, true, false, false}, 1},
        {2, {true, true, true, false}, 2},
        {4, {true, true, true, true}, 4},
        // Outside 0 to the four levels: the nearest bound, so the first level never locks.
        {9, {true, true, true, true}, 4},
        {-1, {true, false, false, false}, 0},
        {std::numeric_limits<int>::min(), {true, false, false, false}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.niveles);
        ProcesoNuevo();
        h.writeFile("datos.dat", Registro(c.niveles));
        abrir("MundoDeNiveles");
        EXPECT_EQ(usables(), c.usables);
        EXPECT_EQ(enDisco(), c.guardado);
        EXPECT_EQ(h.log().contains("datos.dat guarda", Level::Warning), c.guardado != c.niveles);
        h.log().clear();
    }
}

TEST_F(Niveles, TheGoalStopsTimeShowsTheWonPanelAndUnlocksTheNextLevelOnDiskAtOnce) {
    abrir("MundoDeNiveles");
    h.click(kBotones[0]);
    h.frames(2);
    ASSERT_EQ(h.world().activeScene(), "Nivel_1");
    EXPECT_FALSE(h.object("Canvas/PanelGanada").activeSelf());
    // The flag on the goal shows only once the character is near it.
    EXPECT_FALSE(h.object("Meta/Bandera").activeSelf());

    caerEnLaMeta();
    EXPECT_TRUE(h.object("Meta/Bandera").activeSelf());
    EXPECT_EQ(h.world().time().timeScale, 0);
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 1);
    // Saved before anyone could quit from the won panel.
    EXPECT_EQ(enDisco(), 1);
    const eng::Vec3 quieto = h.object("Jugador").transform().position();
    h.frames(30);
    EXPECT_EQ(h.object("Jugador").transform().position(), quieto);

    h.click("Canvas/PanelGanada/Tarjeta/BotonContinuar");
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "MundoDeNiveles");
    EXPECT_EQ(h.world().time().timeScale, 1);

    // A fresh process reads the file and opens level 2.
    ProcesoNuevo();
    abrir("MundoDeNiveles");
    EXPECT_EQ(usables(), (std::vector<bool>{true, true, false, false}));

    // Replaying level 1 unlocks nothing more.
    h.click(kBotones[0]);
    h.frames(2);
    caerEnLaMeta();
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 1);
    EXPECT_EQ(enDisco(), 1);
}

TEST_F(Niveles, ABounceIntoTheGoalsUndersideAlsoEndsTheLevel) {
    h.writeFile("datos.dat", Registro(1));
    abrir("Nivel_2");
    const eng::Vec3 meta = h.object("Meta").transform().position();
    h.object("Jugador").transform().setPosition({-3.0f, meta.y - 2.0f, 0});
    h.component<eng::Rigidbody>("Jugador").setVelocity({0, 8});
    ASSERT_TRUE(h.runUntil([&] { return h.object("Canvas/PanelGanada").activeSelf(); }, 2));
    EXPECT_LT(h.object("Jugador").transform().position().y, meta.y);
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 2);
    EXPECT_EQ(enDisco(), 2);
}

TEST_F(Niveles, EachLevelSceneCompletesItsOwnNumberAndItsButtonsLeadOn) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.world().sceneNameAt(4 + n), "Nivel_" + std::to_string(n));
        abrir("Nivel_" + std::to_string(n));
        EXPECT_EQ(h.component<Controladordeescenas>("ControlNiveles").nivelactual, n);
        EXPECT_EQ(h.world().time().timeScale, 1);
    }
    EXPECT_EQ(h.world().sceneNameAt(2), "MundoDeNiveles");

    // Losing a level banks the run and goes back to the level world.
    h.object("Jugador").transform().setPosition(h.object("LimiteCaida").transform().position());
    ASSERT_TRUE(h.runUntil([&] { return h.object("Canvas/PanelPerdida").activeSelf(); }, 2));
    h.click("Canvas/PanelPerdida/Tarjeta/BotonCobrar");
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "MundoDeNiveles");

    // The back button saves the count and goes to the loading scene.
    Controladordeescenas::nivelesdesbloqueado = 3;
    h.click("Canvas/BotonVolver");
    h.frames(2);
    EXPECT_EQ(h.world().activeScene(), "PantallaDeCarga");
    EXPECT_EQ(enDisco(), 3);
}

TEST_F(Niveles, LevelScenesChangeByNumber) {
    abrir("MundoDeNiveles");
    auto& control = h.component<Controladordeescenas>("ControlNiveles");
    control.CambiarNivel(3);
    h.frames(1);  // a load asked for outside the frame happens at the next frame's start
    EXPECT_EQ(h.world().activeScene(), "Nivel_3");
    h.component<Controladordeescenas>("ControlNiveles").CambiarNivel(0);
    h.frames(1);
    EXPECT_EQ(h.world().activeScene(), "MundoDeNiveles");
}

TEST_F(Niveles, AnUnreadableFileIsSetAsideAndTheCountStartsFromZero) {
    const std::string roto("\x13\x37garbage-bytes-here", 20);
    h.writeFile("datos.dat", roto);
    h.writeFile("datos.dat.unreadable-1", "an earlier one");
    h.log().clear();
    abrir("MundoDeNiveles");
    EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, 0);
    EXPECT_FALSE(CargarYGuardar::primeraVezPendiente());
    EXPECT_EQ(h.readFile("datos.dat.unreadable-2"), roto);
    EXPECT_EQ(h.readFile("datos.dat.unreadable-1"), "an earlier one");
    EXPECT_EQ(enDisco(), 0);
    auto errores = h.log().texts(Level::Error);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("datos.dat.unreadable-2"), std::string::npos) << errores[0];
    h.log().clear();
}

// The tutorial's height target saves the world manager, whose hub reload used to put the
// record's bounces over the character's unsaved ones.
TEST_F(Niveles, BouncesCountedBeforeAHeightTargetSurviveItAndAreBanked) {
    PlayerData& d = PlayerData::Instance();
    d.PuntoPlayerTutorialData = 0;
    d.Rebote = 40;
    d.SaveData();
    abrir("Infinito");
    auto& player = h.component<Player>("Jugador");
    auto& mapa = h.component<MapaManager>("MapaManager");
    while (player.RebotesEventos < 6) {
        eng::Object* siguiente = nullptr;
        for (auto& r : mapa.PlataformasActivas) {
            eng::Object* o = r.tryGet();
            if (o && !o->getComponent<Pilarfuerza>()->tocada) {
                siguiente = o;
                break;
            }
        }
        ASSERT_NE(siguiente, nullptr);
        const int antes = player.RebotesEventos;
        h.object("Jugador").transform().setPosition(siguiente->transform().position() + eng::Vec3{0, 0.65f, -1});
        h.component<eng::Rigidbody>("Jugador").setVelocity({0, 0});
        ASSERT_TRUE(h.runUntil([&] { return player.RebotesEventos > antes; }, 2));
    }
    ASSERT_LT(mapa.AlturaActual, mapa.AlturaTutorial);

    h.object("Jugador").transform().setPosition({0, 20.5f, 0});
    h.steps(1);
    ASSERT_EQ(h.text("Canvas/HUD/Objetivo"), "Completed");
    EXPECT_EQ(player.RebotesEventos, 6);
    EXPECT_EQ(h.text("Canvas/HUD/Rebotes/Valor"), "6");
    h.seconds(0.6);
    ASSERT_TRUE(h.object("Canvas/PanelGanada").activeSelf());
    EXPECT_EQ(h.text("Canvas/PanelGanada/Tarjeta/RebotesObtenido"), "6");

    h.click("Canvas/PanelGanada/Tarjeta/BotonContinuar");
    h.frames(2);
    const auto disco = nlohmann::json::parse(h.readFile("PlayerData.json"));
    EXPECT_EQ(disco["Rebote"], 46);
    EXPECT_EQ(disco["ReboteEventosData"], 0);
}

TEST(TextoDistanciaTest, ShowsItsObjectsWithinTheRadiusEdgeIncluded) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Cartel", "position": [0, 0, 0],
         "components": [{"type": "TextoDistancia", "Objetos": ["Texto"], "Player": "P", "visionRadio": 5}]},
        {"name": "Texto", "active": false},
        {"name": "P", "position": [3, 4, 0]}]})"}},
                     R"({"buildList": ["S"]})");
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    const struct {
        eng::Vec3 donde;
        bool visible;
    } casos[] = {{{3, 4, 0}, true}, {{3, 4, 0.01f}, false}, {{0, 0, -2}, true}, {{0, 5.5f, 0}, false}};
    for (auto& c : casos) {
        h.object("P").transform().setPosition(c.donde);
        h.frames(1);
        EXPECT_EQ(h.object("Texto").activeSelf(), c.visible) << c.donde.x << "," << c.donde.y << "," << c.donde.z;
    }
}

// ---------------------------------------------------------------- playing the levels

namespace {

constexpr float kRadio = 0.35f;  // the character's circle in the level scenes
constexpr float kBorde = 3.77f;  // how far from the middle its centre can go
constexpr float kHolguraMovil = 0.4f;  // extra room beside a moving pillar

struct Tabla {
    eng::Object* objeto;
    float x, arriba, abajo, medio;
    bool deAire() const {
        auto* t = objeto->getComponent<PilarTramsparente>();
        return t && t->Transparente;
    }
};

Tabla Medir(eng::Object& o) {
    const eng::Vec3 p = o.transform().position();
    const eng::Vec2 t = o.getComponent<eng::BoxCollider>()->size;
    return {&o, p.x, p.y + t.y / 2, p.y - t.y / 2, t.x / 2};
}

// A scripted player for the authored climbs, using only what the screen shows. From the
// pillar it last bounced on it aims at the next one up: while below it, it rises beside
// it (or, for a see-through one, straight through it) and falls back on its own pillar
// when it cannot get there; once above, it steers over it, and spends its jump on a fall
// that would land short.
class Escalador {
public:
    explicit Escalador(eng::Harness& h) : h_(h) {
        tablas_.emplace_back(&h.object("PilarInicio"));
        for (eng::Object* o : h.object("Tramo").transform().children()) tablas_.emplace_back(o);
        tablas_.emplace_back(&h.object("Meta"));
        base_ = tablas_.front();
    }

    // Plays until the won panel shows; false when the character fell or time ran out.
    bool jugar(double maxSegundos) {
        // Steers before every fixed step, as the movers it reads move there.
        for (int i = 0, n = static_cast<int>(maxSegundos * 50); i < n; ++i) {
            if (h_.object("Canvas/PanelGanada").activeSelf()) return true;
            if (!h_.object("Jugador").activeSelf()) return false;
            paso();
            h_.steps(1);
        }
        return false;
    }

private:
    void paso() {
        const eng::Vec3 p = h_.object("Jugador").transform().position();
        const eng::Vec2 v = h_.component<eng::Rigidbody>("Jugador").velocity();
        const float abajo = p.y - kRadio;
        if (v.y > 5.5f && vAnterior_ < 1.0f)
            for (auto& r : tablas_) {
                const Tabla t = Medir(*r);
                if (!t.deAire() && std::abs(t.arriba - abajo) < 0.6f && std::abs(t.x - p.x) < t.medio + kRadio + 0.1f)
                    base_ = r;
            }
        vAnterior_ = v.y;

        const Tabla suelo = Medir(*base_);
        std::optional<Tabla> meta;
        for (auto& r : tablas_) {
            const Tabla t = Medir(*r);
            if (t.arriba > suelo.arriba + 0.5f && (!meta || t.arriba < meta->arriba)) meta = t;
        }
        if (!meta) return sostener(0);

        auto sobreSuelo = [&](float x, float holgura) {
            return std::clamp(x, suelo.x - suelo.medio - holgura, suelo.x + suelo.medio + holgura);
        };
        const float margen = meta->medio + kRadio + 0.2f;
        float destino = meta->x;
        if (abajo > meta->arriba + 0.05f) {
            destino = meta->x;  // above it: go over it
        } else if (meta->deAire()) {
            destino = sobreSuelo(meta->x, 0);
        } else {
            // Beside it, on the side that leaves least to cover from the pillar below.
            // A moving pillar closes in on a rise beside it: more room there.
            const float holgura =
                margen + (meta->objeto->getComponent<PilarFuerzaMovimiento>() ? kHolguraMovil : 0.f);
            auto resto = [&](float lado) {
                const float salida = meta->x + lado * holgura;
                if (std::abs(salida) > kBorde) return 1e9f;
                return std::abs(salida - sobreSuelo(salida, 0.2f)) + 0.01f * std::abs(salida - p.x);
            };
            destino = meta->x + (resto(1) <= resto(-1) ? holgura : -holgura);
            if (v.y < 0) destino = sobreSuelo(destino, 0.2f);
        }
        sostener(p.x < destino - 0.12f ? 1 : (p.x > destino + 0.12f ? -1 : 0));

        const float falta = std::abs(p.x - meta->x) - meta->medio;
        const bool corto = v.y < 0 && falta > 0.1f && abajo < meta->arriba + 0.15f && abajo > meta->arriba - 0.35f;
        if (corto && h_.component<Player>("Jugador").contadorSalto >= 1) {
            h_.ui().pointerDownOn(h_.object("Canvas/Controles/BotonSalto"), 7);
            h_.ui().pointerUpOn(h_.object("Canvas/Controles/BotonSalto"), 7);
        }
    }

    void sostener(int lado) {
        if (lado == lado_) return;
        if (lado_ < 0) h_.release("Canvas/Controles/BotonIzq");
        if (lado_ > 0) h_.release("Canvas/Controles/BotonDer");
        if (lado < 0) h_.press("Canvas/Controles/BotonIzq");
        if (lado > 0) h_.press("Canvas/Controles/BotonDer");
        lado_ = lado;
    }

    eng::Harness& h_;
    std::vector<eng::Ref<eng::Object>> tablas_;
    eng::Ref<eng::Object> base_;
    float vAnterior_ = 0;
    int lado_ = 0;
};

}  // namespace

// Each level is a climb a person can finish: a scripted player with the hold and jump
// buttons reaches every goal, each later level taking longer than the first.
TEST_F(Niveles, AScriptedPlayerClimbsEveryLevelToItsGoal) {
    double primero = 0;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        h.writeFile("datos.dat", Registro(n - 1));
        ProcesoNuevo();
        abrir("Nivel_" + std::to_string(n));
        const double inicio = h.world().time().unscaledMicros / 1e6;
        Escalador e(h);
        EXPECT_TRUE(e.jugar(400)) << "height " << h.component<MapaManager>("MapaManager").AlturaActual;
        EXPECT_EQ(Controladordeescenas::nivelesdesbloqueado, n);
        const double duro = h.world().time().unscaledMicros / 1e6 - inicio;
        if (n == 1) primero = duro;
        else EXPECT_GT(duro, primero);
        h.world().setTimeScale(1);
    }
}
