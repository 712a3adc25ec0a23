/*
 * Each fixed step writes the position back only when x lies outside the limits.
 */
#include "game/player/LimitesDeMovimientos.h"

PJ_REGISTER_COMPONENT(LimitesDeMovimientos)

void LimitesDeMovimientos::fixedUpdate() {
    eng::Vec3 p = transform().position();
    if (p.x < MinX) p.x = MinX;
    else if (p.x > MaxX) p.x = MaxX;
    else return;
    transform().setPosition(p);
}
