/*
 * Builds canvases with the helpers of UiTest, draws them into a NullRenderer and checks the
 * recorded images, shapes, texts and lines. The tests cover drawing order and hidden parts, fills
 * and button tints, text sizing, scroll view clipping and the caret of an input field. Screen and
 * canvas both measure 1080 x 1920 unless a test resizes the renderer, so positions can mostly be
 * read as pixels. Every change to a component has to be followed by a new draw before its effect
 * can be read.
 */
#include "engine/render/NullRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "ui_fixture.h"

using namespace eng;

class UiDraw : public UiTest {
protected:
    NullRenderer screen{1080, 1920};

    // Draws one complete frame. The records of the previous call are replaced, so a test can draw
    // again and read index 0 anew.
    void draw() {
        screen.begin({0, 0, 0, 1});
        ui.draw(world, screen);
        screen.end();
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        for (auto& r : screen.records()) out.push_back(r.what);
        return out;
    }
    // Adds a 100 x 100 panel and uses the shape's name for the object as well, so drawn() lists
    // the parts by shape. The image is dereferenced unchecked, which relies on panel() having
    // added one.
    Image& shaped(Object& parent, const std::string& shape, float x = 0, float y = 0) {
        auto& img = *panel(parent, shape, x, y, 100, 100).getComponent<Image>();
        img.shape = shape;
        return img;
    }
};

// Front is created first but has the higher sorting order, so the heart of Back comes before it.
// Within Front the circle follows its parent box and precedes the box's sibling, the star.
// Inactive objects hide their children too, and a disabled image or one with zero alpha leaves no
// record.
TEST_F(UiDraw, CanvasesDrawBySortingOrderAndChildrenOverParentsSkippingHiddenParts) {
    Object& front = canvas("Front", 1);
    Object& back = canvas("Back", 0);
    Image& parent = shaped(front, "box");
    shaped(parent.object(), "circle");
    shaped(front, "star");
    shaped(back, "heart");
    Image& hidden = shaped(front, "ring");
    hidden.object().setActive(false);
    shaped(hidden.object(), "triangle");  // under an inactive parent
    Image& off = shaped(front, "capsule");
    off.setEnabled(false);
    Image& clear = shaped(front, "polygon");
    clear.color.a = 0;

    draw();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"heart", "box", "circle", "star"}));

    // Switching off the canvas component hides its whole tree while the object stays active.
    front.getComponent<Canvas>()->setEnabled(false);
    draw();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"heart"}));
}

TEST_F(UiDraw, ImagesCarryTheirPictureFillAndTheirButtonsTint) {
    Object& root = canvas();
    Image& pic = shaped(root, "box", 10, 20);
    pic.image = "ui/coin.png";
    pic.fillMethod = static_cast<int>(FillMethod::Radial);
    pic.fillAmount = 0.3f;
    Image& face = shaped(root, "roundedBox", 200, 0);
    face.color = {1, 0.5f, 1, 1};
    face.fillMethod = static_cast<int>(FillMethod::Horizontal);
    face.fillAmount = 2;  // held to 1
    Button& b = face.object().addComponent<Button>();

    draw();
    ASSERT_EQ(screen.images().size(), 1u);
    const ImageDraw& d = screen.images()[0];
    EXPECT_EQ(d.path, (world.assets().root() / "ui/coin.png").string());
    // The top left corner (10, 20) plus half of the 100 x 100 size: renderers are given centres.
    EXPECT_EQ(d.center, (Vec2{60, 70}));
    EXPECT_EQ(d.size, (Vec2{100, 100}));
    EXPECT_EQ(d.fill, Fill::Radial);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.3f);
    ASSERT_EQ(screen.shapes().size(), 1u);
    EXPECT_EQ(screen.shapes()[0].fill, Fill::Horizontal);
    EXPECT_EQ(screen.shapes()[0].fillAmount, 1);
    EXPECT_EQ(screen.shapes()[0].color, (Color{1, 0.5f, 1, 1}));

    // The tint multiplies the image's colour channel by channel. The face is 1 everywhere but in
    // green, so green alone is halved.
    auto tinted = [&](Color tint) { return Color{tint.r, 0.5f * tint.g, tint.b, tint.a}; };
    b.press();
    draw();
    EXPECT_EQ(screen.shapes()[0].color, tinted(b.pressedColor));
    // Released first, so that the next draw shows the disabled colour and not the pressed one.
    b.release();
    b.interactable = false;
    draw();
    EXPECT_EQ(screen.shapes()[0].color, tinted(b.disabledColor));
}

