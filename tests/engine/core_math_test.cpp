/*
 * Checks the angle and rotation helpers against tables of worked cases in degrees, including wraps
 * across 0 and 180 and steps of zero or negative size.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace eng;

TEST(Angles, DeltaAndStepTakeTheShortWayRound) {
    struct Case {
        // The delta lies from -180 up to but not including 180: 0 to 540 is a half turn and comes
        // out as -180.
        float a, b, delta;
    } deltas[] = {{0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20}, {-170, 170, -20},
                  {0, 540, -180}, {720, 30, 30}, {45, 45, 0}};
    for (auto c : deltas) EXPECT_NEAR(deltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;

    struct Step {
        float current, target, maxDelta, expect;
    } steps[] = {
        {350, 10, 5, 355},   // across 0 the short way, not back through 180
        {10, 350, 5, 5},     {0, 90, 30, 30}, {80, 90, 30, 90},  // within reach: lands on the target
        {0, -90, 100, -90},  {0, 90, 0, 0},   {0, 90, -5, 0},    // a negative step never turns away
    };
    for (auto s : steps)
        EXPECT_NEAR(moveTowardsAngle(s.current, s.target, s.maxDelta), s.expect, 1e-4f)
            << s.current << " -> " << s.target << " by " << s.maxDelta;
    // Stepping repeatedly arrives and stays.
    float a = 170;
    // The way from 170 to -170 is 20 degrees across 180. Six steps of 3 cover 18, the seventh
    // lands on the target, and the other thirteen must not move it.
    for (int i = 0; i < 20; ++i) a = moveTowardsAngle(a, -170, 3);
    EXPECT_FLOAT_EQ(a, -170);
}

TEST(Angles, RotateAroundTurnsCounterClockwiseAboutThePivotAndKeepsDepth) {
    struct Case {
        Vec3 point, pivot;
        float degrees;
        Vec3 expect;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 0}, 90, {0, 1, 0}},
        {{3, 2, 5}, {2, 2, 0}, 90, {2, 3, 5}},
        {{3, 2, 0}, {2, 2, 0}, -90, {2, 1, 0}},
        {{3, 2, 0}, {2, 2, 0}, 180, {1, 2, 0}},
        {{2, 2, 1}, {2, 2, 0}, 45, {2, 2, 1}},  // the pivot itself stays put
    };
    for (auto c : cases) {
        Vec3 r = rotateAround(c.point, c.pivot, c.degrees);
        EXPECT_NEAR(r.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expect.y, 1e-5f);
        // Depth is compared exactly because turning must not compute it, whereas x and y carry
        // sine and cosine rounding.
        EXPECT_EQ(r.z, c.expect.z);
    }
}
