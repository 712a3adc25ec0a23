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

namespace {

const std::string kIzq = "Canvas/Controles/BotonIzq";
const std::string kDer = "Canvas/Controles/BotonDer";
const std::string kSalto = "Canvas/Controles/BotonSalto";
const std::string kControles = "Canvas/Controles";
const std::string kPerdida = "Canvas/PanelPerdida";
const std::string kTarjeta = "Canvas/PanelPerdida/Tarjeta/";
const std::string kCobrar = kTarjeta + "BotonCobrar";

constexpr float kRadio = 0.35f;   // the character's circle in the scene
constexpr float kBorde = 3.77f;   // how far from the middle its centre can go

using Registro = std::function<void(PlayerData&)>;

struct Pilar {
    eng::Object* objeto;
    float x, arriba, abajo, medioAncho;

    Pilarfuerza* fuerza() const { return objeto->getComponent<Pilarfuerza>(); }
    bool contable() const { return fuerza() && !fuerza()->tocada; }
    // Still see-through: it turns solid only once the character has passed through it.
    bool deAire() const {
        auto* t = objeto->getComponent<PilarTramsparente>();
        return t && t->Transparente;
    }
};

// Where a pillar's solid part is, from its collider.
std::optional<Pilar> Medir(eng::Object& o) {
    const eng::Vec3 p = o.transform().position();
    if (auto* caja = o.getComponent<eng::BoxCollider>()) {
        const float h = caja->size.y / 2;
        return Pilar{&o, p.x, p.y + h, p.y - h, caja->size.x / 2};
    }
    if (auto* circulo = o.getComponent<eng::CircleCollider>())
        return Pilar{&o, p.x, p.y + circulo->radius, p.y - circulo->radius, circulo->radius * 0.7f};
    return std::nullopt;
}

// The Infinito scene in the harness over a record past the tutorial (so that every
// pillar kind can be drawn), with sounds recorded.
class Carrera {
public:
    explicit Carrera(uint32_t semilla = 1, const Registro& poner = {}) : h_(Opciones(semilla)) {
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio_ = audio.get();
        eng::setAudioBackend(std::move(audio));
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.PuntoPlayerTutorialData = 3;
        if (poner) poner(d);
        d.SaveData();
        h_.log().clear();
        h_.loadScene("Infinito");
        h_.frames(2);
    }
    ~Carrera() {
        // A step that threw would pass most checks by doing nothing; none may.
        EXPECT_EQ(h_.log().texts(eng::log::Level::Error), std::vector<std::string>{});
        eng::useNullAudio();
        PlayerData::ResetInstanceForTests();
    }
    Carrera(const Carrera&) = delete;
    Carrera& operator=(const Carrera&) = delete;

    static eng::HarnessOptions Opciones(uint32_t semilla) {
        eng::HarnessOptions o;
        o.seed = semilla;
        return o;
    }

    eng::Harness& h() { return h_; }
    eng::RecordingAudioBackend& audio() { return *audio_; }
    Player& player() { return h_.component<Player>("Jugador"); }
    MapaManager& mapa() { return h_.component<MapaManager>("MapaManager"); }
    eng::Rigidbody& cuerpo() { return h_.component<eng::Rigidbody>("Jugador"); }
    eng::Vec3 pos() { return h_.object("Jugador").transform().position(); }
    bool vivo() { return h_.object("Jugador").activeSelf(); }
    bool activo(const std::string& ruta) { return h_.object(ruta).activeInHierarchy(); }
    nlohmann::json enDisco() { return nlohmann::json::parse(h_.readFile("PlayerData.json")); }

    // The pillars of the stack, lowest first, and the start pillar.
    std::vector<Pilar> pilares() {
        std::vector<Pilar> out;
        for (auto& r : mapa().PlataformasActivas) {
            eng::Object* o = r.tryGet();
            if (!o || o->destroyed()) continue;
            if (auto p = Medir(*o)) out.push_back(*p);
        }
        out.push_back(*Medir(h_.object("PilarInicio")));
        return out;
    }

    // The lowest pillar that would still count, of an ordinary "Pilar" when `soloRojos`. The
    // stack grows a pillar a frame while its top ones are kinds that do not count.
    Pilar siguienteContable(bool soloRojos = false) {
        for (int intento = 0; intento < 30; ++intento, h_.frames(1))
            for (const Pilar& p : pilares())
                if (p.contable() && (!soloRojos || p.objeto->compareTag("Pilar"))) return p;
        throw std::runtime_error("no pillar left to count");
    }

