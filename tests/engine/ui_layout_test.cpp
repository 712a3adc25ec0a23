/*
 * Checks where the UI system places rectangles. The fixture-based tests build small trees under a
 * canvas, set a screen size in pixels and compare ui.rectOf with rectangles worked out beforehand.
 * Anchors, pivots and anchored positions count y upwards, while the expected screen rectangles
 * count y down from the top, so signs flip between input and expectation. Sizes are given in units
 * of a 1080x1920 reference frame that Canvas::scaleFor turns into pixels. The tests go from plain
 * anchoring to components that write rectangles themselves, then to the inverse conversion from a
 * screen point, copied elements, and the count of layout passes.
 */
#include <cmath>
#include <functional>

#include "engine/core/Error.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "ui_fixture.h"

using namespace eng;

TEST(UiCanvas, ScalesWithTheScreenByWidthHeightOrABlend) {
    // A match of 0 follows the width (540/1080 = 0.5), 1 follows the height (1920/1920 = 1), and
    // 0.5 blends both ratios. The cap on the last four rows works in either direction: 1280x720
    // ends at 720/1920 = 0.375.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1080, 1920, 0, 1},  {540, 960, 0, 0.5f},   {1440, 1920, 1, 1}, {2160, 3840, 0.5f, 2},
        // Where the blend would make the reference frame overflow the screen,
        // the scale stops where the frame fits (width 4/3, blend sqrt 2, height 1.25).
        {1440, 1920, 0, 1},  {2160, 1920, 0.5f, 1}, {1080, 2400, 1, 1}, {1280, 720, 0.5f, 0.375f},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.match = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    // A layout made to fit the frame turned to the screen is capped by that frame on a
    // screen of the other orientation only (1280x720: 720/1080, not 720/1920).
    struct Vuelto {
        // Against the turned 1920x1080 frame, 800x600 is limited by its width: 800/1920 = 0.4167
        // is less than 600/1080 = 0.5556. The two portrait rows have the shape of the unturned
        // frame, so both of its ratios agree, as in 540/1080 = 960/1920 = 0.5.
        int w, h;
        float scale;
    } vueltos[] = {{1280, 720, 0.6667f}, {960, 540, 0.5f}, {800, 600, 0.4167f}, {540, 960, 0.5f}, {360, 640, 0.3333f}};
    for (const auto& c : vueltos) {
        Canvas canvas;
        canvas.match = 0.5f;
        canvas.fitTurnedFrame = true;
        EXPECT_NEAR(canvas.scaleFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h << " turned";
    }
    // With scaling off, scaleFactor is returned as it is, without the cap that makes the frame
    // fit: 300x300 would otherwise allow at most 300/1920.
    Canvas fixed;
    fixed.scaleWithScreenSize = false;
    fixed.scaleFactor = 2;
    EXPECT_EQ(fixed.scaleFor(300, 300), 2);
}

TEST_F(UiTest, AnchorsPivotsAndSizesPlaceRectanglesOnEveryScreen) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, sizeDelta, position, pivot;
        // Gives the expected pixels from the screen size W x H and the canvas scale s. For the
        // bottom-right corner at 1080x1920 with s = 1, the pivot lies 10 left of and 10 above the
        // corner, which gives x = 1080 - 210 = 870 and y = 1920 - 110 = 1810.
        Rect (*expect)(float W, float H, float s);
    } cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f},
         [](float W, float H, float) { return Rect{0, 0, W, H}; }},
        {"stretch with inset", {0, 0}, {1, 1}, {-100, -200}, {0, 0}, {0.5f, 0.5f},
         [](float W, float H, float s) { return Rect{50 * s, 100 * s, W - 100 * s, H - 200 * s}; }},
        {"top-left corner", {0, 1}, {0, 1}, {200, 100}, {20, -30}, {0, 1},
         [](float, float, float s) { return Rect{20 * s, 30 * s, 200 * s, 100 * s}; }},
        {"bottom-right corner", {1, 0}, {1, 0}, {200, 100}, {-10, 10}, {1, 0},
         [](float W, float H, float s) { return Rect{W - 210 * s, H - 110 * s, 200 * s, 100 * s}; }},
        {"centre, pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {0, 0},
         [](float W, float H, float s) { return Rect{W / 2, H / 2 - 100 * s, 100 * s, 100 * s}; }},
        {"centre, moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 200}, {0.5f, 0.5f},
         [](float W, float H, float s) { return Rect{W / 2 - 50 * s, H / 2 - 225 * s, 100 * s, 50 * s}; }},
        {"horizontal band", {0, 0.45f}, {1, 0.55f}, {0, 0}, {0, 0}, {0.5f, 0.5f},
         [](float W, float H, float) { return Rect{0, 0.45f * H, W, 0.1f * H}; }},
        {"top strip", {0, 1}, {1, 1}, {0, 150}, {0, 0}, {0.5f, 1},
         [](float W, float, float s) { return Rect{0, 0, W, 150 * s}; }},
    };
    struct Screen {
        int w, h;
        // Both 1080x2400 rows end at scale 1, since match 1 would ask for 1.25 and is capped by
        // the width. At 1600x1200 the height caps the blend at 1200/1920 = 0.625.
        float match;
    } screens[] = {{1080, 1920, 0}, {540, 960, 0}, {1080, 2400, 0}, {1080, 2400, 1}, {1600, 1200, 0.5f}};

    Object& root = canvas();
    for (const auto& c : cases) rect(root, c.name, c.anchorMin, c.anchorMax, c.sizeDelta, c.position, c.pivot);
    for (const auto& sc : screens) {
        // The same rectangles are kept from screen to screen, so this also proves that a changed
        // size or match reaches elements already laid out.
        ui.setScreenSize(sc.w, sc.h);
        root.getComponent<Canvas>()->match = sc.match;
        // The scale is taken from the canvas, so a wrong scale fails in the scaling test and this
        // one judges placement alone.
        float s = root.getComponent<Canvas>()->scaleFor(sc.w, sc.h);
        for (const auto& c : cases)
            expectRect(ui.rectOf(*root.transform().find(c.name)), c.expect(float(sc.w), float(sc.h), s),
                       std::string(c.name) + " on " + std::to_string(sc.w) + "x" + std::to_string(sc.h));
    }
}

