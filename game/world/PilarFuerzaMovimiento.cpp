/*
 * Slides the pillar between two x limits in the fixed step, remembering its heading while it is
 * between them.
 */
#include "game/world/PilarFuerzaMovimiento.h"

#include <cmath>

#include "engine/core/Time.h"

PJ_REGISTER_COMPONENT(PilarFuerzaMovimiento)

void PilarFuerzaMovimiento::declare(eng::Fields<PilarFuerzaMovimiento>& f) {
    f.field("MinX", &PilarFuerzaMovimiento::MinX)
        .field("MaxX", &PilarFuerzaMovimiento::MaxX)
        .field("Velocidad", &PilarFuerzaMovimiento::Velocidad);
}

void PilarFuerzaMovimiento::fixedUpdate() {
    const float x = transform().position().x;
    float direccion;
    // The turn comes on the step after a limit is reached, so the pillar may overshoot by up to
    // one step: with MaxX 10 and steps of 1.6, an untilted pillar goes from 9 to 10.6, then back
    // to 9.
    if (x >= MaxX) {
        direccion = -1;
        MovimientoDerecha = false;
    } else if (x <= MinX) {
        direccion = 1;
        MovimientoDerecha = true;
    } else {
        direccion = MovimientoDerecha ? 1.0f : -1.0f;
    }
    // Along its own x axis, so a tilted pillar slides along its tilt.
    const float r = transform().rotation() * eng::kDegToRad;
    const float paso = direccion * Velocidad * time().deltaTime;
    // At a tilt of 60 degrees only half of each step counts towards the x limits, so a crossing
    // takes twice as long.
    transform().translate({std::cos(r) * paso, std::sin(r) * paso, 0});
}