TEST_F(UiDraw, TextScalesWithTheCanvasAndBestFitShrinksUntilItFits) {
    // Half the reference size, so everything laid out below is halved: font 90 becomes 45, the
    // corner (100, 200) becomes (50, 100) and the box 800 x 120 becomes 400 x 60.
    screen.resize(540, 960);  // drawing adopts the renderer's size: canvas scale 0.5
    Object& root = canvas();
    Object& title = box(root, "Title", 100, 200, 800, 120);
    Text& t = title.addComponent<Text>();
    t.text = "Pillar Jump";
    t.fontSize = 90;
    t.alignment = static_cast<int>(TextAlign::Left);
    t.color = {1, 0.8f, 0.2f, 1};

    draw();
    EXPECT_EQ(ui.screenWidth(), 540);
    ASSERT_EQ(screen.texts().size(), 1u);
    // Copied, because later draws replace the recorded texts.
    TextDraw d = screen.texts()[0];
    EXPECT_EQ(d.fontSize, 45);
    EXPECT_EQ(d.topLeft, (Vec2{50, 100}));
    EXPECT_EQ(d.size, (Vec2{400, 60}));
    EXPECT_EQ(d.alignment, 0);
    EXPECT_EQ(d.color, t.color);

    t.text = "A much longer line that cannot fit at ninety";
    t.wrap = false;
    draw();
    EXPECT_EQ(screen.texts()[0].fontSize, 45) << "without best fit the size stays";

    t.bestFit = true;
    draw();
    float px = screen.texts()[0].fontSize;
    // Half a pixel of slack is allowed on each side of the box.
    auto fits = [&](float size) {
        Vec2 m = NullRenderer::approximateTextSize(t.text, size, 0);
        return m.x <= 400.5f && m.y <= 60.5f;
    };
    // At 0.55 of the size per character the 44 characters need 24.2 times the size. A size of 16.5
    // gives 399.3 and fits in 400.5, while 17 gives 411.4. That is 33 in reference units.
    EXPECT_LT(px, 45);
    EXPECT_TRUE(fits(px));
    // One whole reference size is half a pixel here, so this tries the next larger candidate.
    EXPECT_FALSE(fits(px + 0.5f)) << "the largest whole reference size that fits";
    EXPECT_EQ(t.shownFontSize() * 0.5f, px);

    // The minimum is in reference units: 40 becomes 20 pixels, and it wins although the text then
    // overflows its box.
    t.minFontSize = 40;
    draw();
    EXPECT_EQ(screen.texts()[0].fontSize, 20) << "never below the minimum";
}

