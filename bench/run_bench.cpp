// The endless scene at run time: a frame high up the climb, and the frame in
// which a fresh pillar reaches a multiple of 50 and saves with the hub reload.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "game/world/Pilarfuerza.h"

namespace {

// The Infinito scene over a record past the tutorial, the character set down on
// `pilares` fresh pillars in turn, as a climb of that many pillars leaves it.
class Subida {
public:
    // With `prefsEnDisco` the preferences are the on-disk store the game runs with, over the
    // harness's data folder, instead of the in-memory one.
    explicit Subida(int pilares, const std::function<void(PlayerData&)>& registro = {},
                    const std::function<void(MapaManager&)>& mapa = {}, bool prefsEnDisco = false) {
        eng::log::setStderrEnabled(false);
        if (prefsEnDisco) {
            disco_ = std::make_unique<eng::FilePreferences>(h_.platform().dataFolder(), h_.platform().fs());
            h_.platform().services().prefs = disco_.get();
        }
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.PuntoPlayerTutorialData = 3;
        if (registro) registro(d);
        d.SaveData();
        h_.loadScene("Infinito");
        h_.frames(2);
        if (mapa) mapa(h_.component<MapaManager>("MapaManager"));
        while (player().RebotesEventos < pilares) aterrizarEn(*siguiente());
        h_.seconds(0.5);
    }
    ~Subida() {
        h_.platform().services().prefs = &h_.platform().prefs();
        PlayerData::ResetInstanceForTests();
    }

    eng::Harness& h() { return h_; }
    Player& player() { return h_.component<Player>("Jugador"); }

    // The lowest pillar of the stack that would still count; the stack grows a pillar a
    // frame while its top ones are kinds that do not count.
    eng::Object* siguiente() {
        for (int intento = 0; intento < 30; ++intento, h_.frames(1))
            for (auto& r : h_.component<MapaManager>("MapaManager").PlataformasActivas) {
                eng::Object* o = r.tryGet();
                if (!o || o->destroyed()) continue;
                auto* f = o->getComponent<Pilarfuerza>();
                if (f && !f->tocada && o->getComponent<eng::BoxCollider>()) return o;
            }
        throw std::runtime_error("no pillar left to count");
    }

    // Down onto the pillar's top, already moving into it, so the first physics step counts it.
    void ponerSobre(eng::Object& pilar) {
        const eng::Vec3 p = pilar.transform().position();
        const float arriba = p.y + pilar.getComponent<eng::BoxCollider>()->size.y / 2;
        h_.object("Jugador").transform().setPosition({p.x, arriba + 0.36f, 0});
        h_.component<eng::Rigidbody>("Jugador").setVelocity({0, -2});
    }
    void aterrizarEn(eng::Object& pilar) {
        const int antes = player().RebotesEventos;
        ponerSobre(pilar);
        if (!h_.runUntil([&] { return player().RebotesEventos > antes; }, 2)) throw std::runtime_error("no count");
    }

private:
    eng::Harness h_;
    std::unique_ptr<eng::FilePreferences> disco_;
};

void BM_EndlessFrameAfter200Pillars(benchmark::State& state) {
    Subida s(200);
    state.counters["altura"] = s.h().component<MapaManager>("MapaManager").AlturaActual;
    state.counters["objetos"] = static_cast<double>(s.h().world().objects().size());
    for (auto _ : state) s.h().frames(1);
}
BENCHMARK(BM_EndlessFrameAfter200Pillars)->Unit(benchmark::kMicrosecond);

// Pickups alone on about half the pillars (every gate open by ownership, the enemies'
// entries emptied), against the floor of the same climb with no pickups at all; and the
// same with the coin magnet searching every frame.
void PickupsTras200(benchmark::State& state, bool conElementos, bool iman) {
    Subida s(
        200,
        [&](PlayerData& d) {
            d.CorazonVentaja = d.NinjaRojoData = d.CantidaddEscudoData = d.CoinVentajaData = d.EstrellaVentajaData = 1;
            d.corazones = 1000;
            if (iman) d.NivelCoinVentajaData = d.NivelEscudoData = 4;
        },
        [&](MapaManager& m) {
            if (!conElementos) m.ElementosObjectos.clear();
            for (size_t n : {1u, 2u, 3u, 4u, 7u, 8u, 11u, 12u, 13u})
                if (n < m.ElementosObjectos.size()) m.ElementosObjectos[n].Objectos = {};
        });
    if (iman) s.player().EscudoActivo = true;
    size_t elementos = 0;
    for (auto& e : s.h().component<MapaManager>("MapaManager").ElementosActivos) elementos += e ? 1 : 0;
    state.counters["elementos"] = static_cast<double>(elementos);
    state.counters["objetos"] = static_cast<double>(s.h().world().objects().size());
    for (auto _ : state) s.h().frames(1);
}
void BM_EndlessFrameNoPickupsAfter200Pillars(benchmark::State& state) { PickupsTras200(state, false, false); }
void BM_EndlessFramePickupsAfter200Pillars(benchmark::State& state) { PickupsTras200(state, true, false); }
void BM_EndlessFramePickupsMagnetAfter200Pillars(benchmark::State& state) { PickupsTras200(state, true, true); }
BENCHMARK(BM_EndlessFrameNoPickupsAfter200Pillars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessFramePickupsAfter200Pillars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessFramePickupsMagnetAfter200Pillars)->Unit(benchmark::kMicrosecond);

// The same frame drawn through the software renderer at the portrait frame.
void BM_EndlessFrameAfter200PillarsOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Subida s(200);
    eng::SdlRenderer renderer(eng::SdlRenderer::Mode::Offscreen, 540, 960);
    eng::RenderSystem render(renderer);
    s.h().world().addSystem(&render);
    render.addOverlay([&](eng::Renderer& r) { s.h().ui().draw(s.h().world(), r); });
    s.h().frames(1);
    for (auto _ : state) s.h().frames(1);
    s.h().world().removeSystem(&render);
}
BENCHMARK(BM_EndlessFrameAfter200PillarsOffscreen)->Unit(benchmark::kMillisecond);

