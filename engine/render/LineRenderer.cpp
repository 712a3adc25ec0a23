/*
 * Gives index-checked access to a line's points and turns them into the world-space path to draw.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Error.h"

namespace eng {

namespace {
void checkIndex(const LineRenderer& l, int index) {
    if (index < 0 || index >= l.positionCount())
        throw Error("LineRenderer: point " + std::to_string(index) + " out of range (" +
                    std::to_string(l.positionCount()) + " points)");
}
}  // namespace

// A negative count empties the line; shrinking drops points from the end and keeps the rest.
void LineRenderer::setPositionCount(int count) { points.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::setPosition(int index, Vec3 position) {
    checkIndex(*this, index);
    points[index] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    checkIndex(*this, index);
    return points[index];
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    std::vector<Vec3> out;
    // One more than the points, for the closing one.
    out.reserve(points.size() + 1);
    for (Vec3 p : points) out.push_back(useWorldSpace ? p : transform().transformPoint(p));
    // Closes the line by repeating its first point, so 4 points come out as 5. With two points the
    // closing segment would only retrace the first, so they stay open.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

void LineRenderer::declare(Fields<LineRenderer>& f) {
    f.field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("sortingLayer", &LineRenderer::sortingLayer)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

PJ_REGISTER_COMPONENT(LineRenderer)

}  // namespace eng