// Best fit gives the largest whole size at which the text fits its box, whether
// that is near the size the text's width suggests or far from it (wrapped lines,
// a box too low for the width's answer, nothing fitting above the minimum).
TEST_F(UiDraw, BestFitFindsTheLargestWholeSizeThatFitsWhereverItLies) {
    Object& root = canvas();  // 1080 x 1920: one reference pixel is one screen pixel
    struct Case {
        const char* text;
        float w, h;
        bool wrap;
        float minSize;
    };
    // The cases are limited by different things. The first is held by its width: 14 characters
    // need 7.7 times the size, so 39 is the largest within 300.5. The lone "x" is held by its
    // height: 1.2 * 25 = 30. In the last one even size 12 is too wide, so the minimum is used.
    const Case cases[] = {
        {"Monedas 123456", 300, 100, false, 10},
        {"Acumula 100 rebotes en una sola partida", 400, 200, true, 10},
        {"Acumula 100 rebotes", 600, 40, true, 10},
        {"x", 500, 30, false, 10},
        {"Demasiado largo para caber", 60, 20, false, 12},
    };
    for (const Case& c : cases) {
        // The trailing underscore keeps the name from hiding the box() helper within its own
        // initialiser.
        Object& box_ = box(root, c.text, 0, 0, c.w, c.h);
        Text& t = box_.addComponent<Text>();
        t.text = c.text;
        t.fontSize = 90;
        t.minFontSize = c.minSize;
        t.wrap = c.wrap;
        t.bestFit = true;
        draw();
        // Finds the answer by plain search from the top, to compare with whatever best fit
        // chooses. It starts at the minimum so that this remains when no size fits. Size 90 itself
        // is not tried, as none of the cases fits at it.
        float want = c.minSize;
        for (int size = 89; size >= static_cast<int>(c.minSize); --size) {
            Vec2 m = NullRenderer::approximateTextSize(c.text, static_cast<float>(size), c.wrap ? c.w : 0);
            if (m.x <= c.w + 0.5f && m.y <= c.h + 0.5f) {
                want = static_cast<float>(size);
                break;
            }
        }
        ASSERT_FALSE(screen.texts().empty());
        EXPECT_EQ(screen.texts().back().fontSize, want) << c.text;
        // Hidden so that the next pass draws its own text alone.
        box_.setActive(false);
    }
}

TEST_F(UiDraw, ScrollViewsMaskTheirContentAndSkipWhatIsOutOfSight) {
    Object& root = canvas();
    Object& view = panel(root, "View", 0, 500, 1080, 500);
    auto& sv = view.addComponent<ScrollView>();
    Object& content = box(view, "Content", 0, 0, 1080, 2000);
    sv.content = content.getComponent<RectTransform>();
    // Content starts at the view's top, 500, so the circle spans 950 to 1050 and the view's lower
    // edge at 1000 cuts it in half. The star starts at 1700 and is skipped altogether.
    shaped(content, "circle", 0, 450);  // half in view
    shaped(content, "star", 0, 1200);   // far below the view
    shaped(root, "heart");              // after the view: not masked

    // Writes clips and shapes into one log, because what matters is their order relative to each
    // other. The view's own box comes before the push, as a view does not mask its own background.
    struct Clips : NullRenderer {
        using NullRenderer::NullRenderer;
        std::vector<std::string> log;
        void pushClip(Vec2 at, Vec2 size) override {
            log.push_back("push " + std::to_string(int(at.y)) + "+" + std::to_string(int(size.y)));
        }
        void popClip() override { log.push_back("pop"); }
        void drawShape(const ShapeDraw& d) override { log.push_back(d.shape); }
    } clips(1080, 1920);
    // Called directly, since draw() would use the fixture's screen.
    ui.draw(world, clips);
    EXPECT_EQ(clips.log, (std::vector<std::string>{"box", "push 500+500", "circle", "pop", "heart"}));
}

TEST_F(UiDraw, TheFieldBeingEditedShowsABlinkingCaret) {
    Object& root = canvas();
    Object& obj = panel(root, "Name", 0, 0, 600, 100);
    auto& field = obj.addComponent<InputField>();
    Text& shown = rect(obj, "Text", {0, 0}, {1, 1}).addComponent<Text>();
    field.textComponent = &shown;
    // Draws a fresh frame and counts its line records; the caret is the one line in this scene.
    auto lines = [&] {
        draw();
        int n = 0;
        for (auto& r : screen.records()) n += r.kind == DrawRecord::Line;
        return n;
    };
    EXPECT_EQ(lines(), 0);
    // The tap gives the field the focus, and the frame after it lets the field react before
    // drawing.
    ui.tap(obj);
    frame();
    EXPECT_EQ(lines(), 1);
    for (int i = 0; i < 30; ++i) frame();  // half a second later it is off
    EXPECT_EQ(lines(), 0);
}
