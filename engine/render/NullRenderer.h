#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// Draws nothing and remembers what it was asked to draw, for tests: the
// records of the frame in progress, or of the last one once it has ended.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void begin(Color clear) override;
    void drawShape(const ShapeDraw& d) override;
    void drawImage(const ImageDraw& d) override;
    void drawText(const TextDraw& d) override;
    void drawLine(const std::vector<Vec2>& points, float width, Color color) override;
    Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) override;
    void end() override;
    bool savePng(const std::string&) override { return false; }
    void pushClip(Vec2 topLeft, Vec2 size) override;
    void popClip() override;

    const std::vector<DrawRecord>& records() const { return records_; }
    // The full requests, in drawing order within their kind.
    const std::vector<ShapeDraw>& shapes() const { return shapes_; }
    const std::vector<ImageDraw>& images() const { return images_; }
    const std::vector<TextDraw>& texts() const { return texts_; }
    struct LineDraw {
        std::vector<Vec2> points;
        float width;
        Color color;
    };
    const std::vector<LineDraw>& lines() const { return lines_; }
    Color clearColor() const { return clear_; }
    int framesBegun() const { return begun_; }
    int framesEnded() const { return ended_; }
    size_t clipDepth() const { return clipDepth_; }

    // The layout rule this backend uses: 0.55 of the font size per character,
    // 1.2 per line, wrapped by words.
    static Vec2 approximateTextSize(const std::string& text, float fontSize, float wrapWidth);

private:
    int width_, height_;
    Color clear_{0, 0, 0, 1};
    int begun_ = 0, ended_ = 0;
    size_t clipDepth_ = 0;
    std::vector<DrawRecord> records_;
    std::vector<ShapeDraw> shapes_;
    std::vector<ImageDraw> images_;
    std::vector<TextDraw> texts_;
    std::vector<LineDraw> lines_;
};

}  // namespace eng
