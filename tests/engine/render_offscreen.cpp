// Real frames through SDL with no display: drawn offscreen, saved as PNG, read
// back and checked pixel by pixel. The PNGs stay in the temp folder
// (pillarjump-render/) for anyone who wants to look at them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderer.h"
#include "support/ShotFile.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Channels are ints from 0 to 255, so near() can subtract two of them and get a negative
// difference without wrapping.
struct Rgb {
    int r, g, b;
};

// Takes channels as 0 to 255 and scales them to the 0 to 1 floats of Color: 128 becomes about
// 0.502. Alpha is passed on as it is, so it has to be given as 0 to 1 already.
Color rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Not black, and different in each channel, so a pixel left untouched can be told from one painted
// black: 20 against 0 is outside the tolerance of near().
const Rgb kBackground{20, 30, 60};

// A saved frame read back from its PNG.
class Picture {
public:
    // Converts whatever depth the PNG was stored in to 32-bit ARGB, the one layout at() can read.
    // If the load fails, surface_ stays null and ok() reports it; SDL_FreeSurface accepts null, so
    // the cleanup needs no check.
    explicit Picture(const fs::path& png) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    // The destructor frees the surface, so a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Has to be checked before the size or a pixel is asked for: the other methods dereference
    // surface_ without looking.
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Coordinates are cut down to whole pixels, so 199.8 reads column 199. There is no bounds
    // check; callers keep the point inside the picture.
    Rgb at(float x, float y) const {
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        // Rows are pitch bytes apart, which can be more than four times the width, so the row is
        // found in bytes and only then indexed as 32-bit pixels.
        auto* row = static_cast<const Uint8*>(surface_->pixels) + iy * surface_->pitch;
        Uint32 p = reinterpret_cast<const Uint32*>(row)[ix];
        Uint8 r, g, b;
        SDL_GetRGB(p, surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    // Bounding box of pixels brighter than `level` in every channel, within a rectangle.
    SDL_Rect brightBox(SDL_Rect within, int level, int* count) const {
        // Starts as an inside-out box, so the first matching pixel sets all four sides. If nothing
        // matches, the returned size is negative and means nothing; *count is 0 then and tells the
        // two cases apart.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        *count = 0;
        // The right and bottom ends are exclusive. The whole rectangle must lie inside the
        // picture, since at() does not clip.
        for (int y = within.y; y < within.y + within.h; ++y)
            for (int x = within.x; x < within.x + within.w; ++x) {
                Rgb c = at(x, y);
                if (c.r > level && c.g > level && c.b > level) {
                    ++*count;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        // x1 and y1 are the last bright column and row, hence the + 1: one lit pixel gives a 1 by
        // 1 box.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
    // Each channel is compared by itself and a difference equal to the tolerance still passes:
    // with 3, a wanted 128 accepts 125 to 131. That leaves room for rounding between float colours
    // and 8-bit pixels.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

std::unique_ptr<SdlRenderer> offscreen(int w, int h) {
    // Headless whatever the environment says.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The renderer is built after the variable is set because SDL reads SDL_VIDEODRIVER when its
    // video starts; set later, it would have no effect on this renderer.
    return std::make_unique<SdlRenderer>(SdlRenderer::Mode::Offscreen, w, h);
}

// Sets the four fields common to the shapes drawn here. Rotation, fill, outline and the rest keep
// the defaults of ShapeDraw until the caller changes them on the returned value.
ShapeDraw shape(const char* name, Vec2 center, Vec2 size, Color color) {
    ShapeDraw d;
    d.shape = name;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

}  // namespace

// The parameter is the frame's width and height in pixels.
class OffscreenFrame : public ::testing::TestWithParam<std::pair<int, int>> {};

// Draws one frame holding every case, then samples single pixels chosen just inside and just
// outside each shape. Positions are fractions of W and H; shapes that must stay round or square
// take both sides from W, because a fraction of H would stretch them.
TEST_P(OffscreenFrame, ShapesTextAndLinesLandWhereAsked) {
    auto [W, H] = GetParam();
    auto r = offscreen(W, H);
    ASSERT_EQ(r->width(), W);
    ASSERT_EQ(r->height(), H);
    ASSERT_TRUE(r->hasFont()) << "font " << SdlRenderer::fontPath();
    const float u = W / 540.0f;  // the layout scales with the screen

    r->begin(rgb(kBackground.r, kBackground.g, kBackground.b));
    // At 540x960 this is 108 by 96 pixels around (135, 144), so its right edge is at x = 189.
    r->drawShape(shape("box", {0.25f * W, 0.15f * H}, {0.2f * W, 0.1f * H}, rgb(255, 0, 0)));
    r->drawShape(shape("circle", {0.75f * W, 0.15f * H}, {0.2f * W, 0.2f * W}, rgb(0, 255, 0)));
    ShapeDraw ring = shape("ring", {0.25f * W, 0.35f * H}, {0.2f * W, 0.2f * W}, rgb(255, 0, 255));
    // The ring's outer radius is 0.1 W, so a band of 0.03 W measured inwards runs from 0.07 W to
    // 0.1 W from the centre. The sample taken at 0.085 W is in the middle of it.
    ring.thickness = 0.03f * W;
    r->drawShape(ring);
    r->drawShape(shape("star", {0.75f * W, 0.35f * H}, {0.2f * W, 0.2f * W}, rgb(255, 255, 0)));
    r->drawShape(shape("heart", {0.25f * W, 0.55f * H}, {0.2f * W, 0.2f * W}, rgb(255, 80, 120)));
    ShapeDraw bar = shape("box", {0.75f * W, 0.55f * H}, {0.25f * W, 0.04f * W}, rgb(0, 0, 255));
    bar.rotation = 45;
    r->drawShape(bar);
    ShapeDraw post = shape("box", {0.5f * W, 0.45f * H}, {0.1f * W, 0.02f * W}, rgb(255, 255, 255));
    post.rotation = -90;  // a quarter turn stands it up
    r->drawShape(post);
    // The full gauge would span 0.3 W to 0.7 W. Filled by half from the left it ends at 0.5 W, so
    // the samples at 0.4 W and 0.6 W fall in the middle of the filled and the empty part.
    ShapeDraw gauge = shape("roundedBox", {0.5f * W, 0.68f * H}, {0.4f * W, 0.04f * H}, rgb(0, 255, 255));
    gauge.cornerRadius = 8 * u;
    gauge.fill = Fill::Horizontal;
    gauge.fillAmount = 0.5f;
    r->drawShape(gauge);
    ShapeDraw framed = shape("box", {0.2f * W, 0.75f * H}, {0.2f * W, 0.06f * H}, rgb(128, 128, 128));
    framed.outlineColor = rgb(255, 255, 255);
    framed.outlineWidth = 6 * u;
    r->drawShape(framed);
    r->drawShape(shape("box", {0.2f * W, 0.85f * H}, {0.2f * W, 0.04f * H}, rgb(255, 255, 255, 0.5f)));
    r->drawLine({{0.05f * W, 0.95f * H}, {0.35f * W, 0.95f * H}}, 8 * u, rgb(255, 128, 0));

    // The 1 centres the text across its rectangle; the alignment test below draws with 0 for left
    // and 2 for right. The ink checks at the end reuse this same label, so its rectangle is
    // written down once.
    TextDraw label{"Hola 123", {0.5f * W, 0.75f * H}, {0.45f * W, 0.08f * H}, 40 * u, rgb(255, 255, 255), 1, true};
    r->drawText(label);

    // The clip covers 0.6 W to 0.7 W, while the box drawn under it covers 0.55 W to 0.95 W. Both
    // later samples are inside the box, so the clip alone makes them differ.
    r->pushClip({0.6f * W, 0.9f * H}, {0.1f * W, 0.05f * H});
    r->drawShape(shape("box", {0.75f * W, 0.925f * H}, {0.4f * W, 0.1f * H}, rgb(255, 255, 0)));
    r->popClip();
    r->end();

    // The size is part of the name, so the runs for the two parameters do not overwrite each
    // other's picture.
    fs::path png = testshots::file("pillarjump-render", "frame_" + std::to_string(W) + "x" + std::to_string(H) + ".png");
    ASSERT_TRUE(r->savePng(png.string()));
    Picture pic(png);
    ASSERT_TRUE(pic.ok());
    // The size checks are fatal because every sample below is a fraction of W and H, and at()
    // would read outside the pixels of a smaller picture.
    ASSERT_EQ(pic.width(), W);
    ASSERT_EQ(pic.height(), H);

    EXPECT_TRUE(near(pic.at(5, 5), kBackground));
    EXPECT_TRUE(near(pic.at(0.25f * W, 0.15f * H), {255, 0, 0}));
    // x = 199 at 540 wide, ten pixels past the edge at 189.
    EXPECT_TRUE(near(pic.at(0.37f * W, 0.15f * H), kBackground));  // just right of the box
    EXPECT_TRUE(near(pic.at(0.75f * W, 0.15f * H), {0, 255, 0}));
    // The corner of the circle's square is outside the circle.
    EXPECT_TRUE(near(pic.at(0.84f * W, 0.15f * H - 0.09f * W), kBackground));

    EXPECT_TRUE(near(pic.at(0.25f * W, 0.35f * H), kBackground));  // the hole
    EXPECT_TRUE(near(pic.at(0.335f * W, 0.35f * H), {255, 0, 255}));
    EXPECT_TRUE(near(pic.at(0.75f * W, 0.35f * H), {255, 255, 0}));
    // The star reaches 0.1 W up from its centre, so 0.085 W is still within the narrow tip. A star
    // drawn upside down or turned would miss it.
    EXPECT_TRUE(near(pic.at(0.75f * W, 0.35f * H - 0.085f * W), {255, 255, 0}));  // the top point
    EXPECT_TRUE(near(pic.at(0.75f * W + 0.085f * W, 0.35f * H - 0.085f * W), kBackground));  // between points

    EXPECT_TRUE(near(pic.at(0.25f * W, 0.55f * H), {255, 80, 120}));
    EXPECT_TRUE(near(pic.at(0.25f * W, 0.55f * H - 0.08f * W), kBackground));  // the notch
    // Up and to the left of the centre, where the heart is wide. Together with the notch above it,
    // this shows the heart is the right way up.
    EXPECT_TRUE(near(pic.at(0.20f * W, 0.55f * H - 0.06f * W), {255, 80, 120}));  // a lobe

    // Counter-clockwise on screen: the bar rises to the right.
    EXPECT_TRUE(near(pic.at(0.75f * W, 0.55f * H), {0, 0, 255}));
    // The point is 0.085 W from the centre along the diagonal, within the bar's half length of
    // 0.125 W. Its mirror image below is as far away across the bar, whose half thickness is only
    // 0.02 W, so a bar turned the wrong way fails both checks.
    EXPECT_TRUE(near(pic.at(0.75f * W + 0.06f * W, 0.55f * H - 0.06f * W), {0, 0, 255}));
    EXPECT_TRUE(near(pic.at(0.75f * W + 0.06f * W, 0.55f * H + 0.06f * W), kBackground));

    // Standing, the post reaches 0.05 W up and 0.01 W sideways, so 0.04 W above the centre is
    // covered and 0.04 W beside it is not. Left lying down, it would give the opposite.
    EXPECT_TRUE(near(pic.at(0.5f * W, 0.45f * H - 0.04f * W), {255, 255, 255}));
    EXPECT_TRUE(near(pic.at(0.5f * W + 0.04f * W, 0.45f * H), kBackground));

    EXPECT_TRUE(near(pic.at(0.4f * W, 0.68f * H), {0, 255, 255}));  // filled half
    EXPECT_TRUE(near(pic.at(0.6f * W, 0.68f * H), kBackground));

    EXPECT_TRUE(near(pic.at(0.2f * W, 0.75f * H), {128, 128, 128}));
    // The box's own edge is at 0.2 W + 0.1 W = 0.3 W, so the outline has to cover the edge itself
    // and not start somewhere beside it.
    EXPECT_TRUE(near(pic.at(0.3f * W, 0.75f * H), {255, 255, 255}));  // on the right edge
    // Half-transparent white over the background.
    EXPECT_TRUE(near(pic.at(0.2f * W, 0.85f * H), {(255 + 20) / 2, (255 + 30) / 2, (255 + 60) / 2}, 4));
    EXPECT_TRUE(near(pic.at(0.2f * W, 0.95f * H), {255, 128, 0}));

    EXPECT_TRUE(near(pic.at(0.65f * W, 0.925f * H), {255, 255, 0}));  // inside the clip
    // Still inside the yellow box, which runs to 0.95 W.
    EXPECT_TRUE(near(pic.at(0.85f * W, 0.925f * H), kBackground));   // clipped away

    // The label is where measureText says it is: centred in its rectangle.
    int lit = 0;
    SDL_Rect rect{static_cast<int>(label.topLeft.x), static_cast<int>(label.topLeft.y),
                  static_cast<int>(label.size.x), static_cast<int>(label.size.y)};
    // Level 200 leaves out the background, whose brightest channel is 60, and the dim rim of
    // antialiased glyphs. No other shape reaches into the label's rectangle, so what is counted is
    // the label's ink.
    SDL_Rect ink = pic.brightBox(rect, 200, &lit);
    Vec2 measured = r->measureText(label.text, label.fontSize, label.size.x);
    // Comes before the box is used: with next to nothing lit, its position and size would say
    // nothing.
    EXPECT_GT(lit, 100);
    // Ink stops short of the advance width by the side bearings only.
    EXPECT_LE(ink.w, measured.x);
    // The slack is a quarter of the font size: 10 pixels at 540 wide, where the font is 40.
    EXPECT_GT(ink.w, measured.x - 0.25f * label.fontSize);
    EXPECT_LT(ink.h, measured.y);
    EXPECT_NEAR(ink.x + ink.w / 2.0f, label.topLeft.x + label.size.x / 2, 3 * u);
}

// Both sizes are 9:16, so the same fractions give the same layout; u is 1 for the first and about
// 1.33 for the second.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, OffscreenFrame, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // Gives test names such as 540x960 instead of a bare index.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(OffscreenText, WrapsAlignsAndMeasuresAsItDraws) {
    auto r = offscreen(540, 960);
    ASSERT_TRUE(r->hasFont());
    const std::string words = "uno dos tres cuatro cinco seis siete";
    // A width of 0 measures without wrapping, so this is the text on a single line.
    Vec2 one = r->measureText(words, 30, 0);
    Vec2 wrapped = r->measureText(words, 30, 200);
    // The single line must be wider than 200, or the wrapped measure below would pass without any
    // wrapping.
    EXPECT_GT(one.x, 200);
    EXPECT_LE(wrapped.x, 200);
    // The 0.9 allows for wrapped lines set somewhat closer than three separate lines would be.
    EXPECT_GE(wrapped.y, 3 * one.y * 0.9f);  // at least three lines
    EXPECT_GT(r->measureText("a\nb", 30, 0).y, 1.5f * r->measureText("a", 30, 0).y);  // newlines break

    r->begin(rgb(0, 0, 0));
    // Draws left, centred and right in turn. The rectangles start at y = 20, 320 and 620 and run
    // from x = 20 to x = 320, so each block has a band of 300 rows to itself.
    for (int a = 0; a < 3; ++a)
        r->drawText({words, {20, 20.0f + a * 300}, {300, 280}, 30, rgb(255, 255, 255), a, true});
    r->end();
    fs::path png = testshots::file("pillarjump-render", "text_alignment.png");
    ASSERT_TRUE(r->savePng(png.string()));
    Picture pic(png);
    ASSERT_TRUE(pic.ok());
    int lit = 0;
    // Each band is searched over the full width of the frame, not just the text's rectangle, so
    // ink that spills out sideways widens the box and is noticed.
    SDL_Rect left = pic.brightBox({0, 0, 540, 300}, 128, &lit);
    SDL_Rect centre = pic.brightBox({0, 300, 540, 300}, 128, &lit);
    SDL_Rect right = pic.brightBox({0, 600, 540, 300}, 128, &lit);
    // Measured at 300, the width of the rectangles drawn above, so that the lines break at the
    // same words.
    Vec2 m = r->measureText(words, 30, 300);
    EXPECT_NEAR(left.x, 20, 4);
    EXPECT_NEAR(right.x + right.w, 320, 4);
    // The middle of the rectangle is 20 + 300 / 2 = 170. The 4 pixels here and on the other two
    // sides allow for the blank space around glyphs.
    EXPECT_NEAR(centre.x + centre.w / 2.0f, 170, 4);
    EXPECT_LE(left.w, 300);
    EXPECT_LE(left.w, m.x);
    EXPECT_GT(left.w, m.x - 10);
    EXPECT_GT(left.h, m.y / 2);  // several lines, vertically centred in 280
    EXPECT_NEAR(left.y + left.h / 2.0f, 20 + 140, 0.1f * m.y + 4);
}

TEST(OffscreenText, TheTextCacheKeepsOnlyTheMostRecent) {
    auto r = offscreen(540, 960);
    ASSERT_TRUE(r->hasFont());
    r->setTextCacheLimit(8);
    r->begin(rgb(0, 0, 0));
    // Twenty different strings within one frame. The limit has to hold while the frame is still
    // being drawn, which is why the count is read before end().
    for (int i = 0; i < 20; ++i) r->drawText({"score " + std::to_string(i), {0, 0}, {200, 40}, 24, rgb(255, 255, 255)});
    EXPECT_EQ(r->cachedTextCount(), 8u);
    // Colour is applied when drawing: the same text in another colour is no new entry.
    r->drawText({"score 19", {0, 0}, {200, 40}, 24, rgb(255, 0, 0)});
    EXPECT_EQ(r->cachedTextCount(), 8u);
    r->end();
}

// A counter's old values are not kept: what was not drawn in a frame or the one
// before it is let go, while a label drawn every frame keeps its one texture.
TEST(OffscreenText, TextsNotDrawnForAFrameAreLetGo) {
    auto r = offscreen(540, 960);
    ASSERT_TRUE(r->hasFont());
    // One whole frame: a label that stays the same and a number that changes. Entries are let go
    // by frames, so begin() and end() belong inside.
    auto frame = [&](int counter) {
        r->begin(rgb(0, 0, 0));
        r->drawText({"Monedas", {0, 0}, {200, 40}, 24, rgb(255, 255, 255)});
        r->drawText({std::to_string(counter), {0, 40}, {200, 40}, 24, rgb(255, 255, 255)});
        r->end();
    };
    for (int i = 0; i < 30; ++i) frame(i);
    // After the last call, with 29, what remains is "Monedas", "29" and "28"; "27" was last drawn
    // two frames ago.
    EXPECT_EQ(r->cachedTextCount(), 3u) << "the steady label, this frame's value and the last one's";
    // Two empty frames are needed: after just one, the texts of the last full frame still count as
    // drawn in the frame before.
    r->begin(rgb(0, 0, 0));
    r->end();
    r->begin(rgb(0, 0, 0));
    r->end();
    EXPECT_EQ(r->cachedTextCount(), 0u);
}

TEST(OffscreenImages, LoadTintFlipRotateAndFill) {
    auto r = offscreen(540, 960);
    // Left half white, right half blue.
    fs::path src = testshots::file("pillarjump-render", "two_halves.png");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect l{0, 0, 4, 4}, rt{4, 0, 4, 4};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        SDL_FillRect(s, &rt, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        // IMG_SavePNG returns 0 on success. The picture has to be on disk before the frame starts,
        // since the draws below load it by path.
        ASSERT_EQ(IMG_SavePNG(s, src.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Each picture is 200 wide around x = 270, from 170 to 370, with the seam between the halves
    // at 270. The samples at 220 and 320 are 50 pixels from that seam, so smoothing from the
    // enlargement does not reach them.
    auto image = [&](float y, auto tweak) {
        ImageDraw d;
        d.path = src.string();
        d.center = {270, y};
        d.size = {200, 100};
        d.color = Color::white();
        tweak(d);
        r->drawImage(d);
    };
    // Has to exist before the first draw, since the warning for the missing file is logged while
    // drawing.
    log::Capture logs;
    r->begin(rgb(kBackground.r, kBackground.g, kBackground.b));
    image(100, [](ImageDraw&) {});
    image(250, [](ImageDraw& d) { d.flipX = true; });
    image(400, [](ImageDraw& d) { d.rotation = 180; });
    // The tint multiplies each channel: white becomes green, and blue, which has no green in it,
    // becomes black.
    image(550, [](ImageDraw& d) { d.color = rgb(0, 255, 0); });
    image(700, [](ImageDraw& d) {
        d.fill = Fill::Horizontal;
        d.fillAmount = 0.5f;
    });
    // Drawn twice so that a warning given on each draw would be counted twice. Nothing is painted
    // in its place, so both samples expect the background.
    for (int i = 0; i < 2; ++i) image(850, [](ImageDraw& d) { d.path = "/no/such/picture.png"; });
    r->end();
    fs::path png = testshots::file("pillarjump-render", "images.png");
    ASSERT_TRUE(r->savePng(png.string()));
    Picture pic(png);
    ASSERT_TRUE(pic.ok());

    struct Case {
        const char* what;
        float y;
        Rgb left, right;
    };
    const Case cases[] = {
        {"as is", 100, {255, 255, 255}, {0, 0, 255}},
        {"flipped", 250, {0, 0, 255}, {255, 255, 255}},
        {"turned half round", 400, {0, 0, 255}, {255, 255, 255}},
        {"tinted green", 550, {0, 255, 0}, {0, 0, 0}},
        {"half filled", 700, {255, 255, 255}, kBackground},
        {"missing", 850, kBackground, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(pic.at(220, c.y), c.left));
        EXPECT_TRUE(near(pic.at(320, c.y), c.right));
    }
    auto warnings = logs.texts(log::Level::Warning);
    // Once, not every frame.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("/no/such/picture.png") != std::string::npos; }),
              1);
}

TEST(SdlWindow, LetterboxKeepsTheGameAspect) {
    struct Case {
        int ow, oh;
        SDL_FRect expected;
    };
    // The frame is scaled by the smaller of the two ratios and centred. For 1080x960 these are 2
    // and 1, so it stays 540 wide and (1080 - 540) / 2 = 270 is left on each side.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 960, {270, 0, 540, 960}},    // wide window: bars left and right
        {540, 1920, {0, 480, 540, 960}},    // tall window: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},   // same aspect, scaled
    };
    for (const auto& c : cases) {
        SDL_FRect r = SdlRenderer::letterbox(c.ow, c.oh, 540, 960);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

// A resized window is drawn at its new size from the next frame on, portrait to
// landscape and back, and pointers land in the frame's pixels.
TEST(SdlWindow, DrawsIntoAWindowThatFollowsEveryResizeAndMapsPointerEventsToItsPixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderOptions o;
    o.backend = RenderOptions::Window;
    o.vsync = false;
    std::unique_ptr<Renderer> made;
    // Not every SDL build can open a window under this driver, and that skips the test. Only an
    // Error does so; another exception still fails it.
    try {
        made = makeRenderer(o);
    } catch (const Error& e) {
        GTEST_SKIP() << "no window under the offscreen driver: " << e.what();
    }
    // The test needs the SDL window and renderer behind the interface. The pointer is borrowed:
    // made keeps ownership and must outlive it.
    auto* r = dynamic_cast<SdlRenderer*>(made.get());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->window(), nullptr);
    EXPECT_EQ(r->width(), 540);
    EXPECT_EQ(r->height(), 960);

    struct Forma {
        int w, h;
    };
    for (Forma f : {Forma{1080, 960}, Forma{960, 540}, Forma{540, 960}}) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        SDL_SetWindowSize(r->window(), f.w, f.h);
        std::vector<SDL_Event> events;
        // Takes the events of the resize off the queue before the frame begins, so the new size
        // can be picked up.
        r->pumpEvents(events);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r->sdlRenderer(), &ow, &oh);
        ASSERT_EQ(ow, f.w);

        r->begin(rgb(0, 0, 0));
        EXPECT_EQ(r->width(), f.w);
        EXPECT_EQ(r->height(), f.h);
        // Off centre both ways, (810, 240) in a 1080x960 window, so a frame that was mirrored,
        // stretched or kept at its old size would show the box somewhere else.
        const Vec2 cuarto{f.w * 0.75f, f.h * 0.25f};
        r->drawShape(shape("box", cuarto, {40, 40}, rgb(255, 0, 0)));
        r->end();
        fs::path png = testshots::file("pillarjump-render", "window_frame_" + std::to_string(f.w) + "x" + std::to_string(f.h) + ".png");
        ASSERT_TRUE(r->savePng(png.string()));
        Picture pic(png);
        ASSERT_TRUE(pic.ok());
        EXPECT_EQ(pic.width(), f.w);
        EXPECT_EQ(pic.height(), f.h);
        EXPECT_TRUE(near(pic.at(static_cast<int>(cuarto.x), static_cast<int>(cuarto.y)), {255, 0, 0}));
        // The point opposite the box, (270, 720) in the same window, has to stay black.
        EXPECT_TRUE(near(pic.at(f.w / 4, f.h * 3 / 4), {0, 0, 0})) << "the frame is not stretched";

        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = static_cast<Sint32>(cuarto.x);  // no bars: the window's point is the frame's
        click.button.y = static_cast<Sint32>(cuarto.y);
        SDL_PushEvent(&click);
        // The first pump may have left window events in the vector; only what arrives with the
        // click should be searched.
        events.clear();
        EXPECT_TRUE(r->pumpEvents(events));
        auto it = std::find_if(events.begin(), events.end(), [](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
        ASSERT_NE(it, events.end());
        EXPECT_EQ(it->button.x, static_cast<Sint32>(cuarto.x));
        EXPECT_EQ(it->button.y, static_cast<Sint32>(cuarto.y));
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<SDL_Event> events;
    // A quit request turns the result false, but the event is still handed over, as the last one.
    EXPECT_FALSE(r->pumpEvents(events));
    EXPECT_EQ(events.back().type, SDL_QUIT);
}
