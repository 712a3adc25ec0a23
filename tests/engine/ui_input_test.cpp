/*
 * Drives the UI with simulated pointers, keys and typed text, and checks which button or field
 * reacts. Most tests build a small canvas with the fixture's builders, send input, run a frame so
 * that it takes effect, and then compare counters that the buttons' listeners raise. The counters
 * run on through a test, so an expected value includes the clicks and presses of earlier steps.
 * The last two tests load their widgets from scene data held in memory, where targets and methods
 * are bound by name.
 */
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/FixtureAssets.h"
#include "ui_fixture.h"

using namespace eng;

TEST_F(UiTest, TapsHitTheTopmostElementAndPanelsBlockWhatIsUnderThem) {
    Object& root = canvas();
    int under = 0, over = 0;
    Button& low = button(root, "Low", 100, 100, 400, 400, &under);
    Button& high = button(root, "High", 300, 300, 400, 400, &over);  // later sibling: drawn on top

    ui.tap(low.object());  // centre (300, 300) is inside both; High wins there
    frame();
    // Low runs from 100 to 500, so its centre is 300, which is exactly High's top-left corner. The
    // edge of a rectangle on that side therefore counts as inside.
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    ui.pointerDown(1, {150, 150});
    ui.pointerUp(1, {150, 150});
    frame();
    EXPECT_EQ(under, 1);

    // A panel on top swallows the tap; hidden, disabled or see-through it does not.
    Object& cover = panel(root, "Cover", 0, 0, 1080, 1920);
    // The cover has an Image and no Button, and still takes the hit: blocking needs no click
    // handler.
    EXPECT_EQ(ui.hitTest({150, 150}), &cover);
    ui.pointerDown(1, {150, 150});
    ui.pointerUp(1, {150, 150});
    frame();
    EXPECT_EQ(under, 1);

    // Each of the three ways to let taps through is tried alone, with the previous one undone
    // first. The cover stays hidden after the last, so the checks below do not meet it.
    cover.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.hitTest({150, 150}), &low.object());
    cover.getComponent<Image>()->raycastTarget = true;
    cover.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(ui.hitTest({150, 150}), &low.object());
    cover.getComponent<Image>()->setEnabled(true);
    cover.setActive(false);
    EXPECT_EQ(ui.hitTest({150, 150}), &low.object());

    // Labels let taps through unless they ask for them.
    Object& label = box(root, "Label", 100, 100, 400, 400);
    auto& text = label.addComponent<Text>();
    // A Text ignores taps by default, unlike the Image above, which had to be told to.
    EXPECT_EQ(ui.hitTest({150, 150}), &low.object());
    text.raycastTarget = true;
    EXPECT_EQ(ui.hitTest({150, 150}), &label);

    // Inactive buttons take nothing.
    label.setActive(false);
    high.object().setActive(false);
    // The point (600, 600) lies in High alone, as Low ends at 500, and the cover and the label are
    // hidden already. With High inactive nothing is left to hit.
    EXPECT_EQ(ui.hitTest({600, 600}), nullptr);
}

TEST_F(UiTest, ChildrenOfAButtonPassTheirTapToItAndHigherCanvasesWin) {
    Object& back = canvas("Back", 0);
    Object& front = canvas("Front", 5);
    int clicks = 0, backClicks = 0;
    Button& b = button(front, "Play", 100, 100, 300, 100, &clicks);
    // Placed from the button's corner, the icon covers 110 to 160 on both axes, so the pointer at
    // (120, 120) lands on it and not directly on the button.
    panel(b.object(), "Icon", 10, 10, 50, 50);  // takes taps, acts through its button
    // Created last and as large as the screen, but on the canvas with the lower sorting order, so
    // it gets nothing at first.
    button(back, "Behind", 0, 0, 1080, 1920, &backClicks);

    ui.pointerDown(1, {120, 120});
    ui.pointerUp(1, {120, 120});
    frame();
    EXPECT_EQ(clicks, 1);

    // Sorting order, not creation order, decides which canvas is on top.
    back.getComponent<Canvas>()->sortingOrder = 10;
    ui.pointerDown(1, {120, 120});
    ui.pointerUp(1, {120, 120});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backClicks, 1);

    back.getComponent<Canvas>()->setEnabled(false);
    // With the Back canvas switched off the hit goes to Front again, and hitTest names the icon
    // itself, not the button that would act on the tap.
    EXPECT_EQ(ui.hitTest({120, 120}), front.transform().find("Play/Icon"));
}

