/*
 * Drives the slider, the scroll view and the input field as a player would, feeding pointer, key
 * and text events to the UI and stepping a frame before reading the results. Each widget has a
 * fixture that builds it on a canvas and connects its parts in the constructor, and the tests then
 * check values, rectangles and notifications. Expected positions are screen pixels with y down, so
 * content that scrolls towards its end moves to smaller y.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "ui_fixture.h"

using namespace eng;

// A slider whose track is 580 pixels wide. The members build on one another in declaration order,
// parent before child, so they must not be reordered.
class UiSlider : public UiTest {
protected:
    Object& root = canvas();
    Object& obj = box(root, "Volume", 100, 500, 600, 50);
    Slider& slider = obj.addComponent<Slider>();
    Object& track = rect(obj, "FillArea", {0, 0}, {1, 1}, {-20, 0});  // x 110..690
    // Both x anchors start at 0, so the fill has no width until the slider moves them.
    Object& fill = rect(track, "Fill", {0, 0}, {0, 1});
    Object& handle = rect(track, "Handle", {0, 0}, {0, 1}, {30, 0});

    UiSlider() {
        slider.fillRect = fill.getComponent<RectTransform>();
        slider.handleRect = handle.getComponent<RectTransform>();
    }
};

TEST_F(UiSlider, KeepsItsValueInsideTheRangeRoundsWholeNumbersAndNotifiesOnlyChanges) {
    std::vector<float> seen;
    int bound = 0;
    slider.valueChanged.connect([&](float v) { seen.push_back(v); });
    // There are two channels: valueChanged carries the new value, and onValueChanged calls
    // listeners without one. Both must fire the same three times.
    slider.onValueChanged.addListener([&] { ++bound; });
    slider.minValue = 0;
    slider.maxValue = 10;

    slider.setValue(15);
    EXPECT_EQ(slider.value(), 10);
    slider.setValue(-3);
    EXPECT_EQ(slider.value(), 0);
    slider.wholeNumbers = true;
    slider.setValue(3.6f);
    EXPECT_EQ(slider.value(), 4);
    // The value is rounded before it is compared, so 4.2 becomes 4 and counts as no change.
    slider.setValue(4.2f);  // still 4: no news
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 4}));
    EXPECT_EQ(bound, 3);

    // No setValue follows, so the new limit has to show on the next read: 4 becomes 2, the top of
    // the range.
    slider.maxValue = 2;  // a narrower range holds the value too
    EXPECT_EQ(slider.value(), 2);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
    // An empty range has no width to divide by; the normalized value is defined as 0 there.
    slider.maxValue = slider.minValue = 5;
    EXPECT_EQ(slider.value(), 5);
    EXPECT_EQ(slider.normalizedValue(), 0);
}

TEST_F(UiSlider, DraggingSetsTheValueAlongTheTrackClampedAndMovesFillAndHandle) {
    // The press alone sets the value: a quarter of the way along the 580 pixel track is x 255, and
    // the fill is then 145 wide.
    ui.pointerDown(1, {110 + 0.25f * 580, 520});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    expectRect(ui.rectOf(fill), {110, 500, 145, 50}, "fill up to the value");
    expectRect(ui.rectOf(handle), {110 + 145 - 15, 500, 30, 50}, "handle centred on the value");

    // The pointer is now outside the slider on both axes. The drag keeps hold of it, and x is
    // clamped to the end of the track.
    ui.pointerMove(1, {2000, 900});
    frame();
    EXPECT_EQ(slider.value(), 1);
    ui.pointerMove(1, {-50, 520});
    ui.pointerUp(1, {-50, 520});
    frame();
    EXPECT_EQ(slider.value(), 0);

    // The press at x 400 would give (400 - 110) / 580 = 0.5, so a value still at 0 shows that it
    // was ignored.
    slider.interactable = false;
    ui.pointerDown(1, {400, 520});
    ui.pointerUp(1, {400, 520});
    frame();
    EXPECT_EQ(slider.value(), 0);
}

// A viewport 1000 pixels tall over content 3000 tall, which leaves 2000 to scroll: the content's
// top runs from y 200 at the start to -1800 at the end.
class UiScroll : public UiTest {
protected:
    Object& root = canvas();
    Object& view = panel(root, "Scroll", 100, 200, 600, 1000);
    ScrollView& scroll = view.addComponent<ScrollView>();
    Object& content = rect(view, "Content", {0, 1}, {1, 1}, {0, 3000}, {0, 0}, {0.5f, 1});
    int clicks = 0;
    Button& item = button(content, "Item", 50, 100, 500, 200, &clicks);  // y 300..500 at the top

    UiScroll() {
        scroll.content = content.getComponent<RectTransform>();
        scroll.horizontal = false;
    }
    float contentTop() { return ui.rectOf(content).y; }
    // Leaves the pointer down, so the caller decides where and when to release it. The first move
    // of 30 pixels starts the drag and the steps are added to it, so the pointer ends 30 above
    // `to`.
    void drag(Vec2 from, Vec2 to, int steps) {
        ui.pointerDown(1, from);
        ui.pointerMove(1, from + Vec2{0, -30});  // past the drag threshold
        frame();
        for (int i = 1; i <= steps; ++i) {
            ui.pointerMove(1, from + Vec2{0, -30} + (to - from) * (float(i) / steps));
            frame();
        }
    }
};

TEST_F(UiScroll, NormalizedPositionReadsAndPlacesTheContentWithOneAtTheTop) {
    EXPECT_EQ(scroll.normalizedPosition().y, 1);
    EXPECT_EQ(contentTop(), 200);
    scroll.setVerticalNormalizedPosition(0);
    EXPECT_EQ(contentTop(), 200 + 1000 - 3000);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
    scroll.setVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(contentTop(), 200 - 1000);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
    // Positions outside 0 to 1 are clamped, so 7 means the top.
    scroll.setVerticalNormalizedPosition(7);
    EXPECT_EQ(contentTop(), 200);

    // Content that fits the viewport sits at its top and reads as the top.
    content.getComponent<RectTransform>()->sizeDelta.y = 400;
    // This would move the short content 300 pixels down; it is put back at the viewport's top,
    // since there is nothing to scroll.
    content.getComponent<RectTransform>()->anchoredPosition.y = -300;
    EXPECT_EQ(contentTop(), 200);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1);
}

TEST_F(UiScroll, HorizontalPositionOfARowMatchesTheLevelMapFormula) {
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& r = *content.getComponent<RectTransform>();
    // The content is pinned to the viewport's left edge, and 2000 - 600 = 1400 pixels can scroll.
    // Horizontally 0 is the start, so 0.25 moves the row 350 to the left.
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 1};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {2000, 0};
    scroll.setHorizontalNormalizedPosition(1);
    EXPECT_EQ(ui.rectOf(content).x, 100 + 600 - 2000);
    scroll.setHorizontalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ui.rectOf(content).x, 100 - 0.25f * 1400);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.25f);
}

TEST_F(UiScroll, DraggingMovesTheContentWithinItsBoundsAndNeverClicksWhatItStartedOn) {
    ui.pointerDown(1, {400, 400});  // on the item
    ui.pointerMove(1, {400, 390});  // under the threshold: still a press
    frame();
    EXPECT_TRUE(item.pressed());
    EXPECT_EQ(contentTop(), 200);

    ui.pointerMove(1, {400, 300});  // the drag takes over from here
    frame();
    EXPECT_FALSE(item.pressed());
    ui.pointerMove(1, {400, 100});
    frame();
    // The drag is measured from y 300, where it took over, and not from the press at 400: 200
    // pixels up take the top from 200 to 0.
    EXPECT_EQ(contentTop(), 0);
    ui.pointerMove(1, {400, 2500});  // far past the top: held at the top
    frame();
    EXPECT_EQ(contentTop(), 200);
    ui.pointerMove(1, {400, -5000});  // and at the bottom
    ui.pointerUp(1, {400, -5000});
    frame();
    EXPECT_EQ(contentTop(), -1800);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScroll, ContentOutsideTheViewportTakesNoTaps) {
    ui.tap(item.object());
    frame();
    EXPECT_EQ(clicks, 1);

    scroll.setVerticalNormalizedPosition(0.9f);  // the item goes 200 px up: y 100..300, above the view
    EXPECT_NEAR(ui.rectOf(item.object()).y, 100, 0.01f);
    // This point lies within the item's own rectangle but above the viewport, which starts at y
    // 200. The part of the item still inside keeps taking hits, as y 250 shows below.
    ui.pointerDown(1, {400, 150});
    ui.pointerUp(1, {400, 150});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.hitTest({400, 150}), nullptr);
    EXPECT_EQ(ui.hitTest({400, 250}), &item.object());
}

TEST_F(UiScroll, AFlingGlidesOnInUnscaledTimeSlowsDownAndStops) {
    // With the game's time stopped, any glide has to come from unscaled time, as a list in a
    // paused menu needs.
    world.setTimeScale(0);
    drag({400, 1100}, {400, 900}, 5);  // 40 px a frame, upwards
    ui.pointerUp(1, {400, 870});
    frame();
    float released = contentTop();
    EXPECT_LT(scroll.velocity().y, 0);

    frame();
    EXPECT_LT(contentTop(), released) << "keeps moving after the release";
    // The limit of 600 frames makes a glide that never settles fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 600 && scroll.velocity() != Vec2{0, 0}; ++i) frame();
    EXPECT_EQ(scroll.velocity(), (Vec2{0, 0}));
    float stopped = contentTop();
    // Stopping short of -1800 shows that the glide slowed down by itself and was not halted by the
    // edge.
    EXPECT_GT(stopped, -1800);
    frame();
    frame();
    EXPECT_EQ(contentTop(), stopped);

    // A hard fling ends at the bottom edge, not past it.
    scroll.setVelocity({0, -100000});
    frame();
    EXPECT_NEAR(contentTop(), -1800, 0.01f);
    EXPECT_EQ(scroll.velocity(), (Vec2{0, 0}));
}

TEST_F(UiScroll, ATapStopsAGlide) {
    scroll.setVelocity({0, -2000});
    frame();
    float moving = contentTop();
    // An empty part of the viewport, clear of the item, so the scroll view itself has to catch the
    // press and drop the velocity.
    ui.pointerDown(1, {650, 1100});
    frame();
    EXPECT_EQ(scroll.velocity(), (Vec2{0, 0}));
    ui.pointerUp(1, {650, 1100});
    frame();
    EXPECT_EQ(contentTop(), moving);
}

// An input field with a limit of five characters that records each finished edit and counts its
// changes.
class UiInputField : public UiTest {
protected:
    Object& root = canvas();
    Object& obj = panel(root, "Name", 100, 100, 600, 100);
    InputField& field = obj.addComponent<InputField>();
    Text& shown = rect(obj, "Text", {0, 0}, {1, 1}).addComponent<Text>();
    Text& hint = rect(obj, "Placeholder", {0, 0}, {1, 1}).addComponent<Text>();
    std::vector<std::string> ended;
    int changes = 0;

    UiInputField() {
        field.textComponent = &shown;
        field.placeholder = &hint;
        field.characterLimit = 5;
        hint.text = "Your name";
        // The hint starts disabled, so seeing it enabled later proves that the field turned it on.
        hint.setEnabled(false);
        field.endEdit.connect([this](const std::string& t) { ended.push_back(t); });
        field.valueChanged.connect([this](const std::string&) { ++changes; });
    }
};

TEST_F(UiInputField, TakesTypedTextOnlyWhileFocusedUpToItsLimitInCharacters) {
    ui.textInput("ignored");
    frame();
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(hint.enabled()) << "placeholder shown while empty";

    ui.tap(obj);
    frame();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(ui.wantsTextInput());
    // The limit counts characters, not bytes: "héllo" is five characters but six bytes in UTF-8.
    // The field is then full, so the "x" adds nothing and one change is reported.
    ui.textInput("héllo wörld");
    ui.textInput("x");
    frame();
    EXPECT_EQ(field.text(), "héllo");
    EXPECT_EQ(shown.text, "héllo");
    EXPECT_FALSE(hint.enabled());
    EXPECT_EQ(changes, 1);

    ui.keyDown("Backspace");
    ui.keyDown("Backspace");
    ui.keyDown("Backspace");
    ui.textInput("ñ\t");
    frame();
    EXPECT_EQ(field.text(), "héñ") << "backspace removes whole characters; tabs are not typed";
    // Three characters are already there, so two of these three fit.
    ui.textInput("ñññ");
    frame();
    EXPECT_EQ(field.text(), "héñññ");

    // Text set from code is cut to the same limit as typed text.
    field.setText("abcdefgh");
    EXPECT_EQ(field.text(), "abcde");
}

TEST_F(UiInputField, ReturnOrATapElsewhereEndsTheEditAndKeysDoNotLeakToShortcuts) {
    int jumps = 0;
    Button& jump = button(root, "Jump", 100, 1500, 200, 200, &jumps);
    auto& k = jump.object().addComponent<KeyShortcut>();
    // Space is both a shortcut and a key used while typing. The focused field has to keep it from
    // the button, or writing "Ana " would also count a jump.
    k.key = "Space";
    k.target = &jump;

    ui.tap(obj);
    ui.textInput("Ana ");
    ui.keyDown("Space");
    ui.keyUp("Space");
    ui.keyDown("Return");
    frame();
    EXPECT_EQ(jumps, 0);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana "}));
    ui.textInput("more");
    frame();
    EXPECT_EQ(field.text(), "Ana ");

    ui.tap(obj);
    ui.tap(jump.object());  // the tap elsewhere ends the edit, and still clicks
    frame();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(jumps, 1);

    ui.tap(obj);
    frame();
    // The field still holds "Ana ", so four backspaces empty it and the placeholder returns.
    for (int i = 0; i < 4; ++i) ui.keyDown("Backspace");
    frame();
    EXPECT_TRUE(hint.enabled());
    obj.setActive(false);  // going away ends the edit too
    // No frame runs after the deactivation, so the edit must end within setActive itself.
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(ui.wantsTextInput());
}
