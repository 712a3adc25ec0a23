// Fast movers: the swept circle cast, and bullets that touch what they pass
// between two steps however they moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "physics_fixture.h"
#include "support/FixtureAssets.h"

using namespace eng;
using namespace physics_test;

namespace {

// Writes "enter:Other" / "tenter:Other" / "exit:..." as its object is touched.
class HitLog : public Component {
public:
    // Entries stay in the order the callbacks came, which the expected lists below depend on.
    std::vector<std::string> calls;
    void onCollisionEnter(const Collision& c) override { calls.push_back("enter:" + c.gameObject().name()); }
    void onCollisionExit(const Collision& c) override { calls.push_back("exit:" + c.gameObject().name()); }
    void onTriggerEnter(Collider& o) override { calls.push_back("tenter:" + o.object().name()); }
    void onTriggerExit(Collider& o) override { calls.push_back("texit:" + o.object().name()); }
    static void declare(Fields<HitLog>&) {}
};
PJ_REGISTER_COMPONENT(HitLog)

// A shot the way game code moves one: along +x by `speed`, either by
// stepping its transform every frame or by giving its body the velocity once.
class ShotMover : public Component {
public:
    float speed = 0;
    bool byVelocity = false;
    void start() override {
        // Set once, so the shot keeps this speed only while nothing else acts on it; the scene
        // gives it no gravity. The result of getComponent is used without a check, so an object
        // with byVelocity set needs a Rigidbody beside this component.
        if (byVelocity) getComponent<Rigidbody>()->setVelocity({speed, 0});
    }
    // Writes the position once a frame, so the body jumps from place to place and its own velocity
    // says nothing about the movement.
    void update() override {
        if (byVelocity) return;
        Vec3 p = transform().position();
        transform().setPosition({p.x + speed * time().deltaTime, p.y, p.z});
    }
    // These names are the keys the scene text below uses to set speed and byVelocity.
    static void declare(Fields<ShotMover>& f) {
        f.field("speed", &ShotMover::speed).field("byVelocity", &ShotMover::byVelocity);
    }
};
PJ_REGISTER_COMPONENT(ShotMover)

}  // namespace

