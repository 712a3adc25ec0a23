#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A polyline `width` world units wide through `points`, which are world
// positions or, without `useWorldSpace`, positions in the object's own space
// (so the line follows the object). Ropes and aiming guides set points one by
// one with setPosition.
class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(points.size()); }
    // New points start at the origin.
    void setPositionCount(int count);
    // Both throw eng::Error for an index outside 0..positionCount()-1.
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    void setPositions(std::vector<Vec3> positions) { points = std::move(positions); }

    // The points as drawn, in world space (the first again at the end when looping).
    std::vector<Vec3> worldPoints() const;

    static void declare(Fields<LineRenderer>& f);
};

}  // namespace eng
