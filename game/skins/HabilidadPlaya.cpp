/*
 * Sorts contacts by tag, with separate tags for triggers and solid collisions, and throws the
 * touched body upwards.
 */
#include "game/skins/HabilidadPlaya.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(HabilidadPlaya)

void HabilidadPlaya::declare(eng::Fields<HabilidadPlaya>& f) { f.field("Fuerza", &HabilidadPlaya::Fuerza); }

void HabilidadPlaya::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (o.compareTag("Puya") || o.compareTag("EnemigoBajada")) Lanzar(other.attachedRigidbody());
}

void HabilidadPlaya::onCollisionEnter(const eng::Collision& c) {
    eng::Object& o = c.gameObject();
    // A collision without a collider passes null, which Lanzar ignores.
    if (o.compareTag("Trampoling") || o.compareTag("BolaGiro")) Lanzar(c.collider ? c.collider->attachedRigidbody() : nullptr);
}

void HabilidadPlaya::Lanzar(eng::Rigidbody* cuerpo) {
    if (!cuerpo) return;  // nothing to move
    rb = cuerpo;
    // Replaces the velocity instead of adding to it, so earlier motion, sideways included, is
    // lost.
    rb->setVelocity(eng::Vec2{0, 1} * Fuerza);
}
