/*
 * Drives animators frame by frame and checks their states, transitions, events and poses. The
 * `Animated` fixture builds one object in code with `make`, and `step` then advances its world in
 * quarter-second frames. The scene tests build the same kind of machine from JSON, count the
 * collider rebuilds that an animated scale causes, and check which animated poses asset validation
 * reports. The last test compares event times on the frame clock and on the fixed step at several
 * frame rates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FixtureAssets.h"

using namespace eng;
using State = Animator::State;

namespace {

// Counts calls from scene bindings, and remembers the frame of each.
class AnimProbe : public Component {
public:
    std::vector<uint64_t> frames;
    // Grows only while `animator` is set, so its indexes match those of `frames` only when the
    // probe has an animator.
    std::vector<float> times;
    Ref<Animator> animator;
    void Ping() {
        frames.push_back(world().time().frameCount);
        if (animator) times.push_back(animator->normalizedTime());
    }
    // Registering `Ping` by name is what lets an event action in scene data call it.
    static void declare(Fields<AnimProbe>& f) { f.field("animator", &AnimProbe::animator).method("Ping", &AnimProbe::Ping); }
};
PJ_REGISTER_COMPONENT(AnimProbe)

size_t linesWith(const log::Capture& log, std::string_view text) {
    size_t n = 0;
    // Adds 0 or 1 for each line, so a line holding the text twice still counts once.
    for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

// `duration` is in seconds at speed 1. Events and pose fields keep their defaults; tests that need
// them fill them in on the returned state.
State makeState(std::string name, float duration, bool loop, std::vector<Animator::Transition> transitions = {}) {
    State s;
    s.name = std::move(name);
    s.duration = duration;
    s.loop = loop;
    s.transitions = std::move(transitions);
    return s;
}

// A condition with a name and a value tests a bool for that value; these tests write a trigger
// condition as the name alone. With `exitTime` the transition also waits for the end of the state,
// and may then have no conditions at all.
Animator::Transition to(std::string target, std::vector<Animator::Condition> conditions, bool exitTime = false) {
    return {std::move(target), std::move(conditions), exitTime};
}

struct Animated : ::testing::Test {
    World w;
    // Null until `make` runs; the object belongs to `w`.
    Object* obj = nullptr;

    // Configured before it wakes, as scene data would be.
    Animator& make(const std::function<void(Animator&, Object&)>& setup) {
        w.beginBuild();
        obj = &w.createObject("Personaje");
        auto& a = obj->addComponent<Animator>();
        // Must come before endBuild: the first state is chosen and its pose shown on waking,
        // before any frame runs.
        setup(a, *obj);
        w.endBuild({obj});
        return a;
    }
    // Quarter seconds are exact in float, so normalised times compare exactly.
    void step(int quarters = 1) {
        // Runs separate frames, so step(4) is four frames of 0.25 s and not one of 1 s.
        // Transitions are taken frame by frame, so the two are not interchangeable.
        for (int i = 0; i < quarters; ++i) w.frame(0.25);
    }
};

}  // namespace

TEST_F(Animated, BoolsSwitchStatesBothWays) {
    auto& a = make([](Animator& a, Object&) {
        a.bools = {"corriendo"};
        // No `defaultState` is given, so the machine starts in the first state of the list.
        a.states = {makeState("Quieto", 1, true, {to("Corre", {{"corriendo", true}})}),
                    makeState("Corre", 1, true, {to("Quieto", {{"corriendo", false}})})};
    });
    EXPECT_EQ(a.currentStateName(), "Quieto");
    step(3);
    EXPECT_EQ(a.currentStateName(), "Quieto");
    a.setBool("corriendo", true);
    EXPECT_TRUE(a.getBool("corriendo"));
    // The switch happens in the next frame, not inside setBool. That frame's 0.25 s is not
    // credited to the new state, whose time is still 0 afterwards.
    step();
    EXPECT_EQ(a.currentStateName(), "Corre");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0) << "a new state starts from its beginning";
    // If taking the transition had cleared the bool, the false condition on "Corre" would lead
    // back to "Quieto" here.
    step();
    EXPECT_EQ(a.currentStateName(), "Corre") << "a bool is not consumed";
    a.setBool("corriendo", false);
    step();
    EXPECT_EQ(a.currentStateName(), "Quieto");
}

TEST_F(Animated, ATriggerWaitsUntilATransitionUsesItAndIsThenConsumed) {
    auto& a = make([](Animator& a, Object&) {
        a.triggers = {"saltar"};
        a.bools = {"listo"};
        // Without this the machine would start in "Quieto", the first in the list, where the
        // trigger has a transition and would be used at once.
        a.defaultState = "Espera";
        a.states = {makeState("Quieto", 1, true, {to("Salto", {{"saltar"}})}),
                    makeState("Espera", 1, true, {to("Quieto", {{"listo", true}})}),
                    // The same trigger would carry on at once if it were not consumed.
                    makeState("Salto", 1, true, {to("DobleSalto", {{"saltar"}})}),
                    makeState("DobleSalto", 1, true)};
    });
    EXPECT_EQ(a.currentStateName(), "Espera");
    a.setTrigger("saltar");
    step(2);
    EXPECT_EQ(a.currentStateName(), "Espera");
    EXPECT_TRUE(a.triggerSet("saltar")) << "kept while no transition uses it";
    a.setBool("listo", true);
    // One transition is taken per frame: "listo" leads to "Quieto" now, and the trigger that has
    // been waiting leads on to "Salto" only in the next step.
    step();
    EXPECT_EQ(a.currentStateName(), "Quieto");
    step();
    EXPECT_EQ(a.currentStateName(), "Salto");
    EXPECT_FALSE(a.triggerSet("saltar"));
    step(4);
    EXPECT_EQ(a.currentStateName(), "Salto");

    // Set and reset with no frame between them, the trigger must leave nothing behind; the later
    // set without a reset is the one that reaches "DobleSalto".
    a.setTrigger("saltar");
    a.resetTrigger("saltar");
    step();
    EXPECT_EQ(a.currentStateName(), "Salto");
    a.setTrigger("saltar");
    step();
    EXPECT_EQ(a.currentStateName(), "DobleSalto");
}

TEST_F(Animated, ExitTimeTransitionsWaitForTheEndOfTheState) {
    auto& a = make([](Animator& a, Object&) {
        a.bools = {"suelo"};
        a.states = {makeState("Aterriza", 1, false, {to("Quieto", {}, true)}),
                    makeState("Quieto", 0.5f, true, {to("Cae", {{"suelo", false}}, true)}),
                    makeState("Cae", 1, true)};
        // A bool starts false, so without this the condition on "Quieto" would hold from the
        // beginning and only the exit time would be tested there.
        a.setBool("suelo", true);
    });
    // Three quarters of a one-second state give 0.75, one frame short of the exit.
    step(3);
    EXPECT_EQ(a.currentStateName(), "Aterriza");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
    step();
    EXPECT_EQ(a.currentStateName(), "Quieto") << "fires on the frame that reaches 1";

    // With a condition, both must hold: the bool alone does not cut the state short...
    step();
    // One frame of 0.25 s in a 0.5 s state gives 0.5, so the condition starts to hold at the
    // middle of the state. The next frame reaches 1 and the transition fires.
    a.setBool("suelo", false);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    step();
    EXPECT_EQ(a.currentStateName(), "Cae");
}

TEST_F(Animated, NormalisedTimeGrowsPastOneWhenLoopingAndStopsAtOneOtherwise) {
    auto& a = make([](Animator& a, Object&) {
        a.states = {makeState("Gira", 2, true), makeState("Golpe", 2, false)};
        a.speed = 2;
    });
    step(6);  // 1.5 s at double speed: halfway through the second loop
    EXPECT_EQ(a.currentStateName(), "Gira");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.5f);
    // play() switches at once, without waiting for a frame, and starts the state from 0.
    a.play("Golpe");
    EXPECT_EQ(a.currentStateName(), "Golpe");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    // Two frames are 0.5 s, which `speed` doubles to 1 s: half of the 2 s state.
    step(2);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    // Six more frames add 3 s at double speed, or 1.5 durations. Without the stop at the end the
    // value would be 2.
    step(6);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
}

TEST_F(Animated, EventsFireOncePerLoopWhenCrossedEvenSeveralInOneFrame) {
    std::vector<std::pair<uint64_t, float>> fired;  // frame, event time
    auto& a = make([&](Animator& a, Object&) {
        State s = makeState("Camina", 1, true);
        // Event times are fractions of the state's duration; with a duration of 1 they are seconds
        // as well.
        for (float t : {0.0f, 0.6f}) {
            Animator::AnimEvent e;
            e.time = t;
            s.events.push_back(e);
        }
        State once = makeState("Muere", 1, false);
        once.events.resize(1);
        // The very end of a state that does not loop. It has to fire even though the state's time
        // goes no further.
        once.events[0].time = 1;
        a.states = {s, once};
    });
    // The states were copied into `a.states`, so listeners go on those copies; adding them to `s`
    // afterwards would reach nothing. `t` is captured by value because it ends with each pass of
    // the loop.
    for (auto& e : a.states[0].events) {
        float t = e.time;
        e.action.addListener([&, t] { fired.push_back({w.time().frameCount, t}); });
    }
    a.states[1].events[0].action.addListener([&] { fired.push_back({w.time().frameCount, 1}); });

    step(4);  // 0.25, 0.5, 0.75, 1.0
    // Frame 1 includes the event at 0, frame 3 passes 0.6 on its way from 0.5 to 0.75, and frame 4
    // lands on 1.0, which is the start of the second loop and fires the 0 event again.
    std::vector<std::pair<uint64_t, float>> want = {{1, 0.0f}, {3, 0.6f}, {4, 0.0f}};
    EXPECT_EQ(fired, want);

    fired.clear();
    w.frame(3.0);  // from 1.0 to 4.0: the 0.6s of loops 2, 3, 4 and the starts of loops 3, 4, 5
    // In the order they are crossed: 1.6, 2.0, 2.6, 3.0, 3.6 and 4.0, all in frame 5. The start at
    // 1.0 already fired in frame 4 and must not come twice.
    want = {{5, 0.6f}, {5, 0.0f}, {5, 0.6f}, {5, 0.0f}, {5, 0.6f}, {5, 0.0f}};
    EXPECT_EQ(fired, want);

    fired.clear();
    a.play("Muere");
    // Only 0.75 of the state has passed, so the event at its end is not due yet.
    step(3);
    EXPECT_TRUE(fired.empty());
    // Runs far beyond the end: a state resting at time 1 must not fire its last event in every
    // later frame.
    step(10);
    EXPECT_EQ(fired.size(), 1u) << "a one-shot fires its events once";
}

TEST_F(Animated, PosesTintScaleRotationAndFramesFromTheStartingPose) {
    SpriteRenderer* sprite = nullptr;
    auto& a = make([&](Animator& a, Object& o) {
        // The starting pose is set apart from what the animation shows, so that adding to it,
        // replacing it and giving it back can be told from one another.
        o.transform().setLocalScale({2, 3, 1});
        o.transform().setLocalRotation(10);
        sprite = &o.addComponent<SpriteRenderer>();
        sprite->color = Color{0.2f, 0.2f, 0.2f, 1};
        sprite->frame = 7;
        State s = makeState("Brilla", 1, false);
        s.hasTint = true;
        s.tintFrom = Color{1, 0, 0, 1};
        s.tintTo = Color{0, 0, 1, 0};
        s.hasScale = true;
        s.scaleFrom = {1, 1};
        s.scaleTo = {2, 0};
        s.hasRotation = true;
        s.rotationFrom = 0;
        s.rotationTo = 90;
        s.frames = {4, 5, 6, 9};
        a.triggers = {"fin"};
        s.transitions = {to("Normal", {{"fin"}})};
        a.states = {s, makeState("Normal", 1, true)};
    });
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1})) << "the first pose shows at once";
    step(2);
    // The tint replaces the sprite's own grey and does not multiply it: halfway from red to
    // transparent blue is 0.5 red, 0.5 blue and 0.5 alpha.
    EXPECT_EQ(sprite->color, (Color{0.5f, 0, 0.5f, 0.5f}));
    // Scale values are factors on the starting scale: halfway they are 1.5 and 0.5, so 2 and 3
    // become 3 and 1.5, while z is left alone.
    EXPECT_EQ(obj->transform().localScale(), (Vec3{3, 1.5f, 1}));
    // Rotation is added to the starting angle: 10 plus half of 90.
    EXPECT_FLOAT_EQ(obj->transform().localRotation(), 55);
    // Four frames share the state equally, so 0.5 falls on index 2, which is sprite frame 6.
    EXPECT_EQ(sprite->frame, 6);
    // Now 1.5 s into a 1 s state: the pose holds its final values, and the frame index stays on
    // the last entry instead of running past the list.
    step(4);
    EXPECT_EQ(sprite->color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(sprite->frame, 9);

    // A state that does not animate them gives back the starting pose.
    a.setTrigger("fin");
    step();
    EXPECT_EQ(a.currentStateName(), "Normal");
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(sprite->frame, 7);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{2, 3, 1}));
    EXPECT_FLOAT_EQ(obj->transform().localRotation(), 10);
}

TEST_F(Animated, UnknownNamesWarnAndChangeNothing) {
    log::Capture log;
    auto& a = make([](Animator& a, Object&) {
        a.bools = {"b"};
        a.triggers = {"t"};
        // Holds two broken transitions: the first has a known trigger but no such state, the
        // second an existing state but an unknown parameter.
        a.states = {makeState("A", 1, true, {to("Nada", {{"t"}}), to("B", {{"fantasma"}})}), makeState("B", 1, true)};
    });
    a.setBool("t", true);
    a.setTrigger("b");
    a.setTrigger("nope");
    EXPECT_FALSE(a.getBool("nope"));
    a.play("Nada");
    // One warning for each of the five calls above. The kinds of parameter do not mix: "t" is a
    // trigger, so setBool refuses it, and "b" is a bool, so setTrigger does.
    EXPECT_EQ(log.texts(log::Level::Warning).size(), 5u);
    EXPECT_TRUE(log.contains("Animator on 'Personaje': no bool parameter 't'", log::Level::Warning));
    EXPECT_TRUE(log.contains("no trigger parameter 'nope'", log::Level::Warning));

    log.clear();
    a.setTrigger("t");
    // Three frames give both broken transitions three chances to complain, and the machine must
    // stay where it is.
    step(3);
    EXPECT_EQ(a.currentStateName(), "A");
    EXPECT_EQ(linesWith(log, "no state 'Nada'"), 1u) << "once, not every frame";
    EXPECT_EQ(linesWith(log, "unknown parameter 'fantasma'"), 1u);
}

TEST(AnimatorScene, SceneDataBuildsTheMachineAndBindsEventsToComponents) {
    // "Sonda" refers to "Personaje" by name although it is listed first, so references must work
    // whatever the order of the objects. The scale of 2 is there to show that animated scale
    // builds on the scene's own.
    FixtureAssets fx(std::map<std::string, std::string>{{"scenes/Fixture.json", R"({"objects": [
        {"name": "Sonda", "components": [{"type": "AnimProbe", "animator": "Personaje"}]},
        {"name": "Personaje", "scale": [2, 2], "components": [{"type": "Animator",
            "defaultState": "Quieto", "bools": ["corriendo"], "triggers": ["saltar"], "speed": 1,
            "states": [
              {"name": "Quieto", "duration": 1, "loop": true,
               "events": [{"time": 0.5, "action": [{"target": "Sonda", "method": "Ping"}]}],
               "transitions": [{"to": "Salto", "conditions": [{"parameter": "saltar"}]}]},
              {"name": "Salto", "duration": 0.5, "loop": false, "hasScale": true,
               "scaleFrom": [1, 1], "scaleTo": [1, 2],
               "transitions": [{"to": "Quieto", "hasExitTime": true, "conditions": []}]}]}]}]})"}});
    World w(fx.library());
    w.loadSceneImmediately("Fixture");
    auto* probe = w.findObjectOfType<AnimProbe>();
    auto* a = w.findObjectOfType<Animator>();
    ASSERT_TRUE(probe && a);
    EXPECT_EQ(a->currentStateName(), "Quieto");
    for (int i = 0; i < 6; ++i) w.frame(0.25);  // 1.5 s: the event at 0.5 of loops 1 and 2
    EXPECT_EQ(probe->frames, (std::vector<uint64_t>{2, 6}));
    // The probe reads the animator while the event is firing, and gets 1.5 in the second loop
    // because the time is not wrapped back to 0.5.
    EXPECT_EQ(probe->times, (std::vector<float>{0.5f, 1.5f}));

    a->setTrigger("saltar");
    w.frame(0.25);
    EXPECT_EQ(a->currentStateName(), "Salto");
    // Half of the 0.5 s state: the y factor is 1.5, and with the scene's scale of 2 that gives 3.
    w.frame(0.25);
    EXPECT_EQ(a->object().transform().localScale(), (Vec3{2, 3, 1}));
    // Reaches the end of "Salto", whose exit needs no condition. "Quieto" animates no scale, so
    // the scene's own scale returns.
    w.frame(0.25);
    EXPECT_EQ(a->currentStateName(), "Quieto");
    EXPECT_EQ(a->object().transform().localScale(), (Vec3{2, 2, 1}));
}

namespace {
// A kinematic trigger whose look beats in scale and flushes in tint; `target` names the
// child that holds the look (absent: the animator shows it on its own object).
std::string latido(const std::string& name, const std::string& target) {
    // The collider stays on the root whether or not there is a target. "Ala" sits 0.4 to the side
    // of "Aspecto", so scaling the look shifts it as well, which shows that children follow.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Rigidbody", "bodyType": 1},
        {"type": "CircleCollider", "radius": 0.4, "isTrigger": true},
        {"type": "Animator", )" + (target.empty() ? "" : R"("target": ")" + target + R"(", )") +
           R"("states": [{"name": "Late", "duration": 0.5, "loop": true, "hasScale": true,
            "scaleFrom": [1, 1], "scaleTo": [1.5, 0.5], "hasTint": true, "tintFrom": "#ffffff", "tintTo": "#ff0000"}]}],
        "children": [{"name": "Aspecto", "components": [{"type": "SpriteRenderer", "shape": "circle"}],
                      "children": [{"name": "Ala", "position": [0.4, 0], "components": [{"type": "SpriteRenderer"}]}]}]})";
}
}  // namespace

TEST(AnimatorScene, ALookShownOnAChildBeatsWithoutRebuildingTheCollidersAbove) {
    FixtureAssets fx(std::map<std::string, std::string>{{"templates/Latido.json", latido("Latido", "Aspecto")},
                                                        {"templates/LatidoPropio.json", latido("LatidoPropio", "")}});
    World w(fx.library());
    Object& o = w.instantiate("Latido", Vec3{0, 0, 0});
    // Placed 5 units away so that the two triggers, each 0.4 in radius, do not touch.
    Object& propio = w.instantiate("LatidoPropio", Vec3{5, 0, 0});
    Object& look = *o.transform().children()[0];
    auto& sprite = *look.getComponent<SpriteRenderer>();
    w.frame(0.125);
    // Read after a first frame, so that the builds made while the objects were being set up are
    // not counted.
    const uint64_t builds = w.physics().colliderBuilds();
    const Collider& circulo = *o.getComponent<CircleCollider>();
    w.frame(0.125);  // half a beat: the middle of the state
    EXPECT_EQ(look.transform().localScale(), (Vec3{1.25f, 0.75f, 1}));
    EXPECT_EQ(sprite.color, (Color{1, 0.5f, 0.5f, 1}));
    // The offset of 0.4 times the x scale of 1.25.
    EXPECT_EQ(look.transform().children()[0]->transform().position(), (Vec3{0.5f, 0, 0})) << "the look's children go with it";
    EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 1}));
    // The two points lie just inside and just outside the radius of 0.4; at the look's x scale of
    // 1.25 the second would be inside too.
    EXPECT_TRUE(circulo.overlapPoint({0.39f, 0}));
    EXPECT_FALSE(circulo.overlapPoint({0.41f, 0})) << "the trigger keeps its size";

    // The same animator on the object that carries the collider rebuilds it every frame.
    const uint64_t conPropio = w.physics().colliderBuilds();
    w.frame(0.125);
    EXPECT_EQ(w.physics().colliderBuilds() - conPropio, 1u);
    EXPECT_NE(propio.transform().localScale(), (Vec3{1, 1, 1}));
    // Exactly one frame lies between the two readings and both animators ran in it, so a single
    // rebuild means that the one with a child target caused none.
    EXPECT_EQ(conPropio - builds, 1u) << "only the one on its own object was rebuilt";
}

TEST(AnimatorScene, AssetCheckRefusesAnAnimatedPoseThatMovesACollider) {
    // The turning arm is a child of the body and carries the box, so the box would change its
    // place on the body.
    const std::string gira = R"({"name": "Gira", "components": [{"type": "Rigidbody", "bodyType": 1},
        {"type": "Animator", "target": "Brazo", "states": [{"name": "G", "hasRotation": true, "rotationTo": 90}]}],
        "children": [{"name": "Brazo", "position": [1, 0], "components": [{"type": "BoxCollider"}]}]})";
    // Here the animator turns the object that has the Rigidbody, and the arm with its box turns
    // along with it.
    const std::string giraEntero = R"({"name": "GiraEntero", "components": [{"type": "Rigidbody", "bodyType": 1},
        {"type": "CircleCollider"}, {"type": "Animator", "states": [{"name": "G", "hasRotation": true, "rotationTo": 90}]}],
        "children": [{"name": "Brazo", "position": [1, 0], "components": [{"type": "BoxCollider"}]}]})";
    FixtureAssets fx(std::map<std::string, std::string>{
        {"templates/Latido.json", latido("Latido", "Aspecto")},
        {"templates/LatidoPropio.json", latido("LatidoPropio", "")},
        {"templates/Gira.json", gira},
        {"templates/GiraEntero.json", giraEntero},
        {"scenes/ConLatido.json", R"({"objects": [{"template": "LatidoPropio"}, {"template": "Latido"}]})"}});
    const auto faults = fx.library()->validateAll();
    // Both texts must occur in the same fault. An empty `text` is found in any string, so with it
    // the check is whether the file is named at all.
    auto says = [&](const std::string& file, const std::string& text) {
        for (auto& f : faults)
            if (f.find(file) != std::string::npos && f.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(says("templates/LatidoPropio.json", "the Animator scales 'LatidoPropio', which moves the CircleCollider"));
    EXPECT_TRUE(says("scenes/ConLatido.json", "scales 'LatidoPropio'"));
    EXPECT_TRUE(says("templates/Gira.json", "the Animator turns 'Gira/Brazo', which moves the BoxCollider"));
    EXPECT_FALSE(says("templates/Latido.json", "")) << "a look on a child moves no collider";
    EXPECT_FALSE(says("templates/GiraEntero.json", "")) << "a body turned whole keeps its colliders' places on it";
    // One for the "LatidoPropio" template, one for the scene that uses it and one for "Gira".
    EXPECT_EQ(faults.size(), 3u);
}

// An animator on the fixed step fires its events at the same fixed step whatever the frame
// rate; one on the frame fires them in the first frame past their time.
TEST(AnimatorClock, OnTheFixedStepItsEventsComeAtTheSameStepAtEveryFrameRate) {
    auto firstEvent = [](double fps, bool fixedStep) {
        World w;
        w.beginBuild();
        Object& o = w.createObject("Reviver");
        auto& a = o.addComponent<Animator>();
        State s = makeState("Ataque", 0.35f, false);
        s.events.resize(1);
        // A fraction of the duration, so the event is due at 0.35 s.
        s.events[0].time = 1;
        a.states = {s};
        a.fixedStep = fixedStep;
        w.endBuild({&o});
        // -1 stands for no event yet. The loop below also gives up after one second of game time,
        // so an event that never comes fails the test and does not hang it.
        int64_t at = -1;
        a.states[0].events[0].action.addListener([&] {
            // The sign tells which clock fired the event: fixed-step times are kept positive,
            // frame times negative.
            if (at < 0) at = w.time().inFixedStep ? w.time().fixedMicros : -w.time().gameMicros;
        });
        while (at == -1 && w.time().gameMicros < 1'000'000) w.frame(1 / fps);
        return at;
    };
    const int64_t at60 = firstEvent(60, true);
    EXPECT_EQ(at60, 360'000);  // the first step at or past 0.35 s
    EXPECT_EQ(firstEvent(30, true), at60);
    EXPECT_EQ(firstEvent(144, true), at60);
    // At 30 frames a second the first frame past 0.35 s is the 11th, near 0.367 s; at 144 it is
    // the 51st, near 0.354 s.
    EXPECT_NE(firstEvent(30, false), firstEvent(144, false));
}
