/*
 * Checks how collider fields, object scale and scene data turn into Box2D fixtures and bodies, and
 * what overlap queries and layer rules make of them. The shape tests probe points just inside and
 * just outside an expected edge, and compare areas summed over a collider's fixtures, which
 * exposes a lost or doubled piece. Outlines are tested both through PolygonCollider and by calling
 * the convex splitter directly. The query and layer tests place objects in a bare World and step
 * it where contacts matter, while the last two load project settings and a scene through fixture
 * assets.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/scene/AssetLibrary.h"
#include "physics_fixture.h"
#include "support/FixtureAssets.h"

using namespace eng;
using namespace physics_test;

namespace {

// Box2D gives mass as density times area, so dividing the density out leaves the area. It needs a
// density other than zero, and where fixtures overlap the shared part counts once for each of
// them.
float area(const Collider& c) {
    float a = 0;
    for (b2Fixture* f : c.fixtures()) {
        b2MassData md;
        f->GetMassData(&md);
        a += md.mass / f->GetDensity();
    }
    return a;
}

struct Probe {
    Vec2 at;
    bool inside;
};

// Points are in world coordinates, so a probe has to include the object's position, scale and
// offset.
void expectInside(const Collider& c, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(c.overlapPoint(p.at), p.inside) << "at (" << p.at.x << ", " << p.at.y << ")";
}

}  // namespace

TEST(PhysicsShapes, EachShapeCoversWhatItsFieldsAndTheObjectsScaleSay) {
    World w;
    Object& scaled = makeObject(w, "scaled", {0, 0});
    scaled.transform().setLocalScale({2, 1, 1});
    // The offset is scaled too: the centre moves to x = 2 and the half width becomes 1, so the box
    // covers x from 1 to 3 and y from -0.5 to 0.5.
    auto& box = add<BoxCollider>(scaled, [](BoxCollider& c) { c.offset = {1, 0}; });
    expectInside(box, {{{2.9f, 0}, true}, {{1.1f, 0.45f}, true}, {{0.9f, 0}, false}, {{2, 0.6f}, false}});

    Object& round = makeObject(w, "round", {0, 5});
    round.transform().setLocalScale({1, 2, 1});  // a circle takes the larger scale
    auto& circle = round.addComponent<CircleCollider>();
    // The radius is 0.5 * 2 = 1 in both directions. The last probe is 0.8 away on each axis, a
    // distance of about 1.13, so it lies outside although a square would hold it.
    expectInside(circle, {{{0.95f, 5}, true}, {{0, 5.95f}, true}, {{0.8f, 5.8f}, false}});

    Object& upright = makeObject(w, "upright", {0, 10});
    // Radius 0.5 with cap centres at y = 9 and y = 11. The probe (0.45, 11.45) is about 0.64 from
    // the upper centre, so the rounded corner leaves it out.
    auto& vertical = add<CapsuleCollider>(upright, [](CapsuleCollider& c) { c.size = {1, 3}; });
    expectInside(vertical, {{{0, 11.45f}, true}, {{0.45f, 10}, true}, {{0.45f, 11.45f}, false}, {{0.55f, 10}, false}});
    // Both circles count whole, including the halves that lie under the box, so this is more than
    // the capsule's true area.
    EXPECT_NEAR(area(vertical), 2 + 3.14159f * 0.25f * 2, 1e-3);  // box between two circles, as fixtures

    Object& lying = makeObject(w, "lying", {0, 20});
    // Direction 1 lays the long side along x.
    auto& horizontal = add<CapsuleCollider>(lying, [](CapsuleCollider& c) { c.size = {3, 1}; c.direction = 1; });
    expectInside(horizontal, {{{1.45f, 20}, true}, {{0, 20.45f}, true}, {{1.45f, 20.45f}, false}});

    // A rounded box reaches edgeRadius past its size (polygon radius, seen by overlaps).
    Object& rounded = makeObject(w, "rounded", {10, 0});
    add<BoxCollider>(rounded, [](BoxCollider& c) { c.edgeRadius = 0.25f; });
    // The side is at 10 + 0.5 + 0.25 = 10.75, between the two test circles, which reach down to
    // 10.69 and 10.79.
    EXPECT_NE(w.physics().overlapCircle({10.7f, 0}, 0.01f), nullptr);
    EXPECT_EQ(w.physics().overlapCircle({10.8f, 0}, 0.01f), nullptr);
}

TEST(PhysicsShapes, PolygonOutlinesAreSplitIntoConvexPiecesOrRejectedWithAnError) {
    // Opened ahead of the colliders so that what they log while being added is caught.
    log::Capture capture;
    World w;
    Object& l = makeObject(w, "ell", {0, 0});
    auto& ell = add<PolygonCollider>(l, [](PolygonCollider& c) {
        c.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // clockwise, concave
    });
    EXPECT_GE(ell.fixtures().size(), 2u);
    // A 2 by 2 square without its 1 by 1 notch.
    EXPECT_NEAR(area(ell), 3, 1e-4);
    expectInside(ell, {{{0.5f, 1.5f}, true}, {{1.5f, 0.5f}, true}, {{1.5f, 1.5f}, false}});

    Object& r = makeObject(w, "round", {10, 0});
    auto& twelve = add<PolygonCollider>(r, [](PolygonCollider& c) {
        // The step of 0.5236 is about pi / 6, so twelve points go once round the circle.
        for (int i = 0; i < 12; ++i) c.points.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    });
    EXPECT_GE(twelve.fixtures().size(), 2u);  // Box2D takes at most 8 points a piece
    // Twelve triangles of 0.5 * sin(30 degrees) = 0.25 each.
    EXPECT_NEAR(area(twelve), 3.0f, 1e-3);    // a regular 12-gon of radius 1
    EXPECT_TRUE(capture.texts(log::Level::Error).empty());

    struct Bad {
        const char* name;
        std::vector<Vec2> points;
    };
    // In turn: edges that cross, points on one line with no area, and too few points for a
    // polygon.
    const Bad bad[] = {
        {"bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"line", {{0, 0}, {1, 0}, {2, 0}}},
        {"two", {{0, 0}, {1, 0}}},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        // Without this, errors from the case before would count towards the single one expected
        // here.
        capture.clear();
        Object& o = makeObject(w, b.name, {0, 0});
        auto& c = add<PolygonCollider>(o, [&](PolygonCollider& p) { p.points = b.points; });
        // A rejected outline leaves the component in place but with nothing to collide with.
        EXPECT_TRUE(c.fixtures().empty());
        auto errors = capture.texts(log::Level::Error);
        // Must stop on failure, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("PolygonCollider"), std::string::npos);
        // The object's name in quotes has to be in the message, so that a bad outline can be found
        // in a scene.
        EXPECT_NE(errors[0].find(std::string("'") + b.name + "'"), std::string::npos);
    }
}

TEST(PhysicsShapes, ConvexSplitKeepsEveryPieceConvexAndSmall) {
    // A comb: many notches, so ear clipping and merging both have work.
    std::vector<Vec2> comb{{0, 0}, {9, 0}, {9, 2}};
    // Runs back along the top: (8, 2), (7.5, 1), (6, 2), (5.5, 1) and so on to (0, 2). Odd i makes
    // a notch, and the whole outline has 12 points.
    for (int i = 8; i >= 0; --i) comb.push_back({float(i) + (i % 2 ? 0.5f : 0.0f), i % 2 ? 1.0f : 2.0f});
    auto r = physics::splitConvex(comb, 8);
    ASSERT_TRUE(r.error.empty()) << r.error;
    float total = 0;
    for (auto& piece : r.pieces) {
        ASSERT_LE(piece.size(), 8u);
        float a = 0;
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 p = piece[i], q = piece[(i + 1) % piece.size()], s = piece[(i + 2) % piece.size()];
            // Shoelace term, positive for counter-clockwise pieces; the sum is halved once the
            // piece is done.
            a += p.x * q.y - q.x * p.y;
            // Cross product of three corners in a row. The small negative limit lets corners on
            // one line pass despite rounding.
            EXPECT_GE((q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x), -1e-5f);  // turns left only
        }
        total += a / 2;
    }
    float outline = 0;
    for (size_t i = 0; i < comb.size(); ++i) {
        Vec2 p = comb[i], q = comb[(i + 1) % comb.size()];
        outline += p.x * q.y - q.x * p.y;
    }
    // Equal totals show that the pieces neither lose nor repeat area. Only the outline's sign is
    // dropped, so the pieces themselves have to be counter-clockwise.
    EXPECT_NEAR(total, std::fabs(outline / 2), 1e-4);
}

TEST(PhysicsQueries, OverlapCircleSeesOnlyActiveEnabledCollidersOnMaskedLayers) {
    World w;
    // Everything starts at the origin with the same shape, so layer, state or a later move is what
    // tells the colliders apart.
    auto at = [&](const std::string& name, int layer) -> Collider& {
        Object& o = makeObject(w, name, {0, 0});
        o.setLayer(layer);
        return o.addComponent<CircleCollider>();
    };
    Collider& a = at("a", 0);
    Collider& b = at("b", 8);
    at("inactive", 8).object().setActive(false);
    at("disabled", 8).setEnabled(false);
    Collider& trigger = at("trigger", 9);
    trigger.setTrigger(true);
    at("far", 8).transform().setPosition(Vec2{5, 0});
    auto& phys = w.physics();

    // Vectors compare in order, so this also expects the hits in the order the objects were made.
    EXPECT_EQ(phys.overlapCircleAll({0.2f, 0}, 0.5f), (std::vector<Collider*>{&a, &b, &trigger}));
    EXPECT_EQ(phys.overlapCircleAll({0.2f, 0}, 0.5f, 1u << 8), std::vector<Collider*>{&b});
    // Both b and the trigger match this mask; the single result has to be the first of them.
    EXPECT_EQ(phys.overlapCircle({0.2f, 0}, 0.5f, (1u << 8) | (1u << 9)), &b);
    EXPECT_EQ(phys.overlapCircle({0.2f, 0}, 0.5f, 1u << 3), nullptr);
    // The circle starts at x = 1.35, beyond the colliders at the origin that end at 0.5 and well
    // short of the far one.
    EXPECT_EQ(phys.overlapCircle({1.45f, 0}, 0.1f), nullptr);
}

TEST(PhysicsQueries, IgnoredLayerPairsPassThroughEachOtherSilently) {
    World w;
    auto& phys = w.physics();
    // Set in one order and then checked in both, since a pair has no direction.
    phys.ignoreLayerCollision(8, 10);
    EXPECT_FALSE(phys.layersCollide(8, 10));
    EXPECT_FALSE(phys.layersCollide(10, 8));
    EXPECT_TRUE(phys.layersCollide(8, 9));
    Object& g = ground(w, "ground", {0, 0});
    g.setLayer(10);
    Object& b = makeObject(w, "ball", {0, 2});
    b.setLayer(8);
    b.addComponent<Rigidbody>();
    b.addComponent<CircleCollider>();
    b.addComponent<ContactLog>();
    // 60 steps of 0.02 s are 1.2 s of falling. Had it landed, the ball would rest at y = 1, on the
    // ground's top at 0.5.
    steps(w, 60);
    EXPECT_LT(b.transform().position().y, -2);
    EXPECT_TRUE(logOf(b).calls.empty());
    EXPECT_TRUE(logOf(g).calls.empty());

    // Allowed again: it lands on the next ground on that layer.
    phys.ignoreLayerCollision(8, 10, false);
    // The ball is already below the first ground, so the new one is the only thing left to land
    // on.
    ground(w, "floor", {0, -30}).setLayer(10);
    // Stops the test if nothing was touched, as front() needs a call to read.
    ASSERT_TRUE(stepUntil(w, [&] { return !logOf(b).calls.empty(); }));
    EXPECT_EQ(logOf(b).calls.front(), "enter:floor");
}

TEST(PhysicsQueries, ProjectSettingsNameTheLayerPairsThatNeverTouch) {
    log::Capture capture;
    FixtureAssets fx(std::map<std::string, std::string>{}, R"({"buildList": [], "layers": ["Default", "Player", "Pilares"],
        "ignoreLayerCollisions": [["Player", "Pilares"], ["Player", "Nope"]]})");
    World w(fx.library());
    // Layer numbers are places in the list, so Player is 1 and Pilares is 2.
    EXPECT_FALSE(w.physics().layersCollide(1, 2));
    EXPECT_TRUE(w.physics().layersCollide(0, 2));
    // An unknown name gives a warning and does not keep the valid pair beside it from being
    // applied.
    EXPECT_TRUE(capture.contains("Nope", log::Level::Warning));
}

TEST(PhysicsScene, BodiesAndCollidersComeFromSceneData) {
    FixtureAssets fx(std::map<std::string, std::string>{{"scenes/S.json", R"({"gravity": [0, -20], "objects": [
        {"name": "Player", "position": [0, 3], "components": [
            {"type": "CircleCollider", "radius": 0.25, "isTrigger": true, "offset": [0, 1]},
            {"type": "Rigidbody", "bodyType": 1, "mass": 2, "gravityScale": 0.5, "linearDamping": 0.1,
             "angularDamping": 0.2, "freezeRotation": true, "simulated": true}],
         "children": [{"name": "Feet", "components": [{"type": "BoxCollider", "size": [1, 0.2], "edgeRadius": 0.05}]}]},
        {"name": "Floor", "components": [
            {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]], "friction": 0.1, "bounciness": 0.3},
            {"type": "CapsuleCollider", "size": [1, 2], "direction": 1, "density": 2}]}
    ]})"}});
    World w(fx.library());
    w.loadSceneImmediately("S");
    EXPECT_EQ(w.physics().gravity(), (Vec2{0, -20}));
    Object& player = *w.find("Player");
    auto& rb = *player.getComponent<Rigidbody>();
    EXPECT_EQ(rb.type(), BodyType::Kinematic);
    EXPECT_EQ(rb.body()->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(rb.body()->GetGravityScale(), 0.5f);
    EXPECT_TRUE(rb.body()->IsFixedRotation());
    EXPECT_FLOAT_EQ(rb.body()->GetLinearDamping(), 0.1f);
    EXPECT_EQ(rb.body()->GetPosition().y, 3);
    // Listed before the body, the collider still ends up on it, and so does the child's.
    auto& circle = *player.getComponent<CircleCollider>();
    ASSERT_EQ(circle.fixtures().size(), 1u);
    EXPECT_EQ(circle.fixtures()[0]->GetBody(), rb.body());
    // isTrigger in the scene becomes a Box2D sensor.
    EXPECT_TRUE(circle.fixtures()[0]->IsSensor());
    auto& feet = *w.find("Player/Feet")->getComponent<BoxCollider>();
    ASSERT_EQ(feet.fixtures().size(), 1u);
    EXPECT_EQ(feet.fixtures()[0]->GetBody(), rb.body());
    EXPECT_EQ(w.physics().box2d().GetBodyCount(), 3);  // the player's body and the floor's two holders
    auto& poly = *w.find("Floor")->getComponent<PolygonCollider>();
    // A triangle is already convex, so it stays one piece.
    ASSERT_EQ(poly.fixtures().size(), 1u);
    EXPECT_FLOAT_EQ(poly.fixtures()[0]->GetRestitution(), 0.3f);
}
