/*
 * Checks that object transforms, Rigidbody and Collider components and the underlying Box2D bodies
 * stay in agreement. Each test builds its own World, changes one side (a transform, a setter, a
 * public field, the active state) and reads the result from another, often from the raw Box2D
 * body. On a live body, a field written directly is given a step before its effect is read, while
 * results of setters and transform moves are often read with no step between.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace eng;
using namespace physics_test;

namespace {
// Counts the static holder bodies of colliders without a Rigidbody too, so a holder left behind
// shows up here.
int bodyCount(World& w) { return w.physics().box2d().GetBodyCount(); }
}  // namespace

TEST(PhysicsBodies, SettingAPositionMovesTheBodyBeforeTheNextStep) {
    World w;
    Object& b = ball(w, "ball", {0, 0});
    b.getComponent<Rigidbody>()->setGravityScale(0);
    Object& wall = ground(w, "wall", {0, -5}, {1, 1});
    Object& holder = w.createObject("holder");
    Object& child = w.createObject("child", &holder);
    child.addComponent<CircleCollider>();
    auto& phys = w.physics();

    // Empty beforehand, so the hit below can only come from the move. No step runs anywhere in
    // this test.
    EXPECT_EQ(phys.overlapCircle({5, 0}, 0.1f), nullptr);
    b.transform().setPosition(Vec2{5, 0});
    EXPECT_EQ(phys.overlapCircle({5, 0}, 0.1f), b.getComponent<Collider>());
    EXPECT_EQ(b.getComponent<Rigidbody>()->position(), (Vec2{5, 0}));

    wall.transform().setPosition(Vec2{3, 3});  // a collider on its own static holder
    EXPECT_TRUE(wall.getComponent<Collider>()->overlapPoint({3.4f, 3.4f}));
    holder.transform().setPosition(Vec2{-4, 2});  // moving a parent moves a child's holder too
    EXPECT_EQ(phys.overlapCircle({-4, 2}, 0.1f), child.getComponent<Collider>());
    // A unit box reaches 0.5 above its centre when upright and about 0.707 when turned 45 degrees,
    // so the point 0.65 up is covered only once the rotation has reached the body.
    wall.transform().setRotation(45);
    EXPECT_TRUE(wall.getComponent<Collider>()->overlapPoint({3, 3.65f}));
}

TEST(PhysicsBodies, SolvedPosesAreWrittenBackWithoutBeingSetAgain) {
    World w;
    Object& b = ball(w, "ball", {0, 10});
    auto& rb = *b.getComponent<Rigidbody>();
    // Damping would slow the spin and spoil the angle expected below.
    rb.angularDamping = 0;
    rb.setAngularVelocity(90);
    steps(w, 10);
    EXPECT_NEAR(b.transform().position().y, rb.position().y, 1e-5);
    EXPECT_LT(b.transform().position().y, 9.9f);
    // Ten steps of 0.02 s make 0.2 s, so 90 degrees per second turns the ball by 18 degrees.
    EXPECT_NEAR(b.transform().rotation(), 90 * 0.2, 0.5);
    EXPECT_NEAR(rb.angularVelocity(), 90, 0.5);
}

TEST(PhysicsBodies, SwitchingDynamicToKinematicStopsGravityAndBackStartsItAgain) {
    World w;
    Object& b = ball(w, "ball", {0, 10});
    auto& rb = *b.getComponent<Rigidbody>();
    steps(w, 10);
    ASSERT_LT(rb.velocity().y, -1.0f);
    rb.setType(BodyType::Kinematic);
    EXPECT_EQ(rb.body()->GetType(), b2_kinematicBody);
    Vec2 v = rb.velocity();
    steps(w, 10);
    EXPECT_EQ(rb.velocity(), v);  // keeps its speed, gains none
    // Starting again from rest means any fall speed seen at the end was gained after the switch
    // back to dynamic.
    rb.setVelocity({0, 0});
    float y = b.transform().position().y;
    steps(w, 5);
    EXPECT_EQ(b.transform().position().y, y);
    rb.bodyType = static_cast<int>(BodyType::Dynamic);  // a field set directly is applied before the step
    steps(w, 5);
    EXPECT_LT(rb.velocity().y, -0.5f);
}

TEST(PhysicsBodies, MassIsWhatIsAskedWhateverTheShapesAndTheirDensity) {
    struct Case {
        const char* name;
        std::function<void(Object&)> shape;
    };
    // Box2D sums area times density over the fixtures: the dense box alone would come to 2 * 2 * 5
    // = 20, yet the body must report the 3 it was asked for.
    const Case cases[] = {
        {"circle", [](Object& o) { o.addComponent<CircleCollider>(); }},
        {"dense box", [](Object& o) { add<BoxCollider>(o, [](BoxCollider& c) { c.size = {2, 2}; c.density = 5; }); }},
        {"capsule", [](Object& o) { o.addComponent<CapsuleCollider>(); }},
        {"no shape", [](Object&) {}},
        {"two shapes",
         [](Object& o) {
             o.addComponent<CircleCollider>();
             add<BoxCollider>(o, [](BoxCollider& c) { c.offset = {0, 2}; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Object& o = makeObject(w, "o", {0, 0});
        auto& rb = add<Rigidbody>(o, [](Rigidbody& r) { r.gravityScale = 0; });
        c.shape(o);
        rb.setMass(3);
        EXPECT_FLOAT_EQ(rb.body()->GetMass(), 3);
        rb.addImpulse({6, 0});
        // An impulse of 6 on a mass of 3 gives a speed of 2, so the solver really uses the mass
        // and doesn't just report it.
        EXPECT_FLOAT_EQ(rb.velocity().x, 2);
        o.addComponent<CircleCollider>();  // a later shape keeps the mass
        EXPECT_FLOAT_EQ(rb.body()->GetMass(), 3);
        rb.mass = 0.5f;
        steps(w);
        EXPECT_FLOAT_EQ(rb.body()->GetMass(), 0.5f);
    }
}

TEST(PhysicsBodies, FrozenRotationIgnoresSpinTorqueAndOffCentreHits) {
    // The free run proves that these pushes do turn the box; without it the frozen run could pass
    // for lack of any spin.
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        World w;
        Object& o = makeObject(w, "box", {0, 0});
        auto& rb = add<Rigidbody>(o, [&](Rigidbody& r) { r.gravityScale = 0; r.freezeRotation = freeze; });
        o.addComponent<BoxCollider>();
        rb.setAngularVelocity(90);
        rb.addTorque(5);
        // Pushing up at a point 0.5 right of the centre turns the box counterclockwise, the same
        // way as the spin and torque above, so the three add up.
        rb.body()->ApplyLinearImpulse({0, 1}, {0.5f, 0}, true);  // off centre
        steps(w, 10);
        if (freeze) {
            EXPECT_EQ(o.transform().rotation(), 0);
            EXPECT_EQ(rb.angularVelocity(), 0);
        } else {
            EXPECT_GT(o.transform().rotation(), 10);
        }
    }
}

TEST(PhysicsBodies, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
    World w;
    Object& o = makeObject(w, "platform", {0, 0});
    auto& rb = add<Rigidbody>(o, [](Rigidbody& r) { r.bodyType = static_cast<int>(BodyType::Kinematic); });
    o.addComponent<BoxCollider>();
    rb.movePosition({1, 0.5f});
    steps(w);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 0.5, 1e-4);
    // The velocity was zero before the move, so the speed needed to cover the distance in one step
    // must not linger.
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
}

TEST(PhysicsBodies, AColliderFindsItsBodyWhateverTheOrderTheyArriveAndLeaveIn) {
    World w;
    Object& o = makeObject(w, "o", {1, 1});
    auto& col = o.addComponent<CircleCollider>();
    ASSERT_EQ(col.fixtures().size(), 1u);
    EXPECT_EQ(col.fixtures()[0]->GetBody()->GetType(), b2_staticBody);  // its own holder
    EXPECT_EQ(bodyCount(w), 1);

    auto& rb = o.addComponent<Rigidbody>();
    // The fixtures are asked for afresh after each change: a Box2D fixture belongs to one body for
    // life, so changing body means new fixtures and old pointers must not be kept.
    ASSERT_EQ(col.fixtures().size(), 1u);
    EXPECT_EQ(col.fixtures()[0]->GetBody(), rb.body());
    EXPECT_EQ(bodyCount(w), 1);  // the holder went

    w.destroy(rb);
    // The removal is completed during the step, after which the collider must be back on a static
    // body of its own.
    steps(w);
    ASSERT_EQ(col.fixtures().size(), 1u);
    EXPECT_EQ(col.fixtures()[0]->GetBody()->GetType(), b2_staticBody);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    EXPECT_EQ(bodyCount(w), 1);

    w.destroy(o);
    steps(w);
    EXPECT_EQ(bodyCount(w), 0);
}

TEST(PhysicsBodies, ABodyOnAnInactiveObjectIsOutOfTheWorldUntilItComesBack) {
    World w;
    Object& b = ball(w, "ball", {0, 0});
    auto& rb = *b.getComponent<Rigidbody>();
    b.setActive(false);
    // The body is disabled, not destroyed, so it can still be reached through the component while
    // the object is inactive.
    EXPECT_FALSE(rb.body()->IsEnabled());
    EXPECT_EQ(w.physics().overlapCircle({0, 0}, 0.1f), nullptr);
    steps(w, 5);
    EXPECT_EQ(b.transform().position().y, 0);  // no gravity while away
    // Moved while out of the world: it must come back at the new place, not where it left.
    b.transform().setPosition(Vec2{2, 0});
    b.setActive(true);
    EXPECT_TRUE(rb.body()->IsEnabled());
    EXPECT_EQ(w.physics().overlapCircle({2, 0}, 0.1f), b.getComponent<Collider>());
    // Turning simulation off disables the body even though its object stays active.
    rb.simulated = false;
    steps(w);
    EXPECT_FALSE(rb.body()->IsEnabled());
}
