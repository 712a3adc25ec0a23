#pragma once
// Drawing backends. Everything is in screen pixels with y pointing down; the
// render system maps world and canvas space onto it. Backends: an SDL window,
// SDL's offscreen driver (real frames, no display; screenshots), and the null
// backend of the tests, which records what was drawn.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class Fill { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

struct ShapeDraw {
    std::string shape = "box";  // box, roundedBox, circle, capsule, polygon, heart, star, ring, triangle
    Vec2 center;                // pixels
    Vec2 size;                  // pixels
    float rotation = 0;         // degrees, counter-clockwise on screen
    Color color;
    float cornerRadius = 0;     // pixels, roundedBox
    std::vector<Vec2> points;   // polygon, pixels relative to center
    Fill fill = Fill::None;
    float fillAmount = 1;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    float thickness = 0;        // pixels, ring; 0 is a tenth of the smaller side
    bool flipX = false, flipY = false;
};

struct ImageDraw {
    std::string path;  // absolute path of a PNG
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color;
    bool flipX = false, flipY = false;
    Fill fill = Fill::None;
    float fillAmount = 1;
};

struct TextDraw {
    std::string text;  // UTF-8
    Vec2 topLeft;      // the text rectangle, pixels
    Vec2 size;
    float fontSize = 24;  // pixels
    Color color;
    int alignment = 1;    // 0 left, 1 centre, 2 right (horizontally); always vertically centred
    bool wrap = true;
};

struct DrawRecord {
    enum Kind { Shape, Image, Text, Line } kind;
    std::string what;  // shape name, image path or text
    Vec2 center;
    Vec2 size;
    Color color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void begin(Color clear) = 0;
    virtual void drawShape(const ShapeDraw& d) = 0;
    virtual void drawImage(const ImageDraw& d) = 0;
    virtual void drawText(const TextDraw& d) = 0;
    virtual void drawLine(const std::vector<Vec2>& points, float width, Color color) = 0;
    // Width and height in pixels of `text` laid out at `fontSize`, wrapped at
    // `wrapWidth` when it is above 0.
    virtual Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) = 0;
    virtual void end() = 0;
    virtual bool savePng(const std::string& path) = 0;

    // Limits drawing to a rectangle (intersected with the one already in force)
    // until the matching popClip; scroll views mask their content with it.
    virtual void pushClip(Vec2 topLeft, Vec2 size) {}
    virtual void popClip() {}
};

}  // namespace eng
