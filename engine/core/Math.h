/*
 * Supplies value types for 2D and 3D vectors and colours, plus scalar and angle helpers. Angles
 * are passed in degrees and converted to radians where trigonometry needs them. Equality on these
 * types compares floats exactly. The lerp functions do not clamp t, so callers that need a result
 * between the endpoints must keep it in 0..1.
 */
#pragma once
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // A length of 1e-9 or less gives the zero vector instead of a division by almost nothing, so
    // the result is not always of unit length.
    Vec2 normalized() const { float l = length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected; it lands at z 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
        Vec3 d = to - from;
        float l = d.length();
        // The first test prevents overshoot; the second avoids dividing by a near-zero length when
        // maxDelta is smaller still. From (0,0,0) to (3,4,0) with maxDelta 2, l is 5 and the
        // result is (1.2,1.6,0).
        if (l <= maxDelta || l < 1e-9f) return to;
        return from + d / l * maxDelta;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// NaN fails both tests and comes back unchanged.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The shortest signed turn from angle `a` to angle `b`, in degrees, in [-180, 180).
inline float deltaAngle(float a, float b) {
    // fmod keeps the sign of b - a and leaves d within (-360, 360), so one correction is enough.
    // From 350 to 10, d is -340 and becomes 20; from 0 to 180 it becomes -180.
    float d = std::fmod(b - a, 360.0f);
    if (d < -180) d += 360;
    else if (d >= 180) d -= 360;
    return d;
}

// Steps `current` towards `target` by at most `maxDelta` degrees, the short
// way round; lands exactly on `target` once within reach.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (std::fabs(d) <= maxDelta) return target;
    if (maxDelta < 0) return current;  // never turns away
    // The result is not wrapped: from 350 towards 10 with maxDelta 15 it is 365.
    return current + (d > 0 ? maxDelta : -maxDelta);
}

// `point` turned about `pivot` by `degrees` counter-clockwise (about z); z is kept.
inline Vec3 rotateAround(Vec3 point, Vec3 pivot, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float x = point.x - pivot.x, y = point.y - pivot.y;
    // Turning (2,0) about (1,0) by 90 degrees gives about (1,1).
    return {pivot.x + x * c - y * s, pivot.y + x * s + y * c, point.z};
}

}  // namespace eng