// Follows three counters through a series of gestures. A press counts when the pointer goes down
// on the button, a release when the hold ends anywhere, and a click when both happen on the
// button.
TEST_F(UiTest, ButtonsClickOnReleaseInsidePressAndReleaseAroundAndIgnoreInputWhenNotInteractable) {
    Object& root = canvas();
    int clicks = 0, presses = 0, releases = 0;
    Button& b = button(root, "Jump", 100, 100, 200, 200, &clicks);
    b.onPress.addListener([&] { ++presses; });
    b.onRelease.addListener([&] { ++releases; });

    ui.pointerDown(3, {150, 150});
    frame();
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    ui.pointerMove(3, {600, 600});
    ui.pointerUp(3, {600, 600});  // let go outside: a release, but no click
    frame();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);

    // Nothing is pressed here, so the counters do not move; the tap below then brings presses and
    // releases to two each.
    ui.pointerDown(3, {600, 600});  // down outside, up inside: no click either
    ui.pointerUp(3, {150, 150});
    frame();
    EXPECT_EQ(clicks, 0);

    ui.tap(b.object());
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);

    b.interactable = false;
    // The press is refused as well as the click, so the button never enters the pressed state.
    ui.tap(b.object());
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(b.pressed());

    // A hold that outlives the button's interactable flag still lets go.
    b.interactable = true;
    ui.pointerDownOn(b.object());
    frame();
    EXPECT_TRUE(b.pressed());
    // Hiding the button ends the hold inside this call, before any frame, so listeners that
    // started something on the press are told to stop.
    b.object().setActive(false);
    EXPECT_EQ(releases, 3) << "a held button hidden while held must let go at once";
    // pointerDownOn was called without a pointer number, and this constant names the pointer it
    // used. The late lift must not release the button a second time.
    ui.pointerUp(UiSystem::kHarnessPointer, {150, 150});
    frame();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(releases, 3);
}

// Holds are tracked by pointer number. Lifting pointer 1 ends the hold on Left and leaves pointer
// 2 holding Right.
TEST_F(UiTest, TwoFingersHoldTwoButtonsAtOnce) {
    Object& root = canvas();
    Button& left = button(root, "Left", 0, 1700, 200, 200);
    Button& right = button(root, "Right", 880, 1700, 200, 200);
    ui.pointerDownOn(left.object(), 1);
    ui.pointerDownOn(right.object(), 2);
    frame();
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(right.pressed());
    ui.pointerUpOn(left.object(), 1);
    frame();
    EXPECT_FALSE(left.pressed());
    EXPECT_TRUE(right.pressed());
}

TEST_F(UiTest, UiInputWorksWhileTheGameIsPaused) {
    Object& root = canvas();
    int clicks = 0;
    Button& b = button(root, "Resume", 100, 100, 200, 200, &clicks);
    world.setTimeScale(0);
    ui.tap(b.object());
    ui.keyDown("Space");
    frame();
    EXPECT_EQ(clicks, 1);
    // Game time has not advanced at all, yet the click has gone through, so UI input cannot depend
    // on scaled time.
    EXPECT_EQ(world.time().gameMicros, 0);
}

