// What twenty flying enemies and their twenty shots add to an endless frame, held
// against a fair floor measured in the same iterations: the same scene without
// them, plus Box2D alone doing those forty bodies' work (twenty hovering trigger
// circles, twenty falling ones moved every frame, each trigger's overlap query
// and a step whenever the fixed clock is due). Each iteration times one frame of
// each, back to back, so a busy machine slows all three alike. "ratio" is the
// frame with enemies over the floor; "rebuilds_per_frame" counts the colliders
// made anew per frame beyond the floor scene's (an animation that only changes
// how a thing looks should make none). Goal: ratio at most 1.2.
//
// That Box2D runs in a world of its own, where the forty bodies are all there is.
// "box2d_en_escena_us" is the same forty bodies' work done by raw Box2D among still
// copies of the floor scene's fixtures, less those copies stepped alone: what they
// would cost in a tree shaped like the scene's; "ratio_en_escena" is the frame with
// enemies over the scene plus that. Both floors are reported; "ratio" is the goal's.
// (The engine keeps triggers at rest, the hovering enemies and the shots between
// their moves, out of Box2D's tree and pairs them itself.)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "ReturningPlayer.h"
#include "game/state/PlayerData.h"

namespace {

constexpr float kRadioEnemigo = 0.38f;  // the template's trigger circles
constexpr float kRadioDisparo = 0.15f;
constexpr float kVelocidadDisparo = 4;
constexpr double kPaso = 0.02;

std::vector<eng::Vec2> Posiciones() {
    // Between the pillars (one every 3 units), out of the character's column: the shots
    // fall past it, so no hit saves the record in the frames measured.
    std::vector<eng::Vec2> out;
    for (float x : {-3.0f, -1.2f, 1.2f, 3.0f})
        for (int fila = 0; fila < 5; ++fila) out.push_back({x, 4.5f + 3.0f * static_cast<float>(fila)});
    return out;
}

// The endless scene a few seconds in, with or without the enemies.
std::unique_ptr<eng::Harness> Escena(bool enemigos) {
    auto h = std::make_unique<eng::Harness>();
    h->loadScene("Infinito");
    h->frames(2);
    if (enemigos)
        for (eng::Vec2 p : Posiciones()) h->world().instantiate("EnemigoVolador", eng::Vec3{p.x, p.y, 0}, 0.0f);
    return h;
}

// Box2D alone with the forty bodies, stepped on the same fixed clock. Given a scene's
// Box2D world, it first holds a still copy of every fixture there (as static bodies):
// the same forty bodies' work then meets a tree shaped like the scene's.
class SoloBox2d {
public:
    explicit SoloBox2d(const b2World* escena = nullptr, bool cuarenta = true) : w_(b2Vec2(0, -9.81f)) {
        w_.SetAllowSleeping(false);
        if (escena) Copiar(*escena);
        if (!cuarenta) return;
        for (eng::Vec2 p : Posiciones()) {
            quietos_.push_back(Cuerpo(p, kRadioEnemigo));
            disparos_.push_back(Cuerpo({p.x, p.y - 0.45f}, kRadioDisparo));
        }
    }
    void frame(double dt) {
        for (b2Body* b : disparos_) {
            b2Vec2 p = b->GetPosition();
            p.y -= kVelocidadDisparo * static_cast<float>(dt);
            b->SetTransform(p, 0);
        }
        acumulado_ += dt;
        while (acumulado_ >= kPaso) {
            acumulado_ -= kPaso;
            // Standing still, the kinematic bodies need no island of their own (as the engine does).
            for (auto* lista : {&quietos_, &disparos_})
                for (b2Body* b : *lista) b->SetAwake(false);
            w_.Step(static_cast<float>(kPaso), 8, 3);
            // Box2D never pairs two kinematic sensors: each one's overlaps are asked for.
            for (auto* lista : {&quietos_, &disparos_})
                for (b2Body* b : *lista) Consultar(*b);
        }
    }
    int tocados = 0;

private:
    void Copiar(const b2World& escena) {
        for (const b2Body* b = escena.GetBodyList(); b; b = b->GetNext()) {
            // A trigger resting out of Box2D's tree has its Box2D body off, yet is in the scene.
            const auto* rb = reinterpret_cast<const eng::Rigidbody*>(const_cast<b2Body*>(b)->GetUserData().pointer);
            if (!b->IsEnabled() && !(rb && rb->isActiveAndEnabled() && rb->simulated)) continue;
            b2BodyDef def;
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            b2Body* copia = w_.CreateBody(&def);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.isSensor = f->IsSensor();
                copia->CreateFixture(&fd);
            }
        }
    }
    b2Body* Cuerpo(eng::Vec2 p, float radio) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = {p.x, p.y};
        b2Body* b = w_.CreateBody(&def);
        b2CircleShape c;
        c.m_radius = radio;
        b2FixtureDef f;
        f.shape = &c;
        f.isSensor = true;
        b->CreateFixture(&f);
        return b;
    }
    struct Consulta : b2QueryCallback {
        b2Fixture* propia = nullptr;
        int* tocados = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f != propia && b2TestOverlap(propia->GetShape(), 0, f->GetShape(), 0, propia->GetBody()->GetTransform(),
                                             f->GetBody()->GetTransform()))
                ++*tocados;
            return true;
        }
    };
    void Consultar(b2Body& b) {
        Consulta q;
        q.propia = b.GetFixtureList();
        q.tocados = &tocados;
        b2AABB box;
        q.propia->GetShape()->ComputeAABB(&box, b.GetTransform(), 0);
        w_.QueryAABB(&q, box);
    }
    b2World w_;
    std::vector<b2Body*> quietos_, disparos_;
    double acumulado_ = 0;
};

