#pragma once
#include <SDL.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeGeometry.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The SDL2 backend. In a window every frame is drawn into a frame texture of
// the window's own pixels (width() x height() follow each resize from the next
// frame on; the size asked for is the window's first size), then copied into
// the window; offscreen straight into a software surface of the size asked
// for, which needs no display at all. Either way savePng writes the last frame.
class SdlRenderer : public Renderer {
public:
    enum class Mode { Window, Offscreen };

    // Throws eng::Error when SDL cannot give what was asked (no display for a window).
    SdlRenderer(Mode mode, int width, int height, const std::string& title = "pillarjump", bool vsync = true);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void begin(Color clear) override;
    void drawShape(const ShapeDraw& d) override;
    void drawImage(const ImageDraw& d) override;
    void drawText(const TextDraw& d) override;
    void drawLine(const std::vector<Vec2>& points, float width, Color color) override;
    Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) override;
    void end() override;
    bool savePng(const std::string& path) override;
    void pushClip(Vec2 topLeft, Vec2 size) override;
    void popClip() override;

    // Moves every pending SDL event into `out`; false once the player asked
    // to quit (the SDL_QUIT event is still handed over). Pointer positions are
    // rewritten into game pixels: mouse x/y (and xrel/yrel) in 0..width() x
    // 0..height(), touch x/y (and dx/dy) as fractions of the game area, so
    // bars and window scaling never reach the UI.
    bool pumpEvents(std::vector<SDL_Event>& out);
    // A point in window coordinates, in game pixels (outside 0..size over the bars).
    Vec2 windowToGame(Vec2 windowPoint) const;
    // Where the frame lands in an output of this many pixels, keeping its aspect.
    static SDL_FRect letterbox(int outputWidth, int outputHeight, int gameWidth, int gameHeight);

    Mode mode() const { return mode_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool hasFont();
    size_t cachedTextCount() const { return textCache_.size(); }
    void setTextCacheLimit(size_t entries);

    // $PILLARJUMP_FONT, else DejaVu Sans where Debian puts it.
    static std::string fontPath();

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;  // null for text with nothing to show
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
        uint64_t frame = 0;  // the last frame that drew it
    };

    TTF_Font* font(int pixels);
    const TextEntry& textTexture(const std::string& text, int pixels, float wrapWidth, int alignment);
    std::vector<std::string> layoutLines(TTF_Font* f, const std::string& text, float wrapWidth);
    SDL_Texture* image(const std::string& path);
    void submit(const Mesh& mesh, Color color, SDL_Texture* texture);
    void applyClip();
    void release();
    void followWindow();

    Mode mode_;
    int width_, height_;
    Uint32 subsystems_ = 0;
    bool ttf_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen frame
    SDL_Texture* frame_ = nullptr;    // window frame

    std::map<int, TTF_Font*> fonts_;
    bool fontMissing_ = false;
    std::unordered_map<std::string, SDL_Texture*> images_;
    std::set<std::string> badImages_;
    std::unordered_map<std::string, TextEntry> textCache_;
    std::list<std::string> textLru_;  // most recent first
    size_t textLimit_ = 512;
    uint64_t frames_ = 0;
    std::unordered_map<std::string, Vec2> measured_;

    std::vector<SDL_Rect> clips_;
    Mesh mesh_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
