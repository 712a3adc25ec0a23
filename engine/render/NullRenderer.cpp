/*
 * Stores a draw request twice: as a short DrawRecord in one list that keeps the order across
 * kinds, and in full in the list of its own kind. begin empties these lists and end leaves them
 * alone, so a frame can be read until the next begin. Text is measured by a fixed rule that needs
 * no font.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/render/TextLayout.h"

namespace eng {

void NullRenderer::begin(Color clear) {
    clear_ = clear;
    ++begun_;
    clipDepth_ = 0;
    records_.clear();
    shapes_.clear();
    images_.clear();
    texts_.clear();
    lines_.clear();
}

void NullRenderer::end() { ++ended_; }

void NullRenderer::drawShape(const ShapeDraw& d) {
    records_.push_back({DrawRecord::Shape, d.shape, d.center, d.size, d.color});
    shapes_.push_back(d);
}

void NullRenderer::drawImage(const ImageDraw& d) {
    records_.push_back({DrawRecord::Image, d.path, d.center, d.size, d.color});
    images_.push_back(d);
}

void NullRenderer::drawText(const TextDraw& d) {
    records_.push_back({DrawRecord::Text, d.text, d.topLeft + d.size / 2, d.size, d.color});
    texts_.push_back(d);
}

void NullRenderer::drawLine(const std::vector<Vec2>& points, float width, Color color) {
    if (points.empty()) return;
    // Grows a box around the points: (10, 40) and (30, 20) give centre (20, 30) and size (20, 20).
    // The line's width is not counted.
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    records_.push_back({DrawRecord::Line, "line", (lo + hi) / 2, hi - lo, color});
    lines_.push_back({points, width, color});
}

Vec2 NullRenderer::measureText(const std::string& text, float fontSize, float wrapWidth) {
    return approximateTextSize(text, fontSize, wrapWidth);
}

Vec2 NullRenderer::approximateTextSize(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty()) return {0, 0};
    float perChar = 0.55f * fontSize;
    auto widthOf = [&](const std::string& s) { return perChar * static_cast<float>(utf8Length(s)); };
    auto lines = wrapText(text, wrapWidth, widthOf);
    float w = 0;
    for (auto& l : lines) w = std::max(w, widthOf(l));
    return {w, 1.2f * fontSize * static_cast<float>(lines.size())};
}

void NullRenderer::pushClip(Vec2, Vec2) { ++clipDepth_; }

void NullRenderer::popClip() {
    // The depth is unsigned, so going below 0 would wrap to a huge value.
    if (clipDepth_ > 0) --clipDepth_;
}

}  // namespace eng
