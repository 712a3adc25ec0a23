#pragma once
#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class Object;
class Rigidbody;

// The world points of one contact: at most two in 2-D, kept inline, since a
// contact goes to every listener on both sides every step it lasts.
struct ContactPoints {
    static constexpr size_t kMax = 2;
    Vec2 items[kMax];
    size_t count = 0;

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Vec2* begin() const { return items; }
    const Vec2* end() const { return items + count; }
    const Vec2& operator[](size_t i) const { return items[i]; }
    const Vec2& front() const { return items[0]; }
    void assign(const Vec2* first, const Vec2* last) {
        count = 0;
        for (; first != last && count < kMax; ++first) items[count++] = *first;
    }
};

// One solid contact as seen from the object that receives it.
struct Collision {
    Ref<Object> other;            // the other object (the collider's object)
    Ref<Collider> collider;       // the other collider
    Ref<Collider> otherCollider;  // this side's collider
    Ref<Rigidbody> rigidbody;     // the other side's body, if any
    Vec2 normal;                  // from this side towards the other
    ContactPoints points;         // world contact points
    Vec2 relativeVelocity;        // the other side's velocity relative to this one, as they met

    Object& gameObject() const { return *other; }
};

}  // namespace eng
