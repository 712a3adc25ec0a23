/*
 * Runs particle systems through simulated time and checks how many particles live, where they are
 * and how they are drawn. The fixture supplies a world, a helper that builds an emitter and a
 * helper that advances frames by a fixed step, so no result depends on real time. Drawing is
 * checked by rendering into a NullRenderer and reading the recorded shapes, which needs a camera
 * in the world and a screen size set beforehand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

struct ParticleTest : ::testing::Test {
    // Declared before world because world is built from its library; members are constructed in
    // this order and destroyed in reverse.
    FixtureAssets fx{{}, R"({"buildList": [], "layers": ["Default"]})"};
    World world{fx.library()};

    // Added in code it plays on awake with the defaults; restarted once set up.
    ParticleSystem& emitter(const std::function<void(ParticleSystem&)>& setup, Object* parent = nullptr,
                            World* in = nullptr) {
        Object& o = (in ? *in : world).createObject("Emitter", parent);
        auto& ps = o.addComponent<ParticleSystem>();
        // Clears what the defaults emitted on being added. Rate and speed then go to zero, so a
        // test sees only the emission and movement it asks for, and play() gives out the burst at
        // once.
        ps.stop(true);
        ps.rate = 0;
        ps.speed = 0;
        setup(ps);
        ps.play();
        return ps;
    }
    void run(double seconds, double step = 0.1) {
        // The 0.5 rounds to the nearest count: 0.3 / 0.1 comes out just under 3 in floating point
        // and would otherwise be cut to two frames.
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5); i < n; ++i) world.frame(step);
    }
};

}  // namespace

TEST_F(ParticleTest, ABurstLivesItsLifetimeThenIsGone) {
    auto& ps = emitter([](ParticleSystem& p) {
        p.burst = 20;
        p.lifetime = 1;
    });
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.aliveCount(), 20u);
    run(0.9);
    EXPECT_EQ(ps.aliveCount(), 20u);
    // Eleven frames of 0.1 s in all, past the lifetime of 1 s; the nine before it were not.
    run(0.2);
    EXPECT_EQ(ps.aliveCount(), 0u);
    EXPECT_TRUE(ps.isPlaying());  // looping keeps it playing with nothing to emit
}

TEST_F(ParticleTest, RateEmitsOverTimeAndStopEndsEmission) {
    auto& ps = emitter([](ParticleSystem& p) {
        p.rate = 10;
        p.lifetime = 0.55f;
    });
    run(1);
    // Ten a second, each living 0.55 s: five or six out at once.
    EXPECT_GE(ps.aliveCount(), 5u);
    EXPECT_LE(ps.aliveCount(), 6u);

    // Without the argument, stop() only ends emission and leaves the living particles alone;
    // stop(true) further down also removes them at once.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    size_t left = ps.aliveCount();
    run(0.2);
    EXPECT_LT(ps.aliveCount(), left);  // the rest live out their lives
    // 0.7 s since the stop, longer than the 0.55 s that even the newest particle had left.
    run(0.5);
    EXPECT_EQ(ps.aliveCount(), 0u);

    ps.play();
    run(0.5);
    EXPECT_GT(ps.aliveCount(), 0u);
    ps.stop(true);
    EXPECT_EQ(ps.aliveCount(), 0u);
}

TEST_F(ParticleTest, WithoutLoopingItEndsAfterItsDurationOnceTheLastParticleDies) {
    auto& ps = emitter([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.rate = 10;
        p.lifetime = 0.3f;
    });
    // Emission ended at 0.5 s, but particles born shortly before are still alive, so the system
    // counts as playing. The last of them is gone by about 0.8 s, before the next check at 1.0 s.
    run(0.6);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.aliveCount(), 0u);
    run(0.4);
    EXPECT_EQ(ps.aliveCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    // A further second shows that it does not start again by itself.
    run(1);
    EXPECT_EQ(ps.aliveCount(), 0u);
}

TEST_F(ParticleTest, ParticleCountIsCapped) {
    auto& ps = emitter([](ParticleSystem& p) {
        p.burst = 1000;
        p.maxParticles = 50;
        p.rate = 100;
    });
    EXPECT_EQ(ps.aliveCount(), 50u);
    // At 100 a second, 0.3 s would add 30 more; a full system has to turn them away.
    run(0.3);
    EXPECT_EQ(ps.aliveCount(), 50u);
}

TEST_F(ParticleTest, ParticlesMoveAlongTheirDirectionUnderGravity) {
    auto& ps = emitter([](ParticleSystem& p) {
        p.burst = 3;
        p.speed = 2;
        p.spread = 0;
        p.direction = 0;  // to the right
        p.gravity = 10;
    });
    run(0.5, 0.05);
    for (auto& p : ps.particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
        // Exact motion gives -1.25, but a sum over ten steps lands somewhat above or below that
        // depending on the order of the updates, so only a bound is checked. The velocity is 10 *
        // 0.5 = 5 downwards either way.
        EXPECT_LT(p.position.y, -1);  // fallen
        EXPECT_NEAR(p.velocity.y, -5, 1e-3f);
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindWhenTheParentMovesLocalOnesFollow) {
    Camera::setScreenSize(540, 960);
    Object& camObj = world.createObject("Cam");
    camObj.addComponent<Camera>();
    NullRenderer screen;
    RenderSystem system(screen);

    struct Case {
        bool worldSpace;
        float expectedX;  // screen x after the parent moved 1 unit right
    };
    // x = 270 is the middle of the screen, where the world's origin is drawn. One unit is 96
    // pixels here, so particles that follow the parent are at 366.
    for (Case c : {Case{true, 270}, Case{false, 366}}) {
        SCOPED_TRACE(c.worldSpace ? "world space" : "local space");
        Object& parent = world.createObject("Ship");
        auto& ps = emitter(
            [&](ParticleSystem& p) {
                p.burst = 4;
                p.lifetime = 10;
                p.worldSpace = c.worldSpace;
            },
            &parent);
        // Moved after the burst is out: the particles were born with the parent at the origin, and
        // only local ones are carried along.
        parent.transform().setPosition({1, 0, 0});
        world.frame(0.1);
        system.render(world);
        ASSERT_EQ(screen.shapes().size(), 4u);
        for (auto& d : screen.shapes()) EXPECT_NEAR(d.center.x, c.expectedX, 1e-3f);
        EXPECT_EQ(ps.aliveCount(), 4u);
        world.destroy(parent);
        // Runs a frame after the destroy so that this ship's particles are gone before the next
        // case counts its shapes.
        world.frame(0.1);
    }
}

TEST_F(ParticleTest, SizeAndColourChangeOverLife) {
    Camera::setScreenSize(540, 960);
    world.createObject("Cam").addComponent<Camera>();
    NullRenderer screen;
    RenderSystem system(screen);
    emitter([](ParticleSystem& p) {
        p.burst = 1;
        p.lifetime = 1;
        p.startSize = 0.5f;
        p.endSize = 0.1f;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
        p.shape = "star";
    });
    run(0.5);
    system.render(world);
    ASSERT_EQ(screen.shapes().size(), 1u);
    const ShapeDraw& d = screen.shapes()[0];
    EXPECT_EQ(d.shape, "star");
    // Halfway through life the size is halfway from 0.5 to 0.1, which is 0.3 units or 28.8 pixels.
    // The colour channels and alpha are at their midpoints too.
    EXPECT_NEAR(d.size.x, 0.3f * 96, 1e-2f);
    EXPECT_NEAR(d.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(d.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(d.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, SameSceneSameParticles) {
    auto spray = [&](World& w) {
        auto& ps = emitter(
            [](ParticleSystem& p) {
                p.burst = 10;
                p.speed = 1;
                p.spread = 360;
            },
            nullptr, &w);
        for (int i = 0; i < 3; ++i) w.frame(0.1);
        std::vector<Vec2> out;
        for (auto& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    World other{fx.library()};
    auto first = spray(world), second = spray(other);
    // Compared exactly, without tolerance. The second world runs after the first, so random
    // numbers drawn from one sequence shared by both would give different positions.
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_NE(first.front(), first.back());  // spread out, not in one file
}
