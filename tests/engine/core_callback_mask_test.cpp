// The loop and the contact dispatch skip callbacks a component's class does
// not override. A skip must never lose a call: overrides found through a base
// class, private overrides, components made from scene data and components
// whose class the engine cannot see all get theirs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

std::vector<std::string> g_heard;

class UpdatesOnly : public Component {
public:
    void update() override { g_heard.push_back("update"); }
};

// Overrides through its base: the class itself declares nothing.
class Follower : public UpdatesOnly {};

class Hidden : public Component {
private:
    void fixedUpdate() override { g_heard.push_back("fixed"); }
    void onCollisionStay(const Collision&) override { g_heard.push_back("stay"); }
};

class StaysOnly : public Component {
public:
    void onCollisionStay(const Collision& c) override { g_heard.push_back("stay:" + c.gameObject().name()); }
};

class Follows : public Component {
public:
    void onTransformSet() override { g_heard.push_back("moved:" + object().name()); }
};

class FromScene : public Component {
public:
    void lateUpdate() override { g_heard.push_back("late"); }
    static void declare(Fields<FromScene>&) {}
};
PJ_REGISTER_COMPONENT(FromScene)

int count(const std::string& what) {
    int n = 0;
    for (auto& h : g_heard) n += h == what;
    return n;
}

}  // namespace

TEST(CallbackMask, ClassesOverridingNothingAreSkippedAndEveryOverrideIsFound) {
    struct Case {
        unsigned mask;
        unsigned expected;
        const char* what;
    } cases[] = {
        {overriddenCallbacks<Component>(), 0, "the base class"},
        {overriddenCallbacks<UpdatesOnly>(), callback::Update, "update only"},
        {overriddenCallbacks<Follower>(), callback::Update, "through its base"},
        {overriddenCallbacks<Hidden>(), callback::FixedUpdate | callback::CollisionStay, "private overrides"},
        {overriddenCallbacks<StaysOnly>(), callback::CollisionStay, "stays only"},
        {overriddenCallbacks<Follows>(), callback::TransformSet, "transform changes"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, c.expected) << c.what;
}

TEST(CallbackMask, EveryWayOfAddingAComponentKeepsItsCallbacks) {
    g_heard.clear();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Scened", "components": [{"type": "FromScene"}]}]})"}});
    World w(fx.library());
    w.loadSceneImmediately("S");
    Object& o = w.createObject("o");
    o.addComponent<Follower>();
    o.addComponent<Hidden>();
    // Made where its class is unknown: it counts as overriding everything.
    Object& opaque = w.createObject("opaque");
    std::unique_ptr<Component> c = std::make_unique<UpdatesOnly>();
    opaque.addComponent(std::move(c));
    EXPECT_EQ(opaque.components().back()->overriddenCallbacks(), callback::All);

    w.frame(0.02);
    EXPECT_EQ(count("update"), 2);  // the follower and the opaque one
    EXPECT_EQ(count("fixed"), 1);
    EXPECT_EQ(count("late"), 1);
}

// A set transform is passed down the tree to every listener below it, whoever made
// it, and to nothing else.
TEST(CallbackMask, ATransformSetReachesEveryListenerAtAndBelowTheObject) {
    g_heard.clear();
    World w;
    Object& top = w.createObject("top");
    top.addComponent<UpdatesOnly>();
    top.addComponent<Follows>();
    Object& quiet = w.createObject("quiet", &top);
    quiet.addComponent<UpdatesOnly>();
    Object& child = w.createObject("child", &quiet);
    child.addComponent<Follows>();
    Object& opaque = w.createObject("opaque", &child);
    opaque.addComponent(std::unique_ptr<Component>(std::make_unique<Follows>()));
    Object& aside = w.createObject("aside");
    aside.addComponent<Follows>();
    g_heard.clear();

    top.transform().setPosition(Vec2{1, 2});
    EXPECT_EQ(g_heard, (std::vector<std::string>{"moved:top", "moved:child", "moved:opaque"}));
    g_heard.clear();
    quiet.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(g_heard, (std::vector<std::string>{"moved:child", "moved:opaque"}));
}

TEST(CallbackMask, ContactsReachTheListenerOnlyAndPassSilentObjectsBy) {
    g_heard.clear();
    World w;
    Object& floor = w.createObject("floor");
    floor.addComponent<BoxCollider>().size = {10, 1};
    Object& ball = w.createObject("ball");
    ball.transform().setPosition(Vec2{0, 0.9f});
    ball.addComponent<Rigidbody>();
    ball.addComponent<CircleCollider>().radius = 0.45f;
    ball.addComponent<StaysOnly>();
    // A child collider of the ball: a compound whose events also go to the body's object.
    Object& part = w.createObject("part", &ball);
    part.transform().setLocalPosition({0.6f, 0, 0});
    part.addComponent<CircleCollider>().radius = 0.2f;
    for (int i = 0; i < 30; ++i) w.frame(0.02);
    EXPECT_GT(count("stay:floor"), 0);
    for (auto& h : g_heard) EXPECT_EQ(h, "stay:floor") << "only the ball listens, and only to stays";
    EXPECT_EQ(floor.callbacks() & ~callback::TransformSet, 0u);  // its collider follows its transform only
    EXPECT_EQ(ball.callbacks() & callback::CollisionStay, callback::CollisionStay);
}