TEST_F(UiTest, NestedRectanglesGroupingNodesAndScalesFollowTheirParents) {
    Object& root = canvas();
    Object& win = rect(root, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
    // Stretched anchors make sizeDelta relative to the parent: 600x400 less 20 on both axes is
    // 580x380, an inset of 10 on every side.
    Object& inner = rect(win, "Inner", {0, 0}, {1, 1}, {-20, -20});
    Object& group = world.createObject("Group", &inner);  // no RectTransform: fills Inner
    // The pivot and both anchors are the top-right corner, so the badge's right edge lies on
    // Inner's, at cx + 290 s, and its left edge at cx + 240 s.
    Object& badge = rect(group, "Badge", {1, 1}, {1, 1}, {50, 50}, {0, 0}, {1, 1});

    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        ui.setScreenSize(w, h);
        float s = w / 1080.0f, cx = w / 2.0f, cy = h / 2.0f;
        expectRect(ui.rectOf(win), {cx - 300 * s, cy - 200 * s, 600 * s, 400 * s}, "window");
        expectRect(ui.rectOf(inner), {cx - 290 * s, cy - 190 * s, 580 * s, 380 * s}, "inner");
        expectRect(ui.rectOf(group), ui.rectOf(inner), "group");
        expectRect(ui.rectOf(badge), {cx + 240 * s, cy - 190 * s, 50 * s, 50 * s}, "badge");
    }

    // Scaling the window scales it about its pivot, and everything in it.
    ui.setScreenSize(1080, 1920);
    // Offsets from the window's centre double along with the sizes: the badge's left edge goes
    // from 240 to 480 right of it, its top from 190 to 380 above it, and its side from 50 to 100.
    win.transform().setLocalScale({2, 2, 1});
    expectRect(ui.rectOf(win), {540 - 600, 960 - 400, 1200, 800}, "scaled window");
    expectRect(ui.rectOf(badge), {540 + 480, 960 - 380, 100, 100}, "scaled badge");
    EXPECT_EQ(ui.scaleOf(badge).x, 2);

    // This object has no canvas above it, so there is no frame to place it in and rectOf throws
    // instead of returning an empty rectangle.
    Object& loose = world.createObject("NotUi");
    EXPECT_THROW(ui.rectOf(loose), Error);
}

