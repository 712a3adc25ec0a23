/*
 * Replaces the velocity of a Player-tagged body with one of size fuerza to the left, dropping any
 * vertical speed; other bodies are ignored.
 */
#include "game/world/ParedesFuerza.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(ParedesFuerza)

void ParedesFuerza::declare(eng::Fields<ParedesFuerza>& f) { f.field("fuerza", &ParedesFuerza::fuerza); }

void ParedesFuerza::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    c.rigidbody->setVelocity(eng::Vec2{-1, 0} * fuerza);
}
