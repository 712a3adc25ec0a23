#pragma once
// Splits a polygon outline into convex pieces Box2D can take (at most
// `maxVertices` each, counter-clockwise).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::physics {

struct SplitResult {
    std::vector<std::vector<Vec2>> pieces;
    std::string error;  // why nothing could be built; empty on success
};

SplitResult splitConvex(std::vector<Vec2> outline, size_t maxVertices);

}  // namespace eng::physics
