#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

class b2Body;

namespace eng {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// A 2-D rigid body over Box2D. Colliders on its object and on children without
// a body of their own become its fixtures. Setting the object's position moves
// the body at once; after each physics step the solved pose is written back to
// the transform. The body's mass is `mass` whatever its shapes (their density
// only spreads it). Fields set directly are applied before the next step; the
// setters apply at once.
//
// Box2D moves a body at most 2 units per step (b2_maxTranslation): with the
// 0.02 s fixed step that caps speed at 100 units/s, whatever velocity is set.
class Rigidbody : public Component {
public:
    // Scene fields.
    int bodyType = static_cast<int>(BodyType::Dynamic);
    float mass = 1;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;
    // A fast mover: swept after every step so it touches what it passed (see
    // PhysicsWorld), and, when dynamic, Box2D's continuous collision against
    // other moving bodies.
    bool bullet = false;

    BodyType type() const { return static_cast<BodyType>(bodyType); }
    void setType(BodyType t);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    void addTorque(float torque);
    void setGravityScale(float g);
    void setMass(float m);
    void setLinearDamping(float d);
    void setFreezeRotation(bool f);
    Vec2 position() const;
    // Kinematic bodies: reach p by the next step, pushing what is in the way.
    void movePosition(Vec2 p);

    b2Body* body() const { return body_; }
    bool isKinematic() const { return type() == BodyType::Kinematic; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformSet() override;

    static void declare(Fields<Rigidbody>& f);

private:
    friend class PhysicsWorld;
    friend class Collider;
    void applyType();
    void applyMass();
    void applyEnabled();
    void syncFields();  // per step: picks up fields set directly
    // Whether syncFields has anything to pick up; asked of every body every step.
    bool fieldsChanged() const {
        return bodyType != appliedType_ || mass != appliedMass_ || gravityScale != appliedGravity_ ||
               linearDamping != appliedLinearDamping_ || angularDamping != appliedAngularDamping_ ||
               freezeRotation != appliedFreeze_ || simulated != appliedSimulated_ || bullet != appliedBullet_;
    }
    void beforeStep(float dt);
    void afterStep();
    bool bodyEnabled() const;

    b2Body* body_ = nullptr;
    bool live_ = false;
    // A kinematic trigger at rest, kept out of Box2D's tree meanwhile (its Box2D body is
    // off); the physics world finds what it touches itself (see PhysicsWorld::step).
    bool resting_ = false;
    // What the body was last given, to notice fields set directly.
    int appliedType_ = -1;
    float appliedMass_ = -1, appliedGravity_ = 1, appliedLinearDamping_ = 0, appliedAngularDamping_ = 0;
    bool appliedFreeze_ = false, appliedSimulated_ = true, appliedBullet_ = false;
    // Where the sweep of a bullet starts: the pose after the last step.
    Vec2 sweepFrom_{};
    bool stepped_ = false;
    uint64_t madeInFrame_ = ~0ull;
    // Before the body exists (set before awake).
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
    bool hasMove_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
};

}  // namespace eng