    // Sets the character down at rest just above a pillar and waits for the pillar to count it.
    void aterrizarEn(const Pilar& p) {
        const int antes = player().RebotesEventos;
        h_.object("Jugador").transform().setPosition({p.objeto->transform().position().x, p.arriba + 0.4f, 0});
        cuerpo().setVelocity({0, 0});
        ASSERT_TRUE(h_.runUntil([&] { return player().RebotesEventos > antes; }, 2)) << p.objeto->name();
    }
    void contarPilares(int n, bool soloRojos = false) {
        for (int i = 0; i < n; ++i) aterrizarEn(siguienteContable(soloRojos));
    }

    // Straight into the fall limit.
    void caerAlLimite() {
        h_.object("Jugador").transform().setPosition(h_.object("LimiteCaida").transform().position());
        ASSERT_TRUE(h_.runUntil([&] { return !vivo(); }, 2));
        h_.frames(1);
    }

    // Holds the left (-1), the right (1) or neither hold button, through the UI.
    void sostener(int lado) {
        if (lado == lado_) return;
        if (lado_ < 0) h_.release(kIzq);
        if (lado_ > 0) h_.release(kDer);
        if (lado < 0) h_.press(kIzq);
        if (lado > 0) h_.press(kDer);
        lado_ = lado;
    }
    // A tap with a finger of its own: the harness's click shares its pointer with the
    // first held button, and would let go of that hold.
    void tocar(const std::string& ruta) {
        eng::Object& boton = h_.object(ruta);
        h_.ui().pointerDownOn(boton, kDedoDeTocar);
        h_.ui().pointerUpOn(boton, kDedoDeTocar);
    }

private:
    static constexpr int kDedoDeTocar = 7;
    eng::Harness h_;
    eng::RecordingAudioBackend* audio_ = nullptr;
    int lado_ = 0;
};

// A scripted player. It aims at the lowest pillar above the one it last bounced
// from; comes up beside a pillar that hangs over it rather than into its
// underside; passes up through a see-through pillar before landing on it; falls
// back over its floor when the target is out of reach; after a launch, lands on
// the highest pillar the fall can still reach; and spends its jump on a fall that
// would miss, or to kill the sideways speed a pillar's corner gives.
class Jugador {
public:
    explicit Jugador(Carrera& c) : c_(c) {}

    void paso() {
        const eng::Vec3 p = c_.pos();
        const eng::Vec2 v = c_.cuerpo().velocity();
        const float abajo = p.y - kRadio;
        const std::vector<Pilar> todos = c_.pilares();
        if (v.y > 6.5f && vAnterior_ < 1.0f) {
            for (const Pilar& pil : todos)
                if (std::abs(pil.arriba - abajo) < 0.6f && std::abs(pil.x - p.x) < pil.medioAncho + kRadio + 0.1f)
                    base_ = pil.objeto;
        }
        vAnterior_ = v.y;
        std::optional<Pilar> suelo;
        for (const Pilar& pil : todos)
            if (pil.objeto == base_.tryGet()) suelo = pil;
        const float alturaSuelo = suelo ? suelo->arriba : 0.25f;

        std::optional<Pilar> meta;
        for (const Pilar& pil : todos)
            if (pil.arriba > alturaSuelo + 0.5f && (!meta || pil.arriba < meta->arriba)) meta = pil;
        if (!meta) return c_.sostener(0);
        if (v.y < 0 && abajo > meta->arriba + 5.0f) {
            std::optional<Pilar> aterrizaje;
            for (const Pilar& pil : todos) {
                const float caida = abajo - pil.arriba;
                if (caida < 0.2f) continue;
                const float alcance = 2.0f * caida / std::max(-v.y, 4.0f);
                if (std::abs(pil.x - p.x) - pil.medioAncho < alcance && (!aterrizaje || pil.arriba > aterrizaje->arriba))
                    aterrizaje = pil;
            }
            if (aterrizaje) meta = aterrizaje;
        }

        const float margen = meta->medioAncho + kRadio + 0.2f;
        auto sobreSuelo = [&](float x, float holgura) {
            return std::clamp(x, suelo->x - suelo->medioAncho - holgura, suelo->x + suelo->medioAncho + holgura);
        };
        float destino = meta->x;
        if (meta->deAire()) {
            if (suelo && p.y < meta->abajo) destino = sobreSuelo(meta->x, 0);
            else if (v.y < 0 && abajo < meta->arriba + 0.3f && suelo) destino = suelo->x;
        } else if (p.y + kRadio < meta->abajo + 0.05f) {
            // The side that leaves the least to cover once off the floor's edge.
            auto resto = [&](float lado) {
                const float salida = meta->x + lado * margen;
                if (std::abs(salida) > kBorde) return 1e9f;
                if (!suelo) return std::abs(salida - p.x);
                return std::abs(salida - sobreSuelo(salida, 0.2f)) + 0.01f * std::abs(salida - p.x);
            };
            destino = meta->x + (resto(1) <= resto(-1) ? margen : -margen);
            if (v.y < 0 && suelo) destino = sobreSuelo(destino, 0.2f);
        } else if (v.y < 0 && abajo < meta->arriba - 0.1f && suelo) {
            destino = suelo->x;
        }
        c_.sostener(p.x < destino - 0.12f ? 1 : (p.x > destino + 0.12f ? -1 : 0));

        const float falta = std::abs(p.x - meta->x) - meta->medioAncho;
        const bool deriva = std::abs(v.x) > 0.8f && (v.x > 0) != (destino > p.x) && std::abs(destino - p.x) > 0.3f;
        const bool corto = v.y < 0 && falta > 0.1f && abajo < meta->arriba + 0.1f && abajo > meta->arriba - 0.35f;
        if ((deriva || corto) && c_.player().contadorSalto >= 1) c_.tocar(kSalto);
    }

