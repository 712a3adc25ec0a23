#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class b2World;

namespace eng {

class Collider;
class Rigidbody;
class World;

// What a cast met first. The collider pointer is good for the current step only.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;       // on the collider's surface (the start point when the cast starts inside)
    Vec2 normal;      // the surface's normal there, pointing back at the cast
    float fraction = 0;  // of the way from `from` to `to` where the circle first touches
};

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
//
// Fast movers: a body with `bullet` set is swept after every step, its shapes
// cast from where it was after the previous step to where it is now, however
// it got there (velocity, forces or its transform set directly). Everything
// it passed on the way touches it in that step, as if Box2D had found it: a
// trigger pair enters, a solid pair (one side dynamic, as Box2D pairs them)
// collides, and both exit at the next step unless still touching. Before its
// first step a bullet's sweep starts where it was last placed in the frame it
// was made (so placing a new shot is not a flight). Whatever it overlaps at
// the start of a sweep counts as passed, unless the pair already touched
// after the previous step (then Box2D's answer at the end stands). Solid dynamic bullets also get Box2D's own
// continuous collision against other moving bodies.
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
    // Sweeps a circle of `radius` from `from` to `to` and gives the first
    // collider it touches on layers in the mask (triggers too unless told
    // not), nearest first, ties to the collider woken first. A collider the
    // circle overlaps at `from` is hit at fraction 0 with the normal against
    // the direction of the cast; with `includeStartOverlaps` false it is left
    // out, so the cast gives only what it newly meets.
    std::optional<RaycastHit> circleCast(Vec2 from, Vec2 to, float radius, uint32_t layerMask = 0xffffffffu,
                                         bool includeTriggers = true, bool includeStartOverlaps = true) const;
    // Layers whose objects never touch each other (from project.json "ignoreLayerCollisions").
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    b2World& box2d();

    // How many times a collider's fixtures were made, since the world began: at
    // waking, enabling, and whenever its shape, material, scale or place on its
    // body changed. A thing that only looks different should not add to it.
    uint64_t colliderBuilds() const { return colliderBuilds_; }

    // Told by the world when an object's removal is asked: before the next step the
    // colliders of removed objects leave the physics (the removal itself waits for the
    // frame's end).
    void noteRemoval() { removalAsked_ = true; }

private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addMover(Rigidbody& rb);  // a body with a movePosition for the next step
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    std::unique_ptr<Impl> impl_;
    uint64_t colliderBuilds_ = 0;
    bool removalAsked_ = false;
};

}  // namespace eng
