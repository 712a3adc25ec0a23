// Cost of one fixed step with 200 dynamic bodies resting on static boxes: the
// whole frame (fixed step, Box2D step, pose write-back, pair diff, dispatch of
// 200 solid stays to both sides), the physics alone, and the engine's own
// trigger pass with 200 kinematic triggers over static colliders; Box2D's own
// step alone as the baseline.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace eng;

// Listens to every contact callback, as a game component would.
class Listener : public Component {
public:
    int heard = 0;
    void onCollisionStay(const Collision& c) override { heard += static_cast<int>(c.points.size()); }
    void onTriggerStay(Collider&) override { ++heard; }
};

constexpr int kBodies = 200;
constexpr int kPerPlatform = 10;

// 20 platforms of 10 balls, each ball on its own spot; settled before timing.
void buildRestingBodies(World& w) {
    for (int p = 0; p < kBodies / kPerPlatform; ++p) {
        Object& platform = w.createObject("platform" + std::to_string(p));
        platform.transform().setPosition(Vec2{static_cast<float>(p) * 12, 0});
        auto box = std::make_unique<BoxCollider>();
        box->size = {11, 1};
        platform.addComponent(std::move(box));
        for (int i = 0; i < kPerPlatform; ++i) {
            Object& b = w.createObject("ball");
            b.transform().setPosition(Vec2{static_cast<float>(p) * 12 - 4.5f + static_cast<float>(i), 1.2f});
            b.addComponent<Rigidbody>();
            b.addComponent<CircleCollider>().radius = 0.45f;
            b.addComponent<Listener>();
        }
    }
    for (int i = 0; i < 150; ++i) w.frame(0.02);
}

void BM_FrameWith200RestingBodies(benchmark::State& state) {
    World w;
    buildRestingBodies(w);
    for (auto _ : state) w.frame(0.02);
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_FrameWith200RestingBodies)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAndDispatchWith200RestingBodies(benchmark::State& state) {
    World w;
    buildRestingBodies(w);
    PhysicsWorld& physics = w.physics();
    for (auto _ : state) {
        physics.step(0.02f);
        physics.dispatchContacts();
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_PhysicsStepAndDispatchWith200RestingBodies)->Unit(benchmark::kMicrosecond);

// The baseline the two above are read against: what Box2D's own step costs.
void BM_Box2dStepAloneWith200RestingBodies(benchmark::State& state) {
    World w;
    buildRestingBodies(w);
    b2World& box2d = w.physics().box2d();
    for (auto _ : state) box2d.Step(0.02f, 8, 3);
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Box2dStepAloneWith200RestingBodies)->Unit(benchmark::kMicrosecond);

void BM_OwnTriggerPassWith200KinematicTriggers(benchmark::State& state) {
    World w;
    for (int i = 0; i < kBodies; ++i) {
        Object& wall = w.createObject("wall");
        wall.transform().setPosition(Vec2{static_cast<float>(i) * 2, 0});
        wall.addComponent<BoxCollider>();
        Object& t = w.createObject("sensor");
        t.transform().setPosition(Vec2{static_cast<float>(i) * 2 + 0.6f, 0});
        auto rb = std::make_unique<Rigidbody>();
        rb->bodyType = static_cast<int>(BodyType::Kinematic);
        t.addComponent(std::move(rb));
        auto c = std::make_unique<CircleCollider>();
        c->isTrigger = true;
        t.addComponent(std::move(c));
        t.addComponent<Listener>();
    }
    w.frame(0.02);
    PhysicsWorld& physics = w.physics();
    for (auto _ : state) {
        physics.step(0.02f);
        physics.dispatchContacts();
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_OwnTriggerPassWith200KinematicTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
