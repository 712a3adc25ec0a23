#pragma once
// The Infinito scene in the harness as a player meets it: the real scene, real Box2D
// contacts, the hold and jump buttons worked through the UI, a scripted player, and
// offscreen pictures of what is drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "game/world/PilarTramsparente.h"
#include "game/world/Pilarfuerza.h"
#include "support/ShotFile.h"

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
inline std::optional<Pilar> Medir(eng::Object& o) {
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
    explicit Carrera(uint32_t semilla = 1, const Registro& poner = {}, double frame = 1.0 / 60.0,
                     const std::string& escena = "Infinito")
        : h_(Opciones(semilla, frame)) {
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
        h_.platform().adverts().willLoad(true);  // the result panel's adverts fill
        h_.loadScene(escena);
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

    static eng::HarnessOptions Opciones(uint32_t semilla, double frame = 1.0 / 60.0) {
        eng::HarnessOptions o;
        o.seed = semilla;
        o.frameSeconds = frame;
        return o;
    }

    eng::Harness& h() { return h_; }
    // The body the helpers below drive: the default skin's unless a test selected another.
    void usarCuerpo(std::string nombre) { cuerpo_ = std::move(nombre); }
    const std::string& nombreCuerpo() const { return cuerpo_; }
    eng::RecordingAudioBackend& audio() { return *audio_; }
    Player& player() { return h_.component<Player>(cuerpo_); }
    MapaManager& mapa() { return h_.component<MapaManager>("MapaManager"); }
    eng::Rigidbody& cuerpo() { return h_.component<eng::Rigidbody>(cuerpo_); }
    eng::Vec3 pos() { return h_.object(cuerpo_).transform().position(); }
    bool vivo() { return h_.object(cuerpo_).activeSelf(); }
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
        h_.object(cuerpo_).transform().setPosition({p.objeto->transform().position().x, p.arriba + 0.4f, 0});
        cuerpo().setVelocity({0, 0});
        ASSERT_TRUE(h_.runUntil([&] { return player().RebotesEventos > antes; }, 2)) << p.objeto->name();
    }
    void contarPilares(int n, bool soloRojos = false) {
        for (int i = 0; i < n; ++i) aterrizarEn(siguienteContable(soloRojos));
    }

    // Straight into the fall limit.
    void caerAlLimite() {
        h_.object(cuerpo_).transform().setPosition(h_.object("LimiteCaida").transform().position());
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
    std::string cuerpo_ = "Jugador";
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


struct Pixel {
    int r, g, b;
};
inline Pixel En(SDL_Surface* s, eng::Vec2 p) {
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
        archivo_ = testshots::file("pillarjump-screens", nombre).string();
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