// Each case builds its own scene and world, so no contact carries over from one case to the next.
TEST(FastMovers, ABulletShotHitsTheCharacterItPassesMovedByVelocityOrByTransform) {
    struct Case {
        const char* what;
        int bodyType;  // 0 dynamic, 1 kinematic
        bool trigger, byVelocity, bullet;
        // Contact needs the centres within 0.35 + 0.1 = 0.45 in x. By transform, -4.55 + 3 * 1.333
        // = -0.55 and the next frame gives 0.78; by velocity, -4.1 + 2 * 1.6 = -0.9 and then 0.7.
        // Both pairs straddle the character without touching it. Changing the speed, the sizes or
        // the frame rate means choosing these starts again.
        float startX;  // a phase where no step finds the shot on the character
        std::vector<std::string> calls;  // what the character hears
    };
    // The grazing row ends a frame at -4.46 + 4 = -0.46, a gap of 0.01 from the character's side.
    const Case cases[] = {
        {"trigger shot moved by transform", 1, true, false, true, -4.55f, {"tenter:Disparo", "texit:Disparo"}},
        {"trigger shot moved by velocity", 0, true, true, true, -4.1f, {"tenter:Disparo", "texit:Disparo"}},
        {"solid shot moved by velocity", 0, false, true, true, -4.1f, {"enter:Disparo"}},
        {"solid shot moved by transform", 1, false, false, true, -4.55f, {"enter:Disparo", "exit:Disparo"}},
        // Without the flag the same shots jump over the character: the cases above test something.
        {"no bullet, moved by transform", 1, true, false, false, -4.55f, {}},
        {"no bullet, moved by velocity", 0, true, true, false, -4.1f, {}},
        // Ends a step just within Box2D's skin of the character, which Box2D does not count.
        {"solid shot grazing at a step", 1, false, false, true, -4.46f, {"enter:Disparo", "exit:Disparo"}},
    };
    for (const Case& c : cases) {
        // 80 units/s: 1.33 units a frame, 1.6 a step, over a character 0.7 wide.
        std::string scene = fmt::format(R"({{"gravity": [0, 0], "objects": [
            {{"name": "Personaje", "components": [
                {{"type": "Rigidbody", "gravityScale": 0, "freezeRotation": true}},
                {{"type": "BoxCollider", "size": [0.7, 0.7]}}, {{"type": "HitLog"}}]}},
            {{"name": "Disparo", "position": [{}, 0, 0], "components": [
                {{"type": "Rigidbody", "bodyType": {}, "gravityScale": 0, "bullet": {}}},
                {{"type": "CircleCollider", "radius": 0.1, "isTrigger": {}}},
                {{"type": "ShotMover", "speed": 80, "byVelocity": {}}}]}}]}})",
                                        c.startX, c.bodyType, c.bullet, c.trigger, c.byVelocity);
        // Declared before the harness that takes its root, so it is destroyed after it.
        FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", scene}});
        Harness h({.assets = fx.root});
        h.loadScene("S");
        // At 80 units/s this is 16 units of travel, so a shot that nothing stops goes from about
        // -4.5 to beyond 11.
        h.seconds(0.2);
        auto& calls = h.component<HitLog>("Personaje").calls;
        // Keeps only as many calls as the case lists, because bodies that collide for real may
        // part or touch again afterwards. The min keeps the range valid when fewer calls came than
        // expected.
        std::vector<std::string> seen(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), c.calls.size()));
        // An empty expectation needs its own check: a prefix of length zero would equal it
        // whatever had been heard.
        if (c.calls.empty()) EXPECT_TRUE(calls.empty()) << c.what << ": " << fmt::format("{}", fmt::join(calls, " "));
        else EXPECT_EQ(seen, c.calls) << c.what << ": " << fmt::format("{}", fmt::join(calls, " "));
        // A solid shot moved by velocity is held back by the character it hits, so it only has to
        // get near it. Triggers and kinematic shots are not stopped and must be well past.
        EXPECT_GT(h.object("Disparo").transform().position().x, c.byVelocity && !c.trigger ? -1.0f : 5.0f) << c.what;
    }
}

// A jump made before the first step must not be swept, while the same kind of jump made after some
// steps must be.
TEST(FastMovers, PlacingANewBulletIsNotAFlightButMovingItLaterIs) {
    World w;
    Object& target = ball(w, "Objetivo", {2.5f, 0}, 0.35f);
    // Without gravity the target stays on the line y = 0 that the shot crosses.
    target.getComponent<Rigidbody>()->setGravityScale(0);
    Object& shot = makeObject(w, "Disparo", {0, 0});
    // The body type and the bullet flag are set before the component is added, so the body starts
    // out with them.
    add<Rigidbody>(shot, [](Rigidbody& r) {
        r.bodyType = static_cast<int>(BodyType::Kinematic);
        r.bullet = true;
    });
    add<CircleCollider>(shot, [](CircleCollider& c) {
        c.radius = 0.1f;
        c.isTrigger = true;
    });
    // The way from 0 to 5 crosses the target at 2.5, so sweeping this placement would log a touch.
    shot.transform().setPosition({5, 0});  // where it is fired from, in the frame it was made
    steps(w, 3);
    // take() also empties the log, so the last check sees only what the second move caused.
    EXPECT_TRUE(target.getComponent<ContactLog>()->take().empty());
    shot.transform().setPosition({-5, 0});  // a flight across the target
    // Two steps leave room for both the enter and the exit.
    steps(w, 2);
    EXPECT_EQ(target.getComponent<ContactLog>()->take(), (std::vector<std::string>{"tenter:Disparo", "texit:Disparo"}));
}

