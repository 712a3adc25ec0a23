#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace eng {

class World;

// Box2D world of one engine world. Contacts found during a step are queued and
// dispatched after it.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    void step(float dt);
    void dispatchContacts();
    void setGravity(Vec2 g);
    Vec2 gravity() const;

private:
    World& world_;
};

}  // namespace eng
