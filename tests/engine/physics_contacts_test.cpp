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