TEST_F(UiTest, SafeAreaFitsItsRectangleToTheSafeAreaAndFollowsChanges) {
    Object& root = canvas();
    // These anchors, size and position are deliberately far from the result: SafeArea has to
    // overwrite all of them, or the offset of 5 and the size of 10 would show in the rectangle.
    Object& safe = rect(root, "Safe", {0.2f, 0.2f}, {0.3f, 0.3f}, {10, 10}, {5, 5});
    safe.addComponent<SafeArea>();
    Object& top = rect(safe, "TopBar", {0, 1}, {1, 1}, {0, 100}, {0, 0}, {0.5f, 1});

    expectRect(ui.rectOf(safe), {0, 0, 1080, 1920}, "whole screen by default");
    // A reference to the live component, so the later checks read the anchors that SafeArea writes
    // after the safe area changes.
    auto& r = *safe.getComponent<RectTransform>();
    EXPECT_EQ(r.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(r.anchorMax, (Vec2{1, 1}));

    ui.setSafeArea({0, 80, 1080, 1760});  // a notch above, a bar below
    expectRect(ui.rectOf(safe), {0, 80, 1080, 1760});
    expectRect(ui.rectOf(top), {0, 80, 1080, 100}, "children sit inside the safe area");
    // The safe area is given with y down and the anchors with y up, so the lower margin, 1920 -
    // (80 + 1760) = 80, sets anchorMin.y and the upper one sets anchorMax.y.
    EXPECT_NEAR(r.anchorMin.y, 80 / 1920.0f, 1e-6f);
    EXPECT_NEAR(r.anchorMax.y, 1 - 80 / 1920.0f, 1e-6f);

    ui.setScreenSize(540, 960);
    // The safe area is in screen pixels, not reference units: the canvas scale is 0.5 here, yet
    // the margin of 20 stays 20 pixels.
    ui.setSafeArea({20, 40, 500, 880});
    expectRect(ui.rectOf(safe), {20, 40, 500, 880});
}

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignmentAndRebuildsByItself) {
    Object& root = canvas();
    Object& list = box(root, "List", 100, 100, 400, 1000);
    auto& g = list.addComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 10 and 20 narrow the width from 400 to 370, and 30
    // moves the first child from y 100 to 130.
    g.padding = {10, 20, 30, 40};
    g.spacing = 5;
    g.childAlignment = static_cast<int>(ChildAlignment::UpperCenter);
    Object& a = box(list, "A", 0, 0, 100, 50);
    Object& b = box(list, "B", 0, 0, 200, 80);
    Object& c = box(list, "C", 0, 0, 50, 20);

    // Inner area: x 110..480 (370 wide), from y 130. Centred across.
    expectRect(ui.rectOf(a), {110 + 135, 130, 100, 50}, "A");
    // Y is A's top plus its height and the spacing, 130 + 50 + 5 = 185, and x is centred by half
    // the spare width, (370 - 200) / 2 = 85.
    expectRect(ui.rectOf(b), {110 + 85, 185, 200, 80}, "B");
    expectRect(ui.rectOf(c), {110 + 160, 270, 50, 20}, "C");

    // A hidden child gives up its spacing as well as its height, so C lands exactly where B was.
    b.setActive(false);
    expectRect(ui.rectOf(c), {110 + 160, 185, 50, 20}, "C closes up when B hides");
    Object& d = box(list, "D", 0, 0, 60, 10);
    expectRect(ui.rectOf(d), {110 + 155, 210, 60, 10}, "a new child goes last");

    // Controlled sizes: the children share the height and fill the width.
    b.setActive(true);
    g.childControlWidth = g.childControlHeight = true;
    g.rebuild();
    // B is visible again and D was added, so four children share three gaps: (1000 - 70 - 15) / 4
    // = 228.75. D then ends at y 1060, which is the list's bottom edge at 1100 less the padding of
    // 40.
    float share = (1000 - 30 - 40 - 3 * 5) / 4.0f;
    expectRect(ui.rectOf(a), {110, 130, 370, share}, "controlled A");
    expectRect(ui.rectOf(d), {110, 130 + 3 * (share + 5), 370, share}, "controlled D");
}

