/*
 * Draws a game's frames through SDL2, either into a window or into a memory surface, and turns SDL
 * input into game pixels. A frame runs from begin(), which adopts the window's current size and
 * clears, through the draw calls, to end(), which sweeps old text textures and presents. Plain
 * boxes, whole images and text go to SDL's rectangle calls; the rest is turned into triangles in
 * the shared mesh_ buffer and handed over by submit(). Fonts, images, text textures and text sizes
 * are cached on first use, and release() frees the SDL handles in dependency order. letterbox()
 * serves both end() and windowToGame(), so pointer positions match what is on screen.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibraries.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextLayout.h"

namespace eng {

namespace {

// Values outside 0..1 are clamped before scaling, so the cast cannot wrap around: 0.5 becomes
// lround(127.5) = 128, and 1.7 becomes 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Fonts are opened and cached by whole pixel size, so 15.6 and 16.2 share size 16. Sizes that
// round to zero or below become 1.
int fontPixels(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// IMG_Quit is not counted, so PNG support is set up once for the process.
const sdl::Image* images() {
    // The initialiser runs on the first call alone, and a null result is remembered as well, so
    // callers have to test the pointer each time.
    static const sdl::Image* api = [] {
        const sdl::Image* img = sdl::image();
        if (img) img->IMG_Init(IMG_INIT_PNG);
        return img;
    }();
    return api;
}

}  // namespace

std::string SdlRenderer::fontPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PILLARJUMP_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Brings up SDL, then text support, then the drawing target. Sizes below 1 are raised to 1 because
// surfaces and textures need real dimensions. Missing fonts or image support do not stop
// construction, but a missing drawing target throws.
SdlRenderer::SdlRenderer(Mode mode, int width, int height, const std::string& title, bool vsync)
    : mode_(mode), width_(std::max(1, width)), height_(std::max(1, height)) {
    if (mode == Mode::Offscreen) {
        // Offscreen frames are drawn into a plain surface; the offscreen video
        // driver is only there so that events can be pumped as in a window.
        bool hinted = !SDL_WasInit(SDL_INIT_VIDEO);
        // The hint matters only while video is still down; a driver that is already running is
        // shared as it is.
        if (hinted) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without video the event queue alone will do. If both fail, subsystems_ stays 0 and
        // release() has nothing to shut down.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) subsystems_ = SDL_INIT_VIDEO;
        else if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ = SDL_INIT_EVENTS;
        // Only for this start: a window opened later must find a real display.
        if (hinted) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw Error(std::string("cannot open a window: ") + SDL_GetError());
        subsystems_ = SDL_INIT_VIDEO;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the frame texture
    // and before images or texts are loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    images();
    // ttf_ becomes true only after a successful TTF_Init, which lets release() pair it with
    // exactly one TTF_Quit. While it is false, font() returns null and text is measured by
    // estimate and not drawn.
    ttf_ = sdl::ttf() && sdl::ttf()->TTF_Init() == 0;
    if (!ttf_ && sdl::ttf()) log::warningf("Sin texto: SDL_ttf no arranca: {}", SDL_GetError());

    if (mode == Mode::Offscreen) {
        // The software renderer draws straight into this surface, so it must outlive renderer_.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            // The message is copied first, because the SDL calls made while cleaning up may
            // replace it.
            std::string why = SDL_GetError();
            // A constructor that throws gets no destructor call, so what was opened so far has to
            // be released here.
            release();
            throw Error("cannot draw offscreen: " + why);
        }
    } else {
        // A window that fits the screen at the game's aspect: tall phones in a
        // short desktop screen start scaled down.
        int ww = width_, wh = height_;
        SDL_Rect usable;
        // Only the height is checked, against 90% of the usable screen. For 1080x1920 with 1040
        // usable rows, k is 936 / 1920 = 0.4875 and the window opens at about 526x936.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && wh > usable.h * 9 / 10) {
            float k = usable.h * 0.9f / wh;
            ww = std::max(1, static_cast<int>(ww * k));
            wh = std::max(1, static_cast<int>(wh * k));
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // The frame is a render target, hence the TARGETTEXTURE flag. If no accelerated renderer
        // is available, a software one is tried without vsync.
        if (window_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
        if (window_ && !renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_)
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        // Window, renderer and frame depend on one another in that order, so a null frame_ covers
        // a failure at any of the three steps.
        if (!frame_) {
            std::string why = SDL_GetError();
            release();
            throw Error("cannot open a window: " + why);
        }
        // The finished frame replaces what lies under it when copied to the window, whatever alpha
        // its pixels ended up with.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { release(); }

// Textures go before the renderer that owns them, the renderer before the window or surface it
// draws to, and fonts before TTF_Quit. Pointers and flags are reset on the way, so a second call
// finds nothing left to free.
void SdlRenderer::release() {
    for (auto& [_, e] : textCache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textCache_.clear();
    textLru_.clear();
    // No null check is needed here: image() stores loaded textures only and keeps failed paths in
    // badImages_.
    for (auto& [_, t] : images_) SDL_DestroyTexture(t);
    images_.clear();
    // Fonts exist only if ttf_ was set, so the library table was there when they were opened.
    for (auto& [_, f] : fonts_) sdl::ttf()->TTF_CloseFont(f);
    fonts_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    frame_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    if (ttf_) sdl::ttf()->TTF_Quit();
    ttf_ = false;
    // Quits just the subsystem this object started, leaving others in the process running.
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
}

// ---------------------------------------------------------------- frame

// The frame is the window's own pixels, whatever size the game started at: a window that
// is resized lays its UI and view out anew at the next frame instead of scaling the old
// frame between bars (a portrait frame in a landscape window shrinks its text to nothing).
void SdlRenderer::followWindow() {
    int ow = 0, oh = 0;
    // Offscreen there is no window to follow. A window that reports no area keeps its old frame,
    // since a texture of zero size cannot be created.
    if (!window_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    if (ow == width_ && oh == height_) return;
    // The new texture is made before the old one is destroyed, so on failure the old frame and its
    // size stay in use and end() fits them into the window.
    SDL_Texture* frame = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
    if (!frame) {
        log::warningf("La ventana de {}x{} se sigue dibujando a {}x{}: {}", ow, oh, width_, height_, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    // The old pixels are dropped without copying, which is why this runs at the start of a frame,
    // before anything is drawn.
    SDL_DestroyTexture(frame_);
    frame_ = frame;
    width_ = ow;
    height_ = oh;
}

void SdlRenderer::begin(Color clear) {
    // Comes first because it may replace frame_, which the next line binds, and change the width()
    // and height() that the frame is laid out with.
    followWindow();
    // Offscreen frame_ is null and the renderer already points at the surface.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    // A pushClip left without its popClip must not carry over into the next frame.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A screen cannot be see-through: the clear is always opaque.
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::end() {
    // Texts not drawn in this frame or the one before (a counter's old values) go
    // at once: a label that changes every frame keeps no texture alive but its own.
    while (!textLru_.empty()) {
        // Each key in textLru_ has its entry in textCache_; the two are changed together, so this
        // lookup succeeds and is used unchecked.
        auto it = textCache_.find(textLru_.back());
        // The list runs from newest to oldest, so the first entry recent enough ends the sweep.
        // With frames_ at 10, a text last drawn in frame 9 stays and one from frame 8 goes.
        if (it->second.frame + 1 >= frames_) break;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textCache_.erase(it);
        textLru_.pop_back();
    }
    // Counted after the sweep, so that the texts drawn since begin() still carry the current
    // number during it.
    ++frames_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!frame_) {
        // SDL batches draw commands; flushing puts them into the surface, and there is no window
        // to present to.
        SDL_RenderFlush(renderer_);
        return;
    }
    // Back to the window itself, cleared to black so that bars around the frame do not show old
    // pixels.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The output is measured again because the window may have changed size since begin(), or
    // followWindow() may have kept the old frame. When the sizes agree, the rectangle covers the
    // whole output.
    SDL_FRect dst = letterbox(ow, oh, width_, height_);
    SDL_RenderCopyF(renderer_, frame_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

SDL_FRect SdlRenderer::letterbox(int outputWidth, int outputHeight, int gameWidth, int gameHeight) {
    // With no area on either side the result is an empty rectangle, which also avoids dividing by
    // zero.
    if (outputWidth <= 0 || outputHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) return {0, 0, 0, 0};
    // The smaller ratio lets both sides fit. A 1080x1920 frame in a 1920x1080 output gets k =
    // min(1.78, 0.5625), so it is 607.5 wide and 1080 high, with bars of 656.25 left and right.
    float k = std::min(static_cast<float>(outputWidth) / gameWidth, static_cast<float>(outputHeight) / gameHeight);
    float w = gameWidth * k, h = gameHeight * k;
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

bool SdlRenderer::savePng(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed save below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool ok = false;
    if (surface_) {
        // Commands still batched would otherwise be missing from the surface.
        SDL_RenderFlush(renderer_);
        ok = images() && images()->IMG_SavePNG(surface_, path.c_str()) == 0;
    } else {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        // SDL_RenderReadPixels reads the current target, and after end() that is the window. The
        // frame is bound for the read and the earlier target put back, so a call in the middle of
        // a frame does not redirect later drawing.
        SDL_SetRenderTarget(renderer_, frame_);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
             images() && images()->IMG_SavePNG(shot, path.c_str()) == 0;
        SDL_SetRenderTarget(renderer_, previous);
        SDL_FreeSurface(shot);
    }
    if (!ok) log::warningf("No se pudo guardar la captura '{}': {}", path, SDL_GetError());
    return ok;
}

// ---------------------------------------------------------------- clipping

void SdlRenderer::pushClip(Vec2 topLeft, Vec2 size) {
    // Edges are rounded outwards so that no partly covered pixel is cut. A clip at x 10.3 with
    // width 20.4 runs from 10 to 31 and is 21 wide.
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(topLeft.x + size.x)), y1 = static_cast<int>(std::ceil(topLeft.y + size.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect both;
        // Without overlap the result is stored as an empty rectangle, so clips pushed inside it
        // stay empty too.
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    // What is stored is already intersected with the clips around it, so applyClip() needs the top
    // entry only and popClip() restores the outer clip without recomputing.
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    // A pop with nothing pushed is ignored and leaves clipping off.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // SDL reads an empty rectangle as "no clipping"; park it off the frame instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// ---------------------------------------------------------------- shapes and images

void SdlRenderer::submit(const Mesh& mesh, Color color, SDL_Texture* texture) {
    if (mesh.empty()) return;
    SDL_Color c = toSdl(color);
    size_t n = mesh.positions.size();
    // The buffer is a member so that its memory is reused from one shape to the next.
    vertices_.resize(n);
    // Texture coordinates count only when there is one for each position; otherwise all vertices
    // get 0,0.
    bool textured = mesh.uvs.size() == n;
    for (size_t i = 0; i < n; ++i) {
        vertices_[i].position = {mesh.positions[i].x, mesh.positions[i].y};
        vertices_[i].color = c;
        vertices_[i].tex_coord = textured ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y} : SDL_FPoint{0, 0};
    }
    // Opaque colour needs no blending, and SDL's software fill is much faster without it.
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Colour travels in the vertices, and a texture blends by its own mode, which image() sets
    // when loading. Indices are relative to this mesh, so each submit stands alone.
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(n), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::drawShape(const ShapeDraw& d) {
    // A box turned by a multiple of a quarter turn is still an upright rectangle.
    float q = std::remainder(d.rotation, 180.0f);
    bool upright = std::fabs(q) < 1e-3f, sideways = std::fabs(std::fabs(q) - 90) < 1e-3f;
    if (d.color.a > 0 && d.shape == "box" && (upright || sideways) && (d.fill == Fill::None || d.fillAmount >= 1)) {
        // Panels and fades are mostly plain rectangles; SDL fills those directly,
        // where its triangle path blends through a scratch surface per triangle.
        SDL_Color c = toSdl(d.color);
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // A quarter turn swaps the sides, so a 60x20 box turned by 90 is filled as 20x60. The
        // absolute values keep a negative size a proper rectangle.
        float w = std::fabs(upright ? d.size.x : d.size.y), h = std::fabs(upright ? d.size.y : d.size.x);
        SDL_FRect r{d.center.x - w / 2, d.center.y - h / 2, w, h};
        SDL_RenderFillRectF(renderer_, &r);
    } else if (d.color.a > 0) {
        // The tessellators append to the mesh, so leftovers of the previous shape have to be
        // cleared first. A partial fill of zero leaves it empty and submit() returns at once.
        mesh_.clear();
        tessellateShape(d, mesh_);
        submit(mesh_, d.color, nullptr);
    }
    // The outline comes second so that it lies over the fill. It does not depend on the body's
    // alpha, and a partial fill still gets its full outline.
    if (d.outlineWidth > 0 && d.outlineColor.a > 0) {
        mesh_.clear();
        tessellateShapeOutline(d, mesh_);
        submit(mesh_, d.outlineColor, nullptr);
    }
}

void SdlRenderer::drawLine(const std::vector<Vec2>& points, float width, Color color) {
    if (color.a <= 0) return;
    mesh_.clear();
    // The false leaves the line open. Fewer than two distinct points, or no width, add nothing to
    // the mesh.
    strokePolyline(points, width, false, mesh_);
    submit(mesh_, color, nullptr);
}

SDL_Texture* SdlRenderer::image(const std::string& path) {
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    // A path that failed once is not tried again for the life of this renderer, even if the file
    // appears later.
    if (badImages_.count(path)) return nullptr;
    SDL_Surface* s = images() ? images()->IMG_Load(path.c_str()) : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    // The texture has its own copy of the pixels, so the surface goes whether or not the texture
    // could be made.
    if (s) SDL_FreeSurface(s);
    if (!t) {
        // Once per path: a missing picture should not flood the log every frame.
        log::warningf("Imagen no disponible '{}': {}", path, SDL_GetError());
        badImages_.insert(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    images_[path] = t;
    return t;
}

void SdlRenderer::drawImage(const ImageDraw& d) {
    if (d.color.a <= 0 || d.size.x == 0 || d.size.y == 0) return;
    SDL_Texture* t = image(d.path);
    if (!t) return;
    if (d.fill == Fill::None || d.fillAmount >= 1) {
        SDL_Color c = toSdl(d.color);
        // The tint is state on the shared cached texture, so it is set before each draw instead of
        // relying on what the last one left.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_FRect dst{d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
        int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise; our rotation is counter-clockwise on screen.
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -d.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Here the tint comes from the vertex colours, so the modulation a whole-image draw may have
    // left on the texture is put back to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    mesh_.clear();
    tessellateImage(d, mesh_);
    submit(mesh_, d.color, t);
}

// ---------------------------------------------------------------- text

bool SdlRenderer::hasFont() { return font(24) != nullptr; }

// Opens one font per pixel size and keeps it until release(). Null means that text cannot be
// drawn, and callers handle that.
TTF_Font* SdlRenderer::font(int pixels) {
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    if (fontMissing_ || !ttf_) return nullptr;
    TTF_Font* f = sdl::ttf()->TTF_OpenFont(fontPath().c_str(), pixels);
    if (!f) {
        // One failure stops attempts for every size not yet open, since all sizes come from the
        // same path. It also keeps the warning to a single line.
        fontMissing_ = true;
        log::warningf("Sin texto: no se abre la fuente '{}': {}", fontPath(), SDL_GetError());
        return nullptr;
    }
    fonts_[pixels] = f;
    return f;
}

std::vector<std::string> SdlRenderer::layoutLines(TTF_Font* f, const std::string& text, float wrapWidth) {
    // wrapText() decides the breaks and asks this callback for widths, so they follow the real
    // font. An empty string counts as zero without asking SDL_ttf. The font must not be null.
    return wrapText(text, wrapWidth, [f](const std::string& s) {
        int w = 0;
        if (!s.empty()) sdl::ttf()->TTF_SizeUTF8(f, s.c_str(), &w, nullptr);
        return static_cast<float>(w);
    });
}

Vec2 SdlRenderer::measureText(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty()) return {0, 0};
    int px = fontPixels(fontSize);
    TTF_Font* f = font(px);
    // Layout still gets a plausible size on a machine without the font.
    if (!f) return NullRenderer::approximateTextSize(text, fontSize, wrapWidth);
    // The separator keeps the parts of the key apart: text \"7\" at size 12 and text \"71\" at
    // size 2 would otherwise both read \"712\".
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px);
    key += '\x1f';
    key += std::to_string(static_cast<int>(std::max(0.0f, wrapWidth)));
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    auto lines = layoutLines(f, text, wrapWidth);
    int w = 0;
    for (auto& l : lines) {
        int lw = 0;
        if (!l.empty()) sdl::ttf()->TTF_SizeUTF8(f, l.c_str(), &lw, nullptr);
        w = std::max(w, lw);
    }
    // The last line adds its full height and the earlier ones their line spacing. Three lines with
    // height 20 and spacing 24 give 20 + 2 * 24 = 68, the same sum textTexture() uses for its
    // surface.
    int h = sdl::ttf()->TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * sdl::ttf()->TTF_FontLineSkip(f);
    Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    // Labels that count every frame would grow this without end.
    if (measured_.size() > 4096) measured_.clear();
    // The size holds for the life of the renderer, as an open font stays the same.
    measured_[key] = size;
    return size;
}

void SdlRenderer::setTextCacheLimit(size_t entries) {
    // At least one entry must fit, because textTexture() returns a reference to the entry it has
    // just stored.
    textLimit_ = std::max<size_t>(1, entries);
    while (textCache_.size() > textLimit_) {
        auto it = textCache_.find(textLru_.back());
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textCache_.erase(it);
        textLru_.pop_back();
    }
}

// Texts are rasterised once in white and tinted when drawn, so a label that
// only changes colour (a pressed button) reuses its texture.
const SdlRenderer::TextEntry& SdlRenderer::textTexture(const std::string& text, int pixels, float wrapWidth,
                                                       int alignment) {
    // Alignment is part of the key because it shifts the lines of a multi-line text inside the
    // texture.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixels);
    key += '\x1f';
    key += std::to_string(static_cast<int>(wrapWidth));
    key += '\x1f';
    key += std::to_string(alignment);
    if (auto it = textCache_.find(key); it != textCache_.end()) {
        // splice moves the list node without copying it, so the iterator kept in the entry stays
        // valid.
        textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
        // Marks the text as drawn in this frame, which keeps it from the sweep in end().
        it->second.frame = frames_;
        return it->second;
    }
    // Room is made before the new entry goes in, so the new entry cannot be the one evicted. The
    // returned reference holds until its entry is evicted or swept, so it is meant for immediate
    // use.
    if (textCache_.size() >= textLimit_) {
        auto old = textCache_.find(textLru_.back());
        if (old->second.texture) SDL_DestroyTexture(old->second.texture);
        textCache_.erase(old);
        textLru_.pop_back();
    }

    TextEntry e;
    e.frame = frames_;
    // drawText() has already made sure that this size opens, so the font is not null here.
    TTF_Font* f = font(pixels);
    auto lines = layoutLines(f, text, wrapWidth);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = nullptr;
    // SDL_ttf lays out lines broken by newlines exactly as the blits below do,
    // in one surface, but centres a line by its text without the spaces at its ends.
    auto spaced = [](const std::string& l) { return !l.empty() && (l.front() == ' ' || l.back() == ' '); };
    if (lines.size() == 1) {
        // For an empty line surf stays null, and the entry is cached without a texture so the work
        // is not repeated.
        if (!lines[0].empty()) surf = sdl::ttf()->TTF_RenderUTF8_Blended(f, lines[0].c_str(), white);
    } else if (std::none_of(lines.begin(), lines.end(), spaced)) {
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i) joined += '\n';
            joined += lines[i];
        }
        // Alignment is state of the font, which all texts of this size share, so it is set before
        // each wrapped render.
        sdl::ttf()->TTF_SetFontWrappedAlign(f, alignment == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 makes SDL_ttf break at the newlines only, which keeps the breaks
        // chosen by layoutLines().
        surf = sdl::ttf()->TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), white, 0);
    } else {
        std::vector<SDL_Surface*> rendered;
        int w = 0;
        for (auto& l : lines) {
            SDL_Surface* s = l.empty() ? nullptr : sdl::ttf()->TTF_RenderUTF8_Blended(f, l.c_str(), white);
            if (s) w = std::max(w, s->w);
            // Empty lines are kept as null so that the index still gives the row and a blank line
            // keeps its space.
            rendered.push_back(s);
        }
        int skip = sdl::ttf()->TTF_FontLineSkip(f);
        int h = sdl::ttf()->TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * skip;
        if (w > 0) surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surf) SDL_FillRect(surf, nullptr, 0);
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            if (surf) {
                // In a surface 100 wide, a line of 60 starts at 0 when left-aligned, at 40 when
                // right-aligned and at 20 when centred.
                int x = alignment == 0 ? 0 : alignment == 2 ? w - s->w : (w - s->w) / 2;
                SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
                // Plain copying keeps the glyphs' own alpha. Blending onto the clear surface would
                // multiply the colour by alpha here and again when drawn, darkening the edges.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, surf, &at);
            }
            // Each line's surface is freed even when the joint surface could not be created.
            SDL_FreeSurface(s);
        }
    }
    if (surf) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        e.w = surf->w;
        e.h = surf->h;
        SDL_FreeSurface(surf);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    // The list keeps its own copy of the key, since the original is moved into the map two lines
    // down.
    textLru_.push_front(key);
    e.lru = textLru_.begin();
    return textCache_.emplace(std::move(key), e).first->second;
}

void SdlRenderer::drawText(const TextDraw& d) {
    if (d.text.empty() || d.color.a <= 0) return;
    int px = fontPixels(d.fontSize);
    if (!font(px)) return;
    // Zero stands for no wrapping, and also applies when wrapping is asked for in a box without
    // width.
    float wrapWidth = d.wrap && d.size.x > 0 ? d.size.x : 0;
    const TextEntry& e = textTexture(d.text, px, wrapWidth, d.alignment);
    if (!e.texture) return;
    // Alignment 0 is left, 2 is right and other values are centred. Text wider than its box hangs
    // over: 140 pixels centred in 100 start 20 pixels left of it.
    float x = d.alignment == 0   ? d.topLeft.x
              : d.alignment == 2 ? d.topLeft.x + d.size.x - e.w
                                 : d.topLeft.x + (d.size.x - e.w) / 2;
    float y = d.topLeft.y + (d.size.y - e.h) / 2;
    SDL_Color c = toSdl(d.color);
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    // Whole pixels keep glyph edges crisp.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

// ---------------------------------------------------------------- events

Vec2 SdlRenderer::windowToGame(Vec2 p) const {
    // Offscreen there is no scaling, so points are already game pixels.
    if (!window_) return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return p;
    // Window coordinates are points; on high-density screens the output has more pixels.
    Vec2 px{p.x * ow / ww, p.y * oh / wh};
    // Undoes the placement done by end(). With a 600x1200 frame in a 1600x1200 output the frame
    // starts at x 500, so output pixel 800 becomes game x 300.
    SDL_FRect vp = letterbox(ow, oh, width_, height_);
    return {(px.x - vp.x) * width_ / vp.w, (px.y - vp.y) * height_ / vp.h};
}

bool SdlRenderer::pumpEvents(std::vector<SDL_Event>& out) {
    bool running = true;
    auto toInt = [](float v) { return static_cast<Sint32>(std::lround(v)); };
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Event e;
    // The queue is drained even after a quit request, so no event waits for the next call.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEMOTION: {
                Vec2 p = windowToGame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                // The position before the move is mapped too, and the movement is the difference
                // of the two. Mapping the movement itself would wrongly subtract the bar offset.
                Vec2 q = windowToGame({static_cast<float>(e.motion.x - e.motion.xrel),
                                       static_cast<float>(e.motion.y - e.motion.yrel)});
                e.motion.x = toInt(p.x);
                e.motion.y = toInt(p.y);
                e.motion.xrel = toInt(p.x - q.x);
                e.motion.yrel = toInt(p.y - q.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                Vec2 p = windowToGame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                e.button.x = toInt(p.x);
                e.button.y = toInt(p.y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Without a window, touch positions are left as the fractions SDL gave.
                if (!window_) break;
                // SDL reports touches as fractions of the window, so they are scaled to window
                // coordinates for windowToGame() and then divided by the frame size. Over the bars
                // the result falls outside 0..1.
                Vec2 p = windowToGame({e.tfinger.x * ww, e.tfinger.y * wh});
                Vec2 q = windowToGame({(e.tfinger.x - e.tfinger.dx) * ww, (e.tfinger.y - e.tfinger.dy) * wh});
                e.tfinger.x = p.x / width_;
                e.tfinger.y = p.y / height_;
                e.tfinger.dx = (p.x - q.x) / width_;
                e.tfinger.dy = (p.y - q.y) / height_;
                break;
            }
            default:
                break;
        }
        out.push_back(e);
    }
    return running;
}

}  // namespace eng
