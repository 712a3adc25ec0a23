// The menu's drawing offscreen beside bare SDL drawing the same operations. Each
// iteration draws one frame of the menu through the game's renderer (which also
// records what it was asked to draw: the recording counts against the game), then
// the same operations straight through SDL: the same triangles (tessellated
// beforehand), rectangles, images and clips, and the same texts rasterised by
// SDL_ttf. With static labels the bare side keeps each label's texture, as any
// SDL program would; with labels changing every frame it rasterises them anew.
// A third pair draws changing two-line labels alone.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FloorTimer.h"
#include "ReturningPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerData.h"

namespace {

using eng::Color;
using eng::Vec2;

// Forwards to the game's renderer and keeps a copy of the frame's requests.
class Recorder : public eng::Renderer {
public:
    // Only the fields that belong to kind are filled; the rest stay at their defaults. The
    // push_back calls here and in BM_ChangingTwoLineLabels fill this struct by position, so adding
    // or reordering a field means changing each of them.
    struct Op {
        enum Kind { Shape, Image, Text, Line, Push, Pop } kind;
        eng::ShapeDraw shape;
        eng::ImageDraw image;
        eng::TextDraw text;
        std::vector<Vec2> points;
        float width = 0;
        Color color;
        Vec2 at, size;
    };
    explicit Recorder(eng::Renderer& inner) : inner_(inner) {}
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    // Emptying ops here keeps the list to a single frame, and it stays readable after end() until
    // the next begin().
    void begin(Color clear) override {
        ops.clear();
        clearColor = clear;
        inner_.begin(clear);
    }
    void drawShape(const eng::ShapeDraw& d) override {
        ops.push_back({Op::Shape, d, {}, {}, {}, 0, {}, {}, {}});
        inner_.drawShape(d);
    }
    void drawImage(const eng::ImageDraw& d) override {
        ops.push_back({Op::Image, {}, d, {}, {}, 0, {}, {}, {}});
        inner_.drawImage(d);
    }
    void drawText(const eng::TextDraw& d) override {
        ops.push_back({Op::Text, {}, {}, d, {}, 0, {}, {}, {}});
        inner_.drawText(d);
    }
    // The points are copied into the op, so the recording doesn't depend on the caller's vector
    // once the call returns.
    void drawLine(const std::vector<Vec2>& points, float width, Color color) override {
        ops.push_back({Op::Line, {}, {}, {}, points, width, color, {}, {}});
        inner_.drawLine(points, width, color);
    }
    // Measuring draws nothing, so it is passed on without being recorded.
    Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) override {
        return inner_.measureText(text, fontSize, wrapWidth);
    }
    void end() override { inner_.end(); }
    bool savePng(const std::string& path) override { return inner_.savePng(path); }
    void pushClip(Vec2 topLeft, Vec2 size) override {
        ops.push_back({Op::Push, {}, {}, {}, {}, 0, {}, topLeft, size});
        inner_.pushClip(topLeft, size);
    }
    void popClip() override {
        ops.push_back({Op::Pop, {}, {}, {}, {}, 0, {}, {}, {}});
        inner_.popClip();
    }

    std::vector<Op> ops;
    Color clearColor;

private:
    eng::Renderer& inner_;
};

