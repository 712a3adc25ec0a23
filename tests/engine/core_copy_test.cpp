/*
 * Tests World::instantiate on one scene object that has a child and a mix of engine and game
 * components. The fixture loads the scene and runs a frame, then each test copies "Escudo" and
 * compares the copy with the live original. CopyProbe serves both sides: its declared fields carry
 * values and references to be copied, while its counters record the callbacks and bound calls that
 * reach a given instance. The tests cover field values, references, waking and physics, and
 * copying an object beneath itself.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

// A record with a reference inside, kept in a vector, so retargeting has to go into the elements
// of a list and not stop at a component's own fields.
struct Piece {
    std::string name;
    Ref<Object> at;
    static void declare(Members<Piece>& m) { m.field("name", &Piece::name).field("at", &Piece::at); }
};

// Holds references of every shape the copy must retarget or keep.
class CopyProbe : public Component {
public:
    Ref<Object> self;
    Ref<Object> outside;
    Ref<Transform> glow;
    // The scene links root and child through this field in both directions, so whichever is copied
    // first refers to a component whose copy does not exist yet.
    Ref<CopyProbe> partner;
    std::vector<Piece> pieces;
    int power = 1;
    // The three counters are left out of declare, so a copy starts them at 0 whatever the original
    // has counted. The tests rely on this when they expect exactly one awake or one hit.
    int awakes = 0;
    int hits = 0;
    int collisions = 0;

    void awake() override { ++awakes; }
    // Called through bindings that name it as text in the scene, which is why declare lists it as
    // a method.
    void Golpe() { ++hits; }
    void onCollisionEnter(const Collision&) override { ++collisions; }
    static void declare(Fields<CopyProbe>& f) {
        f.field("self", &CopyProbe::self)
            .field("outside", &CopyProbe::outside)
            .field("glow", &CopyProbe::glow)
            .field("partner", &CopyProbe::partner)
            .field("pieces", &CopyProbe::pieces)
            .field("power", &CopyProbe::power)
            .method("Golpe", &CopyProbe::Golpe);
    }
};
PJ_REGISTER_COMPONENT(CopyProbe)

// An undeclared helper class: it cannot be copied and must not break the copy.
class Unlisted : public Component {};

// "Escudo" refers to itself, to its child by the path "Escudo/Brillo", and to "Jugador" outside
// its tree, so a copy has references to retarget and references to keep. The floor spans x from
// -10 to 10, with its top at y = -0.5. "Brillo" starts inactive, which lets a test tell waking
// with the copy from waking on activation.
const char* kScene = R"({"objects": [
  {"name": "Jugador", "components": [{"type": "CopyProbe"}]},
  {"name": "Suelo", "position": [0, -1], "components": [
      {"type": "BoxCollider", "size": [20, 1]}]},
  {"name": "Escudo", "tag": "Escudo", "layer": "Armas", "position": [3, 4], "rotation": 30, "scale": [2, 2],
   "components": [
      {"type": "CopyProbe", "self": "Escudo", "outside": "Jugador", "glow": "Escudo/Brillo",
       "partner": "Escudo/Brillo", "pieces": [{"name": "a", "at": "Escudo/Brillo"}, {"name": "b", "at": "Jugador"}]},
      {"type": "SpriteRenderer", "shape": "circle", "color": "#ff000080", "size": [0.7, 0.7], "sortingOrder": 4},
      {"type": "Rigidbody", "mass": 3, "gravityScale": 2},
      {"type": "CircleCollider", "radius": 0.35, "bounciness": 0.5},
      {"type": "AudioSource", "clip": "coin", "volume": 0.3},
      {"type": "Button", "onClick": [{"target": "Escudo/Brillo", "method": "Golpe"},
                                       {"target": "Jugador", "method": "Golpe"}]},
      {"type": "Animator", "states": [{"name": "Brilla", "duration": 0.5,
          "events": [{"time": 0.5, "action": [{"target": "Escudo/Brillo", "method": "Golpe"}]}]}]}],
   "children": [
      {"name": "Brillo", "position": [0, 1], "active": false, "components": [
          {"type": "CopyProbe", "partner": "Escudo", "power": 7},
          {"type": "ParticleSystem", "rate": 25, "lifetime": 0.4, "playOnAwake": false}]}]}
]})";

struct Copy : ::testing::Test {
    // fx must stay declared before w: members are built in order, and the World takes its library
    // from fx. "Armas" is second in the layer list, hence the layer index 1 expected in the tests.
    FixtureAssets fx{FixtureAssets::Files{{"scenes/S.json", kScene}},
                     R"({"buildList": ["S"], "layers": ["Default", "Armas"]})"};
    World w{fx.library()};
    void SetUp() override {
        w.loadSceneImmediately("S");
        w.frame(1 / 60.0);
    }
    // Take this reference before calling instantiate: the copy keeps the name, so afterwards two
    // objects are called "Escudo".
    Object& original() { return *w.find("Escudo"); }
};

}  // namespace

TEST_F(Copy, EveryDeclaredFieldOfEngineAndGameComponentsIsCopied) {
    Object& o = original();
    o.getComponent<CopyProbe>()->power = 42;  // a live value, not the scene's
    o.getComponent<SpriteRenderer>()->color = {0, 0, 1, 1};
    Object& c = w.instantiate(o);

    EXPECT_NE(&c, &o);
    EXPECT_EQ(c.name(), "Escudo");
    EXPECT_EQ(c.tag(), "Escudo");
    EXPECT_EQ(c.layer(), 1);
    EXPECT_EQ(c.transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(c.getComponent<CopyProbe>()->power, 42);
    auto* sprite = c.getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->shape, "circle");
    EXPECT_EQ(sprite->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(sprite->size, (Vec2{0.7f, 0.7f}));
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_FLOAT_EQ(c.getComponent<Rigidbody>()->mass, 3);
    EXPECT_FLOAT_EQ(c.getComponent<Rigidbody>()->gravityScale, 2);
    EXPECT_FLOAT_EQ(c.getComponent<CircleCollider>()->radius, 0.35f);
    EXPECT_FLOAT_EQ(c.getComponent<CircleCollider>()->bounciness, 0.5f);
    EXPECT_EQ(c.getComponent<AudioSource>()->clip, "coin");
    EXPECT_FLOAT_EQ(c.getComponent<AudioSource>()->volume, 0.3f);
    ASSERT_EQ(c.getComponent<Animator>()->states.size(), 1u);
    EXPECT_EQ(c.getComponent<Animator>()->states[0].name, "Brilla");
    // Looked up through the copy's own transform, since a search of the world by name could meet
    // the original's "Brillo".
    Object* glow = c.transform().find("Brillo");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(glow->transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(glow->getComponent<ParticleSystem>()->rate, 25);
    EXPECT_EQ(glow->getComponent<CopyProbe>()->power, 7);
    // The original is untouched.
    EXPECT_EQ(o.transform().childCount(), 1u);
    // Together with the copy's 42 this shows the value was duplicated, not moved out.
    EXPECT_EQ(o.getComponent<CopyProbe>()->power, 42);
}

TEST_F(Copy, ReferencesIntoTheCopyPointAtTheCopyAndOthersAreKept) {
    Object& o = original();
    Object& c = w.instantiate(o, Vec3{-2, 5, 0});
    Object& glow = *c.transform().find("Brillo");
    auto& probe = *c.getComponent<CopyProbe>();
    EXPECT_EQ(probe.self.tryGet(), &c);
    EXPECT_EQ(probe.outside.tryGet(), w.find("Jugador"));
    EXPECT_EQ(probe.glow.tryGet(), &glow.transform());
    EXPECT_EQ(probe.partner.tryGet(), glow.getComponent<CopyProbe>());
    EXPECT_EQ(glow.getComponent<CopyProbe>()->partner.tryGet(), &probe) << "a child's reference up to the root";
    ASSERT_EQ(probe.pieces.size(), 2u);
    EXPECT_EQ(probe.pieces[0].at.tryGet(), &glow) << "inside records too";
    EXPECT_EQ(probe.pieces[1].at.tryGet(), w.find("Jugador"));

    // Button and animator bindings call the copy's own target, or the shared one outside.
    auto* outsideProbe = w.find("Jugador")->getComponent<CopyProbe>();
    // The button has two bindings, one into the tree and one to "Jugador". One invoke must
    // therefore hit the copy's child once, the original's child not at all, and the shared outside
    // probe once. The copied child is inactive here and still receives its call.
    c.getComponent<Button>()->onClick.invoke();
    EXPECT_EQ(glow.getComponent<CopyProbe>()->hits, 1);
    EXPECT_EQ(o.transform().find("Brillo")->getComponent<CopyProbe>()->hits, 0);
    EXPECT_EQ(outsideProbe->hits, 1);
    // The animation is not played; the binding itself is inspected. The scene names an object as
    // the target, but the resolved target is that object's CopyProbe, the component with the
    // method.
    const auto& bind = c.getComponent<Animator>()->states[0].events[0].action.bindings();
    ASSERT_EQ(bind.size(), 1u);
    EXPECT_EQ(bind[0].target.tryGet(), glow.getComponent<CopyProbe>());
}

TEST_F(Copy, TheCopyWakesAtOnceWithItsOwnBodyAndPoseAndAnInactivePartWaitsForActivation) {
    Object& o = original();
    // The explicit 0 replaces the original's rotation of 30. At x = -5 the copy is above the floor
    // and well away from the original at x = 3, so it can fall freely.
    Object& c = w.instantiate(o, Vec3{-5, 2, 0}, 0.0f);
    auto& probe = *c.getComponent<CopyProbe>();
    EXPECT_EQ(probe.awakes, 1) << "woken in the call";
    EXPECT_EQ(c.transform().position(), (Vec3{-5, 2, 0}));
    EXPECT_FLOAT_EQ(c.transform().rotation(), 0);
    Object& glow = *c.transform().find("Brillo");
    EXPECT_EQ(glow.getComponent<CopyProbe>()->awakes, 0) << "the inactive child sleeps";
    // No frame runs between this and the next check, so activation must call awake within
    // setActive.
    glow.setActive(true);
    EXPECT_EQ(glow.getComponent<CopyProbe>()->awakes, 1);

    // A real body of its own: the copy falls onto the floor and touches it.
    for (int i = 0; i < 120 && probe.collisions == 0; ++i) w.frame(1 / 60.0);
    EXPECT_GT(probe.collisions, 0);
    EXPECT_LT(c.transform().position().y, 2);
    EXPECT_NEAR(c.transform().position().x, -5, 0.5f);
    EXPECT_NE(c.getComponent<Rigidbody>(), o.getComponent<Rigidbody>());

    // Without a position, at the original's world pose; under a parent, at its local pose.
    Object& same = w.instantiate(o);
    // Compared with the original's present pose, not the scene's: it has a Rigidbody too and has
    // been through the same frames.
    EXPECT_NEAR(same.transform().position().x, o.transform().position().x, 1e-4f);
    EXPECT_NEAR(same.transform().position().y, o.transform().position().y, 1e-4f);
    EXPECT_NEAR(same.transform().rotation(), o.transform().rotation(), 1e-3f);
    // With a parent and no pose, the local position (0, 1, 0) is kept and now counts from
    // "Jugador". "Brillo" is copied here as a root of its own, and its inactive state must come
    // along.
    Object& child = w.instantiate(*o.transform().find("Brillo"), std::nullopt, std::nullopt, w.find("Jugador"));
    EXPECT_EQ(child.transform().parent(), &w.find("Jugador")->transform());
    EXPECT_EQ(child.transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_FALSE(child.activeSelf()) << "a copy of an inactive original is inactive";
    EXPECT_EQ(child.getComponent<CopyProbe>()->awakes, 0);
}

TEST_F(Copy, CopyUnderTheOriginalItselfAndAnUnlistedComponentAreSafe) {
    Object& o = original();
    o.addComponent<Unlisted>();
    // Must exist before instantiate, as the warning is logged during that call.
    log::Capture log;
    // The new parent is the object being copied, so the copy becomes part of the tree it is read
    // from. The original's children must be settled before the copy is attached, or the copy would
    // contain itself. Afterwards the original has two children, "Brillo" and the copy, and the
    // copy has one.
    Object& c = w.instantiate(o, std::nullopt, std::nullopt, &o);
    EXPECT_EQ(c.transform().parent(), &o.transform());
    EXPECT_EQ(c.transform().childCount(), 1u) << "the copy holds the original's one child, not itself";
    EXPECT_EQ(o.transform().childCount(), 2u);
    // The component that cannot be copied is dropped, while the others still arrive.
    EXPECT_EQ(c.getComponent<Unlisted>(), nullptr);
    EXPECT_NE(c.getComponent<CopyProbe>(), nullptr);
    bool warned = false;
    // Looks for a part of the text among the captured lines, so other messages may be logged
    // beside it.
    for (auto& l : log.lines()) warned |= l.text.find("Copia de 'Escudo'") != std::string::npos;
    EXPECT_TRUE(warned);
    // Steps the world once with the copy nested in its original, so trouble that shows up on an
    // update also fails this test.
    w.frame(1 / 60.0);
}
