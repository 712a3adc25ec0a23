#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/scene/TypeRegistry.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

std::vector<std::string> g_removed;

// On removal: notes whether the world was tearing down, and can leave
// something behind (an effect, a dropped hat) or take another object along.
class LeavesSomething : public Component {
public:
    bool spawnOnDestroy = false;
    Ref<Object> alsoRemove;

    void onDestroy() override {
        g_removed.push_back(object().name() + (world().tearingDown() ? ":teardown" : ":removed"));
        if (spawnOnDestroy) world().createObject(object().name() + "-resto").addComponent<LeavesSomething>();
        if (alsoRemove) world().destroy(*alsoRemove);
    }
    static void declare(Fields<LeavesSomething>& f) {
        f.field("spawnOnDestroy", &LeavesSomething::spawnOnDestroy).field("alsoRemove", &LeavesSomething::alsoRemove);
    }
};
PJ_REGISTER_COMPONENT(LeavesSomething)

struct Removal : ::testing::Test {
    void SetUp() override { g_removed.clear(); }
    static void run(World& w, double seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) w.frame(1 / 60.0);
    }
};

}  // namespace

TEST_F(Removal, DelayedRemovalOutlivesTheObjectThatAskedAndFollowsGameTime) {
    World w;
    auto& effect = w.createObject("Efecto");
    effect.addComponent<LeavesSomething>();
    auto& enemy = w.createObject("Enemigo");
    w.frame(1 / 60.0);
    w.destroy(effect, 0.5);
    w.destroy(enemy);  // the asker goes at once
    Ref<Object> fx(effect);
    run(w, 0.4);
    EXPECT_TRUE(fx) << "not due yet";
    EXPECT_FALSE(fx->destroyed());
    w.setTimeScale(0);
    run(w, 1.0);
    EXPECT_TRUE(fx) << "a paused game does not count down";
    w.setTimeScale(1);
    run(w, 0.2);
    EXPECT_FALSE(fx);
    EXPECT_EQ(g_removed, (std::vector<std::string>{"Efecto:removed"}));
}

TEST_F(Removal, DelaysThatAreNotPositiveRemoveNowAndInfiniteNever) {
    struct Case {
        double delay;
        bool goneAfterOneFrame;
        bool goneAfterAMinute;
    };
    for (Case c : {Case{0, true, true}, Case{-1, true, true}, Case{std::nan(""), true, true},
                   Case{std::numeric_limits<double>::infinity(), false, false}, Case{30, false, true}}) {
        World w;
        Ref<Object> o(w.createObject("O"));
        w.destroy(*o, c.delay);
        w.frame(1 / 60.0);
        EXPECT_EQ(!o, c.goneAfterOneFrame) << "delay " << c.delay;
        run(w, 60);
        EXPECT_EQ(!o, c.goneAfterAMinute) << "delay " << c.delay;
    }
}

TEST_F(Removal, ObjectsMadeWhileASceneIsReplacedAreNotCarriedIntoTheNext) {
    FixtureAssets fx(FixtureAssets::Files{
        {"scenes/Juego.json", R"({"objects": [
            {"name": "Reanimador", "components": [{"type": "LeavesSomething", "spawnOnDestroy": true}]}]})"},
        {"scenes/Menu.json", R"({"objects": [{"name": "Panel"}]})"}});
    World w(fx.library());
    w.loadSceneImmediately("Juego");
    EXPECT_FALSE(w.tearingDown());
    w.loadScene("Menu");
    w.frame(1 / 60.0);
    EXPECT_EQ(g_removed, (std::vector<std::string>{"Reanimador:teardown"}));
    EXPECT_FALSE(w.tearingDown());
    EXPECT_EQ(w.find("Reanimador-resto", true), nullptr);
    ASSERT_EQ(w.objects().size(), 1u);
    EXPECT_EQ(w.objects()[0]->name(), "Panel");

    // An ordinary removal is no teardown, and what it leaves behind stays.
    g_removed.clear();
    auto& hat = w.createObject("Sombrero");
    hat.addComponent<LeavesSomething>().spawnOnDestroy = true;
    w.destroy(hat);
    w.frame(1 / 60.0);
    EXPECT_EQ(g_removed, (std::vector<std::string>{"Sombrero:removed"}));
    EXPECT_NE(w.find("Sombrero-resto"), nullptr);
}

