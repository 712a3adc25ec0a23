/*
 * Keeps one Box2D body in step with a component's plain fields and its object's transform. awake
 * builds the body disabled from those fields, onEnable places it and switches it on, and onDestroy
 * tears it down and lets surviving colliders rebuild elsewhere. Each value handed to Box2D is
 * remembered in an applied copy; syncFields compares the two to find fields written directly,
 * while setters update both at once. A requested move is turned into a velocity by beforeStep and
 * undone by afterStep, so those two must bracket the step.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Scene data can hold any integer, so a value outside 0 to 2 becomes 0 (Dynamic): 7 and -1 both
// give 0.
int clampType(int t) { return t < 0 || t > 2 ? 0 : t; }

}  // namespace

// These are plain members, so writing one does not reach the body by itself: awake reads them when
// it builds the body, and syncFields picks up later changes.
void Rigidbody::declare(Fields<Rigidbody>& f) {
    f.field("bodyType", &Rigidbody::bodyType)
        .field("mass", &Rigidbody::mass)
        .field("gravityScale", &Rigidbody::gravityScale)
        .field("linearDamping", &Rigidbody::linearDamping)
        .field("angularDamping", &Rigidbody::angularDamping)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("simulated", &Rigidbody::simulated)
        .field("bullet", &Rigidbody::bullet);
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody::awake() {
    PhysicsWorld& physics = world().physics();
    // Must come before type() is read below, which casts the integer without checking it.
    bodyType = clampType(bodyType);
    Vec3 p = transform().position();
    b2BodyDef def;
    def.type = toB2(type());
    def.position = {p.x, p.y};
    def.angle = transform().rotation() * kDegToRad;
    def.linearVelocity = toB2(pendingVelocity_);
    def.angularVelocity = freezeRotation ? 0 : pendingAngular_ * kDegToRad;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.allowSleep = false;  // a resting body must go on reporting its contacts
    def.bullet = bullet;
    def.enabled = false;     // until onEnable
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics.box2d().CreateBody(&def);
    appliedType_ = bodyType;
    appliedGravity_ = gravityScale;
    appliedLinearDamping_ = linearDamping;
    appliedAngularDamping_ = angularDamping;
    appliedFreeze_ = freezeRotation;
    appliedSimulated_ = simulated;
    appliedBullet_ = bullet;
    sweepFrom_ = {p.x, p.y};
    madeInFrame_ = world().time().frameCount;
    physics.addBody(*this);
    if (hasMove_) physics.addMover(*this);

    // Colliders already built here or below (on a holder, or on a body further
    // up) now belong to this body.
    std::vector<Collider*> colliders;
    object().getComponentsInChildren<Collider>(colliders, true);
    for (Collider* c : colliders)
        if (c->inPhysics_ && c->findRigidbody() == this) c->rebuild();
    // Comes after the rebuilds, because the mass is worked out from the fixtures the body has by
    // then.
    applyMass();
}

void Rigidbody::onEnable() {
    live_ = true;
    onTransformSet();
    applyEnabled();
}

void Rigidbody::onDisable() {
    live_ = false;
    applyEnabled();
}

// The colliders are gathered first, since destroying fixtures changes the list being walked. One
// collider may own several fixtures, so each is kept once. body_ is cleared before the Box2D body
// is destroyed, so methods that test it no longer reach the old pointer.
void Rigidbody::onDestroy() {
    live_ = false;
    if (!body_) return;
    std::vector<Collider*> attached;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (c && std::find(attached.begin(), attached.end(), c) == attached.end()) attached.push_back(c);
    }
    for (Collider* c : attached) c->destroyFixtures();
    b2Body* body = body_;
    body_ = nullptr;
    world().physics().removeBody(*this);
    world().physics().box2d().DestroyBody(body);
    // Colliders that stay (only this component went) move to the next body up, or a holder.
    for (Collider* c : attached)
        if (c->inPhysics_ && !c->object().destroyed()) c->rebuild();
}

void Rigidbody::onTransformSet() {
    if (!body_) return;
    Vec3 p = transform().position();
    body_->SetTransform({p.x, p.y}, transform().rotation() * kDegToRad);
    // Placing a new body where it belongs is not a flight to be swept.
    if (!stepped_ && world().time().frameCount == madeInFrame_) sweepFrom_ = {p.x, p.y};
}

// ---------------------------------------------------------------- applying fields

bool Rigidbody::bodyEnabled() const { return live_ && simulated; }

// A body is enabled in Box2D only while it is live, simulated and not resting. Turning it off also
// clears resting_, so a later enable puts it back in the tree.
void Rigidbody::applyEnabled() {
    appliedSimulated_ = simulated;
    if (!bodyEnabled()) resting_ = false;
    const bool inTree = bodyEnabled() && !resting_;
    if (body_ && body_->IsEnabled() != inTree) body_->SetEnabled(inTree);
}

// The clamped value is written back to the field as well as to the applied copy; otherwise an
// out-of-range number would look like a change at every sync. SetType recomputes mass from the
// shapes, hence applyMass afterwards.
void Rigidbody::applyType() {
    bodyType = clampType(bodyType);
    appliedType_ = bodyType;
    if (!body_ || body_->GetType() == toB2(type())) return;
    body_->SetType(toB2(type()));
    applyMass();
}

void Rigidbody::applyMass() {
    // Records the field as written, not the clamped mass used below, so a mass of 0 is not seen as
    // changed at each step.
    appliedMass_ = mass;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes' density; keep its centre and the
    // spread of inertia, and scale them to the mass asked for.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // A dynamic body needs a positive mass, so zero or less becomes 0.0001.
    float m = std::max(mass, 1e-4f);
    if (md.mass > 0) {
        // Inertia grows in proportion to mass: shapes giving mass 4 and inertia 2, with mass 10
        // asked for, end with inertia 5.
        md.I *= m / md.mass;
    } else {
        // With no mass from shapes there is nothing to scale, so the centre stays and inertia is
        // left at zero.
        md.center = body_->GetLocalCenter();
        md.I = 0;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody::syncFields() {
    // Type goes first: if it changes the body, applyType also applies the mass, and the next test
    // then finds nothing to do.
    if (bodyType != appliedType_) applyType();
    if (mass != appliedMass_) applyMass();
    if (gravityScale != appliedGravity_) setGravityScale(gravityScale);
    if (linearDamping != appliedLinearDamping_) setLinearDamping(linearDamping);
    if (angularDamping != appliedAngularDamping_) {
        appliedAngularDamping_ = angularDamping;
        if (body_) body_->SetAngularDamping(angularDamping);
    }
    if (freezeRotation != appliedFreeze_) setFreezeRotation(freezeRotation);
    if (simulated != appliedSimulated_) applyEnabled();
    if (bullet != appliedBullet_) {
        appliedBullet_ = bullet;
        if (body_) body_->SetBullet(bullet);
    }
}

// Picks the velocity that covers the remaining distance in one step: from x = 1 to 1.5 with dt
// 0.02 it is 25 units/s. dt must not be zero. The earlier velocity is saved for afterStep.
void Rigidbody::beforeStep(float dt) {
    if (!hasMove_ || !body_) return;
    velocityBeforeMove_ = fromB2(body_->GetLinearVelocity());
    Vec2 at = fromB2(body_->GetPosition());
    body_->SetLinearVelocity(toB2((moveTarget_ - at) / dt));
}

// Ends the move after a single step; without restoring the velocity the body would carry on past
// its target.
void Rigidbody::afterStep() {
    if (!hasMove_) return;
    hasMove_ = false;
    if (body_) body_->SetLinearVelocity(toB2(velocityBeforeMove_));
}

// ---------------------------------------------------------------- game API

void Rigidbody::setType(BodyType t) {
    bodyType = static_cast<int>(t);
    applyType();
}

// Without a body this gives the last velocity set through setVelocity, which is also what awake
// starts the body with.
Vec2 Rigidbody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngular_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    // Box2D would still turn a fixed-rotation body by a spin set on it.
    if (body_) body_->SetAngularVelocity(freezeRotation ? 0 : degreesPerSecond * kDegToRad);
}

// Forces, impulses and torques are not stored: without a body the call does nothing. Box2D also
// ignores them on bodies that are not dynamic.
void Rigidbody::addForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

// Changes velocity at once rather than over the step: an impulse of 6 on a mass of 2 adds 3
// units/s.
void Rigidbody::addImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Rigidbody::addTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

void Rigidbody::setGravityScale(float g) {
    gravityScale = appliedGravity_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody::setMass(float m) {
    mass = m;
    applyMass();
}

void Rigidbody::setLinearDamping(float d) {
    linearDamping = appliedLinearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody::setFreezeRotation(bool f) {
    freezeRotation = appliedFreeze_ = f;
    if (!body_) return;
    body_->SetFixedRotation(f);  // resets the mass data from the shapes
    applyMass();
}

Vec2 Rigidbody::position() const {
    if (body_) return fromB2(body_->GetPosition());
    return transform().position().xy();
}

// Joins the movers only on the first call before a step; further calls just replace the target, so
// the last one wins. A move asked for before awake is kept, and awake registers it.
void Rigidbody::movePosition(Vec2 p) {
    if (body_ && !hasMove_) world().physics().addMover(*this);
    hasMove_ = true;
    moveTarget_ = p;
}

PJ_REGISTER_COMPONENT(Rigidbody)

}  // namespace eng
