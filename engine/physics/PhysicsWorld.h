#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class b2World;

namespace eng {

class Collider;
class World;

// The Box2D world of one engine world. Nothing game-side runs inside a Box2D
// step: contacts are queued during the step and dispatched after it, to both
// objects, skipping objects deactivated or removed meanwhile.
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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