TEST_F(UiTest, HorizontalGroupAlignsPacksOrSpreadsAndFitsItsContent) {
    Object& root = canvas();
    Object& row = box(root, "Row", 0, 0, 1000, 200);
    auto& g = row.addComponent<HorizontalLayoutGroup>();
    g.spacing = 10;
    g.childAlignment = static_cast<int>(ChildAlignment::MiddleRight);
    Object& a = box(row, "A", 0, 0, 100, 100);
    Object& b = box(row, "B", 0, 0, 300, 50);

    // The children take 100 + 10 + 300 = 410 of 1000, so packing to the right starts at 590. Down
    // the row, A is centred at (200 - 100) / 2 = 50 and B at (200 - 50) / 2 = 75.
    expectRect(ui.rectOf(a), {590, 50, 100, 100}, "packed to the right, centred down");
    expectRect(ui.rectOf(b), {700, 75, 300, 50});

    g.childForceExpand = true;  // each slot gets half of the 590 spare, aligned right in it
    // The slots are 395 and 595 wide. A ends with its slot at 395, so it starts at 295; B's slot
    // runs from 405 to 1000, so B stays at 700 as when packed.
    expectRect(ui.rectOf(a), {295, 50, 100, 100}, "spread A");
    expectRect(ui.rectOf(b), {700, 75, 300, 50}, "spread B");

    // A fitter makes the row as wide as its children need.
    g.childForceExpand = false;
    g.padding = {15, 25, 0, 0};
    auto& fit = row.addComponent<ContentSizeFitter>();
    // Only the width is fitted, so the height stays 200. The row is then 450 wide with nothing to
    // spare, and the right alignment no longer moves A away from the left padding.
    fit.horizontalFit = true;
    expectRect(ui.rectOf(row), {0, 0, 15 + 100 + 10 + 300 + 25, 200}, "fitted row");
    expectRect(ui.rectOf(a), {15, 50, 100, 100}, "fitted A");
}

TEST_F(UiTest, AScreenPointBecomesTheAnchoredPositionThatPutsAChildThere) {
    ui.setScreenSize(540, 960);  // half the reference: every reference pixel is half a pixel
    Object& c = canvas();
    // A scaled panel off centre with its pivot at its bottom left.
    Object& panelObj = rect(c, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {-100, 200}, {0, 0});
    // The panel's scale of 2 cancels the canvas scale of 0.5, so one unit inside the panel is one
    // screen pixel. A conversion that left out either scale would miss the goal.
    panelObj.transform().setLocalScale({2, 2, 1});
    auto& parent = *panelObj.getComponent<RectTransform>();
    Object& target = rect(c, "Contador", {1, 1}, {1, 1}, {80, 80}, {-60, -60});
    // The target's centre is 60 units in from the top-right corner, which is pixel (510, 30) at
    // half scale.
    Vec2 goal = ui.rectOf(target).center();

    struct Case {
        // An empty anchor stands for the overload without one, which measures from the parent's
        // pivot. That pivot is at pixel (220, 380), so the three answers are (290, 350), (90, 200)
        // from the panel's centre and (-110, 350) from its bottom-right corner.
        std::optional<Vec2> anchor;
    } cases[] = {{std::nullopt}, {Vec2{0.5f, 0.5f}}, {Vec2{1, 0}}};
    for (auto cs : cases) {
        Vec2 anchor = cs.anchor.value_or(parent.pivot);
        Vec2 pos = cs.anchor ? screenToAnchoredPosition(parent, goal, *cs.anchor) : screenToAnchoredPosition(parent, goal);
        Object& icon = rect(panelObj, "Icono", anchor, anchor, {40, 40}, pos);
        Vec2 at = ui.rectOf(icon).center();
        EXPECT_NEAR(at.x, goal.x, 0.01f) << anchor.x << "," << anchor.y;
        EXPECT_NEAR(at.y, goal.y, 0.01f) << anchor.x << "," << anchor.y;
        world.destroy(icon);
        frame();
    }
    // A RectTransform without a canvas has no screen mapping to invert, so the conversion throws.
    World bare;
    Object& loose = bare.createObject("Suelto");
    EXPECT_THROW(screenToAnchoredPosition(loose.addComponent<RectTransform>(), {0, 0}), Error);
}

