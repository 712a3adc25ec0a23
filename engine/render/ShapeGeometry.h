#pragma once
// Shapes as triangles, shared by every backend that rasterises: outlines are
// built unrotated around the origin (pixels, y down), triangulated, clipped
// for partial fills, then rotated and moved into place.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Mesh {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;  // one per position when textured, else empty
    std::vector<int> indices;

    void clear() {
        positions.clear();
        uvs.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Covered area in square pixels, counting overlaps twice.
    float area() const;
};

// Segments for a curve of this radius in pixels: enough that no chord strays
// half a pixel from the arc on a phone-sized screen.
int curveSegments(float radiusPixels);

// The shape's boundary, unrotated and centred on the origin. Rings give their
// outer boundary; unknown names fall back to a box.
std::vector<Vec2> shapeOutline(const ShapeDraw& d);

// Appends the filled, clipped, placed shape.
void tessellateShape(const ShapeDraw& d, Mesh& out);
// Appends the outline stroke (centred on the boundary), when it has a width and colour.
void tessellateShapeOutline(const ShapeDraw& d, Mesh& out);
// Appends a textured quad with uvs, flipped and clipped by the fill.
void tessellateImage(const ImageDraw& d, Mesh& out);
// Appends a stroke of `width` pixels along the points, with mitred joins.
void strokePolyline(const std::vector<Vec2>& points, float width, bool closed, Mesh& out);

// Triangle indices of a simple polygon of either winding.
std::vector<int> triangulatePolygon(const std::vector<Vec2>& points);

}  // namespace eng
