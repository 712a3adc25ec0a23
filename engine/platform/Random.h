#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The game's one uniform generator. The mapping from raw draws to ranges is done here rather
// than by the standard distributions, whose output differs between library versions, so a
// seed gives the same run everywhere.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    void seed(uint32_t seed) { engine_.seed(seed); }

    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Between a and b, both ends included, in either order.
    float Range(float a, float b);
    // [0, 1], both ends included.
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace eng