// Clamping comes before the narrowing cast: 1.2 would otherwise give 306 and wrap to 50. Halves
// round away from zero, so 0.5 becomes 127.5 and then 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Bare SDL on a surface of its own, with fonts, textures and triangles of its own.
class BareSdl {
public:
    BareSdl(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        TTF_Init();
    }
    // Textures go before the renderer, which frees its own textures when destroyed, and the
    // surface goes after the renderer that draws into it. Fonts must be closed while SDL_ttf is
    // still running.
    ~BareSdl() {
        for (auto& [_, t] : labels_) SDL_DestroyTexture(t.texture);
        for (auto& [_, t] : images_) SDL_DestroyTexture(t);
        for (auto& [_, f] : fonts_) TTF_CloseFont(f);
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    // What can be made before the frame: triangles, pictures, and (when the
    // labels stay) each label's texture.
    struct Prepared {
        enum Kind { Rect, Geometry, Image, Text, Push, Pop } kind = Rect;
        explicit Prepared(Kind k) : kind(k) {}
        SDL_FRect rect{};
        SDL_Color color{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // Borrowed from images_ or labels_, never owned here. Null on a Text entry tells draw to
        // rasterise the label itself.
        SDL_Texture* texture = nullptr;
        double angle = 0;
        int flip = 0;
        eng::TextDraw text;
    };
    // Turns a recording into entries in the same drawing order. One op may give no entry (an
    // invisible shape, an image that fails to load), one, or two (a shape with fill and outline).
    // Entries point at this object's textures, so they can be drawn only by this BareSdl and while
    // it lives.
    std::vector<Prepared> prepare(const std::vector<Recorder::Op>& ops, bool keepLabels) {
        std::vector<Prepared> out;
        eng::Mesh mesh;
        // Copies whatever the shared mesh holds at the moment of the call, so the mesh has to be
        // filled just before and can be cleared for the next shape afterwards.
        auto geometry = [&](Color c) {
            Prepared p(Prepared::Geometry);
            p.color = sdl(c);
            for (size_t i = 0; i < mesh.positions.size(); ++i) {
                SDL_FPoint uv = mesh.uvs.size() == mesh.positions.size() ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y}
                                                                          : SDL_FPoint{0, 0};
                p.vertices.push_back({{mesh.positions[i].x, mesh.positions[i].y}, p.color, uv});
            }
            p.indices = mesh.indices;
            return p;
        };
        for (const auto& op : ops) {
            switch (op.kind) {
                case Recorder::Op::Shape: {
                    const auto& d = op.shape;
                    // The remainder folds half turns away, since a box turned by 180 degrees
                    // covers the same rectangle: 180 and 360 give 0, and 179.9995 gives about
                    // -0.0005, which still counts as upright. 90 stays 90 and goes through the
                    // triangles.
                    float q = std::remainder(d.rotation, 180.0f);
                    bool upright = std::fabs(q) < 1e-3f;
                    // A plain rectangle fill serves only an upright box that is wholly filled; a
                    // partial fill needs the tessellated outline of what remains.
                    if (d.color.a > 0 && d.shape == "box" && upright && (d.fill == eng::Fill::None || d.fillAmount >= 1)) {
                        Prepared p(Prepared::Rect);
                        p.rect = {d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
                        p.color = sdl(d.color);
                        out.push_back(std::move(p));
                    } else if (d.color.a > 0) {
                        mesh.clear();
                        eng::tessellateShape(d, mesh);
                        if (!mesh.empty()) out.push_back(geometry(d.color));
                    }
                    // Tested apart from the fill, so a shape with a transparent fill still gets
                    // its outline, and pushed after it, so the outline lands on top.
                    if (d.outlineWidth > 0 && d.outlineColor.a > 0) {
                        mesh.clear();
                        eng::tessellateShapeOutline(d, mesh);
                        if (!mesh.empty()) out.push_back(geometry(d.outlineColor));
                    }
                    break;
                }
                case Recorder::Op::Line:
                    mesh.clear();
                    eng::strokePolyline(op.points, op.width, false, mesh);
                    if (!mesh.empty()) out.push_back(geometry(op.color));
                    break;
                case Recorder::Op::Image: {
                    Prepared p(Prepared::Image);
                    p.texture = image(op.image.path);
                    if (!p.texture) break;
                    p.rect = {op.image.center.x - op.image.size.x / 2, op.image.center.y - op.image.size.y / 2,
                              op.image.size.x, op.image.size.y};
                    p.color = sdl(op.image.color);
                    // SDL turns clockwise for positive angles, so the sign is flipped: a rotation
                    // of 30 is drawn as -30, counter-clockwise.
                    p.angle = -op.image.rotation;
                    out.push_back(std::move(p));
                    break;
                }
                case Recorder::Op::Text: {
                    Prepared p(Prepared::Text);
                    p.text = op.text;
                    p.color = sdl(op.text.color);
                    // With keepLabels the rasterising happens here, ahead of the timed drawing.
                    // Without it the texture stays null and draw pays for it in every frame.
                    if (keepLabels) p.texture = label(op.text).texture;
                    out.push_back(std::move(p));
                    break;
                }
                case Recorder::Op::Push: {
                    Prepared p(Prepared::Push);
                    p.rect = {op.at.x, op.at.y, op.size.x, op.size.y};
                    out.push_back(std::move(p));
                    break;
                }
                case Recorder::Op::Pop: out.push_back(Prepared(Prepared::Pop)); break;
            }
        }
        return out;
    }

    void draw(const std::vector<Prepared>& frame, Color clear) {
        // Clip state starts from none, because a Push without its Pop in the previous frame would
        // leave the renderer clipped.
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
        SDL_RenderClear(r_);
        std::vector<SDL_Rect> clips;
        for (const Prepared& p : frame) {
            switch (p.kind) {
                case Prepared::Rect:
                    // Blending an opaque colour gives the colour itself, so alpha 255 takes the
                    // cheaper plain write.
                    SDL_SetRenderDrawBlendMode(r_, p.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r_, p.color.r, p.color.g, p.color.b, p.color.a);
                    SDL_RenderFillRectF(r_, &p.rect);
                    break;
                case Prepared::Geometry:
                    SDL_SetRenderDrawBlendMode(r_, p.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    // With no texture, SDL takes the blend mode from the draw state set above,
                    // while the colour comes from the vertices.
                    SDL_RenderGeometry(r_, nullptr, p.vertices.data(), static_cast<int>(p.vertices.size()),
                                       p.indices.data(), static_cast<int>(p.indices.size()));
                    break;
                case Prepared::Image:
                    SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
                    SDL_SetTextureAlphaMod(p.texture, p.color.a);
                    SDL_RenderCopyExF(r_, p.texture, nullptr, &p.rect, p.angle, nullptr, SDL_FLIP_NONE);
                    break;
                case Prepared::Text: {
                    SDL_Texture* texture = p.texture ? p.texture : render(p.text).texture;
                    if (!texture) break;
                    int w = 0, h = 0;
                    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
                    const auto& d = p.text;
                    // Alignment 0 is left, 2 is right and other values centre. For a box at x 180,
                    // 180 wide, and a text 100 wide, x becomes 180, 260 or 220. Vertically the
                    // text is always centred, and both coordinates are rounded to whole pixels.
                    float x = d.alignment == 0 ? d.topLeft.x : d.alignment == 2 ? d.topLeft.x + d.size.x - w
                                                                                 : d.topLeft.x + (d.size.x - w) / 2;
                    SDL_FRect dst{std::round(x), std::round(d.topLeft.y + (d.size.y - h) / 2), static_cast<float>(w),
                                  static_cast<float>(h)};
                    // The glyphs are rasterised in white, so multiplying by the colour yields the
                    // label's colour. It is set on each draw because labels differing only in
                    // colour share one kept texture.
                    SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
                    SDL_SetTextureAlphaMod(texture, p.color.a);
                    SDL_RenderCopyF(r_, texture, nullptr, &dst);
                    // Only a texture rasterised just above is destroyed; a kept one belongs to
                    // labels_ and is needed by the next frame.
                    if (!p.texture) SDL_DestroyTexture(texture);
                    break;
                }
                case Prepared::Push: {
                    SDL_Rect c{static_cast<int>(std::floor(p.rect.x)), static_cast<int>(std::floor(p.rect.y)),
                               static_cast<int>(std::ceil(p.rect.w)), static_cast<int>(std::ceil(p.rect.h))};
                    // A nested clip can only shrink the enclosing one: inside a clip from 0 to
                    // 100, a clip at 80 with width 50 is cut to width 20.
                    if (!clips.empty()) SDL_IntersectRect(&clips.back(), &c, &c);
                    clips.push_back(c);
                    SDL_RenderSetClipRect(r_, &clips.back());
                    break;
                }
                case Prepared::Pop:
                    // Popping brings back the enclosing clip, or none at the outermost level. A
                    // Pop with nothing pushed is tolerated.
                    if (!clips.empty()) clips.pop_back();
                    SDL_RenderSetClipRect(r_, clips.empty() ? nullptr : &clips.back());
                    break;
            }
        }
        // SDL queues its drawing commands, so without the flush part of the work could fall
        // outside the time measured around draw.
        SDL_RenderFlush(r_);
    }

    // A null texture means there is nothing to draw. Whoever receives a Label from render must
    // destroy its texture; label() hands that duty to labels_.
    struct Label {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // A label as SDL_ttf lays it out by itself: wrapped at its width when it wraps.
    Label render(const eng::TextDraw& d) {
        // Fonts open at whole sizes of at least 1, so 17.6 becomes 18 and 0.3 becomes 1.
        TTF_Font* f = font(std::max(1, static_cast<int>(std::lround(d.fontSize))));
        if (!f || d.text.empty()) return {};
        const SDL_Color white{255, 255, 255, 255};
        // The plain call doesn't break lines, so a text with a newline takes the wrapped one even
        // when wrap is off; width 0 then breaks only at the newlines. A negative width is raised
        // to 0 because converting it to Uint32 would be undefined.
        SDL_Surface* s = d.wrap || d.text.find('\n') != std::string::npos
                             ? TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(), white,
                                                              d.wrap ? static_cast<Uint32>(std::max(0.0f, d.size.x)) : 0)
                             : TTF_RenderUTF8_Blended(f, d.text.c_str(), white);
        if (!s) return {};
        Label l{SDL_CreateTextureFromSurface(r_, s), s->w, s->h};
        SDL_FreeSurface(s);
        if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        return l;
    }

private:
    TTF_Font* font(int px) {
        auto it = fonts_.find(px);
        if (it != fonts_.end()) return it->second;
        return fonts_[px] = TTF_OpenFont(eng::SdlRenderer::fontPath().c_str(), px);
    }
    SDL_Texture* image(const std::string& path) {
        auto it = images_.find(path);
        if (it != images_.end()) return it->second;
        SDL_Surface* s = IMG_Load(path.c_str());
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A failed load is stored as null too, so a bad path is tried only once.
        return images_[path] = t;
    }
    const Label& label(const eng::TextDraw& d) {
        // The separators keep the parts apart: without them, text "A1" at size 8 and text "A" at
        // size 18 would both start with "A18.000000". Colour is left out because draw applies it.
        std::string key = d.text + '\x1f' + std::to_string(d.fontSize) + '\x1f' + std::to_string(d.size.x);
        auto it = labels_.find(key);
        if (it != labels_.end()) return it->second;
        // References into a std::map survive later insertions, so the returned label stays valid
        // as the cache grows.
        return labels_[key] = render(d);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, SDL_Texture*> images_;
    std::map<std::string, Label> labels_;
};

class MenuOffscreen {
public:
    MenuOffscreen() {
        // SDL reads this when its video starts, so it has to be set before the SdlRenderer is
        // made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        bench::saveReturningPlayer();
        h_.loadScene("Jugar");
        h_.frames(3);
        screen_ = std::make_unique<eng::SdlRenderer>(eng::SdlRenderer::Mode::Offscreen, 540, 960);
        // The render system is given the recorder rather than the screen, so world and UI drawing
        // both pass through the recording.
        recorder_ = std::make_unique<Recorder>(*screen_);
        render_ = std::make_unique<eng::RenderSystem>(*recorder_);
        render_->addOverlay([this](eng::Renderer& r) { h_.ui().draw(h_.world(), r); });
        // The pointers are gathered once and rely on the scene staying loaded. After this
        // constructor nothing steps the game, so draw repeats the same scene apart from changed
        // labels.
        for (eng::Text* t : h_.world().findObjectsOfType<eng::Text>()) labels_.push_back(t);
    }
    ~MenuOffscreen() { PlayerData::ResetInstanceForTests(); }

    void draw() { render_->render(h_.world()); }
    void changeLabels(int64_t frame) {
        int i = 0;
        // Each label gets a number of its own, 7 higher than in the frame before: frame 1 gives 7,
        // 8, 9 and frame 2 gives 14, 15, 16.
        for (eng::Text* t : labels_) t->text = std::to_string(frame * 7 + i++);
    }
    const Recorder& recorded() const { return *recorder_; }

private:
    // Members are destroyed in reverse order, so each one outlives those below that hold a
    // reference to it: the render system goes first, then the recorder, the screen and the
    // harness.
    eng::Harness h_;
    std::unique_ptr<eng::SdlRenderer> screen_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<eng::RenderSystem> render_;
    std::vector<eng::Text*> labels_;
};

void MenuDraw(benchmark::State& state, bool changing) {
    MenuOffscreen m;
    BareSdl bare(540, 960);
    // One untimed draw supplies the recording that the first floor pass needs.
    m.draw();
    auto frame = bare.prepare(m.recorded().ops, !changing);
    bench::FloorTimer t;
    int64_t n = 0;
    for (auto _ : state) {
        // The floor draws the frame the game drew last; which goes first alternates,
        // so that neither always finds the caches as the other left them.
        bool floorFirst = n % 2 == 0;
        if (floorFirst) t.floor([&] { bare.draw(frame, m.recorded().clearColor); });
        if (changing) m.changeLabels(n + 1);
        t.game([&] { m.draw(); });
        // The new recording is prepared outside both timers. Tessellation is therefore not charged
        // to the floor, while rasterising the texts is, because keepLabels is false.
        if (changing) frame = bare.prepare(m.recorded().ops, false);
        if (!floorFirst) t.floor([&] { bare.draw(frame, m.recorded().clearColor); });
        ++n;
    }
    t.report(state);
    // Counts the recorded requests, not the prepared entries, so a shape with fill and outline is
    // one operation.
    state.counters["operaciones"] = static_cast<double>(m.recorded().ops.size());
}
void BM_MenuDrawOffscreenStaticLabels(benchmark::State& state) { MenuDraw(state, false); }
void BM_MenuDrawOffscreenChangingLabels(benchmark::State& state) { MenuDraw(state, true); }
BENCHMARK(BM_MenuDrawOffscreenStaticLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuDrawOffscreenChangingLabels)->Unit(benchmark::kMillisecond);

// Two-line labels that change every frame, alone: the game's text path against SDL_ttf's own.
void BM_ChangingTwoLineLabels(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::SdlRenderer screen(eng::SdlRenderer::Mode::Offscreen, 540, 960);
    BareSdl bare(540, 960);
    bench::FloorTimer t;
    int64_t frame = 0;
    std::vector<eng::TextDraw> labels(60);
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < labels.size(); ++i) {
            auto& d = labels[i];
            d.text = "Monedas " + std::to_string(frame * 100 + i) + "\nRecord " + std::to_string(frame * 3 + i);
            // Three columns of 180 and twenty rows of 48 fill the 540 by 960 screen exactly; label
            // 7 lands in column 1, row 2, at (180, 96).
            d.topLeft = {static_cast<float>(i % 3) * 180, static_cast<float>(i / 3) * 48};
            d.size = {180, 48};
            d.fontSize = 18;
            d.color = Color::white();
        }
        t.game([&] {
            screen.begin(Color::black());
            for (auto& d : labels) screen.drawText(d);
            screen.end();
        });
        std::vector<Recorder::Op> ops;
        // The ops are built by hand instead of through a Recorder, so the game's time here
        // includes no copying of requests.
        for (auto& d : labels) ops.push_back({Recorder::Op::Text, {}, {}, d, {}, 0, {}, {}, {}});
        auto prepared = bare.prepare(ops, false);
        t.floor([&] { bare.draw(prepared, Color::black()); });
    }
    t.report(state);
}
BENCHMARK(BM_ChangingTwoLineLabels)->Unit(benchmark::kMillisecond);

}  // namespace
