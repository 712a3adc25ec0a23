#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

class b2Fixture;
class b2Body;
class b2Shape;

namespace eng {

class Rigidbody;

// Base of the collider shapes. A trigger reports overlaps instead of pushing.
// Switching between solid and trigger while touching reports the change (a
// solid exit and a trigger enter, or the reverse).
//
// The fixtures go on the nearest Rigidbody at or above this object (a child
// without a body of its own adds to its ancestor's body: a compound), placed
// relative to that body with the offset and the object's lossy scale applied.
// With no body anywhere above, the collider gets a static holder body of its
// own that follows its transform. Shape fields set directly are picked up
// before the next physics step; transform changes apply at once.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;

private:
    // What every step reads of every collider (the fields above, what they
    // were built from, whether it takes part, its id and body) sits here,
    // next to the fields, in as few cache lines as can be.
    bool builtTrigger_ = false;
    bool inPhysics_ = false;  // enabled and active: it should have fixtures
    bool registered_ = false;
    Vec2 builtOffset_{};
    float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
    int builtLayer_ = 0;
    uint64_t id_ = 0;  // wake order, for stable pair keys and query order
    Object* builtBodyObject_ = nullptr;

protected:
    std::vector<b2Fixture*> fixtures_;

public:
    void setTrigger(bool trigger);
    Rigidbody* attachedRigidbody() const {
        // Built fixtures sit on the body they were built for (a holder has no owner).
        if (!fixtures_.empty()) return const_cast<Rigidbody*>(builtBody_);
        return findRigidbody();
    }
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
    // Whether the shape fields differ from what the fixtures were built from.
    virtual bool shapeChanged() const = 0;
    virtual void rememberShape() = 0;
    void rebuild();
    void destroyFixtures();
    // Takes its shapes out of the physics (disabled, or its object being removed).
    void leavePhysics();

    // For buildShapes: a point in the collider's own space (offset included,
    // not yet scaled) placed in the body's frame; the same for a point already
    // scaled; and the scale a radius takes.
    Vec2 place(Vec2 local) const;
    Vec2 placeScaled(Vec2 scaledLocal) const;
    float radiusScale() const;
    Vec2 scale() const { return builtScale_; }
    // Adds one fixture with this collider's material, sensor flag and user data.
    b2Fixture* addShape(b2Body& body, const b2Shape& shape);
    // A convex piece given in the body's frame; false (and nothing added) when degenerate.
    bool addPolygon(b2Body& body, const std::vector<Vec2>& bodyPoints, float radius = -1);
    void reportShapeError(const std::string& what) const;

    b2Body* ownBody_ = nullptr;  // static holder body when no Rigidbody is attached

private:
    Rigidbody* findRigidbody() const;  // the nearest body at or above, by walking up
    // The object of attachedRigidbody(), or null; kept with the fixtures, since
    // contact dispatch asks for it on every contact.
    Object* attachedBodyObject() const { return !fixtures_.empty() ? builtBodyObject_ : findBodyObject(); }
    Object* findBodyObject() const;
    void destroyHolder();
    bool placementChanged() const;
    void syncFields();  // per step: picks up fields set directly
    // Whether syncFields has anything to pick up; asked of every collider every step.
    bool fieldsChanged() const {
        return inPhysics_ && (offset != builtOffset_ || friction != builtFriction_ || bounciness != builtBounciness_ ||
                              density != builtDensity_ || isTrigger != builtTrigger_ ||
                              object().layer() != builtLayer_ || shapeChanged());
    }
    Vec2 relPos_{};      // collider origin in the body's frame
    float relAngle_ = 0;  // radians, relative to the body
    Vec2 builtScale_{1, 1};
    const Rigidbody* builtBody_ = nullptr;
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
    bool shapeChanged() const override { return radius != builtRadius_; }
    void rememberShape() override { builtRadius_ = radius; }

private:
    float builtRadius_ = 0;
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
    bool shapeChanged() const override { return size != builtSize_ || edgeRadius != builtEdge_; }
    void rememberShape() override { builtSize_ = size; builtEdge_ = edgeRadius; }

private:
    Vec2 builtSize_{};
    float builtEdge_ = 0;
};

// direction 0: vertical, 1: horizontal. Built as a box between two circles.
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
    bool shapeChanged() const override { return size != builtSize_ || direction != builtDirection_; }
    void rememberShape() override { builtSize_ = size; builtDirection_ = direction; }

private:
    Vec2 builtSize_{};
    int builtDirection_ = 0;
};

// Points in the object's own space. A concave outline is split into convex
// pieces (so is one with more than eight points); a crossing or flat outline
// builds nothing and logs an error.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    static void declare(Fields<PolygonCollider>& f) {
        declareBase(f);
        f.field("points", &PolygonCollider::points);
    }

protected:
    void buildShapes(b2Body& body) override;
    bool shapeChanged() const override { return points != builtPoints_; }
    void rememberShape() override { builtPoints_ = points; }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace eng
