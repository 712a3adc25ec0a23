/*
 * Collision with an object tagged "Player" replaces that body's velocity with straight up at
 * `fuerza`, dropping any sideways motion.
 */
#include "game/world/PilarVerde.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(PilarVerde)

void PilarVerde::declare(eng::Fields<PilarVerde>&) {}

void PilarVerde::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    c.rigidbody->setVelocity(eng::Vec2{0, 1} * fuerza);
}
