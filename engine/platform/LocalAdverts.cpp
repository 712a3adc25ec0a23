/*
 * Plays an advert locally: drawing, a countdown, and pointer and key input that ends in a
 * completion or a click report to the base class. Starting a show resets the countdown, advance()
 * runs it down, and close() turns what is left into the result. Drawing also records the screen
 * size that the pointer methods use for hit testing, so input follows the last drawn frame.
 */
#include "engine/platform/LocalAdverts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Renderer.h"

namespace eng {

void LocalAdverts::startLoad(const std::string& placement) { loaded(placement); }

void LocalAdverts::startShow(const std::string& placement) {
    remaining_ = kCountdownSeconds;
    pressedClose_ = pressedBody_ = false;
    showStarted(placement);
}

void LocalAdverts::advance(double seconds) {
    // Stops at zero: 0.3 s left minus a 0.5 s step gives 0, which close() takes as completed.
    // Negative steps are ignored, so the countdown cannot grow.
    if (showing() && seconds > 0) remaining_ = std::max(0.0, remaining_ - seconds);
}

void LocalAdverts::close() {
    if (!showing()) return;
    pressedClose_ = pressedBody_ = false;
    showCompleted(remaining_ > 0 ? AdCompletion::Skipped : AdCompletion::Completed);
}

Rect LocalAdverts::closeButton(Vec2 screen) {
    // On 540 by 960 the width is 226.8 and the height 48.6, with the bottom edge at 912, so the
    // button starts at (156.6, 863.4). The minimums take over on small screens: a width of 320
    // would give 134.4, so 160 is used.
    float w = std::max(160.0f, screen.x * 0.42f);
    float h = std::max(48.0f, std::min(screen.x, screen.y) * 0.09f);
    float bottom = screen.y * 0.95f;
    return {(screen.x - w) / 2, bottom - h, w, h};
}

void LocalAdverts::pointerDown(Vec2 p) {
    if (!showing()) return;
    // A press is remembered as either on Close or on the body, never both, and the release decides
    // what it does.
    pressedClose_ = closeButton(screen_).contains(p);
    pressedBody_ = !pressedClose_;
}

void LocalAdverts::pointerUp(Vec2 p) {
    if (!showing()) return;
    bool onClose = closeButton(screen_).contains(p);
    // Press and release must fall in the same area. Sliding off Close before letting go cancels,
    // and so does a press on the body released over Close.
    if (pressedClose_ && onClose) close();
    else if (pressedBody_ && !onClose) showClicked(showingPlacement());
    pressedClose_ = pressedBody_ = false;
}

void LocalAdverts::keyDown(std::string_view keyName) {
    if (!showing()) return;
    std::string k(keyName);
    // The cast to unsigned char is needed because tolower() is undefined for negative char values.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (k == "escape" || k == "return" || k == "space" || k == "keypad enter") close();
}

void LocalAdverts::draw(Renderer& r) {
    // Updated even when nothing shows, so the first press on a new advert is tested against the
    // current size.
    screen_ = {static_cast<float>(r.width()), static_cast<float>(r.height())};
    if (!showing()) return;
    const float W = screen_.x, H = screen_.y, unit = std::min(W, H);
    // Shapes are placed by their centre while text takes a rectangle from its top left corner.
    // Later calls are meant to cover earlier ones, so the full-screen backdrop comes first.
    auto box = [&](const std::string& shape, Vec2 center, Vec2 size, Color color, float corner = 0) {
        ShapeDraw d;
        d.shape = shape;
        d.center = center;
        d.size = size;
        d.color = color;
        d.cornerRadius = corner;
        r.drawShape(d);
    };
    auto text = [&](const std::string& s, Rect area, float size, Color color) {
        TextDraw t;
        t.text = s;
        t.topLeft = area.topLeft();
        t.size = area.size();
        t.fontSize = size;
        t.color = color;
        r.drawText(t);
    };

    box("box", {W / 2, H / 2}, {W, H}, {0.06f, 0.05f, 0.12f, 1});
    // The advert itself: a card with a little scene on it, between its title and its message.
    Vec2 card{W * 0.86f, H * 0.58f};
    Vec2 cardCenter{W / 2, H * 0.4f};
    box("roundedBox", cardCenter, card, {0.16f, 0.55f, 0.62f, 1}, unit * 0.04f);
    float top = cardCenter.y - card.y / 2;
    text("Anuncio", {cardCenter.x - card.x / 2, top + card.y * 0.04f, card.x, unit * 0.1f}, unit * 0.075f,
         Color::white());
    float artTop = top + card.y * 0.2f, artBottom = top + card.y * 0.76f;
    Vec2 art{cardCenter.x, (artTop + artBottom) / 2};
    // The smaller limit wins so the scene fits its band: on 540 by 960 these are about 185.8 from
    // the width and 249.4 from the height, so 185.8 is used.
    float s = std::min(card.x * 0.4f, (artBottom - artTop) * 0.8f);
    box("circle", art, {s, s}, {1.0f, 0.85f, 0.3f, 1});
    box("star", {art.x, art.y - s * 0.04f}, {s * 0.62f, s * 0.62f}, {0.95f, 0.45f, 0.2f, 1});
    for (int i = -1; i <= 1; i += 2)
        box("roundedBox", {art.x + i * s * 0.8f, art.y + s * 0.2f}, {s * 0.22f, s * 0.6f}, {0.9f, 0.9f, 0.95f, 1},
            s * 0.05f);
    text("Mira el anuncio hasta el final para recibir la recompensa",
         {cardCenter.x - card.x * 0.45f, top + card.y * 0.8f, card.x * 0.9f, card.y * 0.16f}, unit * 0.045f,
         Color::white());

    // Rounded up, so 4.2 s shows as 5 and 0.1 s as 1. The reward message therefore appears only at
    // zero, the same point at which close() reports completion.
    int seconds = static_cast<int>(std::ceil(remaining_));
    std::string countdown = seconds > 0 ? fmt::format("Recompensa en {} s", seconds) : "Recompensa conseguida";
    text(countdown, {0, H * 0.71f, W, unit * 0.08f}, unit * 0.06f, {1, 0.92f, 0.4f, 1});

    // The same rectangle that the pointer methods test, so what is drawn is what can be pressed.
    Rect c = closeButton(screen_);
    box("roundedBox", c.center(), c.size(), pressedClose_ ? Color{0.75f, 0.75f, 0.8f, 1} : Color::white(), c.h * 0.3f);
    text("Cerrar", c, c.h * 0.5f, {0.1f, 0.1f, 0.15f, 1});
}

}  // namespace eng