TEST_F(UiTest, KeyShortcutsHoldAndClickThroughTheButtonAndOnlyWhenUsable) {
    Object& root = canvas();
    int clicks = 0, presses = 0, releases = 0;
    Button& left = button(root, "Left", 0, 1700, 200, 200);
    left.onPress.addListener([&] { ++presses; });
    left.onRelease.addListener([&] { ++releases; });
    Button& jump = button(root, "Jump", 800, 1700, 200, 200, &clicks);

    // The shortcuts sit on an object off every canvas; what counts is the button each one points
    // at. In "hold" mode the button goes down and up with the key, while the second shortcut keeps
    // the default mode, which clicks.
    Object& keys = world.createObject("Keys");
    auto& hold = keys.addComponent<KeyShortcut>();
    hold.key = "Left";
    hold.target = &left;
    hold.mode = "hold";
    auto& click = keys.addComponent<KeyShortcut>();
    click.key = "space";  // names compare without case
    click.target = &jump;

    ui.keyDown("Left");
    frame();
    EXPECT_TRUE(left.pressed());
    EXPECT_EQ(presses, 1);
    ui.keyDown("Left");  // key repeat: still the one press
    frame();
    EXPECT_EQ(presses, 1);
    ui.keyUp("Left");
    frame();
    EXPECT_FALSE(left.pressed());
    EXPECT_EQ(releases, 1);

    // Three key events before one frame, and the last press is still held. Two clicks result, so a
    // click comes with the key going down, and presses within a frame are not merged.
    ui.keyDown("Space");
    ui.keyUp("Space");
    ui.keyDown("Space");
    frame();
    EXPECT_EQ(clicks, 2);
    ui.keyUp("Space");

    // Tries two reasons for a key to do nothing: first the target is not interactable, then the
    // shortcuts' own object is inactive. Neither may move a counter.
    jump.interactable = false;
    ui.keyDown("Space");
    ui.keyUp("Space");
    jump.interactable = true;
    keys.setActive(false);
    ui.keyDown("Space");
    ui.keyUp("Space");
    ui.keyDown("Left");
    frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, WhenShortcutsShareAKeyTheTopmostButtonTakesIt) {
    Object& game = canvas("Game", 0);
    Object& menu = canvas("Menu", 10);
    int paused = 0, resumed = 0;
    Button& pause = button(game, "Pause", 0, 0, 100, 100, &paused);
    Object& panelObj = panel(menu, "PausePanel", 0, 0, 1080, 1920);
    Button& resume = button(panelObj, "Resume", 400, 800, 280, 120, &resumed);
    // Both shortcuts use the same key and differ in their targets. Resume sits on the canvas with
    // order 10, above Pause on 0, so it takes the key while its panel is shown.
    for (Button* b : {&resume, &pause}) {
        auto& k = world.createObject("Esc").addComponent<KeyShortcut>();
        k.key = "Escape";
        k.target = b;
    }

    ui.keyDown("Escape");
    ui.keyUp("Escape");
    frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(paused, 0);

    panelObj.setActive(false);
    ui.keyDown("Escape");
    ui.keyUp("Escape");
    frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(paused, 1);
}

// A key works a button only where a tap at its place would: a panel over it takes the
// key too, even when the panel's own button for that key cannot act.
TEST_F(UiTest, AKeyGoesNowhereWhenNoTapCouldReachItsButton) {
    // Backdrop comes after Play and fills the screen, so Play cannot be tapped from the start.
    // Level is a child of Backdrop and therefore lies above it.
    Object& root = canvas();
    int played = 0, levelled = 0;
    Button& play = button(root, "Play", 300, 900, 480, 160, &played);
    Object& backdrop = panel(root, "Backdrop", 0, 0, 1080, 1920);
    Button& level = button(backdrop, "Level", 300, 1200, 480, 160, &levelled);
    for (Button* b : {&play, &level}) {
        auto& k = world.createObject("Return").addComponent<KeyShortcut>();
        k.key = "Return";
        k.target = b;
    }
    auto press = [&] {
        ui.keyDown("Return");
        ui.keyUp("Return");
        frame();
    };

    press();
    EXPECT_EQ(levelled, 1);
    level.interactable = false;  // the card at its last level
    // Level's refusal does not hand the key down to Play, which is usable but covered, so the key
    // has no target at all.
    EXPECT_EQ(ui.shortcutTarget("Return"), nullptr);
    press();
    EXPECT_EQ(played, 0);
    // Half under the backdrop's edge is still in reach where its centre is clear.
    backdrop.getComponent<RectTransform>()->sizeDelta = {1080, 960};
    // The anchored position counts upwards, so 480 lifts the backdrop's top to -480, and with a
    // height of 960 it ends at 480. Level moves along to 720 to 880. Play starts at 900 and is
    // clear of both.
    backdrop.getComponent<RectTransform>()->anchoredPosition = {0, 480};
    EXPECT_EQ(ui.shortcutTarget("Return"), &play);
    press();
    EXPECT_EQ(played, 1);
}

