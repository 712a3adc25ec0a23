#include "game/enemies/BolaYPilarVerde.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

PJ_REGISTER_COMPONENT(BolaYPilarVerde)

void BolaYPilarVerde::declare(eng::Fields<BolaYPilarVerde>& f) {
    f.field("PilarVerde", &BolaYPilarVerde::PilarVerde).field("Velocidad", &BolaYPilarVerde::Velocidad);
}

// On the fixed step: the step it meets its pillar in (which then goes) hangs on no frame rate.
void BolaYPilarVerde::fixedUpdate() {
    if (!seguir || Retirado() || !PilarVerde || PilarVerde->object().destroyed()) return;
    transform().setPosition(
        eng::Vec3::moveTowards(transform().position(), PilarVerde->position(), Velocidad * time().fixedDeltaTime));
}

void BolaYPilarVerde::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (&o == &object()) return;
    if (o.compareTag("Player")) seguir = true;
    if (o.compareTag("PilarVerde")) {
        world().destroy(o);
        Retirar();
    }
}