// Frames from a landing on a fresh pillar to its count: with `conExperiencia` the count
// is the 50th since the last grant (experience, PlayerData.json written, hub reload).
void LandingOnAFreshPillar(benchmark::State& state, bool conExperiencia) {
    Subida s(20);
    Player& p = s.player();
    eng::Object* pilar = s.siguiente();
    for (auto _ : state) {
        state.PauseTiming();
        // Off the pillar first: a contact that never ended would not begin again.
        s.h().object("Jugador").transform().setPosition(pilar->transform().position() + eng::Vec3{0, 3, 0});
        s.h().frames(3);
        pilar->getComponent<Pilarfuerza>()->tocada = false;
        p.RebotesEventos = p.ultimoReboteConExperiencia + (conExperiencia ? 49 : 10);
        const int antes = p.RebotesEventos;
        s.ponerSobre(*pilar);
        state.ResumeTiming();
        for (int f = 0; p.RebotesEventos == antes; ++f) {
            if (f > 120) throw std::runtime_error("the landing was not counted");
            s.h().frames(1);
        }
    }
}
void BM_FreshPillarCount(benchmark::State& state) { LandingOnAFreshPillar(state, false); }
void BM_FreshPillarCountWithExperienceSave(benchmark::State& state) { LandingOnAFreshPillar(state, true); }
BENCHMARK(BM_FreshPillarCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshPillarCountWithExperienceSave)->Unit(benchmark::kMicrosecond);

// The frames of a climb while the height rises: set on the next fresh pillar, the character
// bounces up from it; the frames until it starts to fall back are timed. With `enDisco` the
// preferences are the on-disk store the game runs with, else the in-memory one (the floor).
void Escalada(benchmark::State& state, bool enDisco) {
    Subida s(0, {}, {}, enDisco);
    auto& rb = s.h().component<eng::Rigidbody>("Jugador");
    auto escrituras = [&] { return s.h().platform().fs().writeCount("prefs.json"); };
    size_t escritas = 0;
    int64_t cuadros = 0;
    bool subiendo = false;
    for (auto _ : state) {
        if (!subiendo || rb.velocity().y <= 0) {
            state.PauseTiming();
            s.aterrizarEn(*s.siguiente());
            s.h().frames(1);  // the bounce is given in the step after the count
            subiendo = rb.velocity().y > 0;
            state.ResumeTiming();
        }
        const size_t antes = escrituras();
        s.h().frames(1);
        escritas += escrituras() - antes;
        ++cuadros;
    }
    state.counters["escrituras_por_s"] = cuadros ? static_cast<double>(escritas) / (cuadros / 60.0) : 0;
}
void BM_ClimbingFrameOnDiskPreferences(benchmark::State& state) { Escalada(state, true); }
void BM_ClimbingFrameInMemoryPreferences(benchmark::State& state) { Escalada(state, false); }
BENCHMARK(BM_ClimbingFrameOnDiskPreferences)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_ClimbingFrameInMemoryPreferences)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