TEST_F(UiTest, ACopiedUiElementKeepsItsRectangleTextAndFillAndIsDrawnInItsOwnPlace) {
    Object& c = canvas();
    Object& icon = rect(c, "Moneda", {1, 1}, {1, 1}, {80, 80}, {-60, -60});
    icon.addComponent<Image>().fillAmount = 0.25f;
    Object& label = rect(icon, "Cantidad", {0, 0}, {1, 1});
    label.addComponent<Text>().text = "12";
    // The original goes through a frame before it is copied, so the copy is made from an element
    // that has already been laid out.
    frame();
    Object& copy = world.instantiate(icon, std::nullopt, std::nullopt, &c);
    // Moving the copy must leave the original where it was; the two rectangles checked below would
    // coincide if they shared one RectTransform.
    copy.getComponent<RectTransform>()->anchoredPosition = {-200, -60};
    frame();
    expectRect(ui.rectOf(copy), {1080 - 240, 20, 80, 80}, "copy");
    expectRect(ui.rectOf(icon), {1080 - 100, 20, 80, 80}, "original stays");
    EXPECT_FLOAT_EQ(copy.getComponent<Image>()->fillAmount, 0.25f);
    Object* copyLabel = copy.transform().find("Cantidad");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copyLabel->getComponent<Text>()->text, "12");
    // The label has to resolve its stretched anchors against the copied icon; a parent link still
    // leading to the original would give the original's rectangle.
    expectRect(ui.rectOf(*copyLabel), ui.rectOf(copy), "the child fills the copy");
}

// Layout runs again only when something it reads changed, and then reaches the
// same rectangles a fresh layout would; a label's text is not among its inputs.
TEST_F(UiTest, LayoutRunsAgainOnlyWhenWhatItReadsChanged) {
    Object& root = canvas();
    Object& list = box(root, "List", 100, 100, 400, 1000);
    list.addComponent<VerticalLayoutGroup>().spacing = 10;
    Object& a = box(list, "A", 0, 0, 100, 50);
    Object& b = box(list, "B", 0, 0, 100, 80);
    Text& label = a.addComponent<Text>();
    label.text = "0";
    Object& scaled = box(root, "Scaled", 0, 0, 100, 100);

    // Returns how many layout passes one change causes. The frame and the update before the count
    // is read absorb work left over from earlier steps, which would otherwise be charged to the
    // change.
    auto passesOver = [&](const std::function<void()>& change) {
        frame();
        ui.updateLayout();
        size_t before = ui.layoutPasses();
        change();
        ui.updateLayout();
        return ui.layoutPasses() - before;
    };
    ui.updateLayout();  // the first layout, which the next confirms
    EXPECT_EQ(passesOver([] {}), 0u) << "nothing changed";
    // The label sits on a child of the group, so this would catch a layout that treats any change
    // inside a group as a reason to run.
    EXPECT_EQ(passesOver([&] { label.text = "12345"; }), 0u) << "a text changed";

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    // The cases run in order on the same tree, and each expectation builds on the ones before. B
    // is at 100 + 70 + 10 = 180 only because the first case made A 70 tall, and C at 180 + 80 + 10
    // = 270 follows from that. Moving a case changes the numbers after it.
    const Case cases[] = {
        {"a size", [&] { a.getComponent<RectTransform>()->sizeDelta = {100, 70}; },
         [&] { expectRect(ui.rectOf(b), {100, 180, 100, 80}, "B below a taller A"); }},
        {"a child hidden", [&] { a.setActive(false); },
         [&] { expectRect(ui.rectOf(b), {100, 100, 100, 80}, "B moves up"); }},
        {"a child shown", [&] { a.setActive(true); },
         [&] { expectRect(ui.rectOf(b), {100, 180, 100, 80}, "B back below A"); }},
        {"a child added", [&] { box(list, "C", 0, 0, 100, 20); },
         [&] { expectRect(ui.rectOf(*list.transform().children().back()), {100, 270, 100, 20}, "C last"); }},
        {"a group setting", [&] { list.getComponent<VerticalLayoutGroup>()->spacing = 0; },
         [&] { expectRect(ui.rectOf(b), {100, 170, 100, 80}, "B without spacing"); }},
        {"a scale", [&] { scaled.transform().setLocalScale({2, 2, 1}); },
         [&] { expectRect(ui.rectOf(scaled), {0, 0, 200, 200}, "scaled about its top-left pivot"); }},
        {"a component disabled", [&] { list.getComponent<VerticalLayoutGroup>()->setEnabled(false); }, [] {}},
        {"the screen", [&] { ui.setScreenSize(540, 960); },
         [&] { expectRect(ui.rectOf(list), {50, 50, 200, 500}, "half the screen, half the size"); }},
    };
    for (const Case& c : cases) {
        // The exact number of passes is left open, as a change may need more than one to settle;
        // what matters is that it is not zero.
        EXPECT_GE(passesOver(c.change), 1u) << c.what;
        c.check();
        // Guards against a layout that keeps marking its own results as changes and so never comes
        // to rest.
        EXPECT_EQ(passesOver([] {}), 0u) << "settled after " << c.what;
    }
}
