/*
 * Each test builds a small world, renders it through RenderSystem into a NullRenderer, and
 * compares what that renderer recorded with values worked out by hand. RenderFixture supplies the
 * asset folder, world, renderer, system and camera, and gives sprites a number hidden in their
 * colour so that a whole frame can be checked as a list of ids. Changes to components show up at
 * the next render, and each render replaces the records of the one before. Later tests cover line
 * points, loading render components from scene JSON, and the text measuring of the null backend.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

// Sorting layers are listed back to front, so Background draws first and Foreground last.
const char* kLayeredProject =
    R"({"buildList": [], "layers": ["Default"], "sortingLayers": ["Background", "Default", "Foreground"]})";

void writeAll(FixtureAssets& fx, const std::map<std::string, std::string>& files) {
    for (auto& [path, text] : files) fx.write(path, text);
}

// A world seen by a 540 x 960 camera of size 5 at the origin: 96 pixels per unit.
struct RenderFixture {
    // The order of these members matters, since C++ builds them top down and destroys them bottom
    // up: the world needs the asset folder to exist first, and the system holds on to a renderer
    // that must already be there.
    FixtureAssets fx;
    World world;
    NullRenderer screen{540, 960};
    RenderSystem system{screen};
    // Points at the component added in the constructor body; the fixture does not own it.
    Camera* camera;

    // The comma expression writes the extra files before fx.library() is called for the world.
    // Files given here are therefore on disk by the time the world gets its library.
    explicit RenderFixture(const char* project = kLayeredProject,
                           std::map<std::string, std::string> files = {})
        : fx({}, project), world((writeAll(fx, files), fx.library())) {
        Object& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    }

    // Sprites are told apart by the red channel of their colour.
    SpriteRenderer& sprite(int id, const char* layer, int order, Object* parent = nullptr) {
        Object& o = world.createObject("Sprite" + std::to_string(id), parent);
        auto& s = o.addComponent<SpriteRenderer>();
        // Id 7 becomes a red of 0.07. Ids must differ within a test and stay between 0 and 100 to
        // remain a valid channel value.
        s.color = {id / 100.0f, 1, 1, 1};
        s.sortingLayer = layer;
        s.sortingOrder = order;
        return s;
    }

    // Reads the records in drawing order, whatever their kind, so lines, particles and overlay
    // text count too if their red channel carries an id. Rounding is needed because a value such
    // as 0.07f times 100 may land just under 7, and a plain cast would then give 6.
    std::vector<int> drawnIds() const {
        std::vector<int> ids;
        for (auto& r : screen.records()) ids.push_back(static_cast<int>(std::lround(r.color.r * 100)));
        return ids;
    }
};

}  // namespace

// Background holds the rope (9) at its default order, then 2 at order 10. Default holds 5 at -1,
// then 3, 4 and 6, which tie at 0 and keep their creation order. Foreground holds 1 at -5 and the
// spark (10) at 10. The overlay text (11) comes after the whole world, and 7 and 8 are absent
// because one is disabled and the other sits on an inactive object.
TEST(RenderSystem, DrawsBackToFrontByLayerThenOrderThenCreation) {
    RenderFixture f;
    f.sprite(1, "Foreground", -5);
    f.sprite(2, "Background", 10);
    f.sprite(3, "Default", 0);
    f.sprite(4, "Default", 0);
    f.sprite(5, "Default", -1);
    f.sprite(6, "NoSuchLayer", 0);  // counts as Default
    f.sprite(7, "Default", 0).setEnabled(false);
    f.sprite(8, "Default", 0).object().setActive(false);

    auto& line = f.world.createObject("Rope").addComponent<LineRenderer>();
    line.points = {{0, 0}, {1, 1}};
    line.color = {0.09f, 0, 0, 1};
    line.sortingLayer = "Background";

    auto& sparks = f.world.createObject("Sparks").addComponent<ParticleSystem>();
    // One particle at play and none over time gives exactly one record. Equal start and end
    // colours keep its id readable at whatever age it is drawn.
    sparks.burst = 1;
    sparks.rate = 0;
    sparks.startColor = sparks.endColor = {0.10f, 0, 0, 1};
    sparks.sortingLayer = "Foreground";
    sparks.sortingOrder = 10;
    sparks.play();

    f.system.addOverlay([](Renderer& r) { r.drawText({"HUD", {0, 0}, {100, 40}, 24, {0.11f, 0, 0, 1}}); });
    f.system.render(f.world);

    EXPECT_EQ(f.drawnIds(), (std::vector<int>{9, 2, 5, 3, 4, 6, 1, 10, 11}));
    EXPECT_EQ(f.screen.records().back().kind, DrawRecord::Text);
    EXPECT_EQ(f.screen.clearColor(), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(f.screen.framesBegun(), 1);
    EXPECT_EQ(f.screen.framesEnded(), 1);
}

// The drawing list is kept from frame to frame: whatever changes between frames
// (order, layer, sprites shown, hidden, added under an older object, removed)
// must draw as a list gathered afresh would.
TEST(RenderSystem, TheKeptDrawingListFollowsChangesBetweenFrames) {
    RenderFixture f;
    SpriteRenderer& a = f.sprite(1, "Default", 0);
    SpriteRenderer& b = f.sprite(2, "Default", 0);
    SpriteRenderer& c = f.sprite(3, "Default", 0);
    f.system.render(f.world);
    // Fills the kept list and fixes the starting order; the steps below mean nothing if this is
    // wrong, hence the assert.
    ASSERT_EQ(f.drawnIds(), (std::vector<int>{1, 2, 3}));

    // Steps build on each other: each change is applied to the state the previous ones left, so
    // reordering them changes the expected lists.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> drawn;
    };
    const Step steps[] = {
        {"an order raised", [&] { a.sortingOrder = 5; }, {2, 3, 1}},
        {"a layer moved back", [&] { c.sortingLayer = "Background"; }, {3, 2, 1}},
        {"hidden", [&] { b.object().setActive(false); }, {3, 1}},
        {"shown again", [&] { b.object().setActive(true); }, {3, 2, 1}},
        {"disabled", [&] { a.setEnabled(false); }, {3, 2}},
        {"a sprite added to the oldest object, drawn after its own",
         [&] {
             // Sprite 1 was disabled by the step before and is switched on again here. Both
             // sprites on the object then share order 5, so the tie falls to the order in which
             // the components were added: 1, then 4.
             auto& more = a.object().addComponent<SpriteRenderer>();
             more.color = {0.04f, 1, 1, 1};
             more.sortingOrder = 5;
             a.setEnabled(true);
         },
         {3, 2, 1, 4}},
        {"removed", [&] { f.world.destroy(b.object()); }, {3, 1, 4}},
        {"a new one in front", [&] { f.sprite(5, "Foreground", -9); }, {3, 1, 4, 5}},
    };
    for (const Step& step : steps) {
        step.change();
        f.world.frame(1.0 / 60);  // the removal flush between frames
        f.system.render(f.world);
        EXPECT_EQ(f.drawnIds(), step.drawn) << step.what;
    }
}

// Foreground and Background are unknown names in this project, so the three sprites share one
// layer. Order then decides: 3 at -1 goes first, and 1 and 2 tie at 0 in creation order.
TEST(RenderSystem, WithoutSortingLayersEveryLayerIsDefault) {
    RenderFixture f(R"({"buildList": [], "layers": ["Default"]})");
    f.sprite(1, "Foreground", 0);
    f.sprite(2, "Background", 0);
    f.sprite(3, "Default", -1);
    f.system.render(f.world);
    EXPECT_EQ(f.drawnIds(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(f.system.sortingLayers(f.world), std::vector<std::string>{"Default"});
}

// The parent at (1, 2) puts the sprite at 270 + 96 = 366 and 480 - 2 * 96 = 288, because screen y
// grows downwards. Scales multiply down the hierarchy: width is 2 * 2 * 1 units, or 384 pixels,
// and height 1 * 3 units, or 288. The sign of the -1 scale goes into flipX, leaving the size
// positive.
TEST(RenderSystem, SpritesFollowTheirTransformInScreenPixels) {
    RenderFixture f;
    Object& parent = f.world.createObject("Parent");
    parent.transform().setLocalScale({2, 1, 1});
    auto& s = f.sprite(1, "Default", 0, &parent);
    s.size = {2, 1};
    s.transform().setLocalScale({-1, 3, 1});
    s.transform().setLocalRotation(30);
    parent.transform().setPosition({1, 2, 0});

    auto& poly = f.sprite(2, "Default", 1);
    // Polygon points are sent relative to the centre, already scaled: one unit becomes 2 * 96 =
    // 192 pixels, with y negated.
    poly.shape = "polygon";
    poly.points = {{0, 0}, {1, 0}, {0, 1}};
    poly.transform().setLocalScale({2, 2, 1});

    // The camera sees about 2.8 units to each side (270 / 96), so a sprite at x = 20 is skipped
    // and just two shapes are recorded.
    f.sprite(3, "Default", 2).transform().setPosition({20, 0, 0});  // far off screen

    f.system.render(f.world);
    ASSERT_EQ(f.screen.shapes().size(), 2u);
    const ShapeDraw& d = f.screen.shapes()[0];
    EXPECT_EQ(d.center, (Vec2{366, 288}));
    EXPECT_EQ(d.size, (Vec2{2 * 2 * 96, 1 * 3 * 96}));
    EXPECT_FLOAT_EQ(d.rotation, 30);
    EXPECT_TRUE(d.flipX);  // negative scale mirrors
    EXPECT_FALSE(d.flipY);

    const ShapeDraw& p = f.screen.shapes()[1];
    EXPECT_EQ(p.center, (Vec2{270, 480}));
    EXPECT_EQ(p.points, (std::vector<Vec2>{{0, 0}, {192, 0}, {0, -192}}));  // world up is screen up
}

// The renderer is given a centre, so the pivot has to be turned into an offset. For a 2 x 1 sprite
// with pivot (0, 0) the centre lies (1, 0.5) units away, which is +96 and -48 pixels. Turned by 90
// degrees that offset becomes (-0.5, 1), which is -48 and -96 pixels.
TEST(RenderSystem, APivotPlacesTheSpriteAndItsTurnAboutTheObjectsPosition) {
    RenderFixture f;
    struct Case {
        Vec2 pivot;
        float rotation;
        bool flipX;
        Vec2 center;  // screen pixels; 96 per unit, origin at (270, 480)
    } cases[] = {
        {{0.5f, 0.5f}, 0, false, {270, 480}},
        {{0, 0}, 0, false, {270 + 96, 480 - 48}},      // bottom left at the position
        {{0, 0}, 90, false, {270 - 48, 480 - 96}},     // turns about it
        {{1, 0.5f}, 0, false, {270 - 96, 480}},
        {{1, 0.5f}, 0, true, {270 + 96, 480}},         // a flip mirrors about the pivot
    };
    auto& s = f.sprite(1, "Default", 0);
    s.size = {2, 1};
    // One sprite serves every case, so each pass sets pivot, flip and rotation anew.
    for (auto c : cases) {
        s.pivot = c.pivot;
        s.flipX = c.flipX;
        s.transform().setRotation(c.rotation);
        f.system.render(f.world);
        ASSERT_EQ(f.screen.shapes().size(), 1u);
        // Turning the offset goes through sines and cosines, so the centre is compared with a
        // tolerance.
        EXPECT_NEAR(f.screen.shapes()[0].center.x, c.center.x, 1e-3f) << c.pivot.x << "," << c.pivot.y;
        EXPECT_NEAR(f.screen.shapes()[0].center.y, c.center.y, 1e-3f) << c.pivot.x << "," << c.pivot.y;
        EXPECT_FLOAT_EQ(f.screen.shapes()[0].rotation, c.rotation);
    }
    EXPECT_EQ(worldToScreenPoint(*f.camera, {1, 1, 0}), (Vec2{366, 384}));
}

TEST(RenderSystem, ImagesComeFromTheAssetsFolderAndFramesPickOne) {
    RenderFixture f;
    auto& s = f.sprite(1, "Default", 0);
    s.image = "sprites/idle.png";
    s.frames = {"sprites/run0.png", "sprites/run1.png"};
    s.flipY = true;

    // The frame index has not been set yet, so the plain image is drawn although the frames list
    // is filled.
    f.system.render(f.world);
    ASSERT_EQ(f.screen.images().size(), 1u);
    EXPECT_EQ(f.screen.images()[0].path, (f.fx.root / "sprites/idle.png").string());
    EXPECT_TRUE(f.screen.images()[0].flipY);

    s.frame = 1;
    f.system.render(f.world);
    EXPECT_EQ(f.screen.images()[0].path, (f.fx.root / "sprites/run1.png").string());
    s.frame = 2;  // out of range: back to the plain image
    f.system.render(f.world);
    EXPECT_EQ(f.screen.images()[0].path, (f.fx.root / "sprites/idle.png").string());
}

// With the camera inactive no sprite is drawn and the screen clears to black, yet overlays still
// run. An exception from one overlay is logged as an error, the next overlay is still called and
// the frame is still ended.
TEST(RenderSystem, OverlaysDrawWithoutACameraAndAFailingOneDoesNotStopTheFrame) {
    RenderFixture f;
    f.sprite(1, "Default", 0);
    f.camera->object().setActive(false);
    std::vector<int> calls;
    f.system.addOverlay([&](Renderer&) {
        calls.push_back(1);
        throw Error("broken canvas");
    });
    // The returned handle is what removeOverlay takes later.
    int second = f.system.addOverlay([&](Renderer&) { calls.push_back(2); });

    log::Capture logs;
    f.system.render(f.world);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(f.screen.records().empty());
    EXPECT_EQ(f.screen.clearColor(), Color::black());
    EXPECT_EQ(f.screen.framesEnded(), 1);
    EXPECT_TRUE(logs.contains("broken canvas", log::Level::Error));

    f.system.removeOverlay(second);
    f.system.render(f.world);
    // After the removal just the throwing overlay runs again, which shows that its failure did not
    // unregister it.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(RenderSystem, JoinsTheWorldFrameAsASystem) {
    RenderFixture f;
    f.sprite(1, "Default", 0);
    f.world.addSystem(&f.system);
    f.world.frame(1 / 60.0);
    f.world.frame(1 / 60.0);
    // The fixture destroys its system before its world, so the system is taken out while both are
    // alive and the world keeps no pointer to a dead one.
    f.world.removeSystem(&f.system);
    EXPECT_EQ(f.screen.framesEnded(), 2);
    // Two frames were drawn but one id is listed: the records hold the latest frame alone.
    EXPECT_EQ(f.drawnIds(), std::vector<int>{1});
}

TEST(LineRenderer, PointsAreWorldOrLocalAndWidthIsInWorldUnits) {
    RenderFixture f;
    Object& holder = f.world.createObject("Holder");
    holder.transform().setPosition({1, 0, 0});
    auto& l = holder.addComponent<LineRenderer>();
    l.width = 0.25f;
    // Makes room for two points. Point 0 is left at the origin, which is pixel (270, 480).
    l.setPositionCount(2);
    l.setPosition(1, {0, 1, 0});

    f.system.render(f.world);
    ASSERT_EQ(f.screen.lines().size(), 1u);
    EXPECT_EQ(f.screen.lines()[0].points, (std::vector<Vec2>{{270, 480}, {270, 384}}));
    // 0.25 units at 96 pixels per unit.
    EXPECT_FLOAT_EQ(f.screen.lines()[0].width, 24);

    l.useWorldSpace = false;  // now the points ride on the holder
    f.system.render(f.world);
    EXPECT_EQ(f.screen.lines()[0].points, (std::vector<Vec2>{{366, 480}, {366, 384}}));

    // Valid indices run from 0 to count - 1, so with two points both 2 and -1 throw.
    EXPECT_THROW(l.setPosition(2, {}), Error);
    EXPECT_THROW(l.getPosition(-1), Error);
    // Reading gives the stored point, not its place in the world, even while points are local.
    EXPECT_EQ(l.getPosition(1), (Vec3{0, 1, 0}));
}

TEST(RenderComponents, AreRegisteredWithTheirSceneFields) {
    // The scene mixes the accepted spellings on purpose: colours as hex with and without alpha or
    // as a list, and points with two or three numbers.
    RenderFixture f(kLayeredProject, {{"scenes/Look.json", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 7, "backgroundColor": "#102030"}]},
        {"name": "Coin", "components": [
            {"type": "SpriteRenderer", "shape": "star", "size": [0.5, 0.5], "color": "#ffcc00",
             "sortingLayer": "Foreground", "sortingOrder": 3, "flipX": true, "outlineWidth": 0.05,
             "outlineColor": [0, 0, 0, 1], "frames": ["a.png"], "frame": -1,
             "points": [[0, 0], [1, 0], [0, 1]], "cornerRadius": 0.1, "thickness": 0.1}]},
        {"name": "Rope", "components": [
            {"type": "LineRenderer", "points": [[0, 0], [1, 2, 0]], "width": 0.3, "useWorldSpace": false}]},
        {"name": "Dust", "components": [
            {"type": "ParticleSystem", "rate": 4, "burst": 3, "lifetime": 0.5, "looping": false,
             "duration": 1, "worldSpace": true, "startColor": "#ffffff80", "maxParticles": 9}]}
    ]})"}});
    f.world.loadSceneImmediately("Look");
    auto* cam = Camera::main(f.world);
    ASSERT_NE(cam, nullptr);
    // A size of 7 tells the scene's camera from the fixture's own, whose size is 5.
    EXPECT_EQ(cam->orthographicSize, 7);
    auto* coin = f.world.find("Coin")->getComponent<SpriteRenderer>();
    EXPECT_EQ(coin->shape, "star");
    EXPECT_EQ(coin->sortingLayer, "Foreground");
    EXPECT_EQ(coin->sortingOrder, 3);
    EXPECT_TRUE(coin->flipX);
    auto* rope = f.world.find("Rope")->getComponent<LineRenderer>();
    EXPECT_EQ(rope->positionCount(), 2);
    EXPECT_FALSE(rope->useWorldSpace);
    auto* dust = f.world.find("Dust")->getComponent<ParticleSystem>();
    // No frame has run since the load, so the rate of 4 per second has added nothing to the burst.
    EXPECT_EQ(dust->aliveCount(), 3u);  // the burst of play on awake
    EXPECT_FALSE(dust->looping);
    EXPECT_EQ(dust->maxParticles, 9);
}

TEST(RenderBackend, NullOptionGivesARecordingRendererOfThatSize) {
    RenderOptions o;
    o.backend = RenderOptions::Null;
    o.width = 720;
    o.height = 1280;
    auto r = makeRenderer(o);
    ASSERT_NE(dynamic_cast<NullRenderer*>(r.get()), nullptr);
    EXPECT_EQ(r->width(), 720);
    EXPECT_EQ(r->height(), 1280);
    // The null layout: 0.55 of the size per character, 1.2 per line, by words.
    struct Case {
        const char* text;
        float size, wrap;
        Vec2 expected;
    };
    // At size 20 a character is 11 wide, so "abcd efgh" takes 99 and fits a wrap of 100, while
    // adding " ij" would take 132 and moves to a second line, giving 2 * 24 = 48. A wrap of 0
    // means no wrapping. The accented word counts 5 characters, 27.5 wide, although it takes 7
    // bytes.
    const Case cases[] = {
        {"abcd", 20, 0, {44, 24}},
        {"abcd efgh ij", 20, 100, {99, 48}},
        {"one\ntwo", 10, 0, {16.5f, 24}},
        {"ñandú", 10, 0, {27.5f, 12}},  // characters, not bytes
        {"", 10, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Vec2 m = r->measureText(c.text, c.size, c.wrap);
        EXPECT_NEAR(m.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(m.y, c.expected.y, 1e-3f);
    }
}
