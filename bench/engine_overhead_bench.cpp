// What the engine's frame costs over Box2D alone, side by side on the same
// bodies: N balls resting on static platforms, each ball with a component that
// listens to its contacts, stepped by World::frame (one fixed step a frame);
// and the same N balls built straight in a b2World of their own, stepped with
// the engine's iterations. Each iteration times one of each, back to back, so
// a busy machine slows both alike; "ratio" is engine time over Box2D time
// (the floor is 1). Goal: at most 1.15 at 200 and 1,000 bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace eng;

class ContactListener : public Component {
public:
    int heard = 0;
    void onCollisionStay(const Collision& c) override { heard += static_cast<int>(c.points.size()); }
};

constexpr int kPerPlatform = 10;
constexpr float kRadius = 0.45f;
constexpr float kPlatformGap = 12;

Vec2 ballAt(int platform, int i) {
    return {static_cast<float>(platform) * kPlatformGap - 4.5f + static_cast<float>(i), 1.2f};
}

void buildEngine(World& w, int bodies) {
    for (int p = 0; p < bodies / kPerPlatform; ++p) {
        Object& platform = w.createObject("platform" + std::to_string(p));
        platform.transform().setPosition(Vec2{static_cast<float>(p) * kPlatformGap, 0});
        platform.addComponent<BoxCollider>().size = {11, 1};
        for (int i = 0; i < kPerPlatform; ++i) {
            Object& b = w.createObject("ball");
            b.transform().setPosition(ballAt(p, i));
            b.addComponent<Rigidbody>();
            b.addComponent<CircleCollider>().radius = kRadius;
            b.addComponent<ContactListener>();
        }
    }
}

// The same bodies as the engine makes them: no sleeping, default friction,
// mass 1 per ball.
void buildRaw(b2World& w, int bodies) {
    w.SetAllowSleeping(false);
    for (int p = 0; p < bodies / kPerPlatform; ++p) {
        b2BodyDef pd;
        pd.position = {static_cast<float>(p) * kPlatformGap, 0};
        b2Body* platform = w.CreateBody(&pd);
        b2PolygonShape box;
        box.SetAsBox(5.5f, 0.5f);
        b2FixtureDef pf;
        pf.shape = &box;
        pf.friction = 0.4f;
        platform->CreateFixture(&pf);
        for (int i = 0; i < kPerPlatform; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.allowSleep = false;
            bd.angularDamping = 0.05f;
            Vec2 at = ballAt(p, i);
            bd.position = {at.x, at.y};
            b2Body* ball = w.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef bf;
            bf.shape = &circle;
            bf.friction = 0.4f;
            bf.density = 1;
            ball->CreateFixture(&bf);
            b2MassData m;
            ball->GetMassData(&m);
            m.I *= 1 / m.mass;
            m.mass = 1;
            ball->SetMassData(&m);
        }
    }
}

void BM_EngineFrameAgainstBox2d(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    World w;
    buildEngine(w, bodies);
    b2World raw(b2Vec2(0, -9.81f));
    buildRaw(raw, bodies);
    // Settled before timing, so both time resting contacts.
    for (int i = 0; i < 150; ++i) {
        w.frame(0.02);
        raw.Step(0.02f, 8, 3);
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, box2dSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        w.frame(0.02);
        auto t1 = Clock::now();
        raw.Step(0.02f, 8, 3);
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        box2dSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["box2d_us"] = box2dSeconds / n * 1e6;
    state.counters["ratio"] = box2dSeconds > 0 ? engineSeconds / box2dSeconds : 0;
    state.SetItemsProcessed(state.iterations() * bodies);
}
BENCHMARK(BM_EngineFrameAgainstBox2d)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
