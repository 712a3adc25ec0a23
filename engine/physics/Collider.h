#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

class b2Fixture;
class b2Body;

namespace eng {

class Rigidbody;

// Base of the collider shapes. A trigger reports overlaps instead of pushing.
// Switching between solid and trigger while touching reports the change (a
// solid exit and a trigger enter, or the reverse).
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;

    void setTrigger(bool trigger);
    Rigidbody* attachedRigidbody() const;
    // World-space bounds centre, for game code that wants "where is it".
    Vec2 worldCenter() const;
    bool overlapPoint(Vec2 worldPoint) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformSet() override;

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    template <typename C>
    static void declareBase(Fields<C>& f) {
        f.field("isTrigger", &Collider::isTrigger)
            .field("offset", &Collider::offset)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness)
            .field("density", &Collider::density);
    }

protected:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Adds this collider's shapes to `body`, placed relative to the body's object.
    virtual void buildShapes(b2Body& body) = 0;
    void rebuild();
    void destroyFixtures();
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // static holder body when no Rigidbody is attached
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    static void declare(Fields<CircleCollider>& f) {
        declareBase(f);
        f.field("radius", &CircleCollider::radius);
    }

protected:
    void buildShapes(b2Body& body) override;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    float edgeRadius = 0;
    static void declare(Fields<BoxCollider>& f) {
        declareBase(f);
        f.field("size", &BoxCollider::size).field("edgeRadius", &BoxCollider::edgeRadius);
    }

protected:
    void buildShapes(b2Body& body) override;
};

// direction 0: vertical, 1: horizontal.
class CapsuleCollider : public Collider {
public:
    Vec2 size{0.5f, 1};
    int direction = 0;
    static void declare(Fields<CapsuleCollider>& f) {
        declareBase(f);
        f.field("size", &CapsuleCollider::size).field("direction", &CapsuleCollider::direction);
    }

protected:
    void buildShapes(b2Body& body) override;
};

class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    static void declare(Fields<PolygonCollider>& f) {
        declareBase(f);
        f.field("points", &PolygonCollider::points);
    }

protected:
    void buildShapes(b2Body& body) override;
};

}  // namespace eng
