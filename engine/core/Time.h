#pragma once
#include <cstdint>

namespace eng {

// Game time is kept in whole microseconds so that waits of exact seconds stay
// exact over thousands of steps; the float views are for game arithmetic.
struct Time {
    static constexpr int64_t kFixedStepMicros = 20000;

    int64_t gameMicros = 0;      // scaled, advanced by the loop only
    int64_t unscaledMicros = 0;
    int64_t fixedMicros = 0;     // game time reached by the fixed steps
    float deltaTime = 0;         // scaled frame time, or the fixed step inside fixed steps
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedStepMicros / 1e6f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    double time() const { return gameMicros / 1e6; }
    double unscaledTime() const { return unscaledMicros / 1e6; }
};

}  // namespace eng
