/*
 * Drives a World through scene loads, frames, activation, removal and instantiation, and checks
 * which callbacks arrive and in which order. A recording component appends each callback to one
 * global list; the tests drain that list between actions, so each expectation covers only what
 * happened since the last drain. Scenes and templates come from JSON held in the tests, which also
 * feeds the checks on button bindings and on the messages for faulty data. The tests of timing
 * rely on a fixed step of 20 ms, set against the frame lengths they pass in.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

// Shared by every Recorder in every world, so a test that reads it must begin with it empty.
std::vector<std::string> g_calls;

// Writes every callback it gets as "object:callback".
class Recorder : public Component {
public:
    // Stands in for the object's name in the entries when set, so entries from two copies of one
    // template look the same.
    std::string label;
    // Left out of declare, so scene data cannot set it; a test switches it on in code.
    bool failInUpdate = false;
    int updates = 0;
    Ref<Object> target;

    void rec(const std::string& what) { g_calls.push_back((label.empty() ? object().name() : label) + ":" + what); }
    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void start() override { rec("start"); }
    void update() override {
        ++updates;
        // Counted and recorded before the throw, so a failing update still leaves its trace.
        rec("update");
        if (failInUpdate) throw std::out_of_range("index 7 out of range");
    }
    void fixedUpdate() override { rec("fixedUpdate"); }
    void lateUpdate() override { rec("lateUpdate"); }
    void onDisable() override { rec("onDisable"); }
    void onDestroy() override { rec("onDestroy"); }
    void Ping(int n) { rec("ping" + std::to_string(n)); }

    // These names are the keys that scene data may use for this component, and Ping becomes a
    // method that a button can bind. A key that is not declared, such as "lable", is a fault in
    // the data.
    static void declare(Fields<Recorder>& f) {
        f.field("label", &Recorder::label).field("target", &Recorder::target).method("Ping", &Recorder::Ping);
    }
};
PJ_REGISTER_COMPONENT(Recorder)

class CoreWorld : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Hands over the calls so far and leaves the list empty, so a bare drain() discards the
    // setup's calls.
    std::vector<std::string> drain() { return std::exchange(g_calls, {}); }
};

// Keeps one object's calls, in order and without the prefix: for "A", "A:update" becomes "update".
// The colon is part of the match, so an object called "AB" is not taken for "A".
std::vector<std::string> only(const std::vector<std::string>& calls, const std::string& obj) {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.rfind(obj + ":", 0) == 0) out.push_back(c.substr(obj.size() + 1));
    return out;
}

}  // namespace

TEST_F(CoreWorld, SceneLoadAwakesEveryObjectBeforeAnyFirstFrameThenRunsTheFrameInOrder) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "Recorder"}], "children": [
            {"name": "C", "components": [{"type": "Recorder"}]}]}
    ]})"}});
    World w(fx.library());
    w.loadSceneImmediately("S");
    // Each object gets awake and onEnable as a pair before the next object's turn, with a parent
    // ahead of its children. No start appears, since that waits for the first frame.
    EXPECT_EQ(drain(), (std::vector<std::string>{"A:awake", "A:onEnable", "B:awake", "B:onEnable", "C:awake",
                                                 "C:onEnable"}));
    w.frame(1 / 60.0);  // 16.7 ms: no fixed step due yet
    EXPECT_EQ(drain(), (std::vector<std::string>{"A:start", "B:start", "C:start", "A:update", "B:update", "C:update",
                                                 "A:lateUpdate", "B:lateUpdate", "C:lateUpdate"}));
    w.frame(1 / 60.0);  // 33.3 ms: one fixed step
    // The second step is due at 40 ms, so only one fixedUpdate shows, and start does not come
    // again.
    EXPECT_EQ(only(drain(), "A"), (std::vector<std::string>{"fixedUpdate", "update", "lateUpdate"}));
}

namespace {
// Makes a recorded child in its own first frame, as a spawner does.
class Spawner : public Component {
public:
    void start() override {
        g_calls.push_back("spawner:start");
        // The new Recorder gets awake and onEnable while this start() is still running; its own
        // start is what has to come before the next step.
        world().createObject("Made").addComponent<Recorder>();
    }
};
}  // namespace

// Whether the first fixed step finds what a start() made must not hang on the
// frame time: it starts before that step at 30 frames a second (the step runs
// in the first frame) as at 144 (the step comes frames later).
TEST_F(CoreWorld, WhatAFirstFrameMakesStartsBeforeTheNextStep) {
    // With 20 ms steps, a frame of 33.3 ms already holds the first step, while frames of 6.9 ms
    // reach it only in the third, at 20.8 ms.
    for (double frame : {1 / 30.0, 1 / 144.0}) {
        SCOPED_TRACE(frame);
        World w;
        w.createObject("S").addComponent<Spawner>();
        while (w.time().fixedMicros == 0) w.frame(frame);
        auto made = only(drain(), "Made");
        // Must stop the test here if it fails, because the next check reads three entries from the
        // start of the list.
        ASSERT_GE(made.size(), 3u);
        EXPECT_EQ((std::vector<std::string>(made.begin(), made.begin() + 3)),
                  (std::vector<std::string>{"awake", "onEnable", "start"}));
        // Shows that a step really reached the made object; without it the order above would hold
        // even if none had.
        EXPECT_NE(std::find(made.begin(), made.end(), "fixedUpdate"), made.end());
    }
}

TEST_F(CoreWorld, RoutinesResumeAfterTheFrameStepAndBeforeTheLateStep) {
    World w;
    auto& o = w.createObject("R");
    auto& r = o.addComponent<Recorder>();
    w.frame(1 / 60.0);
    drain();
    // The recorder is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone when this statement ends.
    r.startRoutine([](Recorder& self) -> Routine {
        self.rec("routine-begin");
        co_await NextFrame{};
        self.rec("routine-resumed");
    }(r));
    EXPECT_EQ(drain(), (std::vector<std::string>{"R:routine-begin"}));  // runs at once to its first wait
    w.frame(1 / 60.0);
    auto calls = only(drain(), "R");
    // A missing entry gets the position past the last one, so a routine that never resumed fails
    // the check against lateUpdate.
    auto pos = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    EXPECT_LT(pos("update"), pos("routine-resumed"));
    EXPECT_LT(pos("routine-resumed"), pos("lateUpdate"));
}

TEST_F(CoreWorld, InactiveObjectsAndDisabledComponentsGetNoSteps) {
    World w;
    auto& parent = w.createObject("P");
    auto& child = w.createObject("Q", &parent);
    auto& r = child.addComponent<Recorder>();
    w.frame(1 / 60.0);
    drain();
    parent.setActive(false);
    // Only the parent was switched off, yet the child's component is told, because what counts is
    // being active through the whole hierarchy.
    EXPECT_EQ(drain(), (std::vector<std::string>{"Q:onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // 0.1 s is long enough for fixed steps to be due, so the silence covers fixedUpdate as well as
    // the frame steps.
    w.frame(0.1);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(w.find("Q"), nullptr);
    EXPECT_EQ(w.find("Q", true), &child);
    parent.setActive(true);
    r.setEnabled(false);
    // Switching back on brings onEnable without a second awake. Disabling the component alone then
    // gives onDisable while its object stays active.
    EXPECT_EQ(drain(), (std::vector<std::string>{"Q:onEnable", "Q:onDisable"}));
    w.frame(0.1);
    EXPECT_TRUE(drain().empty());
}

TEST_F(CoreWorld, ObjectsCreatedInactiveWakeWhenFirstActivated) {
    World w;
    auto& o = w.createObject("Late");
    // Has to come before addComponent: on an active object the component would wake as soon as it
    // is added.
    o.setActive(false);
    o.addComponent<Recorder>();
    EXPECT_TRUE(drain().empty());
    o.setActive(true);
    EXPECT_EQ(drain(), (std::vector<std::string>{"Late:awake", "Late:onEnable"}));
}

TEST_F(CoreWorld, RemovalTakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
    World w;
    auto& parent = w.createObject("P");
    auto& child = w.createObject("C", &parent);
    child.addComponent<Recorder>();
    Ref<Object> handle = &child;
    w.frame(1 / 60.0);
    drain();
    w.destroy(parent);
    EXPECT_TRUE(handle.valid());  // still resolves until the frame ends
    EXPECT_TRUE(child.destroyed());
    // After this frame the plain references parent and child must not be used any more; only the
    // Ref can tell that its object is gone.
    w.frame(1 / 60.0);
    EXPECT_EQ(drain(), (std::vector<std::string>{"C:onDisable", "C:onDestroy"}));  // no steps after the request
    EXPECT_FALSE(handle.valid());
    // Following a Ref whose object is gone throws instead of reaching into a removed object.
    EXPECT_THROW(handle->name(), MissingReference);
    EXPECT_EQ(w.objects().size(), 0u);
}

TEST_F(CoreWorld, AnErrorInACallbackEndsOnlyThatStepAndIsLoggedWithNames) {
    log::Capture cap;
    World w;
    auto& a = w.createObject("Roto");
    // Created first, so its update throws ahead of the other object's in the same frame; that one
    // still reaching two updates shows the phase goes on.
    a.addComponent<Recorder>().failInUpdate = true;
    auto& b = w.createObject("Sano");
    auto& rb = b.addComponent<Recorder>();
    w.frame(1 / 60.0);
    w.frame(1 / 60.0);
    EXPECT_EQ(rb.updates, 2);
    auto errors = cap.texts(log::Level::Error);
    // Two frames give two errors: a component that threw is not switched off but called again in
    // the next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Roto"), std::string::npos);
    EXPECT_NE(errors[0].find("Recorder"), std::string::npos);
    EXPECT_NE(errors[0].find("index 7 out of range"), std::string::npos);
}

TEST_F(CoreWorld, FindByTypeTagAndNameSeesActiveObjectsUnlessAskedOtherwise) {
    World w;
    auto& a = w.createObject("Uno");
    a.setTag("Pilar");
    a.addComponent<Recorder>();
    auto& b = w.createObject("Dos");
    b.setTag("Pilar");
    b.addComponent<Recorder>();
    // Hides the second object from the tag lookup and from the default type lookup; only the call
    // that passes true still counts it.
    b.setActive(false);
    EXPECT_EQ(w.findObjectsWithTag("Pilar").size(), 1u);
    EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(w.findObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(w.findWithTag("Nada"), nullptr);
    EXPECT_EQ(w.find("Uno"), &a);
}

TEST_F(CoreWorld, TransformsComposeWithTheirParents) {
    World w;
    auto& p = w.createObject("P");
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(90);
    p.transform().setLocalScale({2, 2, 1});
    auto& c = w.createObject("C", &p);
    c.transform().setLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then
    // moved by the parent's position to (10, 2, 0).
    Vec3 wp = c.transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.y, 2, 1e-4);
    // Setting a world position works backwards through the parent: the origin lies at (-10, 0)
    // from it, turning by -90 degrees gives (0, 10), and dividing by the scale of 2 gives a local
    // (0, 5).
    c.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(c.transform().localPosition().y, 5, 1e-4);
    // With true the world placement is kept, so the scale of 2 that came from the parent has to
    // end up in the object's own.
    c.transform().setParent(nullptr, true);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(c.transform().lossyScale().x, 2, 1e-4);
}

TEST_F(CoreWorld, KeptObjectsAndTheTimeScaleSurviveSceneLoads) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": [{"name": "EnA", "components": [{"type": "Recorder"}]},
                                                        {"name": "Keep", "components": [{"type": "Recorder"}]}]})"},
                      {"scenes/B.json", R"({"objects": [{"name": "EnB"}]})"}});
    World w(fx.library());
    w.setBuildList({"A", "B"});
    w.loadSceneImmediately("A");
    // Without this call "Keep" would go with scene A, as "EnA" does.
    w.dontDestroyOnLoad(*w.find("Keep"));
    w.setTimeScale(0.5f);
    // The number is a position in the build list, counted from zero, so 1 means "B".
    w.loadScene(1);
    EXPECT_EQ(w.activeScene(), "A");  // at the start of the next frame
    w.frame(1 / 60.0);
    EXPECT_EQ(w.activeScene(), "B");
    EXPECT_EQ(w.find("EnA"), nullptr);
    EXPECT_NE(w.find("Keep"), nullptr);
    EXPECT_NE(w.find("EnB"), nullptr);
    EXPECT_FLOAT_EQ(w.time().timeScale, 0.5f);
}

TEST_F(CoreWorld, BackgroundLoadsHoldAtNinetyPercentUntilActivationIsAllowed) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": []})"}, {"scenes/B.json", R"({"objects": [{"name": "EnB"}]})"}});
    World w(fx.library());
    w.loadSceneImmediately("A");
    auto op = w.loadSceneAsync("B");
    // Set before any frame runs, so the load cannot activate the scene ahead of the hold.
    op->allowSceneActivation = false;
    // Leaves more than enough frames for the load to reach its hold; progress then stays at 0.9
    // and the old scene stays active.
    for (int i = 0; i < 20; ++i) w.frame(1 / 60.0);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(w.activeScene(), "A");
    op->allowSceneActivation = true;
    w.frame(1 / 60.0);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(w.activeScene(), "B");
    // An unknown name fails in the call itself, not later through the returned operation.
    EXPECT_THROW(w.loadSceneAsync("NoSuchScene"), Error);
}

TEST_F(CoreWorld, ButtonBindingsFromSceneDataCallTheMethodWithItsArgument) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder", "label": "T"}]},
        {"name": "Boton", "components": [{"type": "Button", "onClick": [
            {"target": "Target", "method": "Ping", "arg": 3}]}]}
    ]})"}});
    World w(fx.library());
    w.loadSceneImmediately("S");
    drain();
    auto* b = w.find("Boton")->getComponent<Button>();
    EXPECT_TRUE(b->click());
    // The binding names the object "Target", while the entry shows the component's label "T"; the
    // 3 from the data arrives as Ping's integer.
    EXPECT_EQ(drain(), (std::vector<std::string>{"T:ping3"}));
    b->interactable = false;
    // A button that is not interactable reports false and runs none of its bindings.
    EXPECT_FALSE(b->click());
    EXPECT_TRUE(drain().empty());
}

TEST_F(CoreWorld, TemplatesInstantiateWithTheirOwnReferencesAndWakeAtOnce) {
    FixtureAssets fx(FixtureAssets::Files{{"templates/Pilar.json", R"({"name": "Pilar", "tag": "Pilar",
        "components": [{"type": "Recorder", "label": "root", "target": "Marca"}],
        "children": [{"name": "Marca"}]})"}});
    World w(fx.library());
    auto& a = w.instantiate("Pilar", Vec3{1, 2, 0});
    auto& b = w.instantiate("Pilar", Vec3{3, 4, 0});
    // No frame has run: awake and onEnable come from within instantiate, one copy at a time.
    EXPECT_EQ(drain(), (std::vector<std::string>{"root:awake", "root:onEnable", "root:awake", "root:onEnable"}));
    EXPECT_EQ(a.tag(), "Pilar");
    EXPECT_FLOAT_EQ(b.transform().position().y, 4);
    // "Marca" is a path inside the template, so each copy's reference must lead to its own child
    // and not to the other copy's.
    EXPECT_EQ(a.getComponent<Recorder>()->target.get(), a.transform().find("Marca"));
    EXPECT_EQ(b.getComponent<Recorder>()->target.get(), b.transform().find("Marca"));
}

struct BadData {
    const char* name;
    const char* scene;
    const char* expected;  // part of the message, after file/object/field
};

class SceneDataFaults : public ::testing::TestWithParam<BadData> {};

TEST_P(SceneDataFaults, NameFileObjectAndField) {
    const auto& c = GetParam();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/Bad.json", c.scene}, {"templates/T.json", R"({"name": "T"})"}});
    auto lib = fx.library();
    World w(lib);
    // Caught by hand because the message itself is examined; an exception of another type escapes
    // and fails the test.
    try {
        w.loadSceneImmediately("Bad");
        FAIL() << "no error for " << c.name;
    } catch (const SceneDataError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("scenes/Bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find(c.expected), std::string::npos) << m;
    }
    // The validator must find the fault too, on its own pass over the data and without loading the
    // scene into a world.
    auto all = lib->validateAll();
    EXPECT_FALSE(all.empty());
}

// Each entry holds one fault and the text it must produce. Misspelled keys such as "lable" and
// "postion" are the faults themselves and must stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataFaults,
    ::testing::Values(
        BadData{"unknown type", R"({"objects": [{"name": "O", "components": [{"type": "Nope"}]}]})",
                "object 'O': unknown component type 'Nope'"},
        BadData{"unknown field", R"({"objects": [{"name": "O", "components": [{"type": "Recorder", "lable": "x"}]}]})",
                "object 'O', field 'lable': unknown field of Recorder"},
        BadData{"type mismatch", R"({"objects": [{"name": "O", "components": [{"type": "Recorder", "label": 3}]}]})",
                "object 'O', field 'label': expected a string"},
        BadData{"bad reference", R"({"objects": [{"name": "O", "components": [{"type": "Recorder", "target": "X/Y"}]}]})",
                "object 'O', field 'target': no object at path 'X/Y'"},
        BadData{"unknown template", R"({"objects": [{"template": "Missing"}]})", "unknown template 'Missing'"},
        BadData{"bad binding", R"({"objects": [{"name": "O", "components": [{"type": "Button", "onClick": [
                    {"target": "O", "method": "Ping"}]}]}]})",
                "field 'onClick': no component on 'O' has a bindable method 'Ping'"},
        BadData{"binding argument", R"({"objects": [{"name": "O", "components": [{"type": "Recorder"}, {"type": "Button",
                    "onClick": [{"target": "O", "method": "Ping", "arg": "tres"}]}]}]})",
                "method 'Ping' takes an integer"},
        BadData{"unknown object key", R"({"objects": [{"name": "O", "postion": [1, 2]}]})", "unknown object key 'postion'"},
        BadData{"name not a string", R"({"objects": [{"name": 5}]})", "\"name\" must be a string, got 5"},
        BadData{"binding component not a name", R"({"objects": [{"name": "O", "components": [{"type": "Recorder"},
                    {"type": "Button", "onClick": [{"target": "O", "method": "Ping", "component": 1}]}]}]})",
                "field 'onClick': a binding's \"component\" must be a type name"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores, so "unknown type" becomes
        // "unknown_type". The cast matters because isalnum is undefined for negative char values.
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SceneValidator, ReportsEveryFaultNotJustTheFirst) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/Bad.json", R"({"objects": [
        {"name": "O", "components": [{"type": "Nope"}, {"type": "Recorder", "label": 1, "target": "Missing"}]}]})"},
                      {"templates/Rota.json", R"({"name": "R", "components": [{"type": "AlsoNope"}]})"}},
                     R"({"buildList": ["Bad", "Ghost"], "layers": ["Default"]})");
    auto errors = fx.library()->validateAll();
    // Three faults in Bad.json (the type, the label, the target), one in the template, and "Ghost"
    // in the build list, which has no scene.
    EXPECT_EQ(errors.size(), 5u);
}

// A timed wait wakes in the fixed-step phase, before the step's fixedUpdate: what it
// spawns or switches takes part in that very step.
TEST_F(CoreWorld, TimedWaitsResumeInTheFixedStepBeforeItsFixedUpdate) {
    World w;
    auto& r = w.createObject("R").addComponent<Recorder>();
    // Uses up the first step and the start callback, so the list below holds one plain frame.
    w.frame(0.02);
    drain();
    r.startRoutine([](Recorder& self) -> Routine {
        // Begun at 20 ms, the wait ends at 40 ms, exactly the step that the next frame runs.
        co_await WaitSeconds{0.02};
        self.rec("routine-resumed");
    }(r));
    w.frame(0.02);
    EXPECT_EQ(only(drain(), "R"), (std::vector<std::string>{"routine-resumed", "fixedUpdate", "update", "lateUpdate"}));
}

// Between two steps, what the first one made has started before the inputs on the fixed
// clock for the second act, whether a frame ended between the two (60 fps) or not (25 fps).
TEST_F(CoreWorld, InputsOnTheFixedClockFindWhatTheLastStepMadeStarted) {
    struct Makes : Component {
        void fixedUpdate() override {
            // True in the third step only, at 60 ms, so one object is made.
            if (time().fixedMicros == 3 * Time::kFixedStepMicros) world().createObject("Made").addComponent<Recorder>();
        }
    };
    // At 25 fps the second frame runs the steps at 60 and 80 ms together; at 60 fps they fall into
    // the fourth and fifth frames.
    for (double fps : {25.0, 30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        World w;
        w.createObject("M").addComponent<Makes>();
        // Due at 60 ms, the input acts after the third step and before the fourth, the first step
        // in which the made object takes part.
        w.queueInputAt(3 * Time::kFixedStepMicros, [&] { g_calls.push_back("input"); });
        drain();
        while (w.time().fixedMicros < 5 * Time::kFixedStepMicros) w.frame(1 / fps);
        auto calls = drain();
        auto pos = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
        EXPECT_LT(pos("Made:start"), pos("input"));
        // An input that never ran would get the position past the end and fail here.
        EXPECT_LT(pos("input"), pos("Made:fixedUpdate"));
    }
}