void BM_EndlessFrameWithFlyingEnemiesAgainstFloor(benchmark::State& state) {
    bench::saveReturningPlayer();
    auto suelo = Escena(false);
    auto con = Escena(true);
    // Every enemy has fired once; the frames measured fall inside the shots' five seconds.
    con->seconds(8.2);
    suelo->seconds(8.2);
    SoloBox2d solo;
    // The same forty bodies' work among still copies of the floor scene's fixtures, less
    // those copies stepped alone: what the forty cost raw Box2D in a tree like the scene's.
    SoloBox2d entreEscena(&suelo->world().physics().box2d());
    SoloBox2d escenaSola(&suelo->world().physics().box2d(), false);
    const double dt = eng::Harness::kFrame;
    using Clock = std::chrono::steady_clock;
    double conS = 0, sueloS = 0, soloS = 0, entreS = 0, escenaS = 0;
    const uint64_t hechosAntes = con->world().physics().colliderBuilds();
    const uint64_t hechosSuelo = suelo->world().physics().colliderBuilds();
    for (auto _ : state) {
        auto t0 = Clock::now();
        con->world().frame(dt);
        auto t1 = Clock::now();
        suelo->world().frame(dt);
        auto t2 = Clock::now();
        solo.frame(dt);
        auto t3 = Clock::now();
        entreEscena.frame(dt);
        auto t4 = Clock::now();
        escenaSola.frame(dt);
        auto t5 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        conS += a;
        sueloS += std::chrono::duration<double>(t2 - t1).count();
        soloS += std::chrono::duration<double>(t3 - t2).count();
        entreS += std::chrono::duration<double>(t4 - t3).count();
        escenaS += std::chrono::duration<double>(t5 - t4).count();
        state.SetIterationTime(a);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["con_us"] = conS / n * 1e6;
    state.counters["suelo_us"] = (sueloS + soloS) / n * 1e6;
    state.counters["box2d_us"] = soloS / n * 1e6;
    state.counters["ratio"] = conS / (sueloS + soloS);
    const double marginal = std::max(0.0, entreS - escenaS);
    state.counters["box2d_en_escena_us"] = marginal / n * 1e6;
    state.counters["ratio_en_escena"] = conS / (sueloS + marginal);
    // Builds over the frames measured, beyond those of the floor's scene (new pillars, pickups).
    const double rehechos = static_cast<double>(con->world().physics().colliderBuilds() - hechosAntes) -
                            static_cast<double>(suelo->world().physics().colliderBuilds() - hechosSuelo);
    state.counters["rebuilds_per_frame"] = rehechos / n;
    con.reset();
    suelo.reset();
    PlayerData::ResetInstanceForTests();
}
// 200 frames: all inside the five seconds the first shots live.
BENCHMARK(BM_EndlessFrameWithFlyingEnemiesAgainstFloor)
    ->Iterations(200)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