namespace {
class Quiet : public Component {};
class Counter : public Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};
}  // namespace

// The masks are kept beside the component list: they must move with their
// components when others go, past the first few kept inline, and follow a
// mask set after the component was added.
TEST(CallbackMask, MasksFollowTheirComponentsThroughRemovalsAndLateChanges) {
    World w;
    Object& o = w.createObject("crowded");
    std::vector<Quiet*> quiet;
    for (int i = 0; i < 10; ++i) quiet.push_back(&o.addComponent<Quiet>());
    Counter& last = o.addComponent<Counter>();  // the eleventh
    Counter& muted = o.addComponent<Counter>();
    muted.setOverriddenCallbacks(0);
    w.frame(0.02);
    EXPECT_EQ(last.updates, 1);
    EXPECT_EQ(muted.updates, 0);

    // Each removal ahead of it moves it a place down, into the inline ones at the end.
    for (int removed = 0; removed < 5; ++removed) {
        w.destroy(*quiet[removed]);
        w.frame(0.02);
        EXPECT_EQ(last.updates, 2 + removed) << "after " << removed + 1 << " removals";
    }
    ASSERT_EQ(o.components().size(), 7u);
    EXPECT_EQ(muted.updates, 0);
    muted.setOverriddenCallbacks(callback::Update);
    w.frame(0.02);
    EXPECT_EQ(muted.updates, 1);
    EXPECT_EQ(last.updates, 7);
}

namespace {
// Says its name at each frame step and runs what it is given, once.
class Says : public Component {
public:
    std::function<void()> then;
    void update() override {
        g_heard.push_back(object().name());
        if (auto f = std::exchange(then, nullptr)) f();
    }
};
}  // namespace

// A phase visits the objects there were when it began, in their order, the ones that
// listen only; what comes, goes or starts listening meanwhile is seen as the plain walk
// over every object would see it.
TEST(CallbackMask, APhaseVisitsWhatListenedWhenItBeganWhateverComesOrGoesMeanwhile) {
    g_heard.clear();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/Empty.json", R"({"objects": []})"}});
    World w(fx.library());
    Says& a = w.createObject("a").addComponent<Says>();
    Object& quiet = w.createObject("quiet");
    quiet.addComponent<Quiet>();
    w.createObject("b").addComponent<Says>();
    w.frame(0.02);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "b"}));

    // Made during the phase, or taking it on then: from the next frame, in objects' order.
    g_heard.clear();
    a.then = [&] { quiet.addComponent<Says>(); };
    w.frame(0.02);
    w.frame(0.02);
    a.then = [&] { w.createObject("late").addComponent<Says>(); };
    w.frame(0.02);
    w.frame(0.02);
    EXPECT_EQ(g_heard,
              (std::vector<std::string>{"a", "b", "a", "quiet", "b", "a", "quiet", "b", "a", "quiet", "b", "late"}));

    // A second listener on an object that listened already, and one that moves up a place
    // when a component ahead of it goes.
    g_heard.clear();
    Says* second = nullptr;
    a.then = [&] { second = &a.object().addComponent<Says>(); };
    Object& pair = w.createObject("pair");
    Quiet& ahead = pair.addComponent<Quiet>();
    pair.addComponent<Says>();
    w.frame(0.02);
    w.destroy(ahead);
    w.frame(0.02);
    w.frame(0.02);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "quiet", "b", "late", "pair", "a", "a", "quiet", "b", "late",
                                                 "pair", "a", "a", "quiet", "b", "late", "pair"}));
    w.destroy(pair);
    w.destroy(*second);

    // Switched off and removed during the phase: passed by at once.
    g_heard.clear();
    a.then = [&] {
        quiet.setActive(false);
        w.destroy(*w.find("b"));
    };
    w.frame(0.02);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "late"}));

    // A scene torn down from a callback: the walk goes on over what is left, from where it
    // stood, as a walk over every object would.
    Object& kept = w.createObject("kept");
    Says& keeper = kept.addComponent<Says>();
    Object& kept2 = w.createObject("kept2");
    kept2.addComponent<Says>();
    w.dontDestroyOnLoad(kept);
    w.dontDestroyOnLoad(kept2);
    w.frame(0.02);
    g_heard.clear();
    keeper.then = [&] { w.loadSceneImmediately("Empty"); };
    w.frame(0.02);
    w.frame(0.02);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "late", "kept", "kept", "kept2"}));
}
