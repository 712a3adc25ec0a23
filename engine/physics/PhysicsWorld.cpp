#include "engine/physics/PhysicsWorld.h"

namespace eng {
PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::dispatchContacts() {}
void PhysicsWorld::setGravity(Vec2) {}
Vec2 PhysicsWorld::gravity() const { return {0, -9.81f}; }
}  // namespace eng
