/*
 * Splits contact by kind: a solid collision costs the character a heart, while a weapon entering
 * as a trigger goes to GuardarDatos, which counts the kill before retiring the ball.
 */
#include "game/enemies/EnemigoBolaGiratoria.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(EnemigoBolaGiratoria)

void EnemigoBolaGiratoria::onCollisionEnter(const eng::Collision& c) {
    if (Retirado()) return;
    if (c.gameObject().compareTag("Player")) EnemigoComun::Dano(c.gameObject());
}

void EnemigoBolaGiratoria::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    if (other.object().compareTag("Shuriken") || other.object().compareTag("Disparos")) GuardarDatos();
}

void EnemigoBolaGiratoria::GuardarDatos() {
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
