/*
 * Rectangle arithmetic in screen pixels, where y grows down and bottom() is therefore the larger
 * y. The edge rules differ between the tests, which matters for rectangles that touch.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// A screen rectangle in pixels: (x, y) is the top-left corner, y grows down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 topLeft() const { return {x, y}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rect intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Disjoint inputs give zero size, not a negative one: spans 0..10 and 20..30 give l = 20,
        // r = 10, width 0.
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
