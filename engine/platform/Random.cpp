#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws above the last whole multiple of the span are redrawn, so every value is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    const double t = static_cast<double>(engine_()) / 4294967295.0;
    const double value = std::lerp(static_cast<double>(a), static_cast<double>(b), t);
    return std::clamp(static_cast<float>(value), std::min(a, b), std::max(a, b));
}

float Random::Value() { return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0); }

}  // namespace eng