// Goes through three edits of one field, each started by a tap: one ended by Escape, one by Return
// while the button is locked, and one by Return while it is usable. Text is typed in the first
// alone, so "Ana" at the end shows that none of them discarded it.
TEST_F(UiTest, ReturnInAFieldEndsTheEditAndClicksItsSubmitButton) {
    Object& root = canvas();
    int sent = 0;
    Button& accept = button(root, "Accept", 300, 1200, 480, 160, &sent);
    Object& fieldObj = panel(root, "Field", 300, 900, 480, 160);
    auto& field = fieldObj.addComponent<InputField>();
    field.submitButton = &accept;
    ui.tap(fieldObj);
    frame();
    ui.textInput("Ana");
    ui.keyDown("Escape");  // Escape only ends the edit
    frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(sent, 0);
    ui.keyUp("Escape");
    ui.tap(fieldObj);
    frame();
    accept.interactable = false;
    ui.keyDown("Return");
    frame();
    EXPECT_EQ(sent, 0);  // as a tap on a locked button would
    ui.keyUp("Return");
    ui.tap(fieldObj);
    frame();
    accept.interactable = true;
    ui.keyDown("Return");
    frame();
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "Ana");
}

namespace {
// A target for bindings in scene data, which counts the calls it gets. The scene finds it by its
// registered type name and calls the method by the name declared here, so both strings must match
// the JSON.
class UiProbe : public Component {
public:
    int jumps = 0;
    float lastValue = -1;
    void Jump() { ++jumps; }
    static void declare(Fields<UiProbe>& f) { f.method("Jump", &UiProbe::Jump); }
};
PJ_REGISTER_COMPONENT(UiProbe)
}  // namespace

TEST(UiSceneData, ShortcutsAndWidgetsLoadFromScenesAndActThroughBindings) {
    FixtureAssets fx(std::map<std::string, std::string>{{"scenes/S.json", R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960], "match": 0.5,
                                           "sortingOrder": 2}],
         "children": [
            {"name": "Jump", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "sizeDelta": [120, 120], "anchoredPosition": [-20, 20]},
                {"type": "Image", "shape": "circle", "color": "#ff0000"},
                {"type": "Button", "onClick": [{"target": "Probe", "method": "Jump"}]},
                {"type": "KeyShortcut", "key": "Space", "target": "Canvas/Jump", "mode": "click"}]},
            {"name": "Bar", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]},
                {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 14, "wholeNumbers": true,
                 "onValueChanged": [{"target": "Probe", "method": "Jump"}]},
                {"type": "HorizontalLayoutGroup", "padding": {"left": 4, "top": 2}, "spacing": 3}]},
            {"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SafeArea"}]}
         ]}
    ]})"}});
    World world(fx.library());
    UiSystem ui(world);
    // The screen equals the canvas's reference resolution of 540 x 960, so reference pixels are
    // screen pixels in the rectangle checked below.
    ui.setScreenSize(540, 960);
    world.loadSceneImmediately("S");
    auto* probe = world.find("Probe")->getComponent<UiProbe>();

    // Anchored and pivoted at the bottom right: the right edge is 540 - 20 = 520 and the left one
    // 520 - 120 = 400; the bottom is 960 - 20 = 940 and the top 940 - 120 = 820, counted
    // downwards.
    EXPECT_EQ(ui.rectOf(*world.find("Canvas/Jump")), (Rect{400, 820, 120, 120}));
    ui.keyDown("Space");
    world.frame(1.0 / 60);
    EXPECT_EQ(probe->jumps, 1);
    ui.tap(*world.find("Canvas/Jump"));
    world.frame(1.0 / 60);
    EXPECT_EQ(probe->jumps, 2);

    auto* slider = world.find("Canvas/Bar")->getComponent<Slider>();
    // The scene asks for 14 with a maximum of 10, and the value is held to the range.
    EXPECT_EQ(slider->value(), 10);
    slider->setValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    // One more than after the tap: 3.4 was rounded to 3 and reported once, and limiting the loaded
    // value to 10 had called no listener.
    EXPECT_EQ(probe->jumps, 3);
}

TEST(UiSceneData, AShortcutWithAnUnknownModeIsReportedWhenItWakes) {
    FixtureAssets fx(std::map<std::string, std::string>{{"scenes/S.json", R"({"objects": [
        {"name": "B", "components": [{"type": "Button"},
                                     {"type": "KeyShortcut", "key": "A", "target": "B", "mode": "toggle"}]}
    ]})"}});
    // The capture starts before the scene loads, because the message is written while the shortcut
    // wakes. Loading itself goes on, and the error names the mode that was not understood.
    log::Capture log;
    World world(fx.library());
    world.loadSceneImmediately("S");
    EXPECT_TRUE(log.contains("toggle", log::Level::Error));
}