// Whether the program frees the objects at once or leaves them to the process's end, quitting
// tells every object once, takes along what a handler removes, and leaves the world empty.
TEST_F(Removal, QuittingTearsDownPersistentObjectsTooAndDiscardsWhatTheyLeave) {
    for (bool leaveMemory : {false, true}) {
        SCOPED_TRACE(leaveMemory ? "memory left to the process's end" : "memory freed");
        g_removed.clear();
        World w;
        auto& keeper = w.createObject("Habilitador");
        keeper.addComponent<LeavesSomething>().spawnOnDestroy = true;
        w.dontDestroyOnLoad(keeper);
        auto& level = w.createObject("Nivel");
        level.addComponent<LeavesSomething>();
        level.setTag("Pilar");
        auto& child = w.createObject("Pilar", &level);
        child.addComponent<LeavesSomething>();
        w.frame(1 / 60.0);
        const uint64_t typeVersion = w.typeVersion<LeavesSomething>();
        const Ref<Object> levelRef(&level);
        const Ref<Transform> childTransform(&child.transform());
        const Ref<LeavesSomething> childComponent(child.getComponent<LeavesSomething>());
        w.shutdown(leaveMemory);
        EXPECT_FALSE(levelRef);
        EXPECT_FALSE(childTransform);
        EXPECT_FALSE(childComponent);
        EXPECT_EQ(g_removed, (std::vector<std::string>{"Habilitador:teardown", "Nivel:teardown", "Pilar:teardown"}));
        EXPECT_TRUE(w.objects().empty());
        EXPECT_EQ(w.find("Nivel"), nullptr);
        EXPECT_EQ(w.findObjectOfType<LeavesSomething>(true), nullptr);
        EXPECT_EQ(w.findWithTag("Pilar"), nullptr);
        EXPECT_NE(w.typeVersion<LeavesSomething>(), typeVersion);
        EXPECT_FALSE(w.tearingDown());
        // The world stays usable (its indexes emptied with it, not lost), and what it makes
        // next is freed as usual.
        auto& next = w.createObject("Otra");
        next.addComponent<LeavesSomething>();
        next.setTag("Pilar");
        w.frame(1 / 60.0);
        EXPECT_EQ(w.findObjectsOfType<LeavesSomething>().size(), 1u);
        EXPECT_EQ(w.findWithTag("Pilar"), &next);
    }
}

TEST_F(Removal, ObjectsRemovedOrReparentedDuringRemovalCallbacksGetTheirOwnCallbacks) {
    World w;
    auto& boss = w.createObject("Jefe");
    auto& minion = w.createObject("Secuaz");
    minion.addComponent<LeavesSomething>();
    boss.addComponent<LeavesSomething>().alsoRemove = &minion;
    w.frame(1 / 60.0);
    w.destroy(boss);
    w.frame(1 / 60.0);
    // The second object is removed by the first one's handler, yet still told.
    EXPECT_EQ(g_removed, (std::vector<std::string>{"Jefe:removed", "Secuaz:removed"}));
    EXPECT_TRUE(w.objects().empty());

    // A live object placed under one on its way out goes with it (no dangling parent).
    auto& pillar = w.createObject("Pilar");
    auto& rider = w.createObject("Jinete");
    Ref<Object> child(w.createObject("Hijo"));
    w.frame(1 / 60.0);
    w.destroy(pillar);
    rider.transform().setParent(&pillar);
    child->transform().setParent(&rider);
    Ref<Object> late(w.createObject("Tarde", &pillar));
    w.frame(1 / 60.0);
    EXPECT_FALSE(child);
    EXPECT_FALSE(late);
    EXPECT_TRUE(w.objects().empty());
}