    // Plays until `n` fresh pillars are counted; false if the run ended first or it took too long.
    bool subir(int n, double maxSegundos) {
        for (int i = 0, frames = static_cast<int>(maxSegundos * 60); i < frames && c_.vivo(); ++i) {
            if (c_.player().RebotesEventos >= n) return true;
            paso();
            c_.h().frames(1);
        }
        return c_.vivo() && c_.player().RebotesEventos >= n;
    }

    // Stops playing: steers into a column with no pillar below and lets go there.
    bool dejarseCaer(double maxSegundos) {
        for (int i = 0, frames = static_cast<int>(maxSegundos * 60); i < frames; ++i) {
            if (!c_.vivo()) return true;
            const eng::Vec3 p = c_.pos();
            float mejor = p.x, mejorObstaculo = 1e9f;
            for (float x = -kBorde; x <= kBorde; x += 0.1f) {
                float obstaculo = -1e9f;  // top of the highest pillar below in this column
                for (const Pilar& pil : c_.pilares())
                    if (pil.arriba < p.y && std::abs(pil.x - x) < pil.medioAncho + kRadio + 0.05f)
                        obstaculo = std::max(obstaculo, pil.arriba);
                if (obstaculo < mejorObstaculo - 0.01f ||
                    (obstaculo <= mejorObstaculo + 0.01f && std::abs(x - p.x) < std::abs(mejor - p.x))) {
                    mejor = x;
                    mejorObstaculo = obstaculo;
                }
            }
            c_.sostener(p.x < mejor - 0.1f ? 1 : (p.x > mejor + 0.1f ? -1 : 0));
            c_.h().frames(1);
        }
        return !c_.vivo();
    }

private:
    Carrera& c_;
    eng::Ref<eng::Object> base_;
    float vAnterior_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- the scene data

TEST(RunEndless, ThePillarTemplatesCoverEveryKindAndKeepTheGatesSafe) {
    Carrera c;
    MapaManager& m = c.mapa();
    ASSERT_GE(m.Plataformas.size(), 22u);
    EXPECT_TRUE(m.NivelInfinitoActivado);

    // A template at two numbers would be blocked at both: the tutorial gate would then
    // take one of 0-2 away, and the stretch rule would apply elsewhere.
    std::set<std::string> nombres;
    for (auto& t : m.Plataformas) EXPECT_TRUE(nombres.insert(t.name).second) << t.name << " stands twice";

    std::set<std::string> clases;
    for (size_t n = 0; n < m.Plataformas.size(); ++n) {
        eng::Object& o = c.h().world().instantiate(m.Plataformas[n], eng::Vec3{0, -500.0f - 10.0f * n, 1});
        SCOPED_TRACE(o.name());
        ASSERT_TRUE(Medir(o)) << "no collider";
        // The character recolours what it touches; it must find a sprite there.
        ASSERT_NE(o.getComponent<eng::SpriteRenderer>(), nullptr);
        if (n <= 2 || n == 18 || n == 19) {
            // What the tutorial leaves, and what the stretch gap stands on, must count bounces.
            EXPECT_NE(o.getComponent<Pilarfuerza>(), nullptr);
            EXPECT_TRUE(n > 2 || o.compareTag("Pilar"));
        }
        if (o.compareTag("Pilar") || o.compareTag("Pilar2")) {
            EXPECT_NE(o.getComponent<Pilarfuerza>(), nullptr);
        }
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
    EXPECT_EQ(clases, (std::set<std::string>{"Pilar", "Pilar2", "PilarTramsparente", "PilarVerde", "PilarBola",
                                             "PilarFuerzaMovimiento", "Trampolin"}));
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
    EXPECT_GE(c.audio().playCount("rebote"), 2u);

    const Pilar p = c.siguienteContable(true);
    c.aterrizarEn(p);
    EXPECT_EQ(c.player().RebotesEventos, 1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Rebotes/Valor"), "1");
    EXPECT_EQ(c.player().PilarReaparecer.tryGet(), p.objeto);
    EXPECT_EQ(p.objeto->getComponent<eng::SpriteRenderer>()->color, eng::Color::red());

    // Landing on it again refills the jump but counts nothing.
    c.player().contadorSalto = 0;
    c.h().object("Jugador").transform().setPosition({p.x, p.arriba + 0.4f, 0});
    c.cuerpo().setVelocity({0, 0});
    ASSERT_TRUE(c.h().runUntil([&] { return c.player().contadorSalto == 1; }, 2));
    c.h().frames(10);
    EXPECT_EQ(c.player().RebotesEventos, 1);
}

TEST(RunEndless, FiftyCountedBouncesGiveOneExperiencePointAndASave) {
    Carrera c(3, [](PlayerData& d) {
        d.ExperienciaObtenidaData = 0;
        d.ExperienciPorNivelData = 10;
        d.NivelPlayerData = 1;
    });
    while (c.player().RebotesEventos < 49) {
        c.contarPilares(1);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_EQ(c.player().Experiencia, 0);
    EXPECT_EQ(c.enDisco()["ExperienciaObtenidaData"], 0);

    const size_t escrituras = c.h().platform().fs().writes().size();
    const size_t recargas = c.h().log().count("CargarDatosManager: Carga de datos completada");
    c.contarPilares(1);
    const int conteo = c.player().RebotesEventos;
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
    Carrera c(1, [](PlayerData& d) { d.corazones = 5; });
    c.contarPilares(3);
    // The limit trails the climb by the scene's distance.
    c.h().seconds(1);
    EXPECT_LT(c.h().object("LimiteCaida").transform().position().y, c.pos().y - 5);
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
    Carrera c(1, [](PlayerData& d) { d.corazones = 2; });
    Player& p = c.player();
    const eng::Vec3 aqui = c.pos();
    p.DaÑo(1, {aqui.x - 1, aqui.y});
    EXPECT_EQ(p.Corazones, 1);
    // Pushed away from the blow, to the right, by the scene's knock-back.
    const eng::Vec2 v = c.cuerpo().velocity();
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
    EXPECT_NEAR(c.h().object("Main Camera").transform().position().y, c.pos().y + 2, 4);
}

TEST(RunEndless, CollectBanksTheRunIntoTheRecordAndGoesBackToTheLoadingScene) {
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
    EXPECT_NEAR(c.pos().x, x0 - 1, 0.1);
    ui.keyUp("Left");
    ui.keyDown("Right");
    c.h().seconds(0.5);
    EXPECT_FALSE(c.player().MoverIzq);
    EXPECT_NEAR(c.pos().x, x0, 0.1);
    ui.keyUp("Right");
    c.h().frames(1);
    EXPECT_FALSE(c.player().MoverDer);

    ASSERT_TRUE(c.h().runUntil([&] { return c.player().contadorSalto == 1 && c.cuerpo().velocity().y < -1; }, 3));
    ui.keyDown("Space");
    c.h().frames(1);
    ui.keyUp("Space");
    EXPECT_EQ(c.player().contadorSalto, 0);
    EXPECT_GT(c.cuerpo().velocity().y, 4);
    EXPECT_EQ(c.audio().playCount("salto"), 1u);

    c.caerAlLimite();
    ui.keyDown("Escape");
    c.h().frames(3);
    EXPECT_EQ(c.h().world().activeScene(), "PantallaDeCarga");
}

TEST(RunEndless, WithTheTutorialPendingHeightTwentyEndsTheClimbOnTheWonPanel) {
    Carrera c(1, [](PlayerData& d) { d.PuntoPlayerTutorialData = 0; });
    for (const Pilar& p : c.pilares()) EXPECT_TRUE(p.objeto->compareTag("Pilar")) << p.objeto->name();
    c.h().object("Jugador").transform().setPosition({0, 20.5f, 0});
    c.h().frames(1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Objetivo"), "Completed");
    EXPECT_FALSE(c.activo(kIzq));
    EXPECT_FALSE(c.activo(kDer));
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

struct Resultado {
    int rebotes = 0;
    float altura = 0;
    int reboteEnDisco = 0;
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
    const Resultado a = UnaPartida(1, 30);
    ASSERT_TRUE(a.subio);
    ASSERT_TRUE(a.cayo);
    EXPECT_TRUE(a.panel);
    EXPECT_GE(a.rebotes, 30);
    EXPECT_EQ(a.reboteEnDisco, 1000 + a.rebotes);
    EXPECT_EQ(a.reboteEventosEnDisco, 0);
    // Thirty gaps of 3 units at the least; the record is the best height of the run.
    EXPECT_GT(a.altura, 90);
    EXPECT_FLOAT_EQ(a.record, a.altura);

    const Resultado b = UnaPartida(1, 30);
    EXPECT_EQ(b.rebotes, a.rebotes);
    EXPECT_EQ(b.altura, a.altura);
    EXPECT_EQ(b.reboteEnDisco, a.reboteEnDisco);
}

// ---------------------------------------------------------------- what a person sees

namespace {

struct Pixel {
    int r, g, b;
};

Pixel En(SDL_Surface* s, eng::Vec2 p) {
    Uint32 v = 0;
    const int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1), y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
    auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, px, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// Renders the harness's world and UI offscreen at the portrait frame and keeps the PNG.
class Pantalla {
public:
    explicit Pantalla(Carrera& c)
        : c_(c), renderer_(eng::SdlRenderer::Mode::Offscreen, 540, 960), render_(renderer_) {
        c_.h().world().addSystem(&render_);
        render_.addOverlay([this](eng::Renderer& r) { c_.h().ui().draw(c_.h().world(), r); });
    }
    ~Pantalla() {
        if (shot_) SDL_FreeSurface(shot_);
        c_.h().world().removeSystem(&render_);
    }
    Pantalla(const Pantalla&) = delete;
    Pantalla& operator=(const Pantalla&) = delete;

    SDL_Surface* guardar(const std::string& nombre) {
        c_.h().frames(1);
        auto dir = std::filesystem::temp_directory_path() / "pillarjump-screens";
        std::filesystem::create_directories(dir);
        archivo_ = (dir / nombre).string();
        EXPECT_TRUE(renderer_.savePng(archivo_));
        if (shot_) SDL_FreeSurface(shot_);
        shot_ = IMG_Load(archivo_.c_str());
        return shot_;
    }
    const std::string& archivo() const { return archivo_; }
    eng::Vec2 enPantalla(eng::Vec3 mundo) { return eng::Camera::main(c_.h().world())->worldToScreen(mundo); }
    eng::Vec2 centroUi(const std::string& ruta) { return c_.h().ui().rectOf(c_.h().object(ruta)).center(); }

private:
    Carrera& c_;
    eng::SdlRenderer renderer_;
    eng::RenderSystem render_;
    SDL_Surface* shot_ = nullptr;
    std::string archivo_;
};

}  // namespace

TEST(RunEndlessScreens, TheClimbAndTheResultPanelAreDrawn) {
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
    const eng::Vec2 enPilar = pantalla.enPantalla({tocado.x, (tocado.arriba + tocado.abajo) / 2 - 0.1f, 0});
    if (enPilar.y > 0 && enPilar.y < 780) {
        const Pixel rojo = En(subida, enPilar);
        EXPECT_GT(rojo.r, 200) << pantalla.archivo();
        EXPECT_LT(rojo.g, 80);
    }
    for (const std::string& boton : {kIzq, kDer, kSalto}) EXPECT_GT(pantalla.centroUi(boton).y, 700) << boton;
    EXPECT_LT(pantalla.centroUi("Canvas/HUD/Altura/Valor").y, 200);

    c.caerAlLimite();
    c.h().seconds(0.5);
    SDL_Surface* resultado = pantalla.guardar("infinito_resultado.png");
    ASSERT_NE(resultado, nullptr);
    const Pixel cobrar = En(resultado, pantalla.centroUi(kCobrar) + eng::Vec2{-120, 0});
    EXPECT_GT(cobrar.g, 150) << pantalla.archivo();
    EXPECT_LT(cobrar.r, 120);
}
