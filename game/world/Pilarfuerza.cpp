/*
 * Launches straight up at `fuerza` any "Player" that collides, and any "Player", "Clone" or
 * "CloneAbajo" entering the trigger, keeping the body in `rb`.
 */
#include "game/world/Pilarfuerza.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(Pilarfuerza)

void Pilarfuerza::declare(eng::Fields<Pilarfuerza>&) {}

bool Pilarfuerza::HaSidoTocada() {
    // Saved before the flag is set: a first call returns false, a repeat true.
    const bool antes = tocada;
    tocada = true;
    return antes;
}

void Pilarfuerza::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    rb = c.rigidbody;
    rb->setVelocity(eng::Vec2{0, 1} * fuerza);
}

// Clones only pass through pillars, so they are pushed by the trigger alone.
void Pilarfuerza::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (!o.compareTag("Player") && !o.compareTag("Clone") && !o.compareTag("CloneAbajo")) return;
    rb = other.attachedRigidbody();
    rb->setVelocity(eng::Vec2{0, 1} * fuerza);
}
