/*
 * Checks how an orthographic camera converts between world, screen and viewport positions, and
 * which camera counts as the main one. World and viewport y point up while screen y points down,
 * so each conversion to or from pixels flips that axis. The camera's size is half the visible
 * height in world units; the width follows from the screen's aspect.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

struct CameraTest : ::testing::Test {
    // Declared before the world, which is built on its asset library and is therefore destroyed
    // first.
    FixtureAssets fx{{}, R"({"buildList": [], "layers": ["Default"]})"};
    World world{fx.library()};
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~CameraTest() override { Camera::setScreenSize(540, 960); }

    // The world owns the new object, so the reference holds only until that object is destroyed.
    Camera& camera(const char* name, Vec3 position = {}, float size = 5) {
        Object& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& cam = o.addComponent<Camera>();
        cam.orthographicSize = size;
        return cam;
    }
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewportAtEveryScreenSize) {
    struct Case {
        int w, h;
        float size;
        Vec3 camera;
        Vec3 world;
        Vec2 screen;  // pixels, y down
    };
    // Second row: 960 / (2 * 5) is 96 pixels per unit, so (1, 2) lands at x = 270 + 96 = 366 and y
    // = 480 - 192 = 288.
    const Case cases[] = {
        {540, 960, 5, {0, 0}, {0, 0}, {270, 480}},
        {540, 960, 5, {0, 0}, {1, 2}, {366, 288}},        // 96 px per unit
        {720, 1280, 5, {0, 0}, {1, 2}, {488, 384}},       // 128 px per unit
        {1080, 1920, 8, {2, 10, -10}, {3, 9}, {660, 1080}},  // 120 px per unit, camera z ignored
        {960, 540, 5, {0, 0}, {-4, 5}, {264, 0}},         // landscape: the top edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " world " << c.world.x << "," << c.world.y);
        Camera::setScreenSize(c.w, c.h);
        Camera& cam = camera("Cam", c.camera, c.size);
        EXPECT_FLOAT_EQ(cam.aspect(), float(c.w) / c.h);
        EXPECT_FLOAT_EQ(cam.halfWidth(), c.size * c.w / c.h);
        EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), c.h / (2 * c.size));

        expectNear(cam.worldToScreen(c.world), c.screen);
        Vec3 back = cam.screenToWorld(c.screen);
        expectNear(back.xy(), c.world.xy());
        // A screen point has no depth, so the result lies at z 0 even for the camera at z -10.
        EXPECT_EQ(back.z, 0);

        Vec2 viewport = cam.worldToViewport(c.world);
        // The second row's pixel (366, 288) becomes about (0.678, 0.7).
        expectNear(viewport, {c.screen.x / c.w, 1 - c.screen.y / c.h});
        expectNear(cam.viewportToWorld(viewport).xy(), c.world.xy());
        world.destroy(cam.object());
    }
}

TEST_F(CameraTest, ViewportCornersAreTheVisibleRectangle) {
    Camera::setScreenSize(720, 1280);
    Camera& cam = camera("Cam", {3, 7}, 4);
    // Half the height is 4 and half the width 4 * 720 / 1280 = 2.25, so the view spans y 3 to 11
    // around the camera at (3, 7).
    expectNear(cam.viewportToWorld({0, 0}).xy(), {3 - 2.25f, 3});
    expectNear(cam.viewportToWorld({1, 1}).xy(), {3 + 2.25f, 11});
    expectNear(cam.worldToScreen({3 - 2.25f, 11}), {0, 0});
    expectNear(cam.worldToScreen({3 + 2.25f, 3}), {720, 1280});
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& first = camera("First");
    Camera& tagged = camera("Tagged");
    EXPECT_EQ(Camera::main(world), &first);
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    // The tag does not help a camera whose object is inactive, so the untagged one takes over
    // again.
    tagged.object().setActive(false);
    EXPECT_EQ(Camera::main(world), &first);
    // Disabling the component rules a camera out as well; the tagged one is still inactive, so
    // none is left.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}
