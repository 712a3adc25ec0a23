/*
 * Lowers the hat at a steady speed and swings it by a sine of the time elapsed, while pillar
 * contacts attach it to the pillar and detach it again.
 */
#include "game/enemies/SombreroMago.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

PJ_REGISTER_COMPONENT(SombreroMago)

void SombreroMago::declare(eng::Fields<SombreroMago>& f) {
    f.field("velocidadCaida", &SombreroMago::velocidadCaida)
        .field("AMplitudRotacion", &SombreroMago::AMplitudRotacion)
        .field("FrecuenciaRotacion", &SombreroMago::FrecuenciaRotacion);
}

// A body that falls onto pillars, moved on the fixed step as the physics meets it.
void SombreroMago::fixedUpdate() {
    transform().translate({0, -velocidadCaida * time().fixedDeltaTime, 0});
    Tiempo += time().fixedDeltaTime;
    // The angle is set, not added to, so the sway cannot drift: with amplitude 20 and frequency 2
    // it first peaks at 20 degrees after about 0.79 s.
    transform().setRotation(static_cast<float>(direccion) * AMplitudRotacion * std::sin(FrecuenciaRotacion * Tiempo));
}

void SombreroMago::onCollisionEnter(const eng::Collision& c) {
    if (c.gameObject().compareTag("Pilar")) transform().setParent(&c.gameObject(), true);
}

void SombreroMago::onCollisionExit(const eng::Collision& c) {
    if (c.gameObject().compareTag("Pilar")) transform().setParent(nullptr, true);
}