// One row of colliders along y = 0 is cast at from several sides; the expected fractions are
// worked out from their faces.
TEST(FastMovers, CircleCastGivesTheFirstColliderOnItsWay) {
    World w;
    makeObject(w, "Cerca", {3, 0}).addComponent<BoxCollider>();  // 1x1, faces x = 2.5
    makeObject(w, "Lejos", {6, 0}).addComponent<BoxCollider>();
    // Its near side is at 1.5 - 0.2 = 1.3, ahead of the first box at 2.5, so it is met first
    // unless a case leaves it out.
    Object& sensor = makeObject(w, "Sensor", {1.5f, 0});
    add<CircleCollider>(sensor, [](CircleCollider& c) {
        c.radius = 0.2f;
        c.isTrigger = true;
    });
    // A layer of its own lets one mask bit leave out the sensor and nothing else.
    sensor.setLayer(9);
    steps(w);
    PhysicsWorld& p = w.physics();
    const uint32_t all = 0xffffffffu, noSensor = ~(1u << 9);
    struct Case {
        const char* what;
        Vec2 from, to;
        float radius;
        uint32_t mask;
        bool triggers;
        const char* hit;  // null: nothing
        // Share of the way from `from` to `to` that the circle's centre has covered at the touch.
        // For the first case the centre stops at 1.3 - 0.25 = 1.05 of 10 units, so 0.105.
        float fraction;
        Vec2 normal;
        // Rows that leave this out keep true and so report a collider the circle already overlaps
        // at its start, with fraction 0.
        bool startOverlaps = true;
    };
    // The two misses are near ones: passing beside has its lowest point at 1.2 - 0.5 = 0.7 over
    // box tops at 0.5, and stopping short reaches 1.0 + 0.25 = 1.25 with the sensor starting at
    // 1.3.
    const Case cases[] = {
        {"trigger first", {0, 0}, {10, 0}, 0.25f, all, true, "Sensor", (1.3f - 0.25f) / 10, {-1, 0}},
        {"triggers left out", {0, 0}, {10, 0}, 0.25f, all, false, "Cerca", (2.5f - 0.25f) / 10, {-1, 0}},
        {"layer left out", {0, 0}, {10, 0}, 0.25f, noSensor, true, "Cerca", (2.5f - 0.25f) / 10, {-1, 0}},
        {"from the other side", {10, 0}, {0, 0}, 0.5f, all, true, "Lejos", (10 - 6.5f - 0.5f) / 10, {1, 0}},
        {"falling onto the top", {3, 4}, {3, -4}, 0.5f, all, true, "Cerca", (4 - 0.5f - 0.5f) / 8, {0, 1}},
        {"passing beside", {0, 1.2f}, {10, 1.2f}, 0.5f, all, true, nullptr, 0, {}},
        {"stopping short", {0, 0}, {1.0f, 0}, 0.25f, all, true, nullptr, 0, {}},
        {"starting inside", {3, 0}, {10, 0}, 0.1f, all, true, "Cerca", 0, {-1, 0}},
        {"starting inside, only what it newly meets", {3, 0}, {10, 0}, 0.1f, all, true, "Lejos", (5.5f - 0.1f - 3) / 7,
         {-1, 0}, false},
        {"starting inside a trigger, only what it newly meets", {1.5f, 0}, {10, 0}, 0.1f, all, true, "Cerca",
         (2.5f - 0.1f - 1.5f) / 8.5f, {-1, 0}, false},
    };
    for (const Case& c : cases) {
        auto hit = p.circleCast(c.from, c.to, c.radius, c.mask, c.triggers, c.startOverlaps);
        if (!c.hit) {
            // The message is evaluated only when the expectation fails, which is when hit holds a
            // value to read.
            EXPECT_FALSE(hit) << c.what << ": hit " << hit->collider->object().name();
            continue;
        }
        // Stops the test here, since the lines below read through hit.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider->object().name(), c.hit) << c.what;
        // The tolerance is a share of the cast: 0.004 of 10 units is 0.04 units.
        EXPECT_NEAR(hit->fraction, c.fraction, 0.004f) << c.what;
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f) << c.what;
    }
    // The point lies on the box's surface at y = 0.5, not at the circle's centre, which is then
    // near y = 1.
    auto top = p.circleCast({3, 4}, {3, -4}, 0.5f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.x, 3, 1e-3f);
    EXPECT_NEAR(top->point.y, 0.5f, 0.02f);
}
