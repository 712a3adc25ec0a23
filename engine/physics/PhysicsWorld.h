#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class b2World;

namespace eng {

class Collider;
class Rigidbody;
class World;

// The Box2D world of one engine world. Nothing game-side runs inside a Box2D
// step: contacts are queued during the step and dispatched after it, to both
// objects, skipping objects deactivated or removed meanwhile.
//
// Touching pairs are worked out after every step (Box2D's contacts plus the
// engine's own overlap pass for trigger pairs where neither body is dynamic,
// which Box2D never pairs) and compared with the previous step's: new pairs
// enter, kept pairs stay (once per step), vanished pairs exit, and a pair whose
// solid/trigger kind changed exits as the old kind and enters as the new one.
// Each event goes to the collider's object and, for a compound collider, to
// its body's object too. Sleeping is off, so resting bodies keep reporting.
//
// Box2D caps a body's move at 2 units per step (b2_maxTranslation), i.e.
// 100 units/s with the 0.02 s fixed step; scene data is tuned within it.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    void step(float dt);
    void dispatchContacts();

    void setGravity(Vec2 g);
    Vec2 gravity() const;

    // Colliders overlapping the circle, on layers in the mask (bit per layer).
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, uint32_t layerMask = 0xffffffffu) const;
    Collider* overlapCircle(Vec2 center, float radius, uint32_t layerMask = 0xffffffffu) const;
    // Layers whose objects never touch each other (from project.json "ignoreLayerCollisions").
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    b2World& box2d();

private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
