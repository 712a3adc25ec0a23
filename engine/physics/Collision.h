#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class Object;
class Rigidbody;

// One solid contact as seen from the object that receives it.
struct Collision {
    Ref<Object> other;            // the other object (the collider's object)
    Ref<Collider> collider;       // the other collider
    Ref<Collider> otherCollider;  // this side's collider
    Ref<Rigidbody> rigidbody;     // the other side's body, if any
    Vec2 normal;                  // from this side towards the other
    std::vector<Vec2> points;     // world contact points
    Vec2 relativeVelocity;        // the other side's velocity relative to this one, as they met

    Object& gameObject() const { return *other; }
};

}  // namespace eng
