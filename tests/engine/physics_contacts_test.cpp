#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "physics_fixture.h"

using namespace eng;
using namespace physics_test;
using Calls = std::vector<std::string>;

namespace {

// A ball that has come to rest on a ground box, logs cleared.
struct Landed {
    World w;
    Object& g = ground(w, "ground", {0, 0});
    Object& b = ball(w, "ball", {0, 2});
    Landed() {
        EXPECT_TRUE(stepUntil(w, [&] { return logOf(b).count("enter:ground") == 1; }));
        steps(w, 20);
        logOf(b).take();
        logOf(g).take();
    }
};

}  // namespace

TEST(PhysicsContacts, FallingBallLandsOnGroundBothSidesGetEnterThenOneStayPerStepThenExit) {
    World w;
    Object& g = ground(w, "ground", {0, 0});
    Object& b = ball(w, "ball", {0, 2});
    ASSERT_TRUE(stepUntil(w, [&] { return !logOf(b).calls.empty(); }));
    EXPECT_EQ(logOf(b).take(), Calls{"enter:ground"});
    EXPECT_EQ(logOf(g).take(), Calls{"enter:ball"});

    const Collision& seenByBall = logOf(b).lastEnter;
    EXPECT_NEAR(seenByBall.normal.x, 0, 1e-4);
    EXPECT_NEAR(seenByBall.normal.y, -1, 1e-4);  // from the ball towards the ground
    ASSERT_EQ(seenByBall.points.size(), 1u);
    EXPECT_NEAR(seenByBall.points[0].y, 0.5, 0.05);
    EXPECT_GT(seenByBall.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball
    EXPECT_FALSE(seenByBall.rigidbody);               // the ground has no body
    EXPECT_EQ(seenByBall.collider.tryGet(), g.getComponent<Collider>());
    EXPECT_EQ(seenByBall.otherCollider.tryGet(), b.getComponent<Collider>());
    const Collision& seenByGround = logOf(g).lastEnter;
    EXPECT_NEAR(seenByGround.normal.y, 1, 1e-4);
    EXPECT_LT(seenByGround.relativeVelocity.y, -1.0f);
    EXPECT_EQ(seenByGround.rigidbody.tryGet(), b.getComponent<Rigidbody>());

    steps(w, 10);  // resting: sleeping is off, so it goes on reporting
    EXPECT_EQ(logOf(b).take(), Calls(10, "stay:ground"));
    EXPECT_EQ(logOf(g).take(), Calls(10, "stay:ball"));
    EXPECT_NEAR(b.transform().position().y, 1.0, 0.02);

    b.transform().setPosition(Vec2{0, 5});
    steps(w, 3);
    EXPECT_EQ(logOf(b).take(), Calls{"exit:ground"});
    EXPECT_EQ(logOf(g).take(), Calls{"exit:ball"});
}

namespace {
enum class Body { None, Dynamic, Kinematic, Static };
struct Side {
    Body body;
    bool trigger;
};
struct TriggerCase {
    const char* name;
    Side a, b;
    bool reported;
};

Object& side(World& w, const std::string& name, Vec2 at, Side s) {
    Object& o = makeObject(w, name, at);
    if (s.body != Body::None)
        add<Rigidbody>(o, [&](Rigidbody& rb) {
            rb.bodyType = static_cast<int>(s.body == Body::Dynamic     ? BodyType::Dynamic
                                           : s.body == Body::Kinematic ? BodyType::Kinematic
                                                                       : BodyType::Static);
            rb.gravityScale = 0;
        });
    add<CircleCollider>(o, [&](CircleCollider& c) { c.isTrigger = s.trigger; });
    o.addComponent<ContactLog>();
    return o;
}
}  // namespace

TEST(PhysicsContacts, TriggerOverlapsAreReportedWheneverOneSideHasABodyOfAnyType) {
    const TriggerCase cases[] = {
        {"dynamic into a trigger without body", {Body::Dynamic, false}, {Body::None, true}, true},
        {"kinematic trigger over a collider without body", {Body::Kinematic, true}, {Body::None, false}, true},
        {"trigger without body over a kinematic", {Body::None, true}, {Body::Kinematic, false}, true},
        {"static body trigger against kinematic", {Body::Static, true}, {Body::Kinematic, false}, true},
        {"kinematic against kinematic", {Body::Kinematic, false}, {Body::Kinematic, true}, true},
        {"trigger against trigger, kinematic and none", {Body::Kinematic, true}, {Body::None, true}, true},
        {"trigger against trigger, dynamic and static", {Body::Dynamic, true}, {Body::Static, true}, true},
        {"no body on either side", {Body::None, true}, {Body::None, false}, false},
        {"two solid kinematics", {Body::Kinematic, false}, {Body::Kinematic, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Object& a = side(w, "a", {0, 0}, c.a);
        Object& b = side(w, "b", {0.6f, 0}, c.b);
        steps(w, 2);
        if (!c.reported) {
            EXPECT_TRUE(logOf(a).calls.empty());
            EXPECT_TRUE(logOf(b).calls.empty());
            continue;
        }
        EXPECT_EQ(logOf(a).take(), (Calls{"tenter:b", "tstay:b"}));
        EXPECT_EQ(logOf(b).take(), (Calls{"tenter:a", "tstay:a"}));
        b.transform().setPosition(Vec2{5, 0});
        steps(w, 2);
        EXPECT_EQ(logOf(a).take(), Calls{"texit:b"});
        EXPECT_EQ(logOf(b).take(), Calls{"texit:a"});
    }
}

namespace {
// What touches what among bodies Box2D never pairs, worked out from the shapes alone.
struct Crowd {
    struct Member {
        Object* o;
        bool trigger;
        bool holder;
        bool circle;
        Vec2 half;  // a box's half size; a circle's radius in x
    };
    World w;
    std::vector<Member> members;
    std::mt19937 rng{7};

    float draw(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void add(Vec2 at, bool trigger, Body body, bool circle, Vec2 half) {
        Object& o = makeObject(w, "m" + std::to_string(members.size()), at);
        if (body != Body::None)
            physics_test::add<Rigidbody>(o, [&](Rigidbody& rb) {
                rb.bodyType = static_cast<int>(body == Body::Kinematic ? BodyType::Kinematic : BodyType::Static);
            });
        if (circle)
            physics_test::add<CircleCollider>(o, [&](CircleCollider& c) {
                c.radius = half.x;
                c.isTrigger = trigger;
            });
        else
            physics_test::add<BoxCollider>(o, [&](BoxCollider& c) {
                c.size = half * 2.0f;
                c.isTrigger = trigger;
            });
        o.addComponent<ContactLog>();
        members.push_back({&o, trigger, body == Body::None, circle, half});
    }

    // Distance between the two shapes' outlines (negative inside), circles and upright boxes.
    float gap(const Member& a, const Member& b) const {
        Vec2 pa = a.o->transform().position().xy(), pb = b.o->transform().position().xy();
        if (!a.circle && !b.circle) {
            float dx = std::fabs(pa.x - pb.x) - a.half.x - b.half.x;
            float dy = std::fabs(pa.y - pb.y) - a.half.y - b.half.y;
            return dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy);
        }
        if (a.circle && b.circle) return Vec2::distance(pa, pb) - a.half.x - b.half.x;
        const Member& c = a.circle ? a : b;
        const Member& box = a.circle ? b : a;
        Vec2 pc = c.o->transform().position().xy(), pbx = box.o->transform().position().xy();
        Vec2 d{std::fabs(pc.x - pbx.x) - box.half.x, std::fabs(pc.y - pbx.y) - box.half.y};
        float outside = Vec2{std::max(d.x, 0.0f), std::max(d.y, 0.0f)}.length();
        return (outside > 0 ? outside : std::max(d.x, d.y)) - c.half.x;
    }

    // After one step: each member's touching set from its log against the geometry.
    void expectTouchingAsDrawn() {
        std::map<std::string, std::set<std::string>> seen;
        for (auto& m : members)
            for (const std::string& call : logOf(*m.o).take())
                if (call.rfind("tenter:", 0) == 0 || call.rfind("tstay:", 0) == 0)
                    seen[m.o->name()].insert(call.substr(call.find(':') + 1));
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = 0; j < members.size(); ++j) {
                if (i == j) continue;
                const Member& a = members[i];
                const Member& b = members[j];
                float g = gap(a, b);
                // At the edge either answer will do (Box2D gives boxes a skin of 0.01).
                if (std::fabs(g) < 0.02f) continue;
                bool expected = (a.trigger || b.trigger) && !(a.holder && b.holder) && g < 0;
                EXPECT_EQ(seen[a.o->name()].count(b.o->name()) == 1, expected)
                    << a.o->name() << " and " << b.o->name() << " gap " << g;
            }
    }
};
}  // namespace

// Hovering enemies, their shots, pillars, walls and a wide fall limit: none of them
// dynamic, so the engine pairs them itself. A crowd drawn at random, moved by its
// transforms and by velocity, is checked pair by pair against its shapes.
TEST(PhysicsContacts, TriggersAmongBodiesBox2DNeverPairsFollowTheShapesInACrowd) {
    Crowd c;
    c.add({0, -4}, true, Body::Static, false, {10, 0.25f});  // wide, across everything
    c.add({-4, 0}, false, Body::None, false, {0.25f, 10});   // tall, a wall
    c.add({4, 0}, true, Body::Kinematic, false, {0.25f, 10});
    for (int i = 0; i < 40; ++i) {
        const Body body = i % 3 == 0 ? Body::Kinematic : i % 3 == 1 ? Body::None : Body::Static;
        const bool circle = i % 4 != 3;
        Vec2 half = circle ? Vec2{c.draw(0.1f, 0.6f), 0} : Vec2{c.draw(0.2f, 1.5f), c.draw(0.1f, 0.5f)};
        c.add({c.draw(-5, 5), c.draw(-5, 5)}, i % 2 == 0, body, circle, half);
    }
    std::vector<Rigidbody*> flying;
    for (auto& m : c.members)
        if (auto* rb = m.o->getComponent<Rigidbody>(); rb && rb->type() == BodyType::Kinematic) flying.push_back(rb);
    for (size_t k = 0; k < flying.size(); k += 2) flying[k]->setVelocity({c.draw(-3, 3), c.draw(-3, 3)});
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Some jump by their transforms, holders included.
        for (size_t k = static_cast<size_t>(step % 5); k < c.members.size(); k += 5)
            c.members[k].o->transform().translate(Vec3{c.draw(-0.3f, 0.3f), c.draw(-0.3f, 0.3f), 0});
        steps(c.w);
        c.expectTouchingAsDrawn();
    }
}

// Kinematic trigger circles (hovering enemies, shots between their moves) among dynamic
// balls and boxes flying through them. Box2D pairs a sensor with a dynamic body where
// both stand before the step; the trigger set after each step must be that overlap,
// whether the trigger rests, jumps by its transform, starts or stops moving, is switched
// off and on, or sits on a layer the bodies ignore.
TEST(PhysicsContacts, TriggersMeetDynamicBodiesWhereBothStoodBeforeTheStep) {
    World w;
    w.physics().setGravity({0, 0});
    std::mt19937 rng{11};
    auto draw = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    struct Shape {
        Object* o;
        bool circle;
        Vec2 half;
    };
    std::vector<Shape> bodies, triggers;
    for (int i = 0; i < 8; ++i) {
        Object& o = makeObject(w, "d" + std::to_string(i), {draw(-3, 3), draw(-3, 3)});
        auto& rb = add<Rigidbody>(o, [](Rigidbody& r) { r.freezeRotation = true; });
        rb.setVelocity({draw(-4, 4), draw(-4, 4)});
        const bool circle = i % 3 != 2;
        const Vec2 half = circle ? Vec2{draw(0.2f, 0.6f), 0} : Vec2{draw(0.2f, 0.8f), draw(0.2f, 0.8f)};
        if (circle) add<CircleCollider>(o, [&](CircleCollider& c) { c.radius = half.x; });
        else add<BoxCollider>(o, [&](BoxCollider& c) { c.size = half * 2.0f; });
        o.addComponent<ContactLog>();
        bodies.push_back({&o, circle, half});
    }
    for (int i = 0; i < 30; ++i) {
        Object& o = makeObject(w, "t" + std::to_string(i), {draw(-5, 5), draw(-5, 5)});
        add<Rigidbody>(o, [](Rigidbody& r) { r.bodyType = static_cast<int>(BodyType::Kinematic); });
        const float r = draw(0.1f, 0.6f);
        add<CircleCollider>(o, [&](CircleCollider& c) {
            c.radius = r;
            c.isTrigger = true;
        });
        o.addComponent<ContactLog>();
        triggers.push_back({&o, true, {r, 0}});
    }
    constexpr int kApart = 3;
    triggers[7].o->setLayer(kApart);
    w.physics().ignoreLayerCollision(kApart, 0);
    auto gap = [](const Shape& a, Vec2 pa, const Shape& t, Vec2 pt) {
        if (a.circle) return Vec2::distance(pa, pt) - a.half.x - t.half.x;
        Vec2 d{std::fabs(pt.x - pa.x) - a.half.x, std::fabs(pt.y - pa.y) - a.half.y};
        float outside = Vec2{std::max(d.x, 0.0f), std::max(d.y, 0.0f)}.length();
        return (outside > 0 ? outside : std::max(d.x, d.y)) - t.half.x;
    };
    int met = 0;
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (size_t k = 1; k < triggers.size(); k += 4)  // shots, moved by their transforms
            triggers[k].o->transform().translate(Vec3{draw(-0.2f, 0.2f), draw(-0.2f, 0.2f), 0});
        for (size_t k = 2; k < triggers.size(); k += 4) {  // they start and stop moving
            auto* rb = triggers[k].o->getComponent<Rigidbody>();
            if (step % 10 == 3) rb->setVelocity({draw(-3, 3), draw(-3, 3)});
            if (step % 10 == 6) rb->setVelocity({0, 0});
        }
        if (step == 20) triggers[5].o->setActive(false);
        if (step == 40) triggers[5].o->setActive(true);
        std::vector<Vec2> before;
        for (auto& b : bodies) before.push_back(b.o->transform().position().xy());
        for (auto& t : triggers) before.push_back(t.o->transform().position().xy());
        steps(w);
        for (size_t i = 0; i < bodies.size(); ++i) {
            std::set<std::string> seen;
            for (const std::string& call : logOf(*bodies[i].o).take())
                if (call.rfind("tenter:", 0) == 0 || call.rfind("tstay:", 0) == 0) seen.insert(call.substr(call.find(':') + 1));
            for (size_t j = 0; j < triggers.size(); ++j) {
                const Shape& t = triggers[j];
                const float g = gap(bodies[i], before[i], t, before[bodies.size() + j]);
                if (std::fabs(g) < 0.02f) continue;
                const bool expected = g < 0 && j != 7 && t.o->activeInHierarchy();
                met += expected;
                EXPECT_EQ(seen.count(t.o->name()) == 1, expected) << bodies[i].o->name() << " and " << t.o->name() << " gap " << g;
            }
        }
        for (auto& t : triggers) logOf(*t.o).take();
    }
    EXPECT_GT(met, 40);  // the bodies did fly through triggers
}

