/*
 * Registers the component and exposes its speed and pillar as scene fields.
 */
#include "game/enemies/BolaVerde.h"

PJ_REGISTER_COMPONENT(BolaVerde)

void BolaVerde::declare(eng::Fields<BolaVerde>& f) {
    f.field("Velocidad", &BolaVerde::Velocidad).field("PilarVerde", &BolaVerde::PilarVerde);
}