// A trigger at rest is as much there for the queries and for a bullet as one moving.
TEST(PhysicsContacts, TriggersAtRestAreFoundByQueriesAndBullets) {
    World w;
    w.physics().setGravity({0, 0});
    Object& still = makeObject(w, "quieto", {0, 0});
    auto& stillBody = add<Rigidbody>(still, [](Rigidbody& r) { r.bodyType = static_cast<int>(BodyType::Kinematic); });
    auto& stillShape = add<CircleCollider>(still, [](CircleCollider& c) {
        c.radius = 0.4f;
        c.isTrigger = true;
    });
    still.addComponent<ContactLog>();
    steps(w, 2);
    PhysicsWorld& p = w.physics();
    EXPECT_EQ(p.overlapCircleAll({0.5f, 0}, 0.2f), std::vector<Collider*>{&stillShape});
    EXPECT_EQ(p.overlapCircle({0, 0.5f}, 0.2f), &stillShape);
    auto hit = p.circleCast({-3, 0}, {3, 0}, 0.1f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &stillShape);
    EXPECT_NEAR(hit->point.x, -0.4f, 0.01f);
    EXPECT_FALSE(p.circleCast({-3, 0}, {3, 0}, 0.1f, 0xffffffffu, false));

    // A bullet ball passing it in one step, and a dynamic ball resting inside it.
    Object& shot = ball(w, "bala", {-3, 0}, 0.1f);
    auto& shotBody = *shot.getComponent<Rigidbody>();
    shotBody.bullet = true;
    shotBody.setVelocity({100, 0});  // 2 units a step: from -1 to 1 over it
    Object& inside = ball(w, "dentro", {0, 0.3f}, 0.1f);
    steps(w, 3);
    EXPECT_EQ(logOf(shot).take(), (Calls{"tenter:quieto", "texit:quieto"}));
    EXPECT_EQ(logOf(inside).take(), (Calls{"tenter:quieto", "tstay:quieto", "tstay:quieto"}));

    // Set moving, it moves; stopped and jumped, it is found where it went.
    stillBody.setVelocity({5, 0});
    steps(w, 10);
    EXPECT_NEAR(still.transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(logOf(inside).take().back(), "texit:quieto");
    stillBody.setVelocity({0, 0});
    still.transform().setPosition(Vec2{-6, 4});
    steps(w);
    EXPECT_TRUE(p.overlapCircleAll({1, 0}, 0.2f).empty());
    EXPECT_EQ(p.overlapCircle({-6, 4}, 0.1f), &stillShape);
}

TEST(PhysicsContacts, SwitchingATouchingColliderToTriggerAndBackReportsTheChange) {
    Landed s;
    s.b.getComponent<Collider>()->setTrigger(true);
    steps(s.w);
    EXPECT_EQ(logOf(s.b).take(), (Calls{"exit:ground", "tenter:ground"}));
    EXPECT_EQ(logOf(s.g).take(), (Calls{"exit:ball", "tenter:ball"}));

    // Still overlapping as it starts to sink: back to solid is the reverse.
    s.b.getComponent<Collider>()->isTrigger = false;  // a field set directly counts as well
    steps(s.w);
    EXPECT_EQ(logOf(s.b).take(), (Calls{"texit:ground", "enter:ground"}));
    EXPECT_EQ(logOf(s.g).take(), (Calls{"texit:ball", "enter:ball"}));
}

TEST(PhysicsContacts, AVelocitySetInAContactHandlerWinsOverTheSolver) {
    World w;
    ground(w, "ground", {0, 0});
    Object& b = ball(w, "ball", {0, 2});
    auto& rb = *b.getComponent<Rigidbody>();
    logOf(b).whenEnter = [&](const Collision&) { rb.setVelocity({0, 7}); };
    ASSERT_TRUE(stepUntil(w, [&] { return logOf(b).count("enter:ground") == 1; }));
    EXPECT_EQ(rb.velocity(), (Vec2{0, 7}));
    float y = b.transform().position().y;
    steps(w);
    EXPECT_GT(b.transform().position().y, y + 0.1f);
}

TEST(PhysicsContacts, AHandlerThatTakesTheOtherSideAwayStopsItsEvents) {
    enum class Action { Destroy, Deactivate, DisableCollider };
    struct Case {
        const char* name;
        Action action;
        Calls ballSees;  // the ground's exit reaches the ball only while the ground still exists
    };
    const Case cases[] = {
        {"destroy", Action::Destroy, {"enter:ground"}},
        {"deactivate", Action::Deactivate, {"enter:ground", "exit:ground"}},
        {"disable the collider", Action::DisableCollider, {"enter:ground", "exit:ground"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // The ball's collider is older, so it hears of the contact first.
        Object& b = ball(w, "ball", {0, 2});
        Object& g = ground(w, "ground", {0, 0});
        Calls groundHeard;
        logOf(g).mirror = &groundHeard;
        logOf(b).whenEnter = [&](const Collision& col) {
            Object& other = col.gameObject();
            switch (c.action) {
                case Action::Destroy: w.destroy(other); break;
                case Action::Deactivate: other.setActive(false); break;
                case Action::DisableCollider: other.getComponent<Collider>()->setEnabled(false); break;
            }
        };
        ASSERT_TRUE(stepUntil(w, [&] { return logOf(b).count("enter:ground") == 1; }));
        steps(w, 20);
        EXPECT_EQ(logOf(b).calls, c.ballSees);
        EXPECT_TRUE(groundHeard.empty());
        EXPECT_LT(b.transform().position().y, 0.5f);  // nothing under it any more
    }
}

namespace {
class Thrower : public Component {
public:
    void onCollisionEnter(const Collision&) override { throw Error("index 3 out of range"); }
};
}  // namespace

TEST(PhysicsContacts, AThrowingHandlerIsLoggedAndTheOtherHandlersStillRun) {
    log::Capture capture;
    World w;
    Object& g = ground(w, "ground", {0, 0});
    Object& b = makeObject(w, "ball", {0, 2});
    b.addComponent<Rigidbody>();
    b.addComponent<CircleCollider>();
    b.addComponent<Thrower>();
    auto& after = b.addComponent<ContactLog>();
    ASSERT_TRUE(stepUntil(w, [&] { return after.count("enter:ground") == 1; }));
    EXPECT_EQ(logOf(g).calls.front(), "enter:ball");
    auto errors = capture.texts(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("onCollisionEnter"), std::string::npos);
    EXPECT_NE(errors[0].find("'ball'"), std::string::npos);
    EXPECT_NE(errors[0].find("index 3 out of range"), std::string::npos);
    steps(w, 3);
    EXPECT_EQ(after.count("stay:ground"), 3u);
}

TEST(PhysicsContacts, ACompoundChildColliderReportsToItselfAndToItsBodysObject) {
    World w;
    Object& g = ground(w, "ground", {0, 0});
    Object& body = makeObject(w, "body", {0, 3});
    auto& rb = body.addComponent<Rigidbody>();
    body.addComponent<ContactLog>();
    Object& foot = w.createObject("foot", &body);
    foot.transform().setLocalPosition({0, -1, 0});
    auto& box = add<BoxCollider>(foot, [](BoxCollider& c) { c.size = {1, 0.5f}; });
    foot.addComponent<ContactLog>();

    EXPECT_EQ(box.attachedRigidbody(), &rb);
    ASSERT_EQ(box.fixtures().size(), 1u);
    EXPECT_EQ(box.fixtures()[0]->GetBody(), rb.body());
    ASSERT_TRUE(stepUntil(w, [&] { return !logOf(foot).calls.empty(); }));
    EXPECT_EQ(logOf(foot).take(), Calls{"enter:ground"});
    EXPECT_EQ(logOf(body).take(), Calls{"enter:ground"});
    EXPECT_EQ(logOf(g).take(), Calls{"enter:foot"});
    steps(w, 30);
    // Ground top 0.5, half the foot's height 0.25, the foot one below the body.
    EXPECT_NEAR(body.transform().position().y, 1.75, 0.02);
    EXPECT_NEAR(foot.transform().position().y, 0.75, 0.02);
}

TEST(PhysicsContacts, ContactsFollowTheColliderWhenItIsDisabledAndEnabledAgain) {
    Landed s;
    auto& col = *s.g.getComponent<Collider>();
    col.setEnabled(false);
    steps(s.w);
    EXPECT_EQ(logOf(s.b).take(), Calls{"exit:ground"});
    EXPECT_TRUE(logOf(s.g).take().empty());  // a disabled collider hears nothing
    s.b.transform().setPosition(Vec2{0, 1.2f});
    s.b.getComponent<Rigidbody>()->setVelocity({0, 0});
    col.setEnabled(true);
    ASSERT_TRUE(stepUntil(s.w, [&] { return !logOf(s.b).calls.empty(); }, 20));
    EXPECT_EQ(logOf(s.b).take(), Calls{"enter:ground"});
}

TEST(PhysicsContacts, HandlersMaySpawnBodiesAndToggleCollidersDuringDispatch) {
    World w;
    ground(w, "ground", {0, 0});
    Object& b = ball(w, "ball", {0, 2});
    Object* spawned = nullptr;
    logOf(b).whenEnter = [&](const Collision&) {
        spawned = &ball(w, "spawned", {0, 5});
        b.getComponent<Collider>()->setTrigger(true);
    };
    ASSERT_TRUE(stepUntil(w, [&] { return spawned != nullptr; }));
    ASSERT_EQ(spawned->getComponent<Collider>()->fixtures().size(), 1u);
    EXPECT_EQ(w.physics().box2d().GetBodyCount(), 3);
    steps(w);
    EXPECT_EQ(logOf(b).take(), (Calls{"enter:ground", "exit:ground", "tenter:ground"}));
    ASSERT_TRUE(stepUntil(w, [&] { return !logOf(*spawned).calls.empty(); }));
    EXPECT_EQ(logOf(*spawned).calls.front(), "enter:ground");  // the ball, a trigger now, has sunk through
}

namespace {
// The ball's height at every fixed step, read before the step's own work.
struct Alturas : Component {
    std::vector<float> ys;
    void fixedUpdate() override { ys.push_back(transform().position().y); }
};
// Asks for its own object's removal in its fixed step number `at`.
struct Quitarse : Component {
    int at = 0, steps = 0;
    bool afterContacts = false;
    void fixedUpdate() override {
        if (++steps != at) return;
        if (afterContacts) world().destroyAfterContacts(object());
        else world().destroy(object());
    }
};
}  // namespace

// A removal takes effect at the frame's end, but the object leaves the physics at the
// request: how many steps a frame still runs before its end (two at 30 fps, mostly none
// at 144) must not decide whether a ball still stands on a box that was asked to go.
TEST(PhysicsContacts, AnObjectAskedToGoTakesNoPartInTheStepsLeftInTheFrame) {
    auto fall = [](double fps, int removeAt, bool afterContacts) {
        World w;
        Object& g = ground(w, "ground", {0, 0});
        auto& q = g.addComponent<Quitarse>();
        q.at = removeAt;
        q.afterContacts = afterContacts;
        auto& alturas = ball(w, "ball", {0, 1}).addComponent<Alturas>();
        while (w.time().fixedMicros < (removeAt + 6) * Time::kFixedStepMicros) w.frame(1 / fps);
        alturas.ys.resize(removeAt + 6);
        return alturas.ys;
    };
    for (bool afterContacts : {false, true})
        for (int removeAt : {30, 31, 32}) {
            SCOPED_TRACE(::testing::Message() << "step " << removeAt << (afterContacts ? " after contacts" : ""));
            const auto at50 = fall(50, removeAt, afterContacts);
            EXPECT_LT(at50.back(), at50[removeAt] - 0.01f);  // it fell once the box was gone
            EXPECT_EQ(fall(30, removeAt, afterContacts), at50);
            EXPECT_EQ(fall(144, removeAt, afterContacts), at50);
        }
}

// Asked from a contact handler, the removal waits until every contact of the step has
// been handed out, so the other side still gets its own; the next step, in the same
// frame or not, no longer meets the object.
TEST(PhysicsContacts, ARemovalAfterContactsLetsBothSidesHearTheContactFirst) {
    World w;
    Object& b = ball(w, "ball", {0, 2});  // older: hears of the contact first
    Object& g = ground(w, "ground", {0, 0});
    Ref<Object> suelo(&g);
    bool goneByNextStep = false;
    struct Mira : Component {
        std::function<void()> f;
        void fixedUpdate() override { f(); }
    };
    logOf(b).whenEnter = [&](const Collision& c) {
        w.destroyAfterContacts(c.gameObject());
        EXPECT_FALSE(c.gameObject().destroyed());
        w.createObject("mira").addComponent<Mira>().f = [&] { goneByNextStep = !suelo || suelo->destroyed(); };
    };
    Calls groundHeard;
    logOf(g).mirror = &groundHeard;
    while (groundHeard.empty() && w.time().fixedMicros < 4'000'000) w.frame(0.04);  // two steps a frame
    EXPECT_EQ(groundHeard, (Calls{"enter:ball"}));
    EXPECT_EQ(logOf(b).count("enter:ground"), 1u);
    steps(w, 1);
    EXPECT_TRUE(goneByNextStep);
    // Outside a fixed step it is a plain removal.
    Object& otro = makeObject(w, "otro", {5, 5});
    w.destroyAfterContacts(otro);
    EXPECT_TRUE(otro.destroyed());
}
